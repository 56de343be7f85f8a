// The opening book: a read-only book file in the Polyglot format, looked up
// by the position's Polyglot key and answered with one of its moves by
// weighted chance. The reader, the key and the legality check are shared by
// every release that has a book; the rule that weighs the entries of one
// position (weigh_book_entry) is a release's own.
#pragma once

#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <string>

#include "core/r4/bitboard.h"
#include "core/types.h"

struct Board;

// Every entry is 16 bytes, all fields big-endian; entries are sorted by key
// (unsigned) and the entries of one position are adjacent.
constexpr int BOOK_ENTRY_SIZE = 16;

struct BookEntry {
    uint64_t key = 0;
    uint16_t move = 0;   // to in bits 0-5, from in 6-11, promotion piece 1..4 in 12-14
    uint16_t count = 0;  // the entry's weight
    uint32_t learn = 0;  // read, never used
};

// The format's published random numbers: 0-767 pieces (64 per kind, kind
// 2 * (type - 1) + 1 for white, 2 * (type - 1) for black), 768-771 the
// castling rights, 772-779 the en-passant file, 780 white to move.
constexpr int BOOK_KEY_COUNT = 781;
extern const uint64_t BookKeyTable[BOOK_KEY_COUNT];

struct OpeningBook {
    std::ifstream stream;   // binary; open while file_name is not empty
    SmallFastRandom rng;    // every chance step of every probe draws from it
    std::string file_name;  // of the open file, empty when none is open

    // Seeded from the wall clock: (milliseconds since the epoch) mod 10000
    // outputs thrown away.
    OpeningBook();
    // A fixed seed, for tests.
    explicit OpeningBook(int discard_count);
    // Closes the file when it is open.
    ~OpeningBook();

    OpeningBook(const OpeningBook&) = delete;
    OpeningBook& operator=(const OpeningBook&) = delete;
};

// The book of the search, built at the first call (the driver calls it at
// its first search, so the clock of that moment seeds it) and destroyed at
// process exit.
OpeningBook& static_book();

// The Polyglot key of the board.
uint64_t book_key(const Board& board);

// The next 8, 4 or 2 bytes, most significant first; bytes the stream does
// not have read as 0 and leave it failed.
uint64_t read_book_u64(std::istream& stream);
uint32_t read_book_u32(std::istream& stream);
uint16_t read_book_u16(std::istream& stream);
// Reads key, move, count and learn; false when the stream could not give
// all 16 bytes.
bool read_book_entry(std::istream& stream, BookEntry& entry);

// Whole entries in the open file; a trailing partial entry does not count.
uint64_t book_entry_count(OpeningBook& book);
// Index of the first entry whose key is not below key (binary search); the
// last index when every key is below, 0 for a book without entries.
uint64_t find_first_book_entry(OpeningBook& book, uint64_t key);

// Closes the open file, opens name; true when it is open now.
bool open_book(OpeningBook& book, const std::string& name);

// The choice among the entries of one position, built one entry at a time.
struct BookChoice {
    uint32_t best_count = 0;  // largest weight seen
    uint32_t sum = 0;         // sum of the weights seen
    uint16_t chosen = 0;      // book move word chosen so far, 0 for none
};
// One entry of the position takes part in the choice (the release's rule).
void weigh_book_entry(BookChoice& choice, const BookEntry& entry, bool best, SmallFastRandom& rng);

// The book word in the engine's Move form, promotions converted; the legal
// move of the board with the same destination, origin and promotion piece,
// or MOVE_NONE.
Move book_word_to_move(uint16_t word);
Move find_legal_book_move(const Board& board, Move book_move);

// A legal move of the board from the book named `name` (opened or reopened
// when it is not the open one), or MOVE_NONE. `best` is "Best Book Move".
Move probe_book(OpeningBook& book, const Board& board, const std::string& name, bool best);
