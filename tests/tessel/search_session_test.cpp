// End-to-end "go" sessions piped through quarnel-tessel: the Tessel info
// and bestmove lines, mates, no legal move, contempt, MultiPV, weakened
// play, every limit, stop and ponderhit, a real clock, short games, and the
// one-thread benchmark signature.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/board.h"
#include "eval/r4/material.h"
#include "tests/bench_runs.h"
#include "tests/go_session_checks.h"
#include "tests/loop_session_checks.h"
#include "tests/r4/book_support.h"
#include "tests/r4/engine_tables.h"
#include "tests/session_support.h"

namespace {

// This release's "info depth" line: "info depth D seldepth S score
// (cp|mate) V [lowerbound|upperbound] nodes N nps X time T multipv M pv
// MOVE..."; "bestmove M" with " ponder P" only when the line has a second
// move; "info nodes N time T" right before every "bestmove".
const GoChecks& go_checks() {
    static const GoChecks checks(GoForm{{"depth", "seldepth", "score", "nodes", "nps", "time", "multipv", "pv"},
                                        false,
                                        NodesLine::ALWAYS,
                                        ensure_engine_tables});
    return checks;
}

}  // namespace

TEST(TesselGoSession, DepthLimitPrintsEveryDepthInOrderThenNodesAndOneBestmove) {
    go_checks().depths_in_order_then_one_bestmove();
}

TEST(TesselGoSession, MatesAreScoredAndPlayed) { go_checks().mates_are_scored_and_played(); }

TEST(TesselGoSession, SurplusOfMaterialEndsTheSearchWithTheMate) { go_checks().surplus_searches_end_with_the_mate(); }

TEST(TesselGoSession, NoLegalMoveAnswersDepthZeroNodesAndNone) {
    go_checks().no_legal_move_answers_depth_zero_and_none();
}

TEST(TesselGoSession, ContemptScoresADrawPerSideToMoveUnlessAnalysing) {
    // Blocked pawns and no capture: every move completes fifty moves without
    // progress, so every line is a draw and the root's score is the draw
    // score of the side to move: minus the contempt (in 198ths of a pawn)
    // times the game phase over 128, for either colour.
    struct Case {
        const char* fen;
        const char* options;
        int contempt;  // the factor in effect, 0 when none applies
    };
    const char* const white = "r1n1k1r1/8/8/p1p1p1p1/P1P1P1P1/8/8/R1N1K1R1 w - - 99 80";
    const char* const black = "r1n1k1r1/8/8/p1p1p1p1/P1P1P1P1/8/8/R1N1K1R1 b - - 99 80";
    const Case cases[] = {
        {white, "", 0},
        {white, "setoption name Contempt Factor value 50\n", 50},
        {black, "setoption name Contempt Factor value 50\n", 50},
        {white, "setoption name Contempt Factor value -30\n", -30},
        {black, "setoption name Contempt Factor value -30\n", -30},
        {white, "setoption name Contempt Factor value 50\nsetoption name UCI_AnalyseMode value true\n", 0},
    };
    ensure_engine_tables();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.options);
        Board board;
        set_from_fen(board, c.fen, false, nullptr);
        const int scaled = material_phase(board) * (c.contempt * PAWN_VALUE_MG / 100);
        const Value draw = -(scaled / 128);
        std::vector<std::string> lines =
            GoChecks::search(std::string(c.options) + "position fen " + c.fen + "\ngo depth 4\n");
        std::vector<InfoLine> infos = go_checks().info_lines(lines);
        ASSERT_EQ(infos.size(), 4u);
        for (const InfoLine& info : infos) EXPECT_EQ(info.score, "cp " + std::to_string(draw * 100 / PAWN_VALUE_MG));
        if (c.contempt != 0) {
            EXPECT_NE(draw, 0);
        }
    }
}

TEST(TesselGoSession, MultiPvPrintsOneLinePerPrincipalLine) {
    go_checks().multipv_prints_one_line_per_principal_line();
}

TEST(TesselGoSession, SearchmovesRestrictsTheChoice) { go_checks().searchmoves_restrict_the_choice("a2a3 h2h3 e2e5"); }

TEST(TesselGoSession, WeakenedPlaySearchesFourLinesButShowsOne) {
    for (const char* level : {"0", "10", "19"}) {
        SCOPED_TRACE(level);
        std::vector<std::string> lines = GoChecks::search(std::string("setoption name Skill Level value ") + level +
                                                          "\nposition startpos moves d2d4 d7d5\ngo depth 5\n");
        std::vector<InfoLine> infos = go_checks().info_lines(lines);
        ASSERT_EQ(infos.size(), 5u);
        for (const InfoLine& info : infos) EXPECT_EQ(info.multipv, 1);
        EXPECT_EQ(infos.back().depth, 5);
        const BestMove best = go_checks().best_move_of(lines);
        EXPECT_NE(go_checks().legal_move_of(START_FEN, "d2d4 d7d5", best.move), MOVE_NONE) << best.move;
    }
}

