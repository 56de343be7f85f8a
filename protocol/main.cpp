#include <iostream>

#include "core/bitboard.h"
#include "core/keys.h"
#include "eval/evaluate.h"
#include "eval/kpk_bitbase.h"
#include "eval/pawns.h"
#include "protocol/options.h"
#include "protocol/output.h"
#include "protocol/uci.h"
#include "search/hash_table.h"
#include "search/search_state.h"
#include "search/threads.h"

int main(int argc, char* argv[]) {
    // No other thread exists yet: the only line written without the lock.
    std::cout << identification_line(false) << std::endl;
    // Create the output lock now, before a second thread can print.
    lock_output(std::cout, OUTPUT_LOCK);
    lock_output(std::cout, OUTPUT_UNLOCK);

    register_options(Options);
    build_bitboard_tables();
    init_board_tables();
    build_kpk_bitbase();
    init_search_tables();
    init_evaluation();
    init_pawns();
    init_thread_pool(ThreadPool);
    hash_resize(transposition_table, option_as_int("Hash"));

    run_command_loop(argc, argv);

    shut_down_pool(ThreadPool);
    return 0;
}
