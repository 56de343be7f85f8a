// What the identification line and the debug counters of release 6 show.
#include "protocol/output.h"

const char* const VERSION_TEXT = "6 RC3";
const bool DEBUG_MEAN_IN_SINGLE_PRECISION = false;
