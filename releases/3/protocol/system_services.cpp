#include "protocol/system_services.h"

#include <thread>

#include "search/sync.h"

// The same clock release 4 seeds its weakened play from.
int64_t clock_ms() { return wall_clock_ms(); }

unsigned processor_count() { return std::thread::hardware_concurrency(); }
