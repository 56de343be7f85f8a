// Leaves a test process no room for a new thread's stack or for a large
// allocation: the address space is capped just above what the process uses
// now. For death tests of what the engine does when the system refuses it
// threads or memory.
#pragma once

#include <sys/resource.h>

#include <fstream>

inline void cap_address_space_at_current_use() {
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    statm >> pages;
    rlimit limit;
    limit.rlim_cur = limit.rlim_max = rlim_t(pages) * 4096 + (1 << 20);
    setrlimit(RLIMIT_AS, &limit);
}
