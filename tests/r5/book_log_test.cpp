// Release 5's opening book and search log: the Polyglot key of its board,
// the two ways of choosing among a position's entries (the best count
// alone, or the weighted draw alone), book words turned into legal moves,
// a 119-move line in the log; and, through quarnel-5, book moves played
// without a search in both modes, the cases that search instead, and the
// log file's header, iteration lines and footer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "book/opening_book.h"
#include "book/search_log.h"
#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "protocol/san_text.h"
#include "tests/engine_tables.h"
#include "tests/move_support.h"
#include "tests/r4/book_support.h"
#include "tests/session_support.h"

namespace {

using Lines = std::vector<std::string>;

class R5Book : public ::testing::Test {
protected:
    void SetUp() override { ensure_engine_tables(); }

    Board& set(const std::string& fen) {
        set_from_fen(board, fen, false, nullptr);
        return board;
    }

    Board board;
    ScratchDirectory scratch;
};

// Keys the book format publishes, the en-passant file counted only where a
// pawn can take.
TEST_F(R5Book, PolyglotKeys) {
    struct Case {
        const char* fen;
        uint64_t key;
    } cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0x463B96181691FC9CULL},
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", 0x823C9B50FD114196ULL},
        {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", 0x22A48B5A8E47FF78ULL},
        {"rnbq1bnr/ppp1pkpp/8/3pPp2/8/8/PPPPKPPP/RNBQ1BNR w - - 0 4", 0x00FDD303C946BDD9ULL},
        {"rnbqkbnr/p1pppppp/8/8/PpP4P/8/1P1PPPP1/RNBQKBNR b KQkq c3 0 3", 0x3C8123EA7B067637ULL},
    };
    for (const Case& c : cases) EXPECT_EQ(book_key(set(c.fen)), c.key) << c.fen;
}

const std::vector<const char*> START_MOVES = {"e2e4", "d2d4", "g1f3", "c2c4", "b1c3"};

TEST_F(R5Book, BestCountOrWeightedDrawNeverBoth) {
    struct Case {
        std::vector<uint16_t> counts;
        bool best;
        int chosen;  // index into START_MOVES, -1 for none
    } cases[] = {
        {{5, 3, 5}, true, 2},  // the last of the highest counts
        {{3, 5}, true, 1},
        {{0, 0, 0}, true, 2},  // counts of 0 alike: the last of them
        {{0, 0, 0}, false, -1},
        {{0, 7, 0}, false, 1},  // the only weighted entry, however the draws fall
        {{9}, false, 0},
    };
    set(START_FEN);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(c.counts) << (c.best ? " best" : " draw"));
        std::vector<BookFileEntry> entries = {{book_key(board) - 1, book_word("a2a3"), 60000}};
        for (std::size_t i = 0; i < c.counts.size(); ++i)
            entries.push_back({book_key(board), book_word(START_MOVES[i]), c.counts[i]});
        entries.push_back({book_key(board) + 1, book_word("h2h3"), 60000});
        const std::string file = scratch.write("book.bin", book_bytes(entries));
        OpeningBook book(17);
        for (int probe = 0; probe < 40; ++probe)
            ASSERT_EQ(probe_book(book, board, file, c.best), c.chosen < 0 ? MOVE_NONE : mv(START_MOVES[c.chosen]));
        // The best mode draws no number; the draw mode one for each entry
        // from the first weighted one on.
        ReferenceGenerator reference(17);
        if (!c.best) {
            int draws = 0, sum = 0;
            for (uint16_t n : c.counts) {
                sum += n;
                if (sum > 0) ++draws;
            }
            for (int i = 0; i < 40 * draws; ++i) reference.next();
        }
        EXPECT_EQ(book.rng.draw(), reference.next());
    }
}

