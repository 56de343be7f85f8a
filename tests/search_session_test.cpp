// End-to-end "go" sessions piped through the built program: the info and
// bestmove lines, every limit, stop / ponderhit / quit during a search,
// deterministic node counts, the time budget, and short games between two
// engine processes refereed with the core move generator.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board_support.h"
#include "core/attacks.h"
#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "engine_process.h"
#include "protocol/move_text.h"
#include "protocol/uci.h"
#include "search/time_budget.h"

namespace {

using Clock = std::chrono::steady_clock;

int64_t ms_since(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

bool starts_with(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The sibling build of the program under test: quarnel-alt beside quarnel
// and the other way round.
std::string other_program() {
    std::string path = QUARNEL_PROGRAM;
    std::size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = path.substr(dir.size());
    return dir + (name == "quarnel" ? "quarnel-alt" : "quarnel");
}

// An engine process driven line by line.
class Session {
public:
    // The identification line is printed before the tables are built; the
    // session starts once the engine answers "isready", so timed steps of a
    // test do not count the start-up (slow under the sanitizers).
    explicit Session(const std::string& program = QUARNEL_PROGRAM) : engine_({}, "", program) {
        until_line("Quarnel ");
        send("isready\n");
        until_line("readyok", 60000);
    }

    void send(const std::string& text) { engine_.send(text); }

    // Sends the text, waits for the next "bestmove" line and returns every
    // line written since the previous call up to and including it (empty
    // on time-out).
    std::vector<std::string> until_bestmove(const std::string& text, int timeout_ms = 10000) {
        engine_.send(text);
        if (!engine_.wait_for_line("bestmove", timeout_ms)) return {};
        return take_through("bestmove");
    }

    // Waits for the next line with the prefix; the lines before it and the
    // line itself are consumed.
    std::vector<std::string> until_line(const std::string& prefix, int timeout_ms = 10000) {
        if (!engine_.wait_for_line(prefix, timeout_ms)) return {};
        return take_through(prefix);
    }

    // The complete lines that arrived and were not consumed yet, without
    // consuming them.
    std::vector<std::string> unread_lines() const {
        const std::string& out = engine_.so_far().out;
        std::size_t last = out.rfind('\n');
        if (last == std::string::npos || last < consumed_) return {};
        return lines_of(out.substr(consumed_, last + 1 - consumed_));
    }

    // A short wait during which output keeps arriving.
    void pause(int ms) { engine_.wait_for_line("\x01never", ms); }

    EngineResult quit(int timeout_ms = 5000) {
        engine_.send("quit\n");
        return engine_.finish(timeout_ms);
    }

private:
    std::vector<std::string> take_through(const std::string& prefix) {
        const std::string& out = engine_.so_far().out;
        std::vector<std::string> lines;
        std::size_t end;
        while ((end = out.find('\n', consumed_)) != std::string::npos) {
            std::string line = out.substr(consumed_, end - consumed_);
            consumed_ = end + 1;
            lines.push_back(line);
            if (starts_with(line, prefix)) break;
        }
        return lines;
    }

    EngineProcess engine_;
    std::size_t consumed_ = 0;
};

// One line of "info depth ..." taken apart.
struct InfoLine {
    int depth = 0;
    int multipv = 0;
    std::string score;  // "cp 12", "mate -3"
    uint64_t nodes = 0;
    int64_t time = 0;
    std::vector<std::string> pv;
};

bool is_move_word(const std::string& w) {
    if (w.size() != 4 && w.size() != 5) return false;
    if (w[0] < 'a' || w[0] > 'h' || w[1] < '1' || w[1] > '8' || w[2] < 'a' || w[2] > 'h' || w[3] < '1' || w[3] > '8')
        return false;
    return w.size() == 4 || std::string("nbrq").find(w[4]) != std::string::npos;
}

bool is_number_word(const std::string& w, bool allow_sign) {
    std::size_t i = allow_sign && !w.empty() && w[0] == '-' ? 1 : 0;
    if (i == w.size()) return false;
    for (; i < w.size(); ++i)
        if (w[i] < '0' || w[i] > '9') return false;
    return true;
}

// Reads "info depth D seldepth S multipv M score (cp|mate) V [lowerbound|
// upperbound] nodes N nps X time T pv MOVE..." with its fields in exactly
// this order; false for any other shape.
bool parse_info_line(const std::string& line, InfoLine& info) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string word; in >> word;) w.push_back(word);
    std::size_t i = 0;
    auto expect = [&](const char* keyword) { return i < w.size() && w[i++] == keyword; };
    auto number = [&](bool sign, std::string& into) {
        if (i >= w.size() || !is_number_word(w[i], sign)) return false;
        into = w[i++];
        return true;
    };
    std::string depth, seldepth, multipv, kind, value, nodes, nps, time;
    if (!expect("info") || !expect("depth") || !number(false, depth) || !expect("seldepth") || !number(false, seldepth)
        || !expect("multipv") || !number(false, multipv) || !expect("score") || i >= w.size())
        return false;
    kind = w[i++];
    if ((kind != "cp" && kind != "mate") || !number(true, value)) return false;
    if (i < w.size() && (w[i] == "lowerbound" || w[i] == "upperbound")) ++i;
    if (!expect("nodes") || !number(false, nodes) || !expect("nps") || !number(false, nps) || !expect("time")
        || !number(false, time) || !expect("pv") || i == w.size())
        return false;
    info.pv.clear();
    for (; i < w.size(); ++i) {
        if (!is_move_word(w[i])) return false;
        info.pv.push_back(w[i]);
    }
    info.depth = std::stoi(depth);
    info.multipv = std::stoi(multipv);
    info.score = kind + " " + value;
    info.nodes = std::stoull(nodes);
    info.time = std::stoll(time);
    return true;
}

bool is_info_depth_line(const std::string& line) {
    return starts_with(line, "info depth ") && line.find(" currmove ") == std::string::npos;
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

int count_prefix(const std::vector<std::string>& lines, const std::string& prefix) {
    int n = 0;
    for (const std::string& line : lines) n += starts_with(line, prefix);
    return n;
}

struct BestMove {
    std::string move;
    std::string ponder;
};

BestMove best_move_of(const std::vector<std::string>& lines) {
    EXPECT_FALSE(lines.empty()) << "no bestmove line";
    if (lines.empty()) return {};
    std::istringstream in(lines.back());
    std::vector<std::string> w;
    for (std::string word; in >> word;) w.push_back(word);
    bool well_formed = (w.size() == 2 || (w.size() == 4 && w[2] == "ponder" && is_move_word(w[3]))) && w[0] == "bestmove"
                       && (w[1] == "(none)" || is_move_word(w[1]));
    EXPECT_TRUE(well_formed) << lines.back();
    if (!well_formed) return {};
    return {w[1], w.size() == 4 ? w[3] : ""};
}

std::vector<std::string> search(const std::string& commands, const std::string& program = QUARNEL_PROGRAM) {
    Session session(program);
    std::vector<std::string> lines = session.until_bestmove(commands);
    EXPECT_EQ(session.quit().exit_code, 0);
    return lines;
}

}  // namespace

TEST(GoSession, DepthLimitPrintsEveryDepthInOrderAndOneBestmove) {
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

    // bestmove names the line's first move and ponders on its second.
    BestMove best = best_move_of(lines);
    EXPECT_EQ(best.move, infos.back().pv[0]);
    if (infos.back().pv.size() > 1) {
        EXPECT_EQ(best.ponder, infos.back().pv[1]);
    }
}

TEST(GoSession, DepthOnePrintsOneInfoLine) {
    std::vector<std::string> lines = search("position startpos\ngo depth 1\n");
    std::vector<InfoLine> infos = info_lines(lines);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].depth, 1);
    EXPECT_EQ(count_prefix(lines, "info depth 1 "), 1);
    EXPECT_EQ(lines.size(), 2u);  // the info line and bestmove
}