TEST(TesselGoSession, MoveTimeAndNodeLimitsStopTheSearch) { go_checks().move_time_and_node_limits_stop_the_search(); }

TEST(TesselGoSession, TwoSecondClockIsAnsweredWellInsideItsBudget) {
    // Two seconds for the game: the plan's maximum is a small share of it,
    // and repeated moves never come near the clock.
    Session session;
    for (const char* moves : {"", " moves e2e4 e7e5", " moves e2e4 e7e5 g1f3 b8c6"}) {
        SCOPED_TRACE(moves);
        session.send(std::string("position startpos") + moves + "\nisready\n");
        ASSERT_FALSE(session.until_line("readyok").empty());
        const auto start = SessionClock::now();
        std::vector<std::string> lines = session.until_bestmove("go wtime 2000 btime 2000\n", 5000);
        ASSERT_FALSE(lines.empty()) << "no answer";
        EXPECT_LT(ms_since(start), 1000);
        EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
        EXPECT_NE(go_checks().legal_move_of(START_FEN, std::string(moves).substr(moves[0] ? 7 : 0),
                                            go_checks().best_move_of(lines).move),
                  MOVE_NONE);
    }
    EXPECT_EQ(session.quit().exit_code, 0);
}

TEST(TesselGoSession, InfiniteSearchWaitsForStop) { go_checks().infinite_search_waits_for_stop(); }

TEST(TesselGoSession, InfiniteSearchThatEndsByItselfStillWaitsForStop) {
    go_checks().infinite_search_that_ends_by_itself_still_waits_for_stop();
}

TEST(TesselGoSession, PonderhitSwitchesToTheClock) { go_checks().ponderhit_switches_to_the_clock(); }

TEST(TesselGoSession, PonderhitAfterThePonderSearchIsDoneAnswersAtOnce) {
    go_checks().ponderhit_after_the_ponder_search_is_done_answers_at_once("6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1",
                                                                          "d1d8");
}

TEST(TesselGoSession, StopInTheMiddleOfAnIterationStillReportsItsLines) {
    // A halt during an iteration sorts and reports the lines searched so
    // far: the line right before the closing nodes line is the halted
    // iteration's report, and it names the move played.
    Session session;
    session.send("position startpos\ngo infinite\n");
    session.pause(700);
    std::vector<std::string> lines = session.until_bestmove("stop\n");
    ASSERT_GE(lines.size(), 3u);
    uint64_t nodes = 0;
    int64_t time = 0;
    ASSERT_TRUE(GoChecks::closing_nodes_line(lines, nodes, time));
    InfoLine last;
    ASSERT_TRUE(parse_info_fields(lines[lines.size() - 3],
                                  {"depth", "seldepth", "score", "nodes", "nps", "time", "multipv", "pv"}, last))
        << lines[lines.size() - 3];
    // Written after the halt: nothing was searched between it and the
    // closing line (a report of the last finished iteration would show
    // fewer nodes than the halted one went on to search).
    EXPECT_GE(last.time, 600);
    EXPECT_EQ(nodes, last.nodes);
    EXPECT_EQ(go_checks().best_move_of(lines).move, last.pv[0]);
    EXPECT_EQ(session.quit().exit_code, 0);
}

