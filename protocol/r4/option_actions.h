// The change actions of release 4's options, shared with the releases built
// on it whatever their option rows: each reaches the program's own table,
// thread pool and evaluation weights through the link.
#pragma once

#include "protocol/options.h"
#include "protocol/r4/weight_changes.h"  // on_change_eval_weights, of every weight option

// "Min Split Depth", "Max Threads per Split Point", "Threads": the pool
// reads its options again and grows or shrinks.
void on_change_threads(const EngineOption& option);
// "Hash": the table takes the new size.
void on_change_hash_size(const EngineOption& option);
// "Clear Hash".
void on_change_clear_hash(const EngineOption& option);
