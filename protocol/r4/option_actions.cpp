// The change actions of release 4's options.
#include "protocol/r4/option_actions.h"

#include "eval/r4/weights.h"
#include "search/r4/hash_table.h"
#include "search/r4/threads.h"

// Resizing the table or the pool, or rebuilding the evaluation weights and
// king-danger tables, must not pull anything from under a running search:
// these actions end it first (a refused value runs no action and leaves the
// search alone).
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

// The weights are computed again from the weight options and
// "UCI_AnalyseMode", also when the value did not change.
void on_change_eval_weights(const EngineOption&) {
    end_running_search();
    init_evaluation();
}
