// The opening book and the search log through quarnel-3: book moves from a
// book file the test writes, in both selection modes, and the search log's
// header, one line per iteration and footer.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "book/opening_book.h"
#include "tests/r4/book_support.h"
#include "tests/session_support.h"

namespace {

// Limit handed to each until_bestmove call, so it bounds one wait and not a whole test.
constexpr int SEARCH_TIMEOUT_MS = 60000;

BookFileEntry entry(uint64_t key, const std::string& move, uint16_t count) { return {key, book_word(move), count}; }

// Sets the position up from the same FEN the case later sends, so the entry's key belongs to the
// position being searched.
uint64_t key_of_fen(const std::string& fen) { return book_key(BoardFromFen(fen).board); }

// The commands must end in a go that finishes by itself, because the call waits for bestmove. The
// session has quit before the lines are returned, so a caller reads the log file only after the
// session has ended.
std::vector<std::string> search(const std::string& commands) {
    Session session;
    std::vector<std::string> lines =
        session.until_bestmove("setoption name Threads value 1\n" + commands, SEARCH_TIMEOUT_MS);
    EXPECT_EQ(session.quit().exit_code, 0);
    return lines;
}

// Each option line, the last included, ends in a newline, so the caller can append its next
// command directly.
std::string book_options(const std::string& file, bool best) {
    return "setoption name OwnBook value true\nsetoption name Book File value " + file +
           "\nsetoption name Best Book Move value " + (best ? "true" : "false") + "\n";
}

}  // namespace

