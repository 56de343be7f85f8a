/*
 * Turns each thread's ledger of nanoseconds and nodes into shares of the searches' summed wall
 * time and writes them as text. The report walks the book and formats one line for each ledger in
 * use. Nothing here takes a lock, so it belongs after the threads are joined.
 */
#include "search/thread_times.h"

#include <chrono>
#include <cstdio>

ThreadTimeBook thread_time_book;
// Stays null on a thread that never calls attach_thread_times; the hooks then count nothing.
thread_local ThreadTimeLedger* current_thread_ledger = nullptr;

int64_t thread_times_now() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

ThreadTimeShares thread_time_shares(const ThreadTimeLedger& ledger, int64_t wall) {
    ThreadTimeShares shares;
    shares.nodes = ledger.nodes;
    const int64_t searching = ledger.spent[ACTIVITY_SEARCHING];
    // Nodes per nanosecond times 1e9: 2,000,000 nodes in 4e9 ns give 500,000 a second.
    if (searching > 0) shares.nodes_per_searching_second = double(ledger.nodes) * 1e9 / double(searching);
    // Without wall time there is nothing to divide by: the shares stay 0, but the node figures are
    // already filled in.
    if (wall <= 0) return shares;
    const double whole = double(wall);
    shares.searching = double(searching) / whole;
    shares.awaiting_helpers = double(ledger.spent[ACTIVITY_AWAITING_HELPERS]) / whole;
    shares.lock_wait = double(ledger.lock_wait) / whole;
    // The rest of the searches' time; never below nothing, though a helper's
    // last share may end a moment after the search's wall time was taken.
    const double rest = 1.0 - shares.searching - shares.awaiting_helpers - shares.lock_wait;
    shares.idle = rest > 0 ? rest : 0;
    return shares;
}

std::string thread_time_line(int index, const ThreadTimeShares& shares) {
    char line[256];
    // Adding 0.5 before the cast rounds the rate to the nearest whole number: 1234.6 prints as
    // 1235.
    std::snprintf(line, sizeof line,
                  "thread %d: searching %.1f%% idle %.1f%% awaiting helpers %.1f%% lock wait %.1f%% nodes %lld "
                  "(%lld nodes per searching second)",
                  index, shares.searching * 100, shares.idle * 100, shares.awaiting_helpers * 100,
                  shares.lock_wait * 100, (long long)shares.nodes, (long long)(shares.nodes_per_searching_second + 0.5));
    return line;
}

std::string thread_times_report(const ThreadTimeBook& book) {
    char heading[128];
    std::snprintf(heading, sizeof heading, "thread times: %lld searches, %.1f ms\n", (long long)book.searches,
                  double(book.wall) / 1e6);
    std::string report = heading;
    for (int i = 0; i < THREAD_TIME_LEDGERS; ++i) {
        if (!book.ledgers[i].used) continue;
        report += thread_time_line(i, thread_time_shares(book.ledgers[i], book.wall));
        report += '\n';
    }
    return report;
}

void print_thread_times() {
    // With thread times not built in, the body is empty and nothing reaches standard error.
    if constexpr (THREAD_TIMES_ENABLED) {
        const std::string report = thread_times_report(thread_time_book);
        std::fputs(report.c_str(), stderr);
        std::fflush(stderr);
    }
}
