// End-to-end "go" sessions piped through quarnel-4: the release-4 info and
// bestmove lines, every limit, stop / ponderhit / quit during a search,
// deterministic one-thread node counts, bad go words, and short games
// between two engine processes refereed with the core move generator.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/attacks.h"
#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/r4/attacks.h"
#include "protocol/coordinate_text.h"
#include "tests/go_session_checks.h"
#include "tests/loop_session_checks.h"
#include "tests/r4/engine_tables.h"
#include "tests/refereed_game.h"
#include "tests/session_support.h"

namespace {

// This release's "info depth" line: "info depth D seldepth S score
// (cp|mate) V [lowerbound|upperbound] nodes N nps X time T multipv M pv
// MOVE..."; "bestmove M ponder P", P "(none)" for a one-move line; "info
// nodes N time T" right before every "bestmove".
const GoChecks& go_checks() {
    static const GoChecks checks(GoForm{{"depth", "seldepth", "score", "nodes", "nps", "time", "multipv", "pv"}, true,
                                        NodesLine::ALWAYS, ensure_engine_tables});
    return checks;
}

std::vector<InfoLine> info_lines(const std::vector<std::string>& lines) { return go_checks().info_lines(lines); }

BestMove best_move_of(const std::vector<std::string>& lines) { return go_checks().best_move_of(lines); }

std::vector<std::string> search(const std::string& commands) { return GoChecks::search(commands); }

Move legal_move_of(const std::string& fen, const std::string& moves, const std::string& text) {
    return go_checks().legal_move_of(fen, moves, text);
}

}  // namespace

TEST(R4GoSession, DepthLimitPrintsEveryDepthInOrderThenNodesAndOneBestmove) { go_checks().depths_in_order_then_one_bestmove(); }

TEST(R4GoSession, MatesAreScoredAndPlayed) { go_checks().mates_are_scored_and_played(); }

TEST(R4GoSession, SurplusOfMaterialEndsTheSearchWithTheMate) { go_checks().surplus_searches_end_with_the_mate(); }

TEST(R4GoSession, NoLegalMoveAnswersDepthZeroNodesAndNoneTwice) {
    go_checks().no_legal_move_answers_depth_zero_and_none();
}

TEST(R4GoSession, MultiPvPrintsOneLinePerPrincipalLine) { go_checks().multipv_prints_one_line_per_principal_line(); }

TEST(R4GoSession, SearchmovesRestrictsTheChoice) { go_checks().searchmoves_restrict_the_choice("a2a3 h2h3 e2e5"); }

TEST(R4GoSession, WeakenedPlaySearchesFourLinesButShowsOne) {
    for (const char* level : {"0", "10"}) {
        SCOPED_TRACE(level);
        std::vector<std::string> lines = search(std::string("setoption name Skill Level value ") + level +
                                                "\nposition startpos moves d2d4 d7d5\ngo depth 5\n");
        std::vector<InfoLine> infos = info_lines(lines);
        ASSERT_FALSE(infos.empty());
        for (const InfoLine& info : infos) EXPECT_EQ(info.multipv, 1);
        EXPECT_EQ(infos.back().depth, 5);
        const BestMove best = best_move_of(lines);
        EXPECT_NE(legal_move_of(START_FEN, "d2d4 d7d5", best.move), MOVE_NONE) << best.move;
    }
}

TEST(R4GoSession, MoveTimeAndNodeLimitsStopTheSearch) { go_checks().move_time_and_node_limits_stop_the_search(); }

