// Release 3's option table for a given processor count: register_options
// fills it for the machine it runs on, tests for any count they choose.
#pragma once

#include "protocol/options.h"

// The "Threads" default: the processor count, at most 64; an unknown count
// (0) reads as 1, so the pool always starts its main search thread.
int default_thread_count(unsigned processors);

// The 30 options in listing order, "Threads" and "Min Split Depth"
// defaulting from the processor count; no change action runs.
void register_options_for_processors(OptionTable& table, unsigned processors);