TEST(GoSession, MatesAreScoredAndPlayed) {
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
        if (c.score) {
            EXPECT_EQ(infos.back().score, c.score);
        }
        if (c.move) {
            EXPECT_EQ(best_move_of(lines).move, c.move);
        }
    }
}

TEST(GoSession, MateLimitStopsAtTheFirstIterationThatFindsIt) {
    std::vector<std::string> lines = search("position fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1\ngo mate 1\n");
    std::vector<InfoLine> infos = info_lines(lines);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].score, "mate 1");
}

TEST(GoSession, NoLegalMoveAnswersDepthZeroAndNone) {
    struct Case {
        const char* fen;
        const char* info;
    };
    const Case cases[] = {
        {"k7/1Q6/1K6/8/8/8/8/8 b - - 0 1", "info depth 0 score mate 0"},  // checkmated
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "info depth 0 score cp 0"},    // stalemate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        // Contempt does not change the stalemate answer.
        std::vector<std::string> lines =
            search(std::string("setoption name Contempt value 50\nposition fen ") + c.fen + "\ngo depth 5\n");
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.info);
        EXPECT_EQ(lines[1], "bestmove (none)");
    }
    // "searchmoves" naming no legal move is answered the same way.
    std::vector<std::string> lines = search("position startpos\ngo depth 3 searchmoves e2e5\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "info depth 0 score cp 0");
    EXPECT_EQ(lines[1], "bestmove (none)");
}

