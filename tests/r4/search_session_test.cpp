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
#include "tests/r4/engine_tables.h"
#include "tests/refereed_game.h"
#include "tests/session_support.h"

namespace {

// Reads an "info depth" line with its fields in exactly this release's
// order: "info depth D seldepth S score (cp|mate) V [lowerbound|upperbound]
// nodes N nps X time T multipv M pv MOVE..."; false for any other shape.
bool parse_info_line(const std::string& line, InfoLine& info) {
    return parse_info_fields(line, {"depth", "seldepth", "score", "nodes", "nps", "time", "multipv", "pv"}, info);
}

std::vector<InfoLine> info_lines(const std::vector<std::string>& lines) {
    std::vector<InfoLine> result;
    for (const std::string& line : lines) {
        if (!is_info_depth_line(line) || starts_with(line, "info depth 0 ")) continue;
        InfoLine info;
        EXPECT_TRUE(parse_info_line(line, info)) << line;
        result.push_back(info);
    }
    return result;
}

struct BestMove {
    std::string move;
    std::string ponder;
};

// "bestmove M ponder P", P a move or "(none)"; M "(none)" only with P "(none)".
BestMove best_move_of(const std::vector<std::string>& lines) {
    EXPECT_FALSE(lines.empty()) << "no bestmove line";
    if (lines.empty()) return {};
    std::istringstream in(lines.back());
    std::vector<std::string> w;
    for (std::string word; in >> word;) w.push_back(word);
    const bool well_formed = w.size() == 4 && w[0] == "bestmove" && w[2] == "ponder" &&
                             (is_move_word(w[1]) || (w[1] == "(none)" && w[3] == "(none)")) &&
                             (is_move_word(w[3]) || w[3] == "(none)");
    EXPECT_TRUE(well_formed) << lines.back();
    if (!well_formed) return {};
    return {w[1], w[3]};
}

// The "info nodes N time T" line that comes right before "bestmove".
bool closing_nodes_line(const std::vector<std::string>& lines, uint64_t& nodes, int64_t& time) {
    if (lines.size() < 2) return false;
    std::istringstream in(lines[lines.size() - 2]);
    std::string info, nodes_word, time_word, n, t, rest;
    in >> info >> nodes_word >> n >> time_word >> t;
    if (info != "info" || nodes_word != "nodes" || time_word != "time" || !is_number_word(n, false) ||
        !is_number_word(t, false) || (in >> rest))
        return false;
    nodes = std::stoull(n);
    time = std::stoll(t);
    return true;
}

std::vector<std::string> search(const std::string& commands) {
    Session session;
    std::vector<std::string> lines = session.until_bestmove(commands);
    EXPECT_EQ(session.quit().exit_code, 0);
    return lines;
}

Move legal_move_of(const std::string& fen, const std::string& moves, const std::string& text) {
    ensure_engine_tables();
    Board board;
    set_from_fen(board, fen, false, nullptr);
    std::deque<StateRecord> states;
    std::istringstream words(moves);
    for (std::string word; words >> word;) {
        const Move m = parse_move_text(board, word);
        if (m == MOVE_NONE) return MOVE_NONE;
        states.emplace_back();
        make_move_checked(board, m, states.back());
    }
    return parse_move_text(board, text);
}

}  // namespace

TEST(R4GoSession, DepthLimitPrintsEveryDepthInOrderThenNodesAndOneBestmove) {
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

    // The closing nodes line counts what the last info line showed or more.
    uint64_t nodes = 0;
    int64_t time = 0;
    ASSERT_TRUE(closing_nodes_line(lines, nodes, time)) << lines[lines.size() - 2];
    EXPECT_GE(nodes, infos.back().nodes);
    EXPECT_GE(time, 1);

    // bestmove names the line's first move and ponders on its second.
    BestMove best = best_move_of(lines);
    EXPECT_EQ(best.move, infos.back().pv[0]);
    EXPECT_EQ(best.ponder, infos.back().pv.size() > 1 ? infos.back().pv[1] : "(none)");
}

