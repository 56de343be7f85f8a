// What the identification line and the debug counters of release 3 show:
// its version text, and the counters' mean as release 4 prints it.
#include "protocol/output.h"

const char* const VERSION_TEXT = "3";
const bool DEBUG_MEAN_IN_SINGLE_PRECISION = true;