TEST(R4GoSession, ClockSearchesAnswerPromptly) {
    struct Case {
        const char* go;
        int max_ms;
    };
    const Case cases[] = {
        {"go wtime 1000 btime 1000", 1000},   // one second left: the minimum thinking time
        {"go", 500},                          // a bare go: no time at all
        {"go wtime 3000 btime 3000 winc 1000 binc 1000", 3000},
    };
    Session session;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.go);
        session.send("position startpos moves e2e4 e7e5\nisready\n");
        ASSERT_FALSE(session.until_line("readyok").empty());
        const auto start = SessionClock::now();
        std::vector<std::string> lines = session.until_bestmove(std::string(c.go) + "\n", 5000);
        ASSERT_FALSE(lines.empty()) << "no answer";
        EXPECT_LE(ms_since(start), c.max_ms);
        EXPECT_NE(legal_move_of(START_FEN, "e2e4 e7e5", best_move_of(lines).move), MOVE_NONE);
    }
    EXPECT_EQ(session.quit().exit_code, 0);
}

TEST(R4GoSession, InfiniteSearchWaitsForStop) { go_checks().infinite_search_waits_for_stop(); }

TEST(R4GoSession, InfiniteSearchThatEndsByItselfStillWaitsForStop) { go_checks().infinite_search_that_ends_by_itself_still_waits_for_stop(); }

TEST(R4GoSession, BlankLineAfterAnInfiniteSearchRunsGoAgain) {
    // The blank line repeats "go": the infinite search ends first with its
    // own bestmove, then a search without limit words answers at once.
    Session session;
    session.send("position startpos\ngo infinite\n");
    session.pause(150);
    session.send("\n");
    EXPECT_FALSE(session.until_line("bestmove", 5000).empty());
    EXPECT_FALSE(session.until_line("bestmove", 5000).empty());
    session.send("isready\n");
    EXPECT_EQ(count_prefix(session.until_line("readyok"), "bestmove"), 0);
    EXPECT_EQ(session.quit().exit_code, 0);
}

TEST(R4GoSession, PonderhitSwitchesToTheClock) { go_checks().ponderhit_switches_to_the_clock(); }

TEST(R4GoSession, PonderhitAfterThePonderSearchIsDoneAnswersAtOnce) {
    // A mate found at once: the pondering search runs through its last
    // depth within a moment and waits for "ponderhit", which then halts it.
    go_checks().ponderhit_after_the_ponder_search_is_done_answers_at_once("6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", "d1d8");
}

TEST(R4GoSession, QuitDuringASearchAnswersOnceAndExits) { go_checks().quit_during_a_search_answers_once_and_exits(); }

TEST(R4GoSession, GoDuringAnInfiniteSearchEndsItFirst) { go_checks().go_during_an_infinite_search_ends_it_first(); }

// The benchmark's 16 positions; "Max Threads per Split Point" resizes the
// split records' share of the pool.
TEST(R4GoSession, CommandsEndAnyRunningSearchFirst) {
    loop_checks::commands_end_any_running_search(16, {"setoption name Max Threads per Split Point value 6",
                                                      "setoption name Min Split Depth value 5"});
}

TEST(R4GoSession, CommandLineSearchesEnd) { loop_checks::command_line_searches_end(); }

TEST(R4GoSession, WeightOptionsLeaveARunningSearchAlone) {
    loop_checks::weight_options_leave_a_running_search_alone(
        {"setoption name Mobility (Midgame) value 50", "setoption name Pawn Structure (Midgame) value 150",
         "setoption name UCI_AnalyseMode value true"});
}

TEST(R4GoSession, WeightsChangedDuringASearchCountFromTheNextEvalAndSearch) {
    loop_checks::weights_changed_during_a_search_count_from_the_next_eval_and_search(
        "setoption name Mobility (Endgame) value 0");
}

