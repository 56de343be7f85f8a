// End-to-end "go" sessions piped through quarnel-5: its info and bestmove
// lines, every limit, stop / ponderhit / quit and the end of input during a
// search, contempt, weakened play, deterministic one-thread node counts,
// and a short game at a fast clock against quarnel-4.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/bench_runs.h"
#include "tests/engine_tables.h"
#include "tests/go_session_checks.h"
#include "tests/loop_session_checks.h"
#include "tests/session_support.h"

namespace {

// This release's "info depth" line: "info depth D seldepth S score
// (cp|mate) V [lowerbound|upperbound] nodes N nps X time T multipv M pv
// MOVE..."; "bestmove M" with " ponder P" only when the line has a second
// move; "info nodes N time T" right before every "bestmove".
const GoChecks& go_checks() {
    static const GoChecks checks(GoForm{{"depth", "seldepth", "score", "nodes", "nps", "time", "multipv", "pv"},
                                        false, NodesLine::ALWAYS, ensure_engine_tables});
    return checks;
}

std::vector<InfoLine> info_lines(const std::vector<std::string>& lines) { return go_checks().info_lines(lines); }

BestMove best_move_of(const std::vector<std::string>& lines) { return go_checks().best_move_of(lines); }

std::vector<std::string> search(const std::string& commands) { return GoChecks::search(commands); }

Move legal_move_of(const std::string& fen, const std::string& moves, const std::string& text) {
    return go_checks().legal_move_of(fen, moves, text);
}

}  // namespace

TEST(R5GoSession, DepthLimitPrintsEveryDepthInOrderThenNodesAndOneBestmove) {
    go_checks().depths_in_order_then_one_bestmove();
}

TEST(R5GoSession, MatesAreScoredAndPlayed) { go_checks().mates_are_scored_and_played(); }

TEST(R5GoSession, SurplusOfMaterialEndsTheSearchWithTheMate) { go_checks().surplus_searches_end_with_the_mate(); }

TEST(R5GoSession, NoLegalMoveAnswersDepthZeroNodesAndBestmoveNone) {
    // Only illegal "searchmoves" in a running infinite search are answered
    // the same way too.
    go_checks().no_legal_move_answers_depth_zero_and_none(
        {{"position fen k7/1Q6/1K6/8/8/8/8/8 b - - 0 1\ngo infinite searchmoves a8b8\nstop\n",
          "info depth 0 score mate 0"}});
}

TEST(R5GoSession, SingleLegalMoveUnderAClockEndsAfterTheFirstIteration) {
    // The black king's only move; with a minute on the clock the search
    // still stops after depth 1.
    const auto start = SessionClock::now();
    std::vector<std::string> lines = search("position fen 7k/5K2/8/8/8/8/P7/8 b - - 0 1\ngo wtime 60000 btime 60000\n");
    EXPECT_LT(ms_since(start), 2000);
    std::vector<InfoLine> infos = info_lines(lines);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].depth, 1);
    EXPECT_EQ(best_move_of(lines).move, "h8h7");
}

