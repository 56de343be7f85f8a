// End-to-end "go" sessions through quarnel-3: the info and bestmove lines of
// this release (no closing "info nodes" line, " ponder " only with a second
// move), mates, roots without a legal move, contempt, MultiPV, weakened
// play, every kind of limit, searches on several threads and a fast game.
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
#include "eval/r4/material.h"
#include "protocol/coordinate_text.h"
#include "tests/go_session_checks.h"
#include "tests/loop_session_checks.h"
#include "tests/r4/book_support.h"
#include "tests/r4/engine_tables.h"
#include "tests/refereed_game.h"
#include "tests/session_support.h"

namespace {

constexpr int SEARCH_TIMEOUT_MS = 60000;

// This release's lines: "info depth D seldepth S score (cp|mate) V
// [lowerbound|upperbound] nodes N nps X time T multipv M pv MOVE...", no
// closing "info nodes" line, " ponder P" only with a second move.
const GoChecks& go_checks() {
    static const GoChecks checks(GoForm{{"depth", "seldepth", "score", "nodes", "nps", "time", "multipv", "pv"}, false,
                                        NodesLine::NONE, ensure_engine_tables});
    return checks;
}

std::vector<InfoLine> info_lines(const std::vector<std::string>& lines) { return go_checks().info_lines(lines); }

BestMove best_move_of(const std::vector<std::string>& lines) { return go_checks().best_move_of(lines); }

void expect_no_nodes_line(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) EXPECT_FALSE(starts_with(line, "info nodes ")) << line;
}

std::vector<std::string> search(const std::string& commands, const std::string& threads = "1") {
    Session session;
    std::vector<std::string> lines =
        session.until_bestmove("setoption name Threads value " + threads + "\n" + commands, SEARCH_TIMEOUT_MS);
    EXPECT_EQ(session.quit().exit_code, 0);
    return lines;
}

// Whether `text` is a legal move after the moves from the FEN position.
bool is_legal_after(const std::string& fen, const std::string& moves, const std::string& text) {
    BoardFromFen start(fen);
    Board& board = start.board;
    std::deque<StateRecord> states;
    std::istringstream words(moves);
    for (std::string word; words >> word;) {
        const Move m = parse_move_text(board, word);
        if (m == MOVE_NONE) return false;
        states.emplace_back();
        make_move_checked(board, m, states.back());
    }
    return parse_move_text(board, text) != MOVE_NONE;
}

const char* const OPENING_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

}  // namespace

TEST(R3GoSession, DepthsInOrderThenOneBestmoveWithoutNodesLine) {
    std::vector<std::string> lines = search("position startpos moves e2e4 e7e5\ngo depth 7\n");
    std::vector<InfoLine> infos = info_lines(lines);
    ASSERT_FALSE(infos.empty());
    int expected = 1;
    for (const InfoLine& info : infos) {
        EXPECT_EQ(info.multipv, 1);
        EXPECT_TRUE(info.depth == expected || info.depth == expected + 1) << info.depth;
        expected = info.depth;
    }
    EXPECT_EQ(infos.front().depth, 1);
    EXPECT_EQ(infos.back().depth, 7);
    EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
    expect_no_nodes_line(lines);
    // The last info line comes right before bestmove.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(is_info_depth_line(lines[lines.size() - 2])) << lines[lines.size() - 2];

    const BestMove best = best_move_of(lines);
    EXPECT_EQ(best.move, infos.back().pv[0]);
    EXPECT_EQ(best.ponder, infos.back().pv.size() > 1 ? infos.back().pv[1] : "");
}

