// The opening book of release 4: the Polyglot key, the decoding of book
// moves, and probes of small book files written by the tests themselves.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "book/opening_book.h"
#include "core/board.h"
#include "core/types.h"
#include "protocol/coordinate_text.h"
#include "tests/r4/book_support.h"

namespace {

const char* const START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// PositionAfterAMove probes with this position too. An en-passant term in its key would make that
// lookup miss the entry.
const char* const AFTER_E4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
constexpr uint64_t START_KEY = START_BOOK_KEY;
constexpr uint64_t AFTER_E4_KEY = AFTER_E4_BOOK_KEY;

// ---------------------------------------------------------------------------
// Book key
// ---------------------------------------------------------------------------

struct KeyCase {
    const char* what;
    const char* fen;
    uint64_t key;
};

// The keys the format publishes for a short game of each kind: castling
// rights lost one side at a time, en-passant squares that a pawn can and
// cannot take.
const KeyCase KEY_CASES[] = {
    {"start position", START, START_KEY},
    {"1.e4: e3 not takeable, no en-passant term", AFTER_E4, AFTER_E4_KEY},
    {"1.e4 d5: d6 not takeable", "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2",
     0x0756B94461C50FB0ULL},
    {"1.e4 d5 2.e5", "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 2", 0x662FAFB965DB29D4ULL},
    {"2...f5: e5 takes on f6", "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", 0x22A48B5A8E47FF78ULL},
    {"3.Ke2: white rights gone", "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPPKPPP/RNBQ1BNR b kq - 0 3", 0x652A607CA3F242C1ULL},
    {"3...Kf7: no rights", "rnbq1bnr/ppp1pkpp/8/3pPp2/8/8/PPPPKPPP/RNBQ1BNR w - - 0 4", 0x00FDD303C946BDD9ULL},
    {"1.a4 b5 2.h4 b4 3.c4: b4 takes on c3", "rnbqkbnr/p1pppppp/8/8/PpP4P/8/1P1PPPP1/RNBQKBNR b KQkq c3 0 3",
     0x3C8123EA7B067637ULL},
    {"3...bxc3 4.Ra3: white queen side gone", "rnbqkbnr/p1pppppp/8/8/P6P/R1p5/1P1PPPP1/1NBQKBNR b Kkq - 0 4",
     0x5C3F9B829B279560ULL},
};

// Each position is set up from its own FEN, so a wrong key points at that position and not at a
// move made before it.
TEST(R4BookKey, PublishedKeys) {
    for (const KeyCase& c : KEY_CASES) {
        BoardFromFen b(c.fen);
        EXPECT_EQ(book_key(b.board), c.key) << c.what << std::hex << " got 0x" << book_key(b.board);
    }
}

// ---------------------------------------------------------------------------
// Book move words
// ---------------------------------------------------------------------------

struct DecodeCase {
    const char* what;
    const char* fen;
    // The word as it stands in a book file: to in the low bits, from above it and the promotion
    // piece from bit 12, so a queen adds 4 << 12 = 16384.
    uint16_t word;
    // In the engine's layout, with the kind of move included. MOVE_NONE means that no legal move
    // of the position matches the word.
    Move expected;
};

// Castling keeps its squares, king onto rook, and gains the castling kind. The king's two-square
// step is refused because it matches no legal move in this form.
const DecodeCase DECODE_CASES[] = {
    {"normal move", START, book_word(SQ_E2, SQ_E4), make_move_word(SQ_E2, SQ_E4)},
    {"white king side castling", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", book_word(SQ_E1, SQ_H1),
     make_move_word(CASTLING, SQ_E1, SQ_H1)},
    {"white queen side castling", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", book_word(SQ_E1, SQ_A1),
     make_move_word(CASTLING, SQ_E1, SQ_A1)},
    {"black king side castling", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", book_word(SQ_E8, SQ_H8),
     make_move_word(CASTLING, SQ_E8, SQ_H8)},
    {"castling written as the king's two-square step is no book move", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
     book_word(SQ_E1, SQ_G1), MOVE_NONE},
    {"castling without the right", "r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1", book_word(SQ_E1, SQ_H1), MOVE_NONE},
    {"en passant", "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", book_word(SQ_E5, SQ_F6),
     make_move_word(EN_PASSANT, SQ_E5, SQ_F6)},
    {"knight promotion", "8/P6k/8/8/8/8/8/K7 w - - 0 1", book_word(SQ_A7, SQ_A8, 1),
     make_move_word(PROMOTION, SQ_A7, SQ_A8, KNIGHT)},
    {"bishop promotion", "8/P6k/8/8/8/8/8/K7 w - - 0 1", book_word(SQ_A7, SQ_A8, 2),
     make_move_word(PROMOTION, SQ_A7, SQ_A8, BISHOP)},
    {"rook promotion", "8/P6k/8/8/8/8/8/K7 w - - 0 1", book_word(SQ_A7, SQ_A8, 3),
     make_move_word(PROMOTION, SQ_A7, SQ_A8, ROOK)},
    {"queen promotion", "8/P6k/8/8/8/8/8/K7 w - - 0 1", book_word(SQ_A7, SQ_A8, 4),
     make_move_word(PROMOTION, SQ_A7, SQ_A8, QUEEN)},
    {"capture with promotion", "1r5k/P7/8/8/8/8/8/K7 w - - 0 1", book_word(SQ_A7, SQ_B8, 4),
     make_move_word(PROMOTION, SQ_A7, SQ_B8, QUEEN)},
    // The engine codes the knight as 0 in the promotion bits, so a step to
    // the last rank without a piece matches the knight promotion.
    {"promotion without a piece", "8/P6k/8/8/8/8/8/K7 w - - 0 1", book_word(SQ_A7, SQ_A8),
     make_move_word(PROMOTION, SQ_A7, SQ_A8, KNIGHT)},
    {"move of the other side", START, book_word(SQ_E7, SQ_E5), MOVE_NONE},
    {"impossible step", START, book_word(SQ_E2, SQ_E5), MOVE_NONE},
    {"empty origin", START, book_word(SQ_E4, SQ_E5), MOVE_NONE},
};

TEST(R4BookDecode, BookWordsBecomeLegalMoves) {
    for (const DecodeCase& c : DECODE_CASES) {
        BoardFromFen b(c.fen);
        // Two steps: the word is first rearranged without any position, then matched with the
        // legal moves. Whether e1h1 is castling or e5f6 en passant can only be known in the second
        // step.
        const Move m = find_legal_book_move(b.board, book_word_to_move(c.word));
        EXPECT_EQ(m, c.expected) << c.what << ": got " << move_text(m, true);
    }
}

TEST(R4BookDecode, PromotionPiecesMoveIntoTheEngineLayout) {
    // The book counts the pieces from 1 and the engine's promotion pieces start at KNIGHT, hence
    // the - 1: p = 1 is the knight and p = 4 is KNIGHT + 3, the queen.
    for (int p = 1; p <= 4; ++p) {
        const Move m = book_word_to_move(book_word(SQ_B7, SQ_B8, p));
        EXPECT_EQ(move_kind(m), PROMOTION) << p;
        EXPECT_EQ(promotion_type(m), PieceType(KNIGHT + p - 1)) << p;
        EXPECT_EQ(move_from(m), SQ_B7);
        EXPECT_EQ(move_to(m), SQ_B8);
    }
    // With no promotion bits set, the result is a plain move with the same two squares.
    EXPECT_EQ(book_word_to_move(book_word(SQ_G1, SQ_F3)), make_move_word(SQ_G1, SQ_F3));
}

// ---------------------------------------------------------------------------
// Book files
// ---------------------------------------------------------------------------

using Entry = BookFileEntry;

// Gives the 16 bytes of one entry, which tests shorten with substr() to build damaged files.
std::string entry_bytes(const Entry& e) { return book_bytes({e}); }

// A scratch directory per test for its book files.
class R4BookFiles : public ::testing::Test {
protected:
    // For tests that never build a board. BoardFromFen makes the same call before it sets up a
    // position.
    void SetUp() override { ensure_r4_core_tables(); }