TEST_F(R5Book, BookWordsBecomeThisProgramsLegalMoves) {
    struct Case {
        const char* fen;
        uint16_t word;
        const char* expected;  // nullptr: no move
    } cases[] = {
        {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", book_word("e1h1"), "e1h1c"},
        {"r3k3/8/8/8/8/8/8/4K3 b q - 0 1", book_word("e8a8"), "e8a8c"},
        {"8/4P3/8/8/8/8/8/k3K3 w - - 0 1", book_word(SQ_E7, SQ_E8, 4), "e7e8q"},
        {"8/4P3/8/8/8/8/8/k3K3 w - - 0 1", book_word(SQ_E7, SQ_E8, 1), "e7e8n"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", book_word("e5d6"), "e5d6e"},
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", book_word("e2e5"), nullptr},
    };
    for (const Case& c : cases) {
        set(c.fen);
        const std::string file = scratch.write("book.bin", book_bytes({{book_key(board), c.word, 1}}));
        for (bool best : {false, true}) {
            OpeningBook book(3);
            EXPECT_EQ(probe_book(book, board, file, best), c.expected ? mv(c.expected) : MOVE_NONE) << c.fen;
        }
    }
}

// The longest line a search can report, 119 moves, is written whole: each
// move's text after the head, and the board back where it was.
TEST_F(R5Book, ALineOf119MovesInTheLog) {
    set(START_FEN);
    const char* const cycle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    const char* const texts[] = {"Nf3", "Nf6", "Ng1", "Ng8"};
    std::vector<Move> line;
    for (int i = 0; i < 119; ++i) line.push_back(mv(cycle[i % 4]));
    line.push_back(MOVE_NONE);
    board.nodes = 4321;

    const std::string text = log_pv_line(board, 60, 258, 61000, line);
    const std::string head = log_line_head(60, 258, 61000, 4321);
    ASSERT_EQ(text.substr(0, head.size()), head);
    EXPECT_EQ(head, "60   +1.00   01:01    4321  ");
    std::istringstream words(text.substr(head.size()));
    std::vector<std::string> written;
    for (std::string w; words >> w;) written.push_back(w);
    ASSERT_EQ(written.size(), 119u);
    for (std::size_t i = 0; i < written.size(); ++i) EXPECT_EQ(written[i], texts[i % 4]) << i;
    EXPECT_EQ(fen_text(board), START_FEN);
    EXPECT_EQ(board.nodes, 4321u);
    EXPECT_EQ(board.state, &board.start_state);
}

// ---------------------------------------------------------------------------
// Through quarnel-5
// ---------------------------------------------------------------------------

bool searched(const Lines& lines) {
    for (const std::string& line : lines)
        if (starts_with(line, "info depth ")) return true;
    return false;
}

std::string book_options(const std::string& file, bool best) {
    return "setoption name OwnBook value true\nsetoption name Book File value " + file +
           "\nsetoption name Best Book Move value " + (best ? "true" : "false") + "\n";
}

BookFileEntry entry(uint64_t key, const std::string& move, uint16_t count) { return {key, book_word(move), count}; }

// The bytes of a book file: entries sorted by key, those of one key in the
// order given.
std::string sorted_book(std::vector<BookFileEntry> entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const BookFileEntry& a, const BookFileEntry& b) { return a.key < b.key; });
    return book_bytes(entries);
}

// A book move: no "info depth" line, "info nodes 0 time T", then the move
// alone (its line has no second move).
void expect_book_move(const Lines& lines, const std::set<std::string>& moves, const std::string& what) {
    ASSERT_GE(lines.size(), 2u) << what;
    EXPECT_FALSE(searched(lines)) << what;
    EXPECT_TRUE(std::regex_match(lines[lines.size() - 2], std::regex("info nodes 0 time [0-9]+")))
        << what << ": " << lines[lines.size() - 2];
    const std::string& last = lines.back();
    EXPECT_TRUE(starts_with(last, "bestmove ") && moves.count(last.substr(9))) << what << ": " << last;
}

class R5BookSession : public ::testing::Test {
protected:
    void SetUp() override { ensure_engine_tables(); }
    uint64_t key_of(const std::string& fen) {
        Board board;
        set_from_fen(board, fen, false, nullptr);
        return book_key(board);
    }
    ScratchDirectory scratch;
};

TEST_F(R5BookSession, BookMovesInBothModes) {
    const uint64_t start = key_of(START_FEN);
    const uint64_t after_e4 = key_of("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    const std::string file = scratch.write(
        "book.bin", sorted_book({entry(start - 5, "a2a3", 100), entry(start, "e2e4", 5), entry(start, "d2d4", 3),
                                entry(start, "c2c4", 5), entry(start, "g1f3", 1), entry(after_e4, "c7c5", 0),
                                entry(after_e4, "e7e5", 4), entry(after_e4, "e7e6", 0)}));
    Session session;
    // Best count: the last of the highest, every time.
    session.send(book_options(file, true));
    for (int i = 0; i < 3; ++i)
        expect_book_move(session.until_bestmove("position startpos\ngo wtime 60000 btime 60000\n"), {"c2c4"}, "best");
    expect_book_move(session.until_bestmove("position startpos moves e2e4\ngo depth 6\n"), {"e7e5"}, "best, e4");
    // The draw: any weighted entry, never one of count 0.
    session.send(book_options(file, false));
    std::set<std::string> seen;
    for (int i = 0; i < 12; ++i) {
        const Lines lines = session.until_bestmove("position startpos\ngo movetime 5000\n");
        expect_book_move(lines, {"e2e4", "d2d4", "c2c4", "g1f3"}, "draw");
        if (!lines.empty()) seen.insert(lines.back());
    }
    EXPECT_GE(seen.size(), 2u) << "twelve draws always gave the same move";
    for (int i = 0; i < 4; ++i)
        expect_book_move(session.until_bestmove("position startpos moves e2e4\ngo nodes 100000\n"), {"e7e5"},
                         "draw, e4");
    EXPECT_EQ(session.quit().exit_code, 0);
}

