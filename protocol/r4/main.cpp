#include <iostream>

#include "protocol/options.h"
#include "protocol/output.h"
#include "protocol/r4/uci.h"
#include "search/r4/hash_table.h"
#include "search/r4/threads.h"

int main(int argc, char* argv[]) {
    // No other thread exists yet: the only line written without the lock.
    std::cout << identification_line(false) << std::endl;
    // Create the output lock now, before a second thread can print.
    lock_output(std::cout, OUTPUT_LOCK);
    lock_output(std::cout, OUTPUT_UNLOCK);

    register_options(Options);
    build_start_up_tables();
    init_thread_pool(ThreadPool);
    hash_resize(transposition_table, option_as_int("Hash"));

    run_command_loop(join_arguments(argc, argv));

    shut_down_pool(ThreadPool);
    return 0;
}