TEST(GoSession, ContemptSetsTheDrawScore) {
    // Every move reaches the fifty-move rule: all lines end in a draw, which
    // the side to move scores as minus contempt (in the end-game pawn
    // units of the score text, 50 * 258 / 100 = 129 internal units).
    const std::string position = "position fen 8/8/8/4k3/8/8/8/R3K3 w - - 99 80\n";
    struct Case {
        int contempt;
        const char* score;
    };
    const Case cases[] = {{0, "cp 0"}, {50, "cp -50"}, {-100, "cp 100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contempt);
        std::vector<std::string> lines = search("setoption name Contempt value " + std::to_string(c.contempt) + "\n"
                                                + position + "go depth 4\n");
        std::vector<InfoLine> infos = info_lines(lines);
        ASSERT_FALSE(infos.empty());
        EXPECT_EQ(infos.back().score, c.score);
    }
}

TEST(GoSession, MultiPvPrintsOneLinePerPrincipalLine) {
    std::vector<std::string> lines = search("setoption name MultiPV value 3\nposition startpos\ngo depth 5\n");
    std::vector<InfoLine> infos = info_lines(lines);
    ASSERT_EQ(infos.size(), 15u);
    for (std::size_t i = 0; i < infos.size(); ++i) {
        EXPECT_EQ(infos[i].depth, int(i / 3) + 1);
        EXPECT_EQ(infos[i].multipv, int(i % 3) + 1);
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

TEST(GoSession, SearchmovesRestrictsTheChoice) {
    std::vector<std::string> lines = search("position startpos\ngo depth 6 searchmoves a2a3 h2h3\n");
    for (const InfoLine& info : info_lines(lines)) EXPECT_TRUE(info.pv[0] == "a2a3" || info.pv[0] == "h2h3");
    std::string best = best_move_of(lines).move;
    EXPECT_TRUE(best == "a2a3" || best == "h2h3") << best;
}

TEST(GoSession, WeakenedPlaySearchesFourLinesButShowsOne) {
    std::vector<std::string> lines =
        search("setoption name Skill Level value 0\nposition startpos moves d2d4 d7d5\ngo depth 4\n");
    std::vector<InfoLine> infos = info_lines(lines);
    ASSERT_FALSE(infos.empty());
    for (const InfoLine& info : infos) EXPECT_EQ(info.multipv, 1);
    EXPECT_EQ(infos.back().depth, 4);
    EXPECT_NE(best_move_of(lines).move, "");
}

TEST(GoSession, SingleLegalMoveUnderAClockAnswersAfterDepthOne) {
    auto start = Clock::now();
    std::vector<std::string> lines = search("position fen k7/8/8/8/8/8/1q6/K7 w - - 0 1\ngo wtime 60000 btime 60000\n");
    EXPECT_LT(ms_since(start), 3000);
    std::vector<InfoLine> infos = info_lines(lines);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].depth, 1);
    EXPECT_EQ(best_move_of(lines).move, "a1b2");
}

TEST(GoSession, InfiniteSearchWaitsForStop) {
    Session session;
    session.send("position startpos\ngo infinite\n");
    session.pause(400);
    for (const std::string& line : session.unread_lines()) EXPECT_FALSE(starts_with(line, "bestmove")) << line;
    std::vector<std::string> lines = session.until_bestmove("stop\n");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
    // A halt in the middle of an iteration reports the nodes and time.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(starts_with(lines[lines.size() - 2], "info nodes ")) << lines[lines.size() - 2];
    session.send("isready\n");
    std::vector<std::string> rest = session.until_line("readyok");
    EXPECT_EQ(count_prefix(rest, "bestmove"), 0);
    EXPECT_EQ(session.quit().exit_code, 0);
}

TEST(GoSession, InfiniteSearchThatEndsByItselfStillWaitsForStop) {
    // Mate is found at once and the deepening ends after depth 127; the
    // answer still waits for "stop".
    Session session;
    session.send("position fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1\ngo infinite\n");
    session.pause(500);
    for (const std::string& line : session.unread_lines()) EXPECT_FALSE(starts_with(line, "bestmove")) << line;
    std::vector<std::string> lines = session.until_bestmove("stop\n");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "bestmove d1d8");
    EXPECT_EQ(session.quit().exit_code, 0);
}