TEST(R3GoSession, MatesAreScoredAndPlayed) {
    struct Case {
        const char* fen;
        const char* go;
        const char* score;
        const char* move;
        bool ponder;  // the mating line has a reply to ponder on
    };
    const Case cases[] = {
        {"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", "depth 5", "mate 1", "d1d8", false},
        {"2r3k1/5ppp/8/8/8/8/3R1PPP/3R2K1 w - - 0 1", "depth 6", "mate 2", "d2d8", true},
        {"2rR2k1/5ppp/8/8/8/8/5PPP/3R2K1 b - - 0 1", "depth 6", "mate -1", "c8d8", true},
        // "go mate 2" ends by itself once the mate is found.
        {"2r3k1/5ppp/8/8/8/8/3R1PPP/3R2K1 w - - 0 1", "mate 2", "mate 2", "d2d8", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " go " + c.go);
        std::vector<std::string> lines = search(std::string("position fen ") + c.fen + "\ngo " + c.go + "\n");
        std::vector<InfoLine> infos = info_lines(lines);
        ASSERT_FALSE(infos.empty());
        EXPECT_EQ(infos.back().score, c.score);
        const BestMove best = best_move_of(lines);
        EXPECT_EQ(best.move, c.move);
        // A mate in one has a one-move line: no ponder part at all.
        EXPECT_EQ(!best.ponder.empty(), c.ponder) << lines.back();
        expect_no_nodes_line(lines);
    }
}

TEST(R3GoSession, SurplusOfMaterialEndsTheSearchWithTheMate) { go_checks().surplus_searches_end_with_the_mate(); }

TEST(R3GoSession, NoLegalMoveAnswersDepthZeroAndBestmoveNone) {
    struct Case {
        const char* setup;
        const char* info;
    };
    const Case cases[] = {
        {"position fen k7/1Q6/1K6/8/8/8/8/8 b - - 0 1\ngo depth 5\n", "info depth 0 score mate 0"},
        {"position fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1\ngo depth 5\n", "info depth 0 score cp 0"},
        {"setoption name Contempt Factor value 50\nposition fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1\ngo depth 5\n",
         "info depth 0 score cp 0"},
        {"position fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1\ngo infinite\nstop\n", "info depth 0 score cp 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup);
        std::vector<std::string> lines = search(c.setup);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.info);
        EXPECT_EQ(lines[1], "bestmove (none)");
    }
}

