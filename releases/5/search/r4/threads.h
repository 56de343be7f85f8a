// A file of release 4's search compiled into release 5 (its "info" lines
// and weakened pick) reads release 5's threads header.
#pragma once

#include "search/threads.h"
