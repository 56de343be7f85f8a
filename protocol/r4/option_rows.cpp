// The 32 options of release 4 in listing order; their change actions are
// option_actions.cpp.
#include "protocol/r4/option_rows.h"

#include "protocol/r4/option_actions.h"

// Appends one row per option, pairing a name with a kind, a default and, where a change must reach
// the log, the weights, the pool or the hash table, an action. Start-up has to run this before it
// sizes the hash table, because that size is looked up here by name. Three defaults come from the
// caller, while every range is fixed.
void register_release4_options(OptionTable& table, const TimeOptionDefaults& defaults) {
    append_option(table, "Write Debug Log", make_check_option(false, on_change_io_log));
    append_option(table, "Write Search Log", make_check_option(false));
    append_option(table, "Search Log Filename", make_string_option("SearchLog.txt"));
    append_option(table, "Book File", make_string_option("book.bin"));
    append_option(table, "Best Book Move", make_check_option(false));
    // Spin arguments run default, minimum, maximum: this one starts at 0 and accepts -50 to 50.
    append_option(table, "Contempt Factor", make_spin_option(0, -50, 50));
    // Changing a weight during a search only marks the tables as waiting; they are rebuilt once no
    // search runs.
    append_option(table, "Mobility (Midgame)", make_spin_option(100, 0, 200, on_change_eval_weights));
    append_option(table, "Mobility (Endgame)", make_spin_option(100, 0, 200, on_change_eval_weights));
    append_option(table, "Pawn Structure (Midgame)", make_spin_option(100, 0, 200, on_change_eval_weights));
    append_option(table, "Pawn Structure (Endgame)", make_spin_option(100, 0, 200, on_change_eval_weights));
    append_option(table, "Passed Pawns (Midgame)", make_spin_option(100, 0, 200, on_change_eval_weights));
    append_option(table, "Passed Pawns (Endgame)", make_spin_option(100, 0, 200, on_change_eval_weights));
    append_option(table, "Space", make_spin_option(100, 0, 200, on_change_eval_weights));
    append_option(table, "Aggressiveness", make_spin_option(100, 0, 200, on_change_eval_weights));
    append_option(table, "Cowardice", make_spin_option(100, 0, 200, on_change_eval_weights));
    // The three pool options share one action, which ends a running search before the pool reads
    // them again.
    append_option(table, "Min Split Depth", make_spin_option(0, 0, 12, on_change_threads));
    append_option(table, "Max Threads per Split Point", make_spin_option(5, 4, 8, on_change_threads));
    append_option(table, "Threads", make_spin_option(1, 1, 64, on_change_threads));
    append_option(table, "Idle Threads Sleep", make_check_option(false));
    append_option(table, "Hash", make_spin_option(32, 1, 8192, on_change_hash_size));
    // Unlike a new "Hash" size, this leaves a running search going.
    append_option(table, "Clear Hash", make_button_option(on_change_clear_hash));
    append_option(table, "Ponder", make_check_option(true));
    append_option(table, "OwnBook", make_check_option(false));
    append_option(table, "MultiPV", make_spin_option(1, 1, 500));
    append_option(table, "Skill Level", make_spin_option(20, 0, 20));
    append_option(table, "Emergency Move Horizon", make_spin_option(40, 0, 50));
    // A caller's default must lie inside the range given here; release 4 passes 200, within 0 to
    // 30000.
    append_option(table, "Emergency Base Time", make_spin_option(defaults.emergency_base_time, 0, 30000));
    append_option(table, "Emergency Move Time", make_spin_option(defaults.emergency_move_time, 0, 5000));
    append_option(table, "Minimum Thinking Time", make_spin_option(20, 0, 5000));
    append_option(table, "Slow Mover", make_spin_option(defaults.slow_mover, 10, 1000));
    append_option(table, "UCI_Chess960", make_check_option(false));
    // Not a weight itself, yet toggling it rebuilds the evaluation weights under the same waiting
    // rule.
    append_option(table, "UCI_AnalyseMode", make_check_option(false, on_change_eval_weights));
}
