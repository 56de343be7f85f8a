// Where each search thread's time goes, summed over every search of the
// process: searching (a whole search for the main thread, a share of a
// split point for the others, a master's help to its own helpers
// included), waiting at its own split point for its helpers, waiting for a
// lock, and idle (the rest of the searches' wall time), with the nodes each
// thread searched itself. Built in only with QUARNEL_THREAD_TIMES: without
// it every hook below is an empty inline function and the engine is the
// same program, in speed and in output.
//
// The hooks are called only where a thread's own state changes (a search
// starts or ends, a share starts or ends, a master starts or stops waiting
// for its helpers, a lock is contended), never per node, and each thread
// writes only its own ledger, found through a thread-local pointer.
#pragma once

#include <cstdint>
#include <string>

#ifdef QUARNEL_THREAD_TIMES
constexpr bool THREAD_TIMES_ENABLED = true;
#else
constexpr bool THREAD_TIMES_ENABLED = false;
#endif

enum ThreadActivity : int {
    ACTIVITY_NONE,              // no activity counted: idle, or outside every search
    ACTIVITY_SEARCHING,
    ACTIVITY_AWAITING_HELPERS,  // a master inside its split, not searching a share
    ACTIVITY_COUNT
};

// The time one thread spent on each activity, in nanoseconds of a clock
// that the caller reads (the hooks read a monotonic clock; tests pass their
// own times). Written by its own thread only; read once the thread has been
// joined. Lock waits are taken out of the activity they interrupt.
struct alignas(64) ThreadTimeLedger {
    int64_t spent[ACTIVITY_COUNT] = {};
    int64_t lock_wait = 0;
    int64_t nodes = 0;         // nodes the thread searched itself
    ThreadActivity activity = ACTIVITY_NONE;
    int64_t since = 0;         // when the current activity began
    bool used = false;         // a thread ran on this ledger

    // Ends the current activity at `now` and begins `next`; returns the
    // activity that was running, for the caller to return to.
    ThreadActivity switch_to(ThreadActivity next, int64_t now) {
        const ThreadActivity previous = activity;
        spent[previous] += now - since;
        activity = next;
        since = now;
        return previous;
    }
    // A lock wait of `duration` inside the current activity.
    void add_lock_wait(int64_t duration) {
        lock_wait += duration;
        since += duration;
    }
    void add_nodes(int64_t count) { nodes += count; }
};

// The figures of one thread over `wall` nanoseconds of searches, as parts of
// that wall time; idle is what the other three leave.
struct ThreadTimeShares {
    double searching = 0, idle = 0, awaiting_helpers = 0, lock_wait = 0;
    int64_t nodes = 0;
    double nodes_per_searching_second = 0;
};
ThreadTimeShares thread_time_shares(const ThreadTimeLedger& ledger, int64_t wall);

// "thread 3: searching 71.2% idle 20.1% awaiting helpers 6.0% lock wait 2.7%
// nodes 1234567 (812345 nodes per searching second)".
std::string thread_time_line(int index, const ThreadTimeShares& shares);

// Every thread's ledger by pool index, and the summed wall time of the
// searches, which the main search thread adds at the end of each search.
constexpr int THREAD_TIME_LEDGERS = 128;
struct ThreadTimeBook {
    ThreadTimeLedger ledgers[THREAD_TIME_LEDGERS];
    int64_t wall = 0;
    int64_t searches = 0;
    int64_t search_started = 0;
};

// The report of a book: a heading with the searches' wall time, then one
// line per ledger that a thread ran on, in index order.
std::string thread_times_report(const ThreadTimeBook& book);

// The process's book and the calling thread's ledger in it (none on the
// command loop's and the clock's threads).
extern ThreadTimeBook thread_time_book;
extern thread_local ThreadTimeLedger* current_thread_ledger;

int64_t thread_times_now();

// ---- Hooks -------------------------------------------------------------

// First thing on a search thread's own operating-system thread: its ledger
// is the one of its pool index.
inline void attach_thread_times(int pool_index) {
    if constexpr (THREAD_TIMES_ENABLED) {
        if (pool_index < 0 || pool_index >= THREAD_TIME_LEDGERS) return;
        current_thread_ledger = &thread_time_book.ledgers[pool_index];
        current_thread_ledger->used = true;
    }
}

