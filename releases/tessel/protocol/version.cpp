// What the identification line and the debug counters of release Tessel
// show: its version text, and the counters' mean in double precision.
#include "protocol/output.h"

const char* const VERSION_TEXT = "Tessel";
const bool DEBUG_MEAN_IN_SINGLE_PRECISION = false;