TEST(R4GoSession, MatesAreScoredAndPlayed) {
    struct Case {
        const char* fen;
        const char* go;
        const char* score;
        const char* move;
    };
    const Case cases[] = {
        {"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", "depth 5", "mate 1", "d1d8"},
        {"2r3k1/5ppp/8/8/8/8/3R1PPP/3R2K1 w - - 0 1", "depth 6", "mate 2", "d2d8"},
        // The side to move is mated after its only move: "mate -1".
        {"2rR2k1/5ppp/8/8/8/8/5PPP/3R2K1 b - - 0 1", "depth 6", "mate -1", "c8d8"},
        // "go mate 2" ends by itself once the mate is found.
        {"2r3k1/5ppp/8/8/8/8/3R1PPP/3R2K1 w - - 0 1", "mate 2", "mate 2", "d2d8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " go " + c.go);
        std::vector<std::string> lines = search(std::string("position fen ") + c.fen + "\ngo " + c.go + "\n");
        std::vector<InfoLine> infos = info_lines(lines);
        ASSERT_FALSE(infos.empty());
        EXPECT_EQ(infos.back().score, c.score);
        EXPECT_EQ(best_move_of(lines).move, c.move);
    }
}

TEST(R4GoSession, MateLimitStopsAtTheFirstIterationThatFindsIt) {
    std::vector<std::string> lines = search("position fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1\ngo mate 1\n");
    std::vector<InfoLine> infos = info_lines(lines);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].score, "mate 1");
    EXPECT_EQ(best_move_of(lines).move, "d1d8");
}

TEST(R4GoSession, NoLegalMoveAnswersDepthZeroNodesAndNoneTwice) {
    struct Case {
        const char* setup;
        const char* info;
    };
    const Case cases[] = {
        {"position fen k7/1Q6/1K6/8/8/8/8/8 b - - 0 1\ngo depth 5\n", "info depth 0 score mate 0"},  // checkmated
        {"position fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1\ngo depth 5\n", "info depth 0 score cp 0"},    // stalemate
        // Contempt does not change the stalemate answer.
        {"setoption name Contempt Factor value 50\nposition fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1\ngo depth 5\n",
         "info depth 0 score cp 0"},
        // "searchmoves" naming no legal move is answered the same way.
        {"position startpos\ngo depth 3 searchmoves e2e5 h7h5\n", "info depth 0 score cp 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup);
        std::vector<std::string> lines = search(c.setup);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], c.info);
        EXPECT_TRUE(starts_with(lines[1], "info nodes 0 time ")) << lines[1];
        EXPECT_EQ(lines[2], "bestmove (none) ponder (none)");
    }
}

TEST(R4GoSession, MultiPvPrintsOneLinePerPrincipalLine) {
    std::vector<std::string> lines = search("setoption name MultiPV value 3\nposition startpos\ngo depth 5\n");
    std::vector<InfoLine> infos = info_lines(lines);
    ASSERT_EQ(infos.size(), 15u);
    for (std::size_t i = 0; i < infos.size(); ++i) {
        EXPECT_EQ(infos[i].depth, int(i / 3) + 1);
        EXPECT_EQ(infos[i].multipv, int(i % 3) + 1);
        EXPECT_EQ(infos[i].bound, "");
    }
    // The three lines of the last depth begin with three different moves,
    // and bestmove is the first of them.
    std::set<std::string> first_moves = {infos[12].pv[0], infos[13].pv[0], infos[14].pv[0]};
    EXPECT_EQ(first_moves.size(), 3u);
    EXPECT_EQ(best_move_of(lines).move, infos[12].pv[0]);

    // With two legal moves only two lines are shown.
    lines = search("setoption name MultiPV value 3\nposition fen k7/8/8/8/8/8/8/K6q w - - 0 1\ngo depth 3\n");
    infos = info_lines(lines);
    ASSERT_EQ(infos.size(), 6u);
    for (std::size_t i = 0; i < infos.size(); ++i) EXPECT_EQ(infos[i].multipv, int(i % 2) + 1);
}

TEST(R4GoSession, SearchmovesRestrictsTheChoice) {
    std::vector<std::string> lines = search("position startpos\ngo depth 6 searchmoves a2a3 h2h3 e2e5\n");
    std::vector<InfoLine> infos = info_lines(lines);
    ASSERT_FALSE(infos.empty());
    for (const InfoLine& info : infos) EXPECT_TRUE(info.pv[0] == "a2a3" || info.pv[0] == "h2h3") << info.pv[0];
    const std::string best = best_move_of(lines).move;
    EXPECT_TRUE(best == "a2a3" || best == "h2h3") << best;
}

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

TEST(R4GoSession, MoveTimeAndNodeLimitsStopTheSearch) {
    {
        const auto start = SessionClock::now();
        std::vector<std::string> lines = search("position startpos\ngo movetime 300\n");
        const int64_t elapsed = ms_since(start);
        EXPECT_GE(elapsed, 300);
        EXPECT_LT(elapsed, 1500);
        EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
    }
    {
        std::vector<std::string> lines = search("position startpos\ngo nodes 20000\n");
        EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
        uint64_t nodes = 0;
        int64_t time = 0;
        ASSERT_TRUE(closing_nodes_line(lines, nodes, time));
        // The clock checks the count every 10 ms, so it may run a little over.
        EXPECT_GE(nodes, 20000u);
        EXPECT_LT(nodes, 20000u + 200000u);
    }
}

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

