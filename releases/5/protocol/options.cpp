// The 29 options of release 5: release 4's table without "Max Threads per
// Split Point", "Idle Threads Sleep" and "UCI_AnalyseMode", with room for
// 128 threads and 16384 MB of table. The pool and table actions are release
// 6's (protocol/option_actions.h), the weight options' release 4's
// (protocol/r4/weight_changes.h).
#include "protocol/options.h"

#include <cstdint>

#include "protocol/option_actions.h"
#include "protocol/r4/weight_changes.h"
#include "search/hash_table.h"

// Fills the option table with one append per option: its name, then its kind with the default
// first and, for a spin, the lowest and highest value. A trailing function is the action tied to a
// change of that option; an entry without one only holds its value for code that looks it up. This
// has to run before init_evaluation, which reads the weight options from the table.
void register_options(OptionTable& table) {
    append_option(table, "Write Debug Log", make_check_option(false, on_change_io_log));
    append_option(table, "Write Search Log", make_check_option(false));
    append_option(table, "Search Log Filename", make_string_option("SearchLog.txt"));
    append_option(table, "Book File", make_string_option("book.bin"));
    append_option(table, "Best Book Move", make_check_option(false));
    append_option(table, "Contempt Factor", make_spin_option(0, -50, 50));
    // The nine weights from here to "Cowardice" share one action. A change made during a search is
    // left waiting and built before the next search or "eval", so a running search keeps its
    // weights.
    append_option(table, "Mobility (Midgame)", make_spin_option(100, 0, 200, on_change_eval_weights));
    append_option(table, "Mobility (Endgame)", make_spin_option(100, 0, 200, on_change_eval_weights));
    append_option(table, "Pawn Structure (Midgame)", make_spin_option(100, 0, 200, on_change_eval_weights));
    append_option(table, "Pawn Structure (Endgame)", make_spin_option(100, 0, 200, on_change_eval_weights));
    append_option(table, "Passed Pawns (Midgame)", make_spin_option(100, 0, 200, on_change_eval_weights));
    append_option(table, "Passed Pawns (Endgame)", make_spin_option(100, 0, 200, on_change_eval_weights));
    append_option(table, "Space", make_spin_option(100, 0, 200, on_change_eval_weights));
    append_option(table, "Aggressiveness", make_spin_option(100, 0, 200, on_change_eval_weights));
    append_option(table, "Cowardice", make_spin_option(100, 0, 200, on_change_eval_weights));
    // Shares its action with "Threads", so changing either one runs the same pool update.
    append_option(table, "Min Split Depth", make_spin_option(0, 0, 12, on_change_threads));
    append_option(table, "Threads", make_spin_option(1, 1, 128, on_change_threads));
    // The bound is the one hash_resize clamps to, and 16384 fits the 32-bit cast. Sizes round down
    // to a power of two of buckets: 48 gives 786432, cut to 524288, the same as 32, so going from
    // 32 to 48 keeps the table and its contents.
    append_option(table, "Hash", make_spin_option(32, 1, int32_t(HASH_MAX_MEGABYTES), on_change_hash_size));
    // A button holds no value; pressing it only runs the action.
    append_option(table, "Clear Hash", make_button_option(on_change_clear_hash));
    append_option(table, "Ponder", make_check_option(true));
    append_option(table, "OwnBook", make_check_option(false));
    append_option(table, "MultiPV", make_spin_option(1, 1, 500));
    // The default is the top of the range, so a user can only lower it.
    append_option(table, "Skill Level", make_spin_option(20, 0, 20));
    append_option(table, "Emergency Move Horizon", make_spin_option(40, 0, 50));
    append_option(table, "Emergency Base Time", make_spin_option(60, 0, 30000));
    append_option(table, "Emergency Move Time", make_spin_option(30, 0, 5000));
    append_option(table, "Minimum Thinking Time", make_spin_option(20, 0, 5000));
    append_option(table, "Slow Mover", make_spin_option(80, 10, 1000));
    append_option(table, "UCI_Chess960", make_check_option(false));
}
