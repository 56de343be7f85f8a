// A file of release 4's search compiled into release 5 (its "info" lines
// and weakened pick) reads release 5's search state header.
#pragma once

#include "search/search_state.h"
