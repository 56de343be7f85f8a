// The option that switches release 3's search log on.
#include "book/search_log.h"
#include "protocol/options.h"

bool search_log_enabled() { return option_as_int("Use Search Log") != 0; }