TEST(GoSession, PonderhitSwitchesToTheClock) {
    Session session;
    session.send("position startpos moves e2e4\ngo ponder wtime 3000 btime 3000\n");
    session.pause(300);
    for (const std::string& line : session.unread_lines()) EXPECT_FALSE(starts_with(line, "bestmove")) << line;
    auto start = Clock::now();
    std::vector<std::string> lines = session.until_bestmove("ponderhit\n", 5000);
    ASSERT_FALSE(lines.empty());
    // The budget counts from "go": black's maximum with 3 s left is far
    // below 3 s.
    EXPECT_LT(ms_since(start), 2000);
    EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
    EXPECT_EQ(session.quit().exit_code, 0);
}

TEST(GoSession, PonderhitAfterThePonderSearchIsDoneAnswersAtOnce) {
    // A single legal move: the pondering search is done after depth 1 and
    // waits for "ponderhit", which then halts it.
    Session session;
    session.send("position fen k7/8/8/8/8/8/1q6/K7 w - - 0 1\ngo ponder wtime 60000 btime 60000\n");
    session.pause(300);
    for (const std::string& line : session.unread_lines()) EXPECT_FALSE(starts_with(line, "bestmove")) << line;
    auto start = Clock::now();
    std::vector<std::string> lines = session.until_bestmove("ponderhit\n", 3000);
    ASSERT_FALSE(lines.empty());
    EXPECT_LT(ms_since(start), 1000);
    EXPECT_EQ(lines.back().substr(0, 13), "bestmove a1b2");
    EXPECT_EQ(session.quit().exit_code, 0);
}

