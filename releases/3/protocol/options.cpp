// Release 3's option table: release 4's options without the pawn-structure
// weights, the debug-log, search-log and sleep options and the middle-game
// weights under their own names, and the thread defaults from the machine.
#include <algorithm>

#include "protocol/options.h"
#include "protocol/r4/option_actions.h"
#include "protocol/release_options.h"
#include "protocol/system_services.h"

// The processor count becomes the default thread count, which in turn picks the default split
// depth, and both go into a table of named options with their defaults, ranges and change
// handlers. The count is clamped while still unsigned, so 0 gives 1, 128 gives 64, and a huge
// value cannot turn negative in the conversion. Other code finds an option by its exact name, so
// renaming one here means changing its readers too.
int default_thread_count(unsigned processors) { return int(std::clamp(processors, 1u, 64u)); }

void register_options_for_processors(OptionTable& table, unsigned processors) {
    // Both defaults come from this machine-based number, not from the "Threads" option: 4
    // processors give split depth 4 and 16 give 7, and setting "Threads" later does not recompute
    // it.
    const int threads = default_thread_count(processors);
    // Splitting pays from a greater depth when many threads share the work.
    const int min_split_depth = threads < 8 ? 4 : 7;

    append_option(table, "Use Debug Log", make_check_option(false, on_change_io_log));
    // No handler is needed, because search_log_enabled looks the value up at each call.
    append_option(table, "Use Search Log", make_check_option(false));
    append_option(table, "Search Log Filename", make_string_option("SearchLog.txt"));
    append_option(table, "Book File", make_string_option("book.bin"));
    append_option(table, "Best Book Move", make_check_option(false));
    // The three numbers are the default, the lowest and the highest value.
    append_option(table, "Contempt Factor", make_spin_option(0, -50, 50));
    append_option(table, "Mobility (Middle Game)", make_spin_option(100, 0, 200, on_change_eval_weights));
    append_option(table, "Mobility (Endgame)", make_spin_option(100, 0, 200, on_change_eval_weights));
    append_option(table, "Passed Pawns (Middle Game)", make_spin_option(100, 0, 200, on_change_eval_weights));
    append_option(table, "Passed Pawns (Endgame)", make_spin_option(100, 0, 200, on_change_eval_weights));
    // A single option feeds both the middle-game and the end-game half of its weight, as do the
    // next two.
    append_option(table, "Space", make_spin_option(100, 0, 200, on_change_eval_weights));
    // This order differs from that of the weight slots, which does no harm because init_evaluation
    // looks the options up by name.
    append_option(table, "Aggressiveness", make_spin_option(100, 0, 200, on_change_eval_weights));
    append_option(table, "Cowardice", make_spin_option(100, 0, 200, on_change_eval_weights));
    append_option(table, "Min Split Depth", make_spin_option(min_split_depth, 4, 12, on_change_threads));
    append_option(table, "Max Threads per Split Point", make_spin_option(5, 4, 8, on_change_threads));
    // The clamp above keeps the default within this range, so the two limits must change together.
    append_option(table, "Threads", make_spin_option(threads, 1, 64, on_change_threads));
    append_option(table, "Use Sleeping Threads", make_check_option(false));
    append_option(table, "Hash", make_spin_option(32, 1, 8192, on_change_hash_size));
    append_option(table, "Clear Hash", make_button_option(on_change_clear_hash));
    append_option(table, "Ponder", make_check_option(true));
    append_option(table, "OwnBook", make_check_option(false));
    append_option(table, "MultiPV", make_spin_option(1, 1, 500));
    append_option(table, "Skill Level", make_spin_option(20, 0, 20));
    append_option(table, "Emergency Move Horizon", make_spin_option(40, 0, 50));
    append_option(table, "Emergency Base Time", make_spin_option(200, 0, 30000));
    append_option(table, "Emergency Move Time", make_spin_option(70, 0, 5000));
    append_option(table, "Minimum Thinking Time", make_spin_option(20, 0, 5000));
    append_option(table, "Slow Mover", make_spin_option(100, 10, 1000));
    append_option(table, "UCI_Chess960", make_check_option(false));
    append_option(table, "UCI_AnalyseMode", make_check_option(false, on_change_eval_weights));
}

void register_options(OptionTable& table) { register_options_for_processors(table, processor_count()); }
