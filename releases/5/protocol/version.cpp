// What the identification line and the debug counters of release 5 show.
#include "protocol/output.h"

const char* const VERSION_TEXT = "5";
const bool DEBUG_MEAN_IN_SINGLE_PRECISION = false;
