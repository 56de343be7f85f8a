// The per-thread time ledger's arithmetic on a clock of the test's own:
// nested activities resume what they interrupted, lock waits leave the
// activity they interrupt, idle is what the searches' wall time leaves,
// and the report lines read as the engine prints them at exit; the program
// prints the report (in an instrumented build only) with every thread and
// every node once.
#include <gtest/gtest.h>

#include <string>

#include "search/thread_times.h"
#include "tests/thread_times_checks.h"

namespace {

// A master's search from 0 to 1000: it splits at 100, searches its own
// share from 100 to 400 (with a lock wait of 50 in it), waits for its
// helpers until 450 and searches on to the end.
ThreadTimeLedger master_ledger() {
    ThreadTimeLedger ledger;
    ledger.switch_to(ACTIVITY_SEARCHING, 0);
    const ThreadActivity outer = ledger.switch_to(ACTIVITY_AWAITING_HELPERS, 100);
    const ThreadActivity waiting = ledger.switch_to(ACTIVITY_SEARCHING, 100);
    ledger.add_lock_wait(50);
    ledger.switch_to(waiting, 400);
    ledger.switch_to(outer, 450);
    ledger.switch_to(ACTIVITY_NONE, 1000);
    return ledger;
}

}  // namespace

TEST(ThreadTimeLedger, NestedActivitiesResumeWhatTheyInterruptedAndLockWaitsLeaveThem) {
    const ThreadTimeLedger ledger = master_ledger();
    EXPECT_EQ(ledger.spent[ACTIVITY_SEARCHING], 100 + 250 + 550);
    EXPECT_EQ(ledger.spent[ACTIVITY_AWAITING_HELPERS], 50);
    EXPECT_EQ(ledger.lock_wait, 50);
    EXPECT_EQ(ledger.activity, ACTIVITY_NONE);

    // A lock wait outside every activity (a late-join scan) is still a lock
    // wait, and takes its time out of idle.
    ThreadTimeLedger helper;
    helper.add_lock_wait(30);
    helper.switch_to(ACTIVITY_SEARCHING, 200);
    helper.switch_to(ACTIVITY_NONE, 600);
    const ThreadTimeShares shares = thread_time_shares(helper, 1000);
    EXPECT_DOUBLE_EQ(shares.searching, 0.4);
    EXPECT_DOUBLE_EQ(shares.lock_wait, 0.03);
    EXPECT_DOUBLE_EQ(shares.idle, 0.57);
    EXPECT_DOUBLE_EQ(shares.awaiting_helpers, 0);
}

TEST(ThreadTimeLedger, NodesFoldedIntoTheMastersBoardAreCountedOnce) {
    // The master's share counts 300 nodes; the split folds its 300 and a
    // helper's 700 into the master's board, which its search counts again
    // at the end with 500 nodes of its own.
    ThreadTimeLedger master, helper;
    master.add_nodes(300);
    helper.add_nodes(700);
    master.add_nodes(-(300 + 700));
    master.add_nodes(500 + 300 + 700);
    EXPECT_EQ(master.nodes, 800);
    EXPECT_EQ(master.nodes + helper.nodes, 1500);
}

TEST(ThreadTimeLedger, SharesOfTheWallTimeAndNodeRates) {
    struct Case {
        int64_t searching, awaiting, lock_wait, wall, nodes;
        double idle, rate;
    };
    const Case cases[] = {
        {500'000'000, 100'000'000, 0, 1'000'000'000, 1'000'000, 0.4, 2'000'000},
        {1'000'000'000, 0, 0, 1'000'000'000, 10, 0, 10},
        // A helper's last share may end a moment after the search's wall
        // time was taken: idle never goes below nothing.
        {1'000'000'100, 0, 0, 1'000'000'000, 0, 0, 0},
        {0, 0, 0, 1'000'000'000, 0, 1, 0},
        {0, 0, 0, 0, 0, 0, 0},  // no search ran: nothing to divide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.searching);
        ThreadTimeLedger ledger;
        ledger.spent[ACTIVITY_SEARCHING] = c.searching;
        ledger.spent[ACTIVITY_AWAITING_HELPERS] = c.awaiting;
        ledger.lock_wait = c.lock_wait;
        ledger.nodes = c.nodes;
        const ThreadTimeShares shares = thread_time_shares(ledger, c.wall);
        EXPECT_NEAR(shares.idle, c.idle, 1e-9);
        EXPECT_NEAR(shares.nodes_per_searching_second, c.rate, 1e-6);
    }
}

TEST(ThreadTimeLedger, ReportHasAHeadingAndALinePerThreadThatRan) {
    ThreadTimeBook book;
    book.wall = 1000;
    book.searches = 2;
    book.ledgers[0] = master_ledger();
    book.ledgers[0].used = true;
    book.ledgers[0].nodes = 1234567;
    book.ledgers[2].used = true;
    book.ledgers[2].spent[ACTIVITY_SEARCHING] = 250;
    EXPECT_EQ(thread_times_report(book),
              "thread times: 2 searches, 0.0 ms\n"
              "thread 0: searching 90.0% idle 0.0% awaiting helpers 5.0% lock wait 5.0% nodes 1234567 "
              "(1371741111111 nodes per searching second)\n"
              "thread 2: searching 25.0% idle 75.0% awaiting helpers 0.0% lock wait 0.0% nodes 0 "
              "(0 nodes per searching second)\n");
}

TEST(ThreadTimes, TheReportAtExitHasEveryThreadAndEveryNodeOnce) {
    const EngineResult result = run_engine("", {"bench", "16", "8", "10"}, "", 120000);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    expect_thread_times_report(result, 8);
}
