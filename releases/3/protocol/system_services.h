// The two system services of release 3: the wall clock and the processor
// count its "Threads" default comes from.
#pragma once

#include <cstdint>

// Wall-clock milliseconds since the epoch (whole seconds times 1000 plus
// the milliseconds); only differences of two readings are meaningful to the
// search, the seed of the book's generator takes the value itself.
int64_t clock_ms();

// The number of processors the standard library reports; 0 when it cannot
// tell.
unsigned processor_count();