TEST(GoSession, QuitDuringASearchAnswersOnceAndExits) {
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

TEST(GoSession, GoDuringAnInfiniteSearchEndsItFirst) {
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

TEST(GoSession, OptionsThatResizeEndARunningSearchFirst) {
    Session session;
    session.send("position startpos\ngo infinite\n");
    session.pause(100);
    session.send("setoption name Hash value 32\nsetoption name Clear Hash\ngo depth 2\n");
    EXPECT_FALSE(session.until_line("bestmove").empty());
    EXPECT_FALSE(session.until_line("bestmove").empty());
    EXPECT_EQ(session.quit().exit_code, 0);
}

// ---------------------------------------------------------------------------
// Deterministic node counts with one thread.
// ---------------------------------------------------------------------------

namespace {

uint64_t final_nodes(const std::vector<std::string>& lines) {
    std::vector<InfoLine> infos = info_lines(lines);
    return infos.empty() ? 0 : infos.back().nodes;
}

const char* const FIXED_SEARCH =
    "position fen r1bq1rk1/ppp1nppp/4n3/3p3Q/3P4/1BP1B3/PP1N2PP/R4RK1 w - - 1 16\ngo depth 9\n";

uint64_t bench_nodes(const std::string& err, int which) {
    int seen = 0;
    for (const std::string& line : lines_of(err))
        if (starts_with(line, "Nodes searched  : ") && seen++ == which) return std::stoull(line.substr(18));
    return 0;
}

}  // namespace

TEST(GoSession, OneThreadNodeCountsRepeat) {
    uint64_t first, again, after_new_game;
    {
        Session session;
        first = final_nodes(session.until_bestmove(FIXED_SEARCH));
        again = final_nodes(session.until_bestmove(std::string("ucinewgame\n") + FIXED_SEARCH));
        after_new_game = final_nodes(session.until_bestmove(std::string("ucinewgame\n") + FIXED_SEARCH));
        EXPECT_EQ(session.quit().exit_code, 0);
    }
    ASSERT_GT(first, 0u);
    EXPECT_EQ(again, first);
    EXPECT_EQ(after_new_game, first);
    EXPECT_EQ(final_nodes(search(FIXED_SEARCH)), first);                   // a fresh process
    EXPECT_EQ(final_nodes(search(FIXED_SEARCH, other_program())), first);  // the other build
}

TEST(GoSession, OneThreadBenchNodeCountsRepeat) {
    EngineResult twice = run_engine("bench 16 1 8\nbench 16 1 8\n", {}, "", 30000);
    ASSERT_FALSE(twice.timed_out);
    uint64_t first = bench_nodes(twice.err, 0);
    ASSERT_GT(first, 0u);
    EXPECT_EQ(bench_nodes(twice.err, 1), first);

    for (const std::string& program : {std::string(QUARNEL_PROGRAM), other_program()}) {
        SCOPED_TRACE(program);
        EngineProcess engine({"bench", "16", "1", "8"}, "", program);
        EngineResult result = engine.finish(30000);
        ASSERT_FALSE(result.timed_out);
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_EQ(bench_nodes(result.err, 0), first);
    }
}

// ---------------------------------------------------------------------------
// Time.
// ---------------------------------------------------------------------------

TEST(GoSession, ClockSearchNeverPassesTheMaximumTime) {
    struct Case {
        const char* position;
        const char* go;
        int time;
        int increment;
        int moves_to_go;
        Color us;
        int ply;
    };
    const Case cases[] = {
        {"position startpos", "go wtime 400 btime 400", 400, 0, 0, WHITE, 0},
        {"position startpos moves e2e4", "go wtime 5000 btime 2000 binc 100", 2000, 100, 0, BLACK, 1},
        {"position fen r1bq1rk1/ppp1nppp/4n3/3p3Q/3P4/1BP1B3/PP1N2PP/R4RK1 w - - 1 16",
         "go wtime 700 btime 700 movestogo 1", 700, 0, 1, WHITE, 30},
        {"position fen 8/8/3P3k/8/1p6/8/1P6/1K3n2 b - - 0 1", "go wtime 3000 btime 900 movestogo 3", 900, 0, 3,
         BLACK, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.position) + " " + c.go);
        SearchLimits limits;
        limits.time[c.us] = c.time;
        limits.increment[c.us] = c.increment;
        limits.moves_to_go = c.moves_to_go;
        TimeBudget budget;
        compute_time_budget(budget, limits, c.us, c.ply, TimeOptions());

        Session session;
        session.send(std::string(c.position) + "\nisready\n");
        ASSERT_FALSE(session.until_line("readyok").empty());
        auto start = Clock::now();
        std::vector<std::string> lines = session.until_bestmove(std::string(c.go) + "\n", 10000);
        int64_t elapsed = ms_since(start);
        ASSERT_FALSE(lines.empty());
        // The search's own clock never passes the maximum; the pipe and
        // the scheduler may add a little.
        for (const InfoLine& info : info_lines(lines)) EXPECT_LE(info.time, budget.maximum_time + 1);
        EXPECT_LE(elapsed, budget.maximum_time + 250);
        EXPECT_EQ(session.quit().exit_code, 0);
    }
}

TEST(GoSession, MoveTimeAndNodeLimitsStopTheSearch) {
    {
        auto start = Clock::now();
        std::vector<std::string> lines = search("position startpos\ngo movetime 300\n");
        int64_t elapsed = ms_since(start);
        EXPECT_GE(elapsed, 300);
        EXPECT_LT(elapsed, 1500);
        EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
    }
    {
        std::vector<std::string> lines = search("position startpos\ngo nodes 20000\n");
        EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
        ASSERT_GE(lines.size(), 2u);
        // Halted mid-iteration: the nodes line reports about the limit (the
        // clock checks every 5 ms, so the count may run a little over).
        const std::string& halted = lines[lines.size() - 2];
        ASSERT_TRUE(starts_with(halted, "info nodes ")) << halted;
        uint64_t nodes = std::stoull(halted.substr(11));
        EXPECT_GE(nodes, 20000u);
        EXPECT_LT(nodes, 20000u + 200000u);
    }
    {
        // A limit below zero is reached at once.
        auto start = Clock::now();
        std::vector<std::string> lines = search("position startpos\ngo nodes -5\n");
        EXPECT_LT(ms_since(start), 2000);
        EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
    }
}

namespace {

// One game between two engine processes at a fast clock, refereed here:
// every answer must be a legal move and arrive before the mover's clock
// runs out. Returns the number of plies played.
int play_refereed_game(int base_ms, int increment_ms, int max_plies) {
    ensure_core_tables();
    Session engines[2];
    for (Session& engine : engines) engine.send("ucinewgame\n");

    Board board;
    set_from_fen(board, START_FEN, false, nullptr);
    std::deque<StateRecord> states;
    std::string moves;
    int64_t clock[2] = {base_ms, base_ms};

    int ply = 0;
    for (; ply < max_plies; ++ply) {
        LegalMoveArray legal(board);
        if (legal.size() == 0 || is_drawn(board)) break;
        Color us = board.side_to_move;
        std::ostringstream go;
        go << "position startpos" << (moves.empty() ? "" : " moves" + moves) << "\ngo wtime " << clock[WHITE]
           << " btime " << clock[BLACK] << " winc " << increment_ms << " binc " << increment_ms << "\n";
        auto start = Clock::now();
        std::vector<std::string> lines = engines[us].until_bestmove(go.str(), int(clock[us]) + 2000);
        int64_t used = ms_since(start);
        EXPECT_FALSE(lines.empty()) << "no answer at ply " << ply;
        if (lines.empty()) break;
        clock[us] -= used;
        EXPECT_GT(clock[us], 0) << "lost on time at ply " << ply;
        clock[us] += increment_ms;

        std::string text = best_move_of(lines).move;
        Move move = parse_move_text(board, text);
        EXPECT_NE(move, MOVE_NONE) << "illegal move " << text << " at ply " << ply << " in " << fen_text(board);
        if (move == MOVE_NONE) break;
        states.emplace_back();
        make_move_checked(board, move, states.back());
        moves += " " + text;
    }
    for (Session& engine : engines) EXPECT_EQ(engine.quit().exit_code, 0);
    return ply;
}

}  // namespace

TEST(GoSession, FastGameHasLegalMovesOnlyAndNoLossOnTime) {
    int plies = play_refereed_game(2000, 20, 40);
    EXPECT_GT(plies, 10);
}
