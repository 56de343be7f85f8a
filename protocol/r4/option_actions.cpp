// The change actions of release 4's options.
#include "protocol/r4/option_actions.h"

#include "search/r4/hash_table.h"
#include "search/r4/threads.h"

// Resizing the table or the pool must not pull anything from under a
// running search: these actions end it first (a refused value runs no
// action and leaves the search alone). The evaluation weights wait for the
// search instead (protocol/r4/weight_changes.cpp).
void on_change_threads(const EngineOption&) {
    end_running_search();
    read_thread_options(ThreadPool);
}

// A failed allocation ends the process inside hash_resize.
void on_change_hash_size(const EngineOption& option) {
    end_running_search();
    hash_resize(transposition_table, option_as_int(option));
}

// Clearing keeps the table where it is: a running search goes on.
void on_change_clear_hash(const EngineOption&) { hash_clear(transposition_table); }