// White has only its king and the 50-move count at 99: every move draws at
// once, so the root scores the draw as contempt makes it: minus the phase
// times the contempt in pawn units over 128 for the side to move.
TEST(R3GoSession, ContemptScoresTheDrawForTheSideToMove) {
    const std::string fen = "rnbqkbnr/pppppppp/8/8/8/8/8/7K w kq - 99 80";
    const int phase = material_phase(BoardFromFen(fen).board);
    ASSERT_GT(phase, 0);
    struct Case {
        const char* options;
        int contempt;  // 0: a plain draw
    };
    const Case cases[] = {
        {"", 0},
        {"setoption name Contempt Factor value 50\n", 50},
        {"setoption name Contempt Factor value -50\n", -50},
        {"setoption name Contempt Factor value 20\n", 20},
        // Analysis mode switches contempt off.
        {"setoption name Contempt Factor value 50\nsetoption name UCI_AnalyseMode value true\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const int draw = -(phase * (c.contempt * 198 / 100) / 128);
        std::vector<std::string> lines = search(std::string(c.options) + "position fen " + fen + "\ngo depth 4\n");
        std::vector<InfoLine> infos = info_lines(lines);
        ASSERT_FALSE(infos.empty());
        EXPECT_EQ(infos.back().score, "cp " + std::to_string(draw * 100 / 198));
    }
}

TEST(R3GoSession, MultiPvPrintsOneLinePerPrincipalLine) {
    std::vector<std::string> lines = search("setoption name MultiPV value 3\nposition startpos\ngo depth 5\n");
    std::vector<InfoLine> infos = info_lines(lines);
    ASSERT_EQ(infos.size(), 15u);
    for (std::size_t i = 0; i < infos.size(); ++i) {
        EXPECT_EQ(infos[i].depth, int(i / 3) + 1);
        EXPECT_EQ(infos[i].multipv, int(i % 3) + 1);
    }
    std::set<std::string> first_moves = {infos[12].pv[0], infos[13].pv[0], infos[14].pv[0]};
    EXPECT_EQ(first_moves.size(), 3u);
    EXPECT_EQ(best_move_of(lines).move, infos[12].pv[0]);
}

TEST(R3GoSession, WeakenedPlayStillPlaysALegalMove) {
    for (const char* level : {"0", "10", "19"}) {
        SCOPED_TRACE(level);
        std::vector<std::string> lines =
            search(std::string("setoption name Skill Level value ") + level + "\nposition startpos\ngo depth 6\n");
        // Weakened play searches four lines at least.
        std::vector<InfoLine> infos = info_lines(lines);
        ASSERT_FALSE(infos.empty());
        EXPECT_EQ(infos.back().multipv, 1);
        EXPECT_TRUE(is_legal_after(OPENING_FEN, "", best_move_of(lines).move)) << lines.back();
    }
}

TEST(R3GoSession, InfiniteAndPonderWaitForTheirCommand) {
    struct Case {
        const char* go;
        const char* release;  // the command that lets bestmove out
    };
    const Case cases[] = {
        {"go infinite\n", "stop\n"},
        {"go ponder wtime 100000 btime 100000\n", "stop\n"},
        {"go ponder wtime 2000 btime 2000\n", "ponderhit\n"},
        // A mate found at once does not end an infinite search.
        {"go infinite\n", "stop\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.go) + c.release);
        Session session;
        session.send("setoption name Threads value 1\nposition fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1\n");
        session.send(c.go);
        session.pause(400);
        EXPECT_EQ(count_prefix(session.unread_lines(), "bestmove"), 0);
        std::vector<std::string> lines = session.until_bestmove(c.release, SEARCH_TIMEOUT_MS);
        EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
        EXPECT_EQ(best_move_of(lines).move, "d1d8");
        expect_no_nodes_line(lines);
        EXPECT_EQ(session.quit().exit_code, 0);
    }
}

// The benchmark's 16 positions; the pool starts with a thread per processor.
TEST(R3GoSession, CommandsEndAnyRunningSearchFirst) {
    loop_checks::commands_end_any_running_search(16, {"setoption name Max Threads per Split Point value 6",
                                                      "setoption name Min Split Depth value 5"});
}

TEST(R3GoSession, CommandLineSearchesEnd) { loop_checks::command_line_searches_end(); }

// Release 3 names its middle-game weights "(Middle Game)" and has no
// pawn-structure weights.
TEST(R3GoSession, WeightOptionsLeaveARunningSearchAlone) {
    loop_checks::weight_options_leave_a_running_search_alone(
        {"setoption name Mobility (Middle Game) value 50", "setoption name Passed Pawns (Middle Game) value 150",
         "setoption name UCI_AnalyseMode value true"});
}

TEST(R3GoSession, WeightsChangedDuringASearchCountFromTheNextEvalAndSearch) {
    loop_checks::weights_changed_during_a_search_count_from_the_next_eval_and_search(
        "setoption name Mobility (Endgame) value 0");
}

TEST(R3GoSession, NodeTimeAndClockLimitsEndTheSearch) {
    for (const char* go : {"go nodes 20000\n", "go movetime 200\n", "go wtime 500 btime 500 winc 0 binc 0\n",
                           "go wtime 3000 btime 3000 movestogo 1\n", "go depth 1\n"}) {
        SCOPED_TRACE(go);
        std::vector<std::string> lines = search(std::string("position startpos moves d2d4\n") + go);
        ASSERT_FALSE(lines.empty()) << "no bestmove";
        EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
        EXPECT_TRUE(is_legal_after(OPENING_FEN, "d2d4", best_move_of(lines).move)) << lines.back();
        expect_no_nodes_line(lines);
    }
}

// Every thread count with both idle policies and both helper limits: short
// searches from a few positions give one legal bestmove each.
TEST(R3GoSession, ThreadedSearchesPlayLegalMoves) {
    struct Position {
        const char* fen;
        const char* moves;
    };
    const Position positions[] = {
        {OPENING_FEN, "e2e4 c7c5 g1f3 d7d6"},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", ""},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", ""},
        {"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", ""},
    };
    for (const char* threads : {"1", "4", "8"})
        for (const char* sleeping : {"true", "false"})
            for (const char* per_split : {"4", "8"}) {
                SCOPED_TRACE(std::string("threads ") + threads + " sleeping " + sleeping + " per split " + per_split);
                Session session;
                session.send(std::string("setoption name Threads value ") + threads +
                             "\nsetoption name Use Sleeping Threads value " + sleeping +
                             "\nsetoption name Max Threads per Split Point value " + per_split +
                             "\nsetoption name Min Split Depth value 4\n");
                for (int round = 0; round < 2; ++round)
                    for (const Position& p : positions) {
                        std::vector<std::string> lines = session.until_bestmove(
                            std::string("position fen ") + p.fen + (*p.moves ? " moves " : "") + p.moves +
                                (round == 0 ? "\ngo depth 9\n" : "\ngo movetime 60\n"),
                            SEARCH_TIMEOUT_MS);
                        ASSERT_FALSE(lines.empty()) << p.fen << " hung";
                        EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
                        EXPECT_TRUE(is_legal_after(p.fen, p.moves, best_move_of(lines).move)) << lines.back();
                    }
                const EngineResult end = session.quit(20000);
                EXPECT_FALSE(end.timed_out);
                EXPECT_EQ(end.exit_code, 0);
            }
}

// Three hundred searches one after another on eight threads, idle helpers
// sleeping or polling, each ended by "stop" or by its own short limit: no
// hang and one bestmove each.
TEST(R3GoSession, ManyShortThreadedSearches) {
    for (const char* sleeping : {"true", "false"}) {
        SCOPED_TRACE(sleeping);
        Session session;
        session.send(std::string("setoption name Threads value 8\nsetoption name Min Split Depth value 4\n") +
                     "setoption name Use Sleeping Threads value " + sleeping + "\n");
        for (int i = 0; i < 150; ++i) {
            const std::string go = i % 3 == 0 ? "go depth 6\n" : i % 3 == 1 ? "go movetime 10\n" : "go infinite\n";
            session.send(std::string("position startpos") + (i % 2 ? " moves e2e4" : "") + "\n" + go);
            std::vector<std::string> lines = session.until_bestmove(i % 3 == 2 ? "stop\n" : "", SEARCH_TIMEOUT_MS);
            ASSERT_FALSE(lines.empty()) << "search " << i << " hung";
            EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
        }
        EXPECT_EQ(session.quit(20000).exit_code, 0);
    }
}

// The clock down to one "Emergency Move Time" (70 ms) or a little more: one legal
// move at once.
TEST(R3GoSession, NearlyEmptyClocksAnswerAtOnce) { go_checks().nearly_empty_clocks_answer_at_once(70); }
// Named with the clock cases, which the thread-sanitizer run leaves out:
// the sanitizer slows depth 1 past a 100 ms clock.
TEST(R3GoSession, NearlyEmptyClocksScoreDepthOneInAFreshProcess) { go_checks().nearly_empty_clocks_score_depth_one(70); }

// Two engine processes on their default thread count at a fast clock:
// every answer a legal move, none after the mover's time ran out.

TEST(R3GoSession, FastGameHasLegalMovesOnlyAndNoLossOnTime) {
    ensure_r4_core_tables();
    const int plies = play_refereed_game(2000, 20, 40, [](const std::vector<std::string>& lines) {
        return best_move_of(lines).move;
    });
    EXPECT_GT(plies, 10);
}