TEST(R5GoSession, ContemptScoresADrawForBothSides) {
    // Bare kings: every line ends in a draw, which the side to move scores
    // as the loss of "Contempt Factor" percent of an end-game pawn (258):
    // 20 gives -51, shown as -51 x 100 / 258 = -19 centipawns; -20 gives 51;
    // 50 gives -129, exactly half a pawn.
    struct Case {
        const char* contempt;
        const char* score;
    };
    const Case cases[] = {{"0", "cp 0"}, {"20", "cp -19"}, {"-20", "cp 19"}, {"50", "cp -50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contempt);
        std::vector<std::string> lines = search(std::string("setoption name Contempt Factor value ") + c.contempt +
                                                "\nposition fen k7/8/8/8/8/8/8/6K1 w - - 0 1\ngo depth 4\n");
        std::vector<InfoLine> infos = info_lines(lines);
        ASSERT_FALSE(infos.empty());
        EXPECT_EQ(infos.back().score, c.score);
    }
}

TEST(R5GoSession, MultiPvPrintsOneLinePerPrincipalLine) { go_checks().multipv_prints_one_line_per_principal_line(); }

TEST(R5GoSession, SearchmovesRestrictsTheChoice) { go_checks().searchmoves_restrict_the_choice("a2a3 h2h3 e2e5"); }

TEST(R5GoSession, WeakenedPlaySearchesFourLinesButShowsOne) {
    for (const char* level : {"0", "10", "19"}) {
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

TEST(R5GoSession, MoveTimeAndNodeLimitsStopTheSearch) { go_checks().move_time_and_node_limits_stop_the_search(); }

TEST(R5GoSession, InfiniteSearchWaitsForStop) { go_checks().infinite_search_waits_for_stop(); }

TEST(R5GoSession, InfiniteSearchThatEndsByItselfStillWaitsForStop) {
    go_checks().infinite_search_that_ends_by_itself_still_waits_for_stop();
}

TEST(R5GoSession, PonderhitSwitchesToTheClock) { go_checks().ponderhit_switches_to_the_clock(); }

TEST(R5GoSession, PonderhitAfterThePonderSearchIsDoneAnswersAtOnce) {
    go_checks().ponderhit_after_the_ponder_search_is_done_answers_at_once("6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1",
                                                                          "d1d8");
}

TEST(R5GoSession, StopDuringPonderingAnswersOnce) {
    Session session;
    session.send("position startpos moves e2e4\ngo ponder wtime 60000 btime 60000\n");
    session.pause(300);
    for (const std::string& line : session.unread_lines()) EXPECT_FALSE(starts_with(line, "bestmove")) << line;
    std::vector<std::string> lines = session.until_bestmove("stop\n", 3000);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
    EXPECT_NE(legal_move_of(START_FEN, "e2e4", best_move_of(lines).move), MOVE_NONE);
    session.send("isready\n");
    EXPECT_EQ(count_prefix(session.until_line("readyok"), "bestmove"), 0);
    EXPECT_EQ(session.quit().exit_code, 0);
}

TEST(R5GoSession, QuitDuringASearchAnswersOnceAndExits) { go_checks().quit_during_a_search_answers_once_and_exits(); }

TEST(R5GoSession, EndOfInputDuringASearchAnswersOnceAndExits) {
    // The input ends while the search runs: the end counts as "quit".
    for (const char* go : {"go infinite", "go depth 60", "go ponder wtime 1000 btime 1000"}) {
        SCOPED_TRACE(go);
        EngineResult result = run_engine(std::string("position startpos\n") + go + "\n", {}, "", 10000);
        EXPECT_FALSE(result.timed_out);
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_EQ(count_prefix(result.out_lines(), "bestmove"), 1);
    }
}

TEST(R5GoSession, GoDuringAnInfiniteSearchEndsItFirst) { go_checks().go_during_an_infinite_search_ends_it_first(); }

// The benchmark's 30 positions, and "divide" as "perft".
TEST(R5GoSession, CommandsEndAnyRunningSearchFirst) {
    loop_checks::commands_end_any_running_search(30, {"divide 1", "setoption name Min Split Depth value 5"});
}

TEST(R5GoSession, CommandLineSearchesEnd) { loop_checks::command_line_searches_end(); }

// Release 5 has no "UCI_AnalyseMode".
TEST(R5GoSession, WeightOptionsLeaveARunningSearchAlone) {
    loop_checks::weight_options_leave_a_running_search_alone(
        {"setoption name Mobility (Midgame) value 50", "setoption name Pawn Structure (Midgame) value 150"});
}

TEST(R5GoSession, WeightsChangedDuringASearchCountFromTheNextEvalAndSearch) {
    loop_checks::weights_changed_during_a_search_count_from_the_next_eval_and_search(
        "setoption name Mobility (Endgame) value 0");
}

TEST(R5GoSession, ClockSearchesAnswerPromptly) {
    go_checks().go_words_answer_in_time({
        {"go wtime 1000 btime 1000", 1000},
        {"go", 500},  // a bare go: no time at all
        {"go wtime 3000 btime 3000 winc 1000 binc 1000", 3000},
        {"go wtime -5000 btime -5000", 500},
        {"go wtime 1000 btime 1000 movestogo 1", 1100},
        {"go wtime 1000 btime 1000 movestogo 2147483647", 1000},
        {"go movetime 0 depth 2", 500},
        {"go depth -3", 500},
        {"go nodes -5", 500},
        {"go mate -2147483648 depth 3", 2000},
        {"go ponder", 500},
    });
}

// ---------------------------------------------------------------------------
// Deterministic node counts with one thread.
// ---------------------------------------------------------------------------

TEST(R5GoSession, OneThreadSearchNodeCountsRepeatInAndAcrossProcesses) { go_checks().one_thread_search_node_counts_repeat(); }

TEST(R5GoSession, ProgressLinesAfterThreeSeconds) { go_checks().progress_lines_after_three_seconds(); }

// ---------------------------------------------------------------------------
// Games between two engine processes.
// ---------------------------------------------------------------------------

// The clock down to one "Emergency Move Time" (30 ms) or a little more: one legal
// move at once.
TEST(R5GoSession, NearlyEmptyClocksAnswerAtOnce) { go_checks().nearly_empty_clocks_answer_at_once(30); }
// Named with the clock cases, which the thread-sanitizer run leaves out:
// the sanitizer slows depth 1 past a 100 ms clock.
TEST(R5GoSession, NearlyEmptyClocksScoreDepthOneInAFreshProcess) { go_checks().nearly_empty_clocks_score_depth_one(30); }

TEST(R5GoSession, FastGameHasLegalMovesOnlyAndNoLossOnTime) {
    go_checks().fast_game_has_legal_moves_only_and_no_loss_on_time();
}

// ---------------------------------------------------------------------------
// The benchmark's node count is the program's signature: a change to move
// generation, ordering, evaluation or search shows up here first. A change
// that moves these numbers says why.
// ---------------------------------------------------------------------------

namespace {

// "bench": depth 13, the 30 built-in positions, one thread, 32 MB table.
constexpr uint64_t R5_BENCH_SIGNATURE = 8620569;
// "bench 32 1 6": the same at depth 6, quick enough for every build.
constexpr uint64_t R5_SHORT_BENCH_SIGNATURE = 133248;

}  // namespace

TEST(R5BenchSignature, OneThreadBenchRepeatsInOneProcessAndAcrossProcesses) {
    // Each bench clears the table first, so a second run in the same process
    // searches exactly as the first; so does a run after "Clear Hash", and a
    // run in a fresh process.
    EngineResult runs = run_engine("bench 32 1 6\nbench 32 1 6\nsetoption name Clear Hash\nbench 32 1 6\n", {}, "",
                                   60000);
    ASSERT_FALSE(runs.timed_out);
    const uint64_t first = bench_nodes_searched(runs.err, 0);
    ASSERT_GT(first, 0u);
    EXPECT_EQ(bench_nodes_searched(runs.err, 1), first);
    EXPECT_EQ(bench_nodes_searched(runs.err, 2), first);
    EXPECT_EQ(fresh_bench_nodes({"32", "1", "6"}), first);
}

TEST(R5BenchSignature, ShortBench) { EXPECT_EQ(fresh_bench_nodes({"32", "1", "6"}), R5_SHORT_BENCH_SIGNATURE); }

TEST(R5BenchSignature, DefaultBench) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the full benchmark is too slow under the sanitizers; the short one runs";
#endif
    const uint64_t nodes = fresh_bench_nodes({});
    EXPECT_EQ(nodes, R5_BENCH_SIGNATURE);
    EXPECT_EQ(fresh_bench_nodes({}), nodes);
}
