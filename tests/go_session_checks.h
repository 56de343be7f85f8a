// The "go" behaviour every release shares, checked end to end through the
// program under test: the order of the info lines, mates, the limits, stop,
// ponderhit and quit during a search, and a refereed game. The releases
// differ in the shape of their lines (field order, the ponder part, the
// closing nodes line), which a GoForm describes; each release's session
// test names its own cases and calls these checks for the rest.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "protocol/coordinate_text.h"
#include "tests/refereed_game.h"
#include "tests/session_support.h"
#include "tests/surplus_positions.h"

// When a release writes "info nodes N time T" right before "bestmove".
enum class NodesLine {
    NONE,        // never
    AFTER_HALT,  // when the search was halted in the middle of an iteration
    ALWAYS,      // after every search
};

// How a release writes the lines of a search.
struct GoForm {
    // The fields of an "info depth" line after "info", in order.
    std::vector<std::string> info_fields;
    // "bestmove M ponder P" always, P "(none)" for a one-move line; otherwise
    // " ponder P" only when the line has a second move.
    bool ponder_always = false;
    NodesLine nodes_line = NodesLine::NONE;
    // Builds the tables the program's board code needs (the test binary's
    // own release), so moves can be checked for legality here.
    void (*ensure_tables)() = nullptr;
};

struct BestMove {
    std::string move;
    std::string ponder;  // "" when the line has none, "(none)" when it says so
};

class GoChecks {
public:
    explicit GoChecks(GoForm form) : form_(std::move(form)) {}

    // The "info depth" lines (not the depth-0 answer, not progress lines).
    std::vector<InfoLine> info_lines(const std::vector<std::string>& lines) const {
        std::vector<InfoLine> result;
        for (const std::string& line : lines) {
            if (!is_info_depth_line(line) || starts_with(line, "info depth 0 ")) continue;
            InfoLine info;
            EXPECT_TRUE(parse_info_fields(line, form_.info_fields, info)) << line;
            result.push_back(info);
        }
        return result;
    }

    // The last line read as this release's "bestmove" line.
    BestMove best_move_of(const std::vector<std::string>& lines) const {
        EXPECT_FALSE(lines.empty()) << "no bestmove line";
        if (lines.empty()) return {};
        std::istringstream in(lines.back());
        std::vector<std::string> w;
        for (std::string word; in >> word;) w.push_back(word);
        bool well_formed;
        if (form_.ponder_always)
            well_formed = w.size() == 4 && w[0] == "bestmove" && w[2] == "ponder"
                          && (is_move_word(w[1]) || (w[1] == "(none)" && w[3] == "(none)"))
                          && (is_move_word(w[3]) || w[3] == "(none)");
        else
            well_formed = (w.size() == 2 || (w.size() == 4 && w[2] == "ponder" && is_move_word(w[3])))
                          && w[0] == "bestmove" && (is_move_word(w[1]) || (w[1] == "(none)" && w.size() == 2));
        EXPECT_TRUE(well_formed) << lines.back();
        if (!well_formed) return {};
        return {w[1], w.size() == 4 ? w[3] : ""};
    }

    // What the ponder part says for a line of `pv`.
    std::string expected_ponder(const std::vector<std::string>& pv) const {
        return pv.size() > 1 ? pv[1] : one_move_ponder();
    }
    // What it says when the line has one move only.
    std::string one_move_ponder() const { return form_.ponder_always ? "(none)" : ""; }

    // The "info nodes N time T" line right before "bestmove".
    static bool closing_nodes_line(const std::vector<std::string>& lines, uint64_t& nodes, int64_t& time) {
        if (lines.size() < 2) return false;
        std::istringstream in(lines[lines.size() - 2]);
        std::string info, nodes_word, time_word, n, t, rest;
        in >> info >> nodes_word >> n >> time_word >> t;
        if (info != "info" || nodes_word != "nodes" || time_word != "time" || !is_number_word(n, false)
            || !is_number_word(t, false) || (in >> rest))
            return false;
        nodes = std::stoull(n);
        time = std::stoll(t);
        return true;
    }

    // One search in a fresh process; the lines up to its "bestmove".
    static std::vector<std::string> search(const std::string& commands,
                                           const std::string& program = QUARNEL_PROGRAM) {
        Session session(program);
        std::vector<std::string> lines = session.until_bestmove(commands);
        EXPECT_EQ(session.quit().exit_code, 0);
        return lines;
    }