    std::string path(const std::string& name) const { return scratch_.path(name); }
    std::string write_raw(const std::string& name, const std::string& bytes) const {
        return scratch_.write(name, bytes);
    }
    // Keeps the entries in the order given, so callers list them by ascending key. The tail
    // follows the last whole entry and imitates a file that breaks off. An existing file is
    // replaced, which lets the cases of one test share a name.
    std::string write_book(const std::string& name, const std::vector<Entry>& entries,
                           const std::string& tail = "") const {
        return scratch_.write(name, book_bytes(entries) + tail);
    }

    // Each test runs on a new fixture object, so the directory is created for that test and
    // removed with it.
    ScratchDirectory scratch_;
};

// Moves in the book's layout, for entries only. Expected results use make_move_word(), since the
// two layouts differ.
const uint16_t E2E4 = book_word(SQ_E2, SQ_E4);
const uint16_t D2D4 = book_word(SQ_D2, SQ_D4);
const uint16_t G1F3 = book_word(SQ_G1, SQ_F3);
const uint16_t C2C4 = book_word(SQ_C2, SQ_C4);
// Black's move: illegal from the start position, where it stands for a bad entry, and a legal
// reply after 1.e4.
const uint16_t E7E5 = book_word(SQ_E7, SQ_E5);

// Keys below and above the start key, to surround its entries.
constexpr uint64_t LOW_KEY = 0x0000000000000001ULL;
// Leaves room above it, so HIGH_KEY + 1 is still the larger key and does not wrap to 0.
constexpr uint64_t HIGH_KEY = 0xFFFFFFFFFFFFFFF0ULL;

struct SelectionCase {
    const char* what;
    std::vector<Entry> entries;
    bool best;
    Move expected;  // for every probe
};

TEST_F(R4BookFiles, DeterministicSelections) {
    // Each case has one possible answer whatever the draw gives. In "among other positions" the
    // neighbours at START_KEY - 1 and + 1 weigh 9 against 7 and hold legal moves, so a lookup that
    // is off by one shows as a wrong move. In the last case the chosen e7e5 is illegal, and the
    // result is no move rather than the legal e2e4.
    const SelectionCase cases[] = {
        {"single entry", {{START_KEY, E2E4, 1}}, false, make_move_word(SQ_E2, SQ_E4)},
        {"single entry, best", {{START_KEY, E2E4, 1}}, true, make_move_word(SQ_E2, SQ_E4)},
        {"weights 0 without best", {{START_KEY, E2E4, 0}, {START_KEY, D2D4, 0}}, false, MOVE_NONE},
        {"weights 0 with best: the last",
         {{START_KEY, E2E4, 0}, {START_KEY, D2D4, 0}, {START_KEY, G1F3, 0}},
         true,
         make_move_word(SQ_G1, SQ_F3)},
        {"ascending weights with best: the last",
         {{START_KEY, E2E4, 1}, {START_KEY, D2D4, 2}, {START_KEY, G1F3, 3}},
         true,
         make_move_word(SQ_G1, SQ_F3)},
        {"only the weighted entry counts",
         {{START_KEY, E2E4, 0}, {START_KEY, D2D4, 5}, {START_KEY, G1F3, 0}},
         false,
         make_move_word(SQ_D2, SQ_D4)},
        {"among other positions",
         {{LOW_KEY, C2C4, 9},
          {START_KEY - 1, G1F3, 9},
          {START_KEY, E2E4, 7},
          {START_KEY + 1, D2D4, 9},
          {HIGH_KEY, C2C4, 9}},
         false,
         make_move_word(SQ_E2, SQ_E4)},
        {"the position's entries last in the file",
         {{LOW_KEY, C2C4, 9}, {LOW_KEY + 1, G1F3, 9}, {START_KEY, E2E4, 3}},
         false,
         make_move_word(SQ_E2, SQ_E4)},
        {"the position's entries first in the file",
         {{START_KEY, D2D4, 3}, {HIGH_KEY, E2E4, 9}},
         false,
         make_move_word(SQ_D2, SQ_D4)},
        {"no entry for the position", {{LOW_KEY, E2E4, 9}, {HIGH_KEY, D2D4, 9}}, false, MOVE_NONE},
        {"all keys below", {{LOW_KEY, E2E4, 9}, {LOW_KEY + 1, D2D4, 9}}, false, MOVE_NONE},
        {"all keys above", {{HIGH_KEY, E2E4, 9}, {HIGH_KEY + 1, D2D4, 9}}, false, MOVE_NONE},
        {"illegal book move", {{START_KEY, E7E5, 4}}, false, MOVE_NONE},
        {"illegal chosen move, best", {{START_KEY, E2E4, 0}, {START_KEY, E7E5, 0}}, true, MOVE_NONE},
    };
    for (const SelectionCase& c : cases) {
        const std::string file = write_book("book.bin", c.entries);
        // A new book for each case, because the file name is the same every time and an object
        // that already had it open would not open the rewritten file.
        OpeningBook book(17);
        BoardFromFen b(START);
        // Three probes: the first opens the file, the others find it open.
        for (int probe = 0; probe < 3; ++probe) {
            const Move m = probe_book(book, b.board, file, c.best);
            EXPECT_EQ(m, c.expected) << c.what << ", probe " << probe << ": got " << move_text(m, false);
        }
    }
}

TEST_F(R4BookFiles, PositionAfterAMove) {
    // The second entry answers the position. The first one's e2e4 is no legal move for Black here,
    // so taking it by mistake would give no move.
    const std::string file = write_book("book.bin", {{START_KEY, E2E4, 1}, {AFTER_E4_KEY, E7E5, 1}});
    OpeningBook book(0);
    BoardFromFen b(AFTER_E4);
    EXPECT_EQ(probe_book(book, b.board, file, false), make_move_word(SQ_E7, SQ_E5));
}

TEST_F(R4BookFiles, FilesWithoutUsableEntriesGiveNoMove) {
    std::string start_entry = entry_bytes({START_KEY, E2E4, 1});
    struct FileCase {
        const char* what;
        std::string name;
        bool create;
        std::string bytes;
    };
    // In "trailing partial entry" the file has 16 + 12 bytes, and those 12 already contain key,
    // move and count. Only the learn value is missing, yet the entry must not be used.
    const FileCase cases[] = {
        {"missing file", "missing.bin", false, ""},
        {"empty file", "empty.bin", true, ""},
        {"15 bytes", "short.bin", true, start_entry.substr(0, 15)},
        {"one byte", "byte.bin", true, start_entry.substr(0, 1)},
        // The position's entry is cut short: the whole entry before it is
        // another position's, and the partial one must not be read.
        {"trailing partial entry", "partial.bin", true, entry_bytes({LOW_KEY, D2D4, 1}) + start_entry.substr(0, 12)},
        {"partial entry after the position's own", "partial2.bin", true,
         entry_bytes({LOW_KEY, D2D4, 1}) + start_entry.substr(0, 15)},
    };
    for (const FileCase& c : cases) {
        const std::string file = c.create ? write_raw(c.name, c.bytes) : path(c.name);
        OpeningBook book(3);
        BoardFromFen b(START);
        // The second round meets the state that the first failure left in the same book object.
        for (int probe = 0; probe < 2; ++probe) {
            EXPECT_EQ(probe_book(book, b.board, file, false), MOVE_NONE) << c.what << ", probe " << probe;
            EXPECT_EQ(probe_book(book, b.board, file, true), MOVE_NONE) << c.what << ", best, probe " << probe;
        }
    }
}

TEST_F(R4BookFiles, OddFileNamesGiveNoMove) {
    OpeningBook book(3);
    BoardFromFen b(START);
    EXPECT_EQ(probe_book(book, b.board, "", false), MOVE_NONE);
    // On Linux a directory can be opened for reading although no data comes from it, so this takes
    // another path than a name that does not open.
    EXPECT_EQ(probe_book(book, b.board, scratch_.dir(), false), MOVE_NONE) << "a directory";
    EXPECT_EQ(probe_book(book, b.board, path("no/such/dir/book.bin"), false), MOVE_NONE);
    EXPECT_EQ(probe_book(book, b.board, "", true), MOVE_NONE);
}

TEST_F(R4BookFiles, WholeEntriesBeforeATrailingPartOneStillCount) {
    // 16 + 16 + 3 = 35 bytes hold two whole entries. The three bytes left over must not hide the
    // start position's entry in front of them.
    const std::string file = write_book("book.bin", {{LOW_KEY, C2C4, 1}, {START_KEY, D2D4, 1}}, "\x12\x34\x56");
    OpeningBook book(3);
    BoardFromFen b(START);
    EXPECT_EQ(probe_book(book, b.board, file, false), make_move_word(SQ_D2, SQ_D4));
    EXPECT_EQ(probe_book(book, b.board, file, false), make_move_word(SQ_D2, SQ_D4));
}

// A probe that reads to the end of the file must not leave the stream
// unusable for the next one.
TEST_F(R4BookFiles, EntriesAtTheEndOfTheFileAreFoundAgain) {
    // The two start entries have equal weights, so either move is a correct pick and the loop
    // accepts both.
    const std::string file = write_book("book.bin", {{LOW_KEY, C2C4, 1}, {START_KEY, E2E4, 2}, {START_KEY, D2D4, 2}});
    OpeningBook book(5);
    // The position after 1.Nf3 has no entry. Probing it between the hits makes each hit follow a
    // lookup that failed.
    BoardFromFen start(START), other("rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq - 1 1");
    for (int probe = 0; probe < 4; ++probe) {
        const Move m = probe_book(book, start.board, file, false);
        EXPECT_TRUE(m == make_move_word(SQ_E2, SQ_E4) || m == make_move_word(SQ_D2, SQ_D4))
            << "probe " << probe << ": " << move_text(m, false);
        EXPECT_EQ(probe_book(book, other.board, file, false), MOVE_NONE);
    }
}

TEST_F(R4BookFiles, SwitchingTheBookFileReopens) {
    const std::string a = write_book("a.bin", {{START_KEY, E2E4, 1}});
    const std::string b_file = write_book("b.bin", {{START_KEY, D2D4, 1}});
    OpeningBook book(1);
    BoardFromFen b(START);
    EXPECT_EQ(probe_book(book, b.board, a, false), make_move_word(SQ_E2, SQ_E4));
    // file_name tells which file is open, and it must follow each successful switch.
    EXPECT_EQ(book.file_name, a);
    EXPECT_EQ(probe_book(book, b.board, b_file, false), make_move_word(SQ_D2, SQ_D4));
    EXPECT_EQ(book.file_name, b_file);
    EXPECT_EQ(probe_book(book, b.board, a, false), make_move_word(SQ_E2, SQ_E4));
    // An unopenable name closes the open book and is tried again each time.
    const std::string later = path("later.bin");
    EXPECT_EQ(probe_book(book, b.board, later, false), MOVE_NONE);
    EXPECT_TRUE(book.file_name.empty());
    EXPECT_FALSE(book.stream.is_open());
    // Created under the name that has just failed. The same book object must open it now, so a
    // failure may not be remembered.
    write_book("later.bin", {{START_KEY, G1F3, 1}});
    EXPECT_EQ(probe_book(book, b.board, later, false), make_move_word(SQ_G1, SQ_F3));
}

// The file stays open between probes: a file removed after the first probe
// is still read through the open stream.
TEST_F(R4BookFiles, TheBookStaysOpenBetweenProbes) {
    const std::string file = write_book("book.bin", {{START_KEY, E2E4, 1}});
    OpeningBook book(1);
    BoardFromFen b(START);
    EXPECT_EQ(probe_book(book, b.board, file, false), make_move_word(SQ_E2, SQ_E4));
    // On POSIX systems removing the name leaves the data readable through a stream that is already
    // open. Reopening by name would fail, so the next probe proves that the stream was kept.
    std::filesystem::remove(file);
    EXPECT_EQ(probe_book(book, b.board, file, false), make_move_word(SQ_E2, SQ_E4));
}

TEST_F(R4BookFiles, ChancesFollowTheWeights) {
    struct ChanceCase {
        uint16_t first_weight, second_weight;
        int low, high;  // range of first-entry picks in 1000 probes
    };
    // Weights 1:3 give the first entry a quarter of 1000 picks, about 250, with a standard
    // deviation near 14. The range of 70 on either side is about five of those. A weight of 0 is
    // never picked, so those two cases are exact.
    const ChanceCase cases[] = {
        {1, 1, 420, 580}, {1, 3, 180, 320}, {3, 1, 680, 820}, {1, 0, 1000, 1000}, {0, 1, 0, 0},
    };
    for (const ChanceCase& c : cases) {
        const std::string file =
            write_book("book.bin", {{START_KEY, E2E4, c.first_weight}, {START_KEY, D2D4, c.second_weight}});
        OpeningBook book(11);
        BoardFromFen b(START);
        int first = 0;
        // All 1000 probes go through one book object, so the counts reflect its successive draws.
        for (int probe = 0; probe < 1000; ++probe) {
            const Move m = probe_book(book, b.board, file, false);
            ASSERT_TRUE(m == make_move_word(SQ_E2, SQ_E4) || m == make_move_word(SQ_D2, SQ_D4));
            first += m == make_move_word(SQ_E2, SQ_E4);
        }
        EXPECT_GE(first, c.low) << c.first_weight << ":" << c.second_weight;
        EXPECT_LE(first, c.high) << c.first_weight << ":" << c.second_weight;
    }
}

// With "Best Book Move" the draw still runs: a heavy first entry is always
// taken, and a light later one gets in only when its draw takes it.
TEST_F(R4BookFiles, BestBookMoveKeepsTheDraw) {
    // The light entry should win about 1 draw in 101, roughly 20 of 2000. A plain choice of the
    // heaviest would give 0, and ignoring the weights would give far more than the limit of 100.
    const std::string file = write_book("book.bin", {{START_KEY, E2E4, 100}, {START_KEY, D2D4, 1}});
    OpeningBook book(23);
    BoardFromFen b(START);
    int second = 0;
    for (int probe = 0; probe < 2000; ++probe)
        second += probe_book(book, b.board, file, true) == make_move_word(SQ_D2, SQ_D4);
    EXPECT_GT(second, 0);
    EXPECT_LT(second, 100);
}

TEST_F(R4BookFiles, EntryReading) {
    // The bytes of each field differ, so a wrong byte order shows at once. The count has its top
    // bit set, which would reveal a sign extension.
    const std::string file = write_book("book.bin", {{0x0102030405060708ULL, 0x1234, 0xFEDC}});
    std::ifstream in(file, std::ios::binary);
    BookEntry entry;
    ASSERT_TRUE(read_book_entry(in, entry));
    EXPECT_EQ(entry.key, 0x0102030405060708ULL);
    EXPECT_EQ(entry.move, 0x1234);
    EXPECT_EQ(entry.count, 0xFEDC);
    EXPECT_EQ(entry.learn, 0x01020304u);
    // The file holds exactly 16 bytes, so a second read finds nothing and must report failure.
    EXPECT_FALSE(read_book_entry(in, entry));
}

TEST_F(R4BookFiles, FindFirstEntry) {
    // Three entries share the key 20, to show that the first of them is found. The last key has
    // its top bit set, so a signed comparison would sort it below all others.
    const std::string file = write_book(
        "book.bin",
        {{10, E2E4, 1}, {20, E2E4, 1}, {20, D2D4, 1}, {20, G1F3, 1}, {30, E2E4, 1}, {0x8000000000000000ULL, E2E4, 1}});
    OpeningBook book(0);
    ASSERT_TRUE(open_book(book, file));
    EXPECT_EQ(book_entry_count(book), 6u);
    // The expected index is the first entry whose key is not below the one asked for: 20 gives 1,
    // and 25 gives 4, where key 30 stands. Beyond the largest key the answer stays at the last
    // index, 5. An index alone is thus no proof of a match, and the key found there has to be
    // compared.
    const struct {
        uint64_t key;
        uint64_t index;
    } cases[] = {{0, 0},
                 {10, 0},
                 {11, 1},
                 {20, 1},
                 {25, 4},
                 {30, 4},
                 {31, 5},
                 {0x7FFFFFFFFFFFFFFFULL, 5},
                 {0x8000000000000000ULL, 5},
                 {0xFFFFFFFFFFFFFFFFULL, 5}};
    for (const auto& c : cases) EXPECT_EQ(find_first_book_entry(book, c.key), c.index) << c.key;
}

TEST(R4BookStatic, OneBookForTheProcess) {
    // Comparing addresses shows that both calls return the same object and not equal copies.
    OpeningBook& book = static_book();
    EXPECT_EQ(&book, &static_book());
}

}  // namespace
