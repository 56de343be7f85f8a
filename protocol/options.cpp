// The thirteen options of release 6 and their change actions.
#include "protocol/options.h"

#include "search/hash_table.h"
#include "search/threads.h"

namespace {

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

// Clearing keeps the table where it is: a running search goes on, as it
// does after "ucinewgame".
void on_change_clear_hash(const EngineOption&) { hash_clear(transposition_table); }

}  // namespace

void register_options(OptionTable& table) {
    append_option(table, "Write Debug Log", make_check_option(false, on_change_io_log));
    append_option(table, "Contempt", make_spin_option(0, -100, 100));
    append_option(table, "Min Split Depth", make_spin_option(0, 0, 12, on_change_threads));
    append_option(table, "Threads", make_spin_option(1, 1, 128, on_change_threads));
    append_option(table, "Hash", make_spin_option(16, 1, 2048, on_change_hash_size));
    append_option(table, "Clear Hash", make_button_option(on_change_clear_hash));
    append_option(table, "Ponder", make_check_option(true));
    append_option(table, "MultiPV", make_spin_option(1, 1, 500));
    append_option(table, "Skill Level", make_spin_option(20, 0, 20));
    append_option(table, "Move Overhead", make_spin_option(30, 0, 5000));
    append_option(table, "Minimum Thinking Time", make_spin_option(20, 0, 5000));
    append_option(table, "Slow Mover", make_spin_option(80, 10, 1000));
    append_option(table, "UCI_Chess960", make_check_option(false));
}