// The main search thread around each whole search: the wall time of the
// searches, the main thread searching throughout (less its waits), and its
// nodes: the root board's count at the end (the nodes of finished splits
// that were folded into it are taken back from it as they are folded, see
// fold_thread_nodes).
inline void begin_timed_search() {
    if constexpr (THREAD_TIMES_ENABLED) {
        if (!current_thread_ledger) return;
        const int64_t now = thread_times_now();
        thread_time_book.search_started = now;
        current_thread_ledger->switch_to(ACTIVITY_SEARCHING, now);
    }
}
inline void end_timed_search(uint64_t root_nodes) {
    if constexpr (THREAD_TIMES_ENABLED) {
        if (!current_thread_ledger) return;
        const int64_t now = thread_times_now();
        current_thread_ledger->switch_to(ACTIVITY_NONE, now);
        current_thread_ledger->add_nodes(int64_t(root_nodes));
        thread_time_book.wall += now - thread_time_book.search_started;
        ++thread_time_book.searches;
    }
}

// A thread's activity for the life of the scope (a share: SEARCHING; a
// master's wait inside its split: AWAITING_HELPERS); the activity before it
// resumes at the end.
class ThreadActivityScope {
public:
    explicit ThreadActivityScope(ThreadActivity activity) {
        if constexpr (THREAD_TIMES_ENABLED) {
            if (current_thread_ledger) previous_ = current_thread_ledger->switch_to(activity, thread_times_now());
        }
    }
    ~ThreadActivityScope() {
        if constexpr (THREAD_TIMES_ENABLED) {
            if (current_thread_ledger) current_thread_ledger->switch_to(previous_, thread_times_now());
        }
    }
    ThreadActivityScope(const ThreadActivityScope&) = delete;
    ThreadActivityScope& operator=(const ThreadActivityScope&) = delete;

private:
    ThreadActivity previous_ = ACTIVITY_NONE;
};

// The nodes of a share, counted on the thread's board copy, at its end.
inline void count_share_nodes(uint64_t nodes) {
    if constexpr (THREAD_TIMES_ENABLED) {
        if (current_thread_ledger) current_thread_ledger->add_nodes(int64_t(nodes));
    }
}
// A master folds a finished split's nodes into its node's board; that board
// is counted again when its own search or share ends, so they are taken back
// here (the master's own share of them was counted by count_share_nodes).
inline void fold_thread_nodes(uint64_t nodes) {
    if constexpr (THREAD_TIMES_ENABLED) {
        if (current_thread_ledger) current_thread_ledger->add_nodes(-int64_t(nodes));
    }
}

// Called by the contended path of Lock: the time from `started` until now
// was spent waiting for the lock.
inline void count_lock_wait(int64_t started) {
    if constexpr (THREAD_TIMES_ENABLED) {
        if (current_thread_ledger) current_thread_ledger->add_lock_wait(thread_times_now() - started);
    }
}
// The start of a contended lock wait; 0 when nothing is counted.
inline int64_t lock_wait_start() {
    if constexpr (THREAD_TIMES_ENABLED) {
        if (current_thread_ledger) return thread_times_now();
    }
    return 0;
}

// A thread leaves the pool (after it has been joined): its ledger stays in
// the report only when it did some work, so that threads created at
// start-up and retired before any search leave no empty lines.
inline void forget_thread_times(int pool_index) {
    if constexpr (THREAD_TIMES_ENABLED) {
        if (pool_index < 0 || pool_index >= THREAD_TIME_LEDGERS) return;
        ThreadTimeLedger& ledger = thread_time_book.ledgers[pool_index];
        if (ledger.nodes == 0 && ledger.lock_wait == 0 && ledger.spent[ACTIVITY_SEARCHING] == 0 &&
            ledger.spent[ACTIVITY_AWAITING_HELPERS] == 0)
            ledger.used = false;
    }
}

// At the pool's shut-down, once its threads are joined: the report on
// standard error.
void print_thread_times();