// Each case writes its own book, runs one search in a new session and tells book from search by
// the output: a lone bestmove line means the book answered, info depth lines mean a search ran.
TEST(R3BookSession, BookMovesInBothModes) {
    const std::string castling_fen = "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1";
    const std::string promotion_fen = "8/4P1k1/8/8/8/8/8/4K3 w - - 0 1";
    struct Case {
        const char* what;
        std::vector<BookFileEntry> entries;
        bool best;
        // What follows "position ": startpos, or "fen " and the FEN.
        std::string position;
        const char* go;
        const char* book_move;  // nullptr: a normal search
    };
    // The expected move is the one printed, which can differ from the one stored: the castling
    // entry holds e1h1 and comes back as e1g1. The e7e5 entry sits under the start position's key,
    // where white is to move, so it must be passed over for a search.
    const Case cases[] = {
        {"one entry, chance", {entry(START_BOOK_KEY, "e2e4", 1)}, false, "startpos", "depth 5", "e2e4"},
        {"one entry, best", {entry(START_BOOK_KEY, "g1f3", 3)}, true, "startpos", "depth 5", "g1f3"},
        // The heavier later entry wins by its draw or by being the best.
        {"best of two", {entry(START_BOOK_KEY, "e2e4", 1), entry(START_BOOK_KEY, "d2d4", 100)}, true, "startpos",
         "depth 5", "d2d4"},
        // Weightless entries: none by chance, the last one as the best.
        {"no weight, chance", {entry(START_BOOK_KEY, "e2e4", 0), entry(START_BOOK_KEY, "d2d4", 0)}, false,
         "startpos", "depth 3", nullptr},
        {"no weight, best", {entry(START_BOOK_KEY, "e2e4", 0), entry(START_BOOK_KEY, "d2d4", 0)}, true, "startpos",
         "depth 3", "d2d4"},
        {"illegal book move", {entry(START_BOOK_KEY, "e7e5", 1)}, false, "startpos", "depth 3", nullptr},
        {"castling as king takes rook", {entry(key_of_fen(castling_fen), "e1h1", 1)}, false,
         "fen " + castling_fen, "depth 3", "e1g1"},
        {"queen promotion", {entry(key_of_fen(promotion_fen), "e7e8q", 1)}, false, "fen " + promotion_fen,
         "depth 3", "e7e8q"},
        {"go infinite asks no book", {entry(START_BOOK_KEY, "a2a3", 1)}, false, "startpos", "infinite", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDirectory scratch;
        const std::string file = scratch.write("book.bin", book_bytes(c.entries));
        const bool infinite = std::string(c.go) == "infinite";
        Session session;
        session.send("setoption name Threads value 1\n" + book_options(file, c.best) + "position " + c.position +
                     "\ngo " + c.go + "\n");
        // Gives the infinite search time to report a depth before it is stopped; the info count
        // below needs at least one.
        if (infinite) session.pause(300);
        // A finite search ends by itself, so nothing more is sent and the call only waits.
        const std::vector<std::string> lines = session.until_bestmove(infinite ? "stop\n" : "", SEARCH_TIMEOUT_MS);
        ASSERT_FALSE(lines.empty());
        if (c.book_move) {
            // A book move is played at once: no info line, no ponder move.
            ASSERT_EQ(lines.size(), 1u) << lines[0];
            EXPECT_EQ(lines[0], std::string("bestmove ") + c.book_move);
        } else {
            EXPECT_GE(count_prefix(lines, "info depth "), 1);
            if (!infinite) {
                EXPECT_NE(lines.back(), "bestmove a2a3");
            }
        }
        EXPECT_EQ(session.quit().exit_code, 0);
    }
}

TEST(R3SearchLog, HeaderOneLinePerIterationAndFooter) {
    ScratchDirectory scratch;
    const std::string log = scratch.path("search.log");
    std::vector<std::string> lines = search("setoption name Use Search Log value true\nsetoption name Search Log Filename value " +
                                            log + "\nposition startpos moves e2e4\ngo depth 5\n");
    ASSERT_FALSE(lines.empty());
    const std::vector<std::string> text = lines_of(ScratchDirectory::read(log));
    // Three header lines, at least one line for each of five depths, and four footer lines: 12 at
    // least.
    ASSERT_GE(text.size(), 3u + 5u + 4u);
    EXPECT_EQ(text[0], "");
    // The position after e2e4; the en-passant field is "-", and no black pawn could capture on e3.
    EXPECT_EQ(text[1], "Searching: rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
    EXPECT_EQ(text[2], "infinite: 0 ponder: 0 time: 0 increment: 0 moves to go: 0");
    // Depths 1 to 5, right-aligned in two columns; the moves in standard
    // notation (a continuation line starts with blanks).
    int depth = 0;
    // Starts after the header and is declared outside the loop, because the footer checks continue
    // from where it stops.
    std::size_t i = 3;
    for (; i < text.size() && !starts_with(text[i], "Nodes: "); ++i) {
        // A depth padded to two columns begins with at most one blank, so three blanks can't start
        // a new iteration.
        if (starts_with(text[i], "   ")) continue;
        ++depth;
        std::string column = std::to_string(depth);
        if (column.size() < 2) column.insert(column.begin(), ' ');
        EXPECT_EQ(text[i].substr(0, 2), column) << text[i];
    }
    EXPECT_EQ(depth, 5);
    // If no "Nodes: " line was found, i equals text.size() and this stops the test before the
    // footer is indexed.
    ASSERT_LE(i + 4, text.size());
    EXPECT_TRUE(starts_with(text[i], "Nodes: ")) << text[i];
    EXPECT_TRUE(starts_with(text[i + 1], "Nodes/second: ")) << text[i + 1];
    EXPECT_TRUE(starts_with(text[i + 2], "Best move: ")) << text[i + 2];
    EXPECT_TRUE(starts_with(text[i + 3], "Ponder move: ")) << text[i + 3];

    // The log stays empty with the option off.
    ScratchDirectory quiet;
    // Only the file name is set in this new session, so the check rests on the log option being
    // off by default.
    search("setoption name Search Log Filename value " + quiet.path("search.log") + "\nposition startpos\ngo depth 3\n");
    EXPECT_EQ(ScratchDirectory::read(quiet.path("search.log")), "");
}