    // The move `text` read on the position after `moves` from `fen`;
    // MOVE_NONE when it is not legal there.
    Move legal_move_of(const std::string& fen, const std::string& moves, const std::string& text) const {
        form_.ensure_tables();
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

    // Whether the move `text` mates at once on `fen`: after it the side to
    // move is in check and has no legal move.
    bool mates_at_once(const std::string& fen, const std::string& text) const {
        form_.ensure_tables();
        Board board;
        set_from_fen(board, fen, false, nullptr);
        const Move m = parse_move_text(board, text);
        if (m == MOVE_NONE) return false;
        StateRecord state;
        make_move_checked(board, m, state);
        return in_check(board) && LegalMoveArray(board).size() == 0;
    }

    // ---------------------------------------------------------------------
    // The checks.
    // ---------------------------------------------------------------------

    // A position or "searchmoves" without a legal move, and the depth-0 line
    // it is answered with.
    struct NoMoveCase {
        const char* setup;
        const char* info;
    };

    // Positions without a legal move, and "searchmoves" naming none: the
    // depth-0 answer, the closing nodes line where the release writes one,
    // and "bestmove (none)" with the release's ponder part; `more` adds a
    // release's own cases.
    void no_legal_move_answers_depth_zero_and_none(std::initializer_list<NoMoveCase> more = {}) const {
        std::vector<NoMoveCase> cases = {
            {"position fen k7/1Q6/1K6/8/8/8/8/8 b - - 0 1\ngo depth 5\n", "info depth 0 score mate 0"},  // checkmated
            {"position fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1\ngo depth 5\n", "info depth 0 score cp 0"},    // stalemate
            // Contempt does not change the stalemate answer.
            {"setoption name Contempt Factor value 50\nposition fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1\ngo depth 5\n",
             "info depth 0 score cp 0"},
            {"position startpos\ngo depth 3 searchmoves e2e5 h7h5\n", "info depth 0 score cp 0"},
        };
        cases.insert(cases.end(), more);
        const bool closing_line = form_.nodes_line == NodesLine::ALWAYS;
        const std::string best = form_.ponder_always ? "bestmove (none) ponder (none)" : "bestmove (none)";
        for (const NoMoveCase& c : cases) {
            SCOPED_TRACE(c.setup);
            std::vector<std::string> lines = search(c.setup);
            ASSERT_EQ(lines.size(), closing_line ? 3u : 2u);
            EXPECT_EQ(lines[0], c.info);
            if (closing_line) {
                EXPECT_TRUE(starts_with(lines[1], "info nodes 0 time ")) << lines[1];
            }
            EXPECT_EQ(lines.back(), best);
        }
    }

    void depths_in_order_then_one_bestmove() const {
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
        const bool closing_line = form_.nodes_line == NodesLine::ALWAYS;
        EXPECT_EQ(count_prefix(lines, "info nodes "), closing_line ? 1 : 0);
        if (closing_line) {
            // The closing nodes line counts what the last info line showed
            // or more.
            uint64_t nodes = 0;
            int64_t time = 0;
            ASSERT_TRUE(closing_nodes_line(lines, nodes, time)) << lines[lines.size() - 2];
            EXPECT_GE(nodes, infos.back().nodes);
        }
        // bestmove names the line's first move and ponders on its second.
        const BestMove best = best_move_of(lines);
        EXPECT_EQ(best.move, infos.back().pv[0]);
        EXPECT_EQ(best.ponder, expected_ponder(infos.back().pv));
    }

    void mates_are_scored_and_played() const {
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
            {"k7/8/2K5/8/8/8/8/7R w - - 0 1", "mate 2", "mate 2", nullptr},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.fen) + " go " + c.go);
            std::vector<std::string> lines = search(std::string("position fen ") + c.fen + "\ngo " + c.go + "\n");
            std::vector<InfoLine> infos = info_lines(lines);
            ASSERT_FALSE(infos.empty());
            EXPECT_EQ(infos.back().score, c.score);
            const BestMove best = best_move_of(lines);
            if (c.move) {
                EXPECT_EQ(best.move, c.move);
            }
            EXPECT_NE(legal_move_of(c.fen, "", best.move), MOVE_NONE) << best.move;
        }
        // Mate in one: the line has one move, so nothing to ponder on.
        std::vector<std::string> lines = search("position fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1\ngo mate 1\n");
        std::vector<InfoLine> infos = info_lines(lines);
        ASSERT_EQ(infos.size(), 1u);
        EXPECT_EQ(infos[0].score, "mate 1");
        const BestMove best = best_move_of(lines);
        EXPECT_EQ(best.move, "d1d8");
        EXPECT_EQ(best.ponder, one_move_ponder());
    }

    // Positions whose static value, unbounded, lies beyond what the search
    // can take (tests/surplus_positions.h): a search to depth 1 and a deeper
    // one each end by themselves with one line a depth, every one scoring
    // the mate in one, and play a move that mates. An unbounded value would
    // fail high above the full window at depth 1 for ever, writing lower
    // bounds without end.
    void surplus_searches_end_with_the_mate() const {
        Session session;
        for (const SurplusPosition& p : SURPLUS_POSITIONS) {
            ASSERT_TRUE(mates_at_once(p.fen, p.mate)) << p.fen << " " << p.mate;
            for (int depth : {1, 6}) {
                SCOPED_TRACE(std::string(p.fen) + " go depth " + std::to_string(depth));
                // A generous time-out: it only tells a search that never
                // ends from one that does.
                const std::vector<std::string> lines = session.until_bestmove(
                    std::string("position fen ") + p.fen + "\ngo depth " + std::to_string(depth) + "\n", 30000);
                ASSERT_FALSE(lines.empty()) << "the search did not end by itself";
                // The info lines of each depth, a closing nodes line where
                // the release writes one, and the bestmove line.
                EXPECT_LE(lines.size(), std::size_t(depth) + 2);
                const std::vector<InfoLine> infos = info_lines(lines);
                ASSERT_EQ(infos.size(), std::size_t(depth));
                for (std::size_t i = 0; i < infos.size(); ++i) {
                    EXPECT_EQ(infos[i].depth, int(i) + 1);
                    EXPECT_EQ(infos[i].score, "mate 1");
                    EXPECT_EQ(infos[i].bound, "");
                }
                const BestMove best = best_move_of(lines);
                EXPECT_TRUE(mates_at_once(p.fen, best.move)) << best.move;
            }
        }
        EXPECT_EQ(session.quit().exit_code, 0);
    }

    void multipv_prints_one_line_per_principal_line() const {
        std::vector<std::string> lines = search("setoption name MultiPV value 3\nposition startpos\ngo depth 5\n");
        std::vector<InfoLine> infos = info_lines(lines);
        ASSERT_EQ(infos.size(), 15u);
        for (std::size_t i = 0; i < infos.size(); ++i) {
            EXPECT_EQ(infos[i].depth, int(i / 3) + 1);
            EXPECT_EQ(infos[i].multipv, int(i % 3) + 1);
            EXPECT_EQ(infos[i].bound, "");  // every line searched to its exact score
        }
        // The three lines of the last depth begin with three different
        // moves, and bestmove is the first of them.
        std::set<std::string> first_moves = {infos[12].pv[0], infos[13].pv[0], infos[14].pv[0]};
        EXPECT_EQ(first_moves.size(), 3u);
        EXPECT_EQ(best_move_of(lines).move, infos[12].pv[0]);

        // With two legal moves only two lines are shown.
        lines = search("setoption name MultiPV value 3\nposition fen k7/8/8/8/8/8/8/K6q w - - 0 1\ngo depth 3\n");
        infos = info_lines(lines);
        ASSERT_EQ(infos.size(), 6u);
        for (std::size_t i = 0; i < infos.size(); ++i) EXPECT_EQ(infos[i].multipv, int(i % 2) + 1);
    }

    // `moves` names legal moves and may add illegal ones, which are ignored.
    void searchmoves_restrict_the_choice(const std::string& moves) const {
        std::vector<std::string> lines = search("position startpos\ngo depth 6 searchmoves " + moves + "\n");
        std::vector<InfoLine> infos = info_lines(lines);
        ASSERT_FALSE(infos.empty());
        for (const InfoLine& info : infos) EXPECT_TRUE(info.pv[0] == "a2a3" || info.pv[0] == "h2h3") << info.pv[0];
        const std::string best = best_move_of(lines).move;
        EXPECT_TRUE(best == "a2a3" || best == "h2h3") << best;
    }

    void infinite_search_waits_for_stop() const {
        Session session;
        session.send("position startpos\ngo infinite\n");
        session.pause(400);
        for (const std::string& line : session.unread_lines()) EXPECT_FALSE(starts_with(line, "bestmove")) << line;
        std::vector<std::string> lines = session.until_bestmove("stop\n");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
        if (form_.nodes_line != NodesLine::NONE) {
            // A halt in the middle of an iteration still reports the nodes
            // and the time.
            uint64_t nodes = 0;
            int64_t time = 0;
            EXPECT_TRUE(closing_nodes_line(lines, nodes, time));
            // The search ran for most of the pause: its clock starts only
            // once the engine has read "go", which on a loaded machine can
            // be well after the pause began.
            EXPECT_GE(time, 200);
        }
        EXPECT_NE(legal_move_of(START_FEN, "", best_move_of(lines).move), MOVE_NONE);
        session.send("isready\n");
        EXPECT_EQ(count_prefix(session.until_line("readyok"), "bestmove"), 0);
        EXPECT_EQ(session.quit().exit_code, 0);
    }

    void infinite_search_that_ends_by_itself_still_waits_for_stop() const {
        // Mate is found at once and the deepening ends at the last ply; the
        // answer still waits for "stop".
        Session session;
        session.send("position fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1\ngo infinite\n");
        session.pause(500);
        for (const std::string& line : session.unread_lines()) EXPECT_FALSE(starts_with(line, "bestmove")) << line;
        std::vector<std::string> lines = session.until_bestmove("stop\n");
        ASSERT_FALSE(lines.empty());
        const BestMove best = best_move_of(lines);
        EXPECT_EQ(best.move, "d1d8");
        EXPECT_EQ(best.ponder, one_move_ponder());
        EXPECT_EQ(session.quit().exit_code, 0);
    }

    void ponderhit_switches_to_the_clock() const {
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

    // A position whose pondering search is done within a moment (a forced
    // move or a mate found at once), and the move it answers.
    void ponderhit_after_the_ponder_search_is_done_answers_at_once(const std::string& fen,
                                                                    const std::string& move) const {
        Session session;
        session.send("position fen " + fen + "\ngo ponder wtime 60000 btime 60000\n");
        session.pause(300);
        for (const std::string& line : session.unread_lines()) EXPECT_FALSE(starts_with(line, "bestmove")) << line;
        const auto start = SessionClock::now();
        std::vector<std::string> lines = session.until_bestmove("ponderhit\n", 3000);
        ASSERT_FALSE(lines.empty());
        EXPECT_LT(ms_since(start), 1000);
        EXPECT_EQ(best_move_of(lines).move, move);
        EXPECT_EQ(session.quit().exit_code, 0);
    }

    void quit_during_a_search_answers_once_and_exits() const {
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

    void go_during_an_infinite_search_ends_it_first() const {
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

    void move_time_and_node_limits_stop_the_search() const {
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
            if (form_.nodes_line != NodesLine::NONE && closing_nodes_line(lines, nodes, time)) {
                // The nodes line reports about the limit (the clock checks
                // it every few milliseconds, so the count may run a little
                // over).
                EXPECT_GE(nodes, 20000u);
                EXPECT_LT(nodes, 20000u + 200000u);
            } else if (form_.nodes_line == NodesLine::AFTER_HALT) {
                // The clock may find the limit reached just after an
                // iteration has been reported and before the next one
                // starts (seen on a loaded machine): no iteration was cut,
                // so no nodes line, and the last iteration has reached the
                // limit.
                const std::vector<InfoLine> infos = info_lines(lines);
                ASSERT_FALSE(infos.empty());
                EXPECT_GE(infos.back().nodes, 20000u);
                EXPECT_LT(infos.back().nodes, 20000u + 200000u);
            } else {
                ASSERT_NE(form_.nodes_line, NodesLine::ALWAYS) << "no closing nodes line";
                for (const InfoLine& info : info_lines(lines)) EXPECT_LT(info.nodes, 20000u + 200000u);
            }
        }
        {
            // A limit below zero is reached at once.
            const auto start = SessionClock::now();
            std::vector<std::string> lines = search("position startpos\ngo nodes -5\n");
            EXPECT_LT(ms_since(start), 2000);
            EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
        }
    }

    struct GoWords {
        std::string go;
        int max_ms;  // wall time allowed for the answer
    };

    // Each "go" answers with one legal bestmove, soon; under a clock the
    // answer comes within the budget's maximum time for the words as read.
    // "go ponder" is answered after a "ponderhit".
    void go_words_answer_in_time(const std::vector<GoWords>& cases) const {
        Session session;
        for (const GoWords& c : cases) {
            SCOPED_TRACE(c.go);
            session.send("position startpos\nisready\n");
            ASSERT_FALSE(session.until_line("readyok").empty());
            const auto start = SessionClock::now();
            const bool ponder = c.go == "go ponder";
            std::vector<std::string> lines = session.until_bestmove(c.go + "\n" + (ponder ? "ponderhit\n" : ""), 5000);
            const int64_t elapsed = ms_since(start);
            ASSERT_FALSE(lines.empty()) << "no answer";
            EXPECT_LE(elapsed, c.max_ms);
            EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
            EXPECT_NE(legal_move_of(START_FEN, "", best_move_of(lines).move), MOVE_NONE) << lines.back();
        }
        EXPECT_EQ(session.quit().exit_code, 0);
    }

    // Clocks at and just above the release's answer reserve (`reserve` ms:
    // what one answer keeps back from the clock), with and without an
    // increment and with one move to go, leave nothing or next to nothing
    // to plan: every "go" still answers one legal move, at once (the bound
    // only tells a prompt answer from one that waits out a floor of time).
    void nearly_empty_clocks_answer_at_once(int reserve) const {
        std::vector<GoWords> cases;
        for (int time : {0, 1, reserve - 1, reserve, reserve + 1})
            for (const char* more : {"", " winc 1000 binc 1000", " movestogo 1"}) {
                const std::string clock = std::to_string(std::max(time, 0));
                cases.push_back({"go wtime " + clock + " btime " + clock + more, 500});
            }
        go_words_answer_in_time(cases);
    }

    // The first search of a fresh process on a clock of 100 ms, as a GUI's
    // compliance probe sends it, and on clocks at and below the release's
    // answer reserve (`reserve` ms), where nothing is left to plan: every
    // time, the search completes depth 1 and scores it before answering. A
    // first search that pays for the table's first writes, or a clock that
    // halts at a maximum of nothing, answers a move no line has scored.
    void nearly_empty_clocks_score_depth_one(int reserve) const {
        const char* const fen = "3r2k1/p5n1/1pq1p2p/2p3p1/2P1P1n1/1P1P2pP/PN1Q2K1/5R2 w - - 0 27";
        for (int time : {100, 100, 100, 0, 1, reserve - 1, reserve, reserve + 1}) {
            const std::string clock = std::to_string(time);
            SCOPED_TRACE("go wtime " + clock);
            Session session;
            const std::vector<std::string> lines = session.until_bestmove(
                std::string("uci\nucinewgame\nposition fen ") + fen + "\ngo wtime " + clock + " btime " + clock + "\n");
            ASSERT_FALSE(lines.empty()) << "no answer";
            const std::vector<InfoLine> infos = info_lines(lines);
            ASSERT_FALSE(infos.empty()) << "no scored line before " << lines.back();
            EXPECT_EQ(infos[0].depth, 1);
            EXPECT_TRUE(starts_with(infos[0].score, "cp ")) << infos[0].score;
            EXPECT_EQ(infos[0].bound, "");
            EXPECT_NE(legal_move_of(fen, "", best_move_of(lines).move), MOVE_NONE) << lines.back();
            EXPECT_EQ(session.quit().exit_code, 0);
        }
    }

    // The same search gives the same node count again after "Clear Hash"
    // ("ucinewgame" keeps the table) and in a fresh process; for a release
    // whose closing "info nodes" line follows every search.
    void one_thread_search_node_counts_repeat() const {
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

    // After 3000 ms the root reports each move it starts: "info depth D
    // currmove M currmovenumber N", D being the iteration in plies.
    void progress_lines_after_three_seconds() const {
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
                if (is_info_depth_line(line) && parse_info_fields(line, form_.info_fields, info)) last_depth = info.depth;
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

    void fast_game_has_legal_moves_only_and_no_loss_on_time() const {
        form_.ensure_tables();
        const int plies = play_refereed_game(
            2000, 20, 40, [this](const std::vector<std::string>& lines) { return best_move_of(lines).move; });
        EXPECT_GT(plies, 10);
    }

private:
    GoForm form_;
};