TEST(R4GoSession, InfiniteSearchWaitsForStop) {
    Session session;
    session.send("position startpos\ngo infinite\n");
    session.pause(400);
    for (const std::string& line : session.unread_lines()) EXPECT_FALSE(starts_with(line, "bestmove")) << line;
    std::vector<std::string> lines = session.until_bestmove("stop\n");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
    uint64_t nodes = 0;
    int64_t time = 0;
    EXPECT_TRUE(closing_nodes_line(lines, nodes, time));
    EXPECT_GE(time, 400);
    session.send("isready\n");
    std::vector<std::string> rest = session.until_line("readyok");
    EXPECT_EQ(count_prefix(rest, "bestmove"), 0);
    EXPECT_EQ(session.quit().exit_code, 0);
}

TEST(R4GoSession, InfiniteSearchThatEndsByItselfStillWaitsForStop) {
    // Mate is found at once and the deepening ends after depth 100; the
    // answer still waits for "stop".
    Session session;
    session.send("position fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1\ngo infinite\n");
    session.pause(500);
    for (const std::string& line : session.unread_lines()) EXPECT_FALSE(starts_with(line, "bestmove")) << line;
    std::vector<std::string> lines = session.until_bestmove("stop\n");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(best_move_of(lines).move, "d1d8");
    EXPECT_EQ(session.quit().exit_code, 0);
}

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

TEST(R4GoSession, PonderhitSwitchesToTheClock) {
    Session session;
    session.send("position startpos moves e2e4\ngo ponder wtime 3000 btime 3000\n");
    session.pause(300);
    for (const std::string& line : session.unread_lines()) EXPECT_FALSE(starts_with(line, "bestmove")) << line;
    const auto start = SessionClock::now();
    std::vector<std::string> lines = session.until_bestmove("ponderhit\n", 5000);
    ASSERT_FALSE(lines.empty());
    // The budget counts from "go": black's maximum with 3 s left is far
    // below 3 s.
    EXPECT_LT(ms_since(start), 2000);
    EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
    EXPECT_EQ(session.quit().exit_code, 0);
}

TEST(R4GoSession, PonderhitAfterThePonderSearchIsDoneAnswersAtOnce) {
    // A mate found at once: the pondering search runs through its last
    // depth within a moment and waits for "ponderhit", which then halts it.
    Session session;
    session.send("position fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1\ngo ponder wtime 60000 btime 60000\n");
    session.pause(300);
    for (const std::string& line : session.unread_lines()) EXPECT_FALSE(starts_with(line, "bestmove")) << line;
    const auto start = SessionClock::now();
    std::vector<std::string> lines = session.until_bestmove("ponderhit\n", 3000);
    ASSERT_FALSE(lines.empty());
    EXPECT_LT(ms_since(start), 1000);
    EXPECT_EQ(best_move_of(lines).move, "d1d8");
    EXPECT_EQ(session.quit().exit_code, 0);
}

TEST(R4GoSession, QuitDuringASearchAnswersOnceAndExits) {
    for (const char* go : {"go infinite", "go depth 60", "go ponder wtime 1000 btime 1000"}) {
        SCOPED_TRACE(go);
        Session session;
        session.send(std::string("position startpos\n") + go + "\n");
        session.pause(150);
        EngineResult result = session.quit(3000);
        EXPECT_FALSE(result.timed_out);
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_EQ(count_prefix(result.out_lines(), "bestmove"), 1);
    }
}

TEST(R4GoSession, GoDuringAnInfiniteSearchEndsItFirst) {
    Session session;
    session.send("position startpos\ngo infinite\n");
    session.pause(150);
    session.send("go depth 3\n");
    std::vector<std::string> first = session.until_line("bestmove");
    ASSERT_FALSE(first.empty());
    std::vector<std::string> second = session.until_line("bestmove");
    ASSERT_FALSE(second.empty());
    // The second search printed its own depths from 1 on.
    std::vector<InfoLine> infos = info_lines(second);
    ASSERT_FALSE(infos.empty());
    EXPECT_EQ(infos.front().depth, 1);
    EXPECT_EQ(infos.back().depth, 3);
    session.send("isready\n");
    EXPECT_EQ(count_prefix(session.until_line("readyok"), "bestmove"), 0);
    EXPECT_EQ(session.quit().exit_code, 0);
}

