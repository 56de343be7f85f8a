// The change actions of the options that resize the thread pool or the
// transposition table or clear the table, as release 6 has them. Release 5
// runs them too: there "Hash" reaches a hash_resize that takes the size in
// 64 bits, and its int value widens on the way.
#pragma once

#include "protocol/options.h"

// "Min Split Depth", "Threads": the pool reads its options again and grows
// or shrinks.
void on_change_threads(const EngineOption& option);
// "Hash": the table takes the new size.
void on_change_hash_size(const EngineOption& option);
// "Clear Hash".
void on_change_clear_hash(const EngineOption& option);