TEST_F(R5BookSession, SearchesWhereTheBookCannotAnswer) {
    const uint64_t start = key_of(START_FEN);
    const std::string file =
        scratch.write("book.bin", sorted_book({entry(start, "e2e5", 9), entry(start + 1, "d2d4", 9)}));
    const std::string good = scratch.write("good.bin", book_bytes({entry(start, "d2d4", 9)}));
    struct Case {
        const char* what;
        std::string options;
        std::string go;
    } cases[] = {
        {"a book move that is not legal", book_options(file, true), "position startpos\ngo depth 4\n"},
        {"a position the book lacks", book_options(good, true), "position startpos moves e2e4\ngo depth 4\n"},
        {"no such file", book_options(scratch.path("missing.bin"), false), "position startpos\ngo depth 4\n"},
        {"OwnBook off", book_options(good, true) + "setoption name OwnBook value false\n",
         "position startpos\ngo depth 4\n"},
        {"go mate", book_options(good, true), "position startpos\ngo mate 1 depth 3\n"},
        {"go infinite", book_options(good, true), "position startpos\ngo infinite\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session session;
        session.send(c.options);
        Lines lines;
        if (c.go.find("infinite") != std::string::npos) {
            session.send(c.go);
            ASSERT_FALSE(session.until_line("info depth 3", 20000).empty());
            lines = session.until_bestmove("stop\n");
            lines.insert(lines.begin(), "info depth 3");
        } else {
            lines = session.until_bestmove(c.go, 20000);
        }
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(searched(lines));
        EXPECT_EQ(session.quit().exit_code, 0);
    }
}

// The log file after one search: the header with the position and the
// limits, one line per iteration with its depth, and the footer whose node
// count is the one "info nodes" reports and whose moves are those of the
// "bestmove" line in standard notation.
TEST_F(R5BookSession, SearchLogHeaderLinesAndFooter) {
    const std::string log = scratch.path("search log.txt");
    Session session;
    session.send("setoption name Write Search Log value true\nsetoption name Search Log Filename value " + log +
                 "\n");
    const Lines lines =
        session.until_bestmove("position startpos moves e2e4 e7e5\ngo depth 6 wtime 1234 btime 999 winc 7\n", 30000);
    ASSERT_FALSE(lines.empty());
    session.send("setoption name Write Search Log value false\nposition startpos\ngo depth 2\n");
    ASSERT_FALSE(session.until_bestmove("").empty());
    EXPECT_EQ(session.quit().exit_code, 0);

    const std::string text = ScratchDirectory::read(log);
    const std::string header =
        "\nSearching: rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2\n"
        "infinite: 0 ponder: 0 time: 1234 increment: 7 moves to go: 0\n";
    ASSERT_EQ(text.substr(0, header.size()), header) << text;

    // The iteration lines: depth 1 to 6 in order; a long line goes on
    // under the head, indented.
    std::istringstream rest(text.substr(header.size()));
    std::vector<int> depths;
    std::string row;
    while (std::getline(rest, row) && !starts_with(row, "Nodes: ")) {
        if (starts_with(row, std::string(28, ' '))) continue;
        ASSERT_GE(row.size(), 28u) << row;
        depths.push_back(std::stoi(row.substr(0, 2)));
        EXPECT_TRUE(std::regex_match(row.substr(2, 26), std::regex(" *[-+#0-9.]+ +[0-9:]+ +[0-9]+[KM]?  ")))
            << row;
    }
    EXPECT_EQ(depths, (std::vector<int>{1, 2, 3, 4, 5, 6}));

    // The footer.
    uint64_t info_nodes = 0;
    for (const std::string& line : lines)
        if (starts_with(line, "info nodes ")) info_nodes = std::stoull(line.substr(11));
    ASSERT_TRUE(starts_with(row, "Nodes: ")) << text;
    EXPECT_EQ(row, "Nodes: " + std::to_string(info_nodes));
    std::string nps, best, ponder, end;
    std::getline(rest, nps);
    std::getline(rest, best);
    std::getline(rest, ponder);
    EXPECT_TRUE(std::regex_match(nps, std::regex("Nodes/second: [0-9]+"))) << nps;

    Board board;
    set_from_fen(board, "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2", false, nullptr);
    std::istringstream answer(lines.back());
    std::string word, best_move, ponder_word, ponder_move;
    answer >> word >> best_move >> ponder_word >> ponder_move;
    const Move first = parse_move_text(board, best_move);
    ASSERT_NE(first, MOVE_NONE) << lines.back();
    EXPECT_EQ(best, "Best move: " + san_text(board, first));
    StateRecord record;
    make_move_checked(board, first, record);
    const Move second = ponder_move.empty() ? MOVE_NONE : parse_move_text(board, ponder_move);
    EXPECT_EQ(ponder, "Ponder move: " + san_text(board, second));
    // Nothing after the footer: the search with the log off wrote nothing.
    EXPECT_FALSE(std::getline(rest, end)) << end;
}

}  // namespace
