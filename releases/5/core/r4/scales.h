// A file of release 4 compiled into release 5 reads release 5's scale: the
// one scale of this program.
#pragma once

#include "core/scales.h"
