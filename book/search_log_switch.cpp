// The option that switches release 4's search log on.
#include "book/search_log.h"
#include "protocol/options.h"

bool search_log_enabled() { return option_as_int("Write Search Log") != 0; }