TEST(R4GoSession, BadGoWordsNeitherCrashNorHangNorOverrunTheClock) {
    go_checks().go_words_answer_in_time({
        {"go wtime -5000 btime -5000", 500},
        {"go wtime 1000 btime 1000 winc -2147483648 binc -2147483648", 1000},
        {"go wtime 99999999999 btime 99999999999", 500},
        {"go wtime 1000 btime 1000 movestogo 2147483647", 1000},
        {"go wtime 1000 btime 1000 movestogo -3", 1000},
        {"go wtime 300 btime 300 winc 2147483647 binc 2147483647", 600},
        {"go wtime abc btime 1000", 500},
        {"go wtime", 500},
        {"go movetime -1", 500},
        {"go movetime", 500},
        {"go movetime 0 depth 2", 500},
        {"go movetime 2147483647 depth 3", 2000},
        {"go depth -3", 500},
        {"go depth", 500},
        {"go depth 2147483647 movetime 200", 1000},
        {"go nodes -5", 500},
        {"go nodes 99999999999 depth 3", 2000},
        {"go mate -2147483648 depth 3", 2000},
        {"go mate 2147483647 depth 3", 2000},
        {"go searchmoves", 500},
        {"go ponder", 500},
    });
}

// ---------------------------------------------------------------------------
// Deterministic node counts with one thread.
// ---------------------------------------------------------------------------

TEST(R4GoSession, OneThreadBenchNodeCountsRepeat) {
    EngineResult runs = run_engine("bench 32 1 6\nbench 32 1 6\nsetoption name Clear Hash\nbench 32 1 6\n", {},
                                   "", 60000);
    ASSERT_FALSE(runs.timed_out);
    const uint64_t first = bench_nodes_searched(runs.err, 0);
    ASSERT_GT(first, 0u);
    EXPECT_EQ(bench_nodes_searched(runs.err, 1), first);
    EXPECT_EQ(bench_nodes_searched(runs.err, 2), first);

    // A fresh process, with the words on its command line.
    EngineProcess engine({"bench", "32", "1", "6"}, "", QUARNEL_PROGRAM);
    EngineResult fresh = engine.finish(60000);
    ASSERT_FALSE(fresh.timed_out);
    EXPECT_EQ(fresh.exit_code, 0);
    EXPECT_EQ(bench_nodes_searched(fresh.err, 0), first);
}

TEST(R4GoSession, OneThreadSearchNodeCountsRepeatInAndAcrossProcesses) { go_checks().one_thread_search_node_counts_repeat(); }

// ---------------------------------------------------------------------------
// Games between two engine processes.
// ---------------------------------------------------------------------------

// The clock down to one "Emergency Move Time" (70 ms) or a little more: one legal
// move at once.
TEST(R4GoSession, NearlyEmptyClocksAnswerAtOnce) { go_checks().nearly_empty_clocks_answer_at_once(70); }
// Named with the clock cases, which the thread-sanitizer run leaves out:
// the sanitizer slows depth 1 past a 100 ms clock.
TEST(R4GoSession, NearlyEmptyClocksScoreDepthOneInAFreshProcess) { go_checks().nearly_empty_clocks_score_depth_one(70); }

TEST(R4GoSession, FastGameHasLegalMovesOnlyAndNoLossOnTime) { go_checks().fast_game_has_legal_moves_only_and_no_loss_on_time(); }

TEST(R4GoSession, ThreadCountChangesBetweenSearches) {
    // The pool grows and shrinks between searches; idle helpers poll or
    // sleep as "Idle Threads Sleep" says, and every search answers once.
    Session session;
    for (const char* setting : {"setoption name Threads value 4", "setoption name Idle Threads Sleep value true",
                                "setoption name Threads value 2", "setoption name Idle Threads Sleep value false",
                                "setoption name Threads value 1", "setoption name Threads value 3"}) {
        SCOPED_TRACE(setting);
        std::vector<std::string> lines =
            session.until_bestmove(std::string(setting) + "\nposition startpos\ngo depth 6\n");
        ASSERT_FALSE(lines.empty()) << "no answer";
        EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
        EXPECT_NE(legal_move_of(START_FEN, "", best_move_of(lines).move), MOVE_NONE);
    }
    // Quit with helpers in the pool.
    const EngineResult result = session.quit(5000);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0);
}

TEST(R4GoSession, ProgressLinesAfterThreeSeconds) { go_checks().progress_lines_after_three_seconds(); }