TEST(R4GoSession, BadGoWordsNeitherCrashNorHangNorOverrunTheClock) {
    // Each "go" answers with one legal bestmove, soon; under a clock the
    // answer comes within the budget's maximum time for the words as read.
    struct Case {
        const char* go;
        int max_ms;  // wall time allowed for the answer
    };
    const Case cases[] = {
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
        {"go ponder", 500},  // answered after the ponderhit below
    };
    Session session;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.go);
        session.send("position startpos\nisready\n");
        ASSERT_FALSE(session.until_line("readyok").empty());
        const auto start = SessionClock::now();
        const bool ponder = std::string(c.go) == "go ponder";
        std::vector<std::string> lines =
            session.until_bestmove(std::string(c.go) + "\n" + (ponder ? "ponderhit\n" : ""), 5000);
        const int64_t elapsed = ms_since(start);
        ASSERT_FALSE(lines.empty()) << "no answer";
        EXPECT_LE(elapsed, c.max_ms);
        EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
        EXPECT_NE(legal_move_of(START_FEN, "", best_move_of(lines).move), MOVE_NONE) << lines.back();
    }
    EXPECT_EQ(session.quit().exit_code, 0);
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

TEST(R4GoSession, OneThreadSearchNodeCountsRepeatInAndAcrossProcesses) {
    const char* const fixed =
        "position fen r1bq1rk1/ppp1nppp/4n3/3p3Q/3P4/1BP1B3/PP1N2PP/R4RK1 w - - 1 16\ngo depth 9\n";
    uint64_t first = 0, after_clear = 0;
    int64_t time = 0;
    {
        Session session;
        ASSERT_TRUE(closing_nodes_line(session.until_bestmove(fixed), first, time));
        // "ucinewgame" keeps the table, so only "Clear Hash" repeats a search.
        ASSERT_TRUE(closing_nodes_line(session.until_bestmove(std::string("setoption name Clear Hash\n") + fixed),
                                       after_clear, time));
        EXPECT_EQ(session.quit().exit_code, 0);
    }
    ASSERT_GT(first, 0u);
    EXPECT_EQ(after_clear, first);
    uint64_t fresh = 0;
    ASSERT_TRUE(closing_nodes_line(search(fixed), fresh, time));
    EXPECT_EQ(fresh, first);
}

// ---------------------------------------------------------------------------
// Games between two engine processes.
// ---------------------------------------------------------------------------

TEST(R4GoSession, FastGameHasLegalMovesOnlyAndNoLossOnTime) {
    ensure_engine_tables();
    const int plies = play_refereed_game(2000, 20, 40, [](const std::vector<std::string>& lines) {
        return best_move_of(lines).move;
    });
    EXPECT_GT(plies, 10);
}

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

TEST(R4GoSession, ProgressLinesAfterThreeSeconds) {
    // After 3000 ms the root reports each move it starts: "info depth D
    // currmove M currmovenumber N", D being the iteration in plies.
    Session session;
    session.send("position startpos\ngo infinite\n");
    session.pause(3000);
    // A root move may take a while; wait until one has been reported.
    auto reported = [&] {
        for (const std::string& line : session.unread_lines())
            if (line.find(" currmove ") != std::string::npos) return true;
        return false;
    };
    for (int wait = 0; wait < 50 && !reported(); ++wait) session.pause(200);
    std::vector<std::string> lines = session.until_bestmove("stop\n");
    ASSERT_FALSE(lines.empty());
    int progress = 0;
    int last_depth = 0;
    for (const std::string& line : lines) {
        if (line.find(" currmove ") == std::string::npos) {
            InfoLine info;
            if (is_info_depth_line(line) && parse_info_line(line, info)) last_depth = info.depth;
            continue;
        }
        ++progress;
        std::istringstream in(line);
        std::string info, depth_word, depth, currmove, move, number_word, number, rest;
        in >> info >> depth_word >> depth >> currmove >> move >> number_word >> number;
        EXPECT_TRUE(info == "info" && depth_word == "depth" && is_number_word(depth, false) && currmove == "currmove" &&
                    is_move_word(move) && number_word == "currmovenumber" && is_number_word(number, false) &&
                    !(in >> rest))
            << line;
        if (!is_number_word(depth, false) || !is_number_word(number, false)) continue;
        // The depth being searched: the one after the last finished
        // iteration, or the same after an aspiration failure's lines.
        EXPECT_TRUE(std::stoi(depth) == last_depth + 1 || std::stoi(depth) == last_depth) << line;
        EXPECT_GE(std::stoi(number), 1);
        EXPECT_LE(std::stoi(number), 20);
    }
    EXPECT_GT(progress, 0);
    EXPECT_EQ(session.quit().exit_code, 0);
}
