// The thirteen options of release 6.
#include "protocol/option_actions.h"
#include "protocol/options.h"

// Filling the table runs no change action, so main has to create the thread pool and size the
// transposition table itself afterwards.
void register_options(OptionTable& table) {
    append_option(table, "Write Debug Log", make_check_option(false, on_change_io_log));
    append_option(table, "Contempt", make_spin_option(0, -100, 100));
    append_option(table, "Min Split Depth", make_spin_option(0, 0, 12, on_change_threads));
    append_option(table, "Threads", make_spin_option(1, 1, 128, on_change_threads));
    // main and run_move_path_benchmark look this up as "Hash"; under another name they would read
    // 0.
    append_option(table, "Hash", make_spin_option(16, 1, 2048, on_change_hash_size));
    append_option(table, "Clear Hash", make_button_option(on_change_clear_hash));
    append_option(table, "Ponder", make_check_option(true));
    append_option(table, "MultiPV", make_spin_option(1, 1, 500));
    append_option(table, "Skill Level", make_spin_option(20, 0, 20));
    append_option(table, "Move Overhead", make_spin_option(30, 0, 5000));
    append_option(table, "Minimum Thinking Time", make_spin_option(20, 0, 5000));
    append_option(table, "Slow Mover", make_spin_option(80, 10, 1000));
    // set_position reads this when it sets up a position, so a change counts from the next
    // "position" on.
    append_option(table, "UCI_Chess960", make_check_option(false));
}
