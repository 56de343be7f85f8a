// The change actions of the options that resize or clear the table and
// the thread pool.
#include "protocol/option_actions.h"

#include "search/hash_table.h"
#include "search/threads.h"

// Resizing the table or the pool must not pull anything from under a
// running search, so these two actions end it first (a refused value runs
// no action and leaves the search alone).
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