TEST(TesselGoSession, BookMoveIsPlayedWithoutSearching) {
    // A book of the test's own names e2e4 at the start: no "info depth",
    // the nodes line, and a one-move line without a ponder part.
    ScratchDirectory scratch;
    const std::string book = scratch.write("book.bin", book_bytes({{START_BOOK_KEY, book_word("e2e4"), 1}}));
    std::vector<std::string> lines =
        GoChecks::search("setoption name OwnBook value true\nsetoption name Book File value " + book +
                         "\nposition startpos\ngo depth 6\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(starts_with(lines[0], "info nodes 0 time ")) << lines[0];
    EXPECT_EQ(lines[1], "bestmove e2e4");
    // Infinite analysis asks no book.
    Session session;
    session.send("setoption name OwnBook value true\nsetoption name Book File value " + book +
                 "\nposition startpos\ngo infinite\n");
    session.pause(200);
    lines = session.until_bestmove("stop\n");
    EXPECT_GT(count_prefix(lines, "info depth "), 0);
    EXPECT_EQ(session.quit().exit_code, 0);
}

TEST(TesselGoSession, SearchLogHasHeaderIterationLinesAndFooter) {
    ScratchDirectory scratch;
    const std::string log = scratch.path("log.txt");
    std::vector<std::string> lines = GoChecks::search(
        "setoption name Write Search Log value true\nsetoption name Search Log "
        "Filename value " +
        log + "\nposition startpos\ngo depth 4\n");
    ASSERT_FALSE(lines.empty());
    std::vector<std::string> logged;
    std::istringstream text(ScratchDirectory::read(log));
    for (std::string line; std::getline(text, line);) logged.push_back(line);
    // A blank line, the header, one line per iteration, the footer.
    ASSERT_EQ(logged.size(), 2u + 1u + 4u + 4u) << ScratchDirectory::read(log);
    EXPECT_EQ(logged[0], "");
    EXPECT_EQ(logged[1], "Searching: " + std::string(START_FEN));
    EXPECT_EQ(logged[2], "infinite: 0 ponder: 0 time: 0 increment: 0 moves to go: 0");
    for (const char* depth : {" 1 ", " 2 ", " 3 ", " 4 "}) {
        const std::string& line = logged[std::size_t(2 + depth[1] - '0')];
        EXPECT_TRUE(starts_with(line, depth)) << line;
    }
    EXPECT_TRUE(std::regex_match(logged[7], std::regex("Nodes: [0-9]+"))) << logged[7];
    EXPECT_TRUE(std::regex_match(logged[8], std::regex("Nodes/second: [0-9]+"))) << logged[8];
    EXPECT_TRUE(starts_with(logged[9], "Best move: ")) << logged[9];
    EXPECT_TRUE(starts_with(logged[10], "Ponder move: ")) << logged[10];
}

TEST(TesselGoSession, QuitDuringASearchAnswersOnceAndExits) {
    go_checks().quit_during_a_search_answers_once_and_exits();
}

// The benchmark's 30 positions.
TEST(TesselGoSession, CommandsEndAnyRunningSearchFirst) {
    loop_checks::commands_end_any_running_search(30, {"setoption name Max Threads per Split Point value 6",
                                                      "setoption name Min Split Depth value 5"});
}

TEST(TesselGoSession, CommandLineSearchesEnd) { loop_checks::command_line_searches_end(); }

TEST(TesselGoSession, WeightOptionsLeaveARunningSearchAlone) {
    loop_checks::weight_options_leave_a_running_search_alone(
        {"setoption name Mobility (Midgame) value 50", "setoption name Pawn Structure (Midgame) value 150",
         "setoption name UCI_AnalyseMode value true"});
}

TEST(TesselGoSession, WeightsChangedDuringASearchCountFromTheNextEvalAndSearch) {
    loop_checks::weights_changed_during_a_search_count_from_the_next_eval_and_search(
        "setoption name Mobility (Endgame) value 0");
}

// The clock down to one "Emergency Move Time" (30 ms) or a little more: one legal
// move at once.
TEST(TesselGoSession, NearlyEmptyClocksAnswerAtOnce) { go_checks().nearly_empty_clocks_answer_at_once(30); }
// Named with the clock cases, which the thread-sanitizer run leaves out:
// the sanitizer slows depth 1 past a 100 ms clock.
TEST(TesselGoSession, NearlyEmptyClocksScoreDepthOneInAFreshProcess) { go_checks().nearly_empty_clocks_score_depth_one(30); }

TEST(TesselGoSession, FastGameHasLegalMovesOnlyAndNoLossOnTime) {
    go_checks().fast_game_has_legal_moves_only_and_no_loss_on_time();
}

// ---------------------------------------------------------------------------
// The node count of the one-thread benchmark is this program's signature: a
// change to move generation, ordering, evaluation or search shows up here
// first. A change of these numbers says why.
// ---------------------------------------------------------------------------

namespace {

// "bench 16 1 6": sixteen megabytes, one thread, depth 6 over the thirty
// built-in positions.
constexpr uint64_t TESSEL_SHORT_BENCH_SIGNATURE = 144822;
// "bench": depth 13.
constexpr uint64_t TESSEL_BENCH_SIGNATURE = 8596156;

}  // namespace

TEST(TesselBenchSignature, ShortBenchCountsRepeatInAndAcrossProcesses) {
    EngineResult runs = run_engine("bench 16 1 6\nbench 16 1 6\n", {}, "", 60000);
    ASSERT_FALSE(runs.timed_out);
    EXPECT_EQ(bench_nodes_searched(runs.err, 0), TESSEL_SHORT_BENCH_SIGNATURE);
    EXPECT_EQ(bench_nodes_searched(runs.err, 1), TESSEL_SHORT_BENCH_SIGNATURE);
    EXPECT_EQ(fresh_bench_nodes({"16", "1", "6"}), TESSEL_SHORT_BENCH_SIGNATURE);
}

TEST(TesselBenchSignature, DefaultBench) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the full benchmark is too slow under the sanitizers; the short one runs";
#endif
    EXPECT_EQ(fresh_bench_nodes({}), TESSEL_BENCH_SIGNATURE);
}
