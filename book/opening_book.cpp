#include "book/opening_book.h"

#include <istream>

#include "core/bitboard.h"
#include "core/board.h"
#include "core/movegen.h"
#include "search/sync.h"

namespace {

// The first 14 bits of a move: destination, origin and promotion piece. A
// book move and a legal move are the same move when these agree; the kind
// bits of the engine's castling and en-passant moves have no book form.
constexpr uint32_t MOVE_MATCH_MASK = 0x3FFF;

// Clearing first matters: once a read has hit the end of the file, the
// stream refuses every later seek and read until its state is cleared, and
// the book would go silent for the rest of the session.
bool seek_to_entry(std::istream& stream, uint64_t index) {
    stream.clear();
    stream.seekg(std::streamoff(index * BOOK_ENTRY_SIZE), std::ios::beg);
    return bool(stream);
}

}  // namespace

OpeningBook::OpeningBook() : OpeningBook(int(uint64_t(wall_clock_ms()) % 10000)) {}

OpeningBook::OpeningBook(int discard_count) : rng(discard_count) {}

OpeningBook::~OpeningBook() {
    if (stream.is_open()) stream.close();
}

OpeningBook& static_book() {
    static OpeningBook book;
    return book;
}

uint64_t book_key(const Board& board) {
    uint64_t key = 0;
    for (Bitboard occupied = all_pieces(board); occupied;) {
        const Square s = pop_lowest_bit(occupied);
        const Piece piece = piece_on(board, s);
        const int kind = 2 * (type_of(piece) - 1) + (color_of(piece) == WHITE ? 1 : 0);
        key ^= BookKeyTable[64 * kind + s];
    }
    for (int bit = 0; bit < 4; ++bit)
        if (board.state->castling_rights & (1 << bit)) key ^= BookKeyTable[768 + bit];
    // The board keeps an en-passant square only when a pawn of the side to
    // move can take there, which is also when the format counts it.
    if (board.state->en_passant_square != SQ_NONE) key ^= BookKeyTable[772 + file_of(board.state->en_passant_square)];
    if (board.side_to_move == WHITE) key ^= BookKeyTable[780];
    return key;
}

namespace {

template <class Unsigned>
Unsigned read_big_endian(std::istream& stream) {
    Unsigned value = 0;
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
        const int byte = stream.get();
        value = Unsigned((value << 8) | Unsigned(byte == std::istream::traits_type::eof() ? 0 : byte));
    }
    return value;
}

}  // namespace

uint64_t read_book_u64(std::istream& stream) { return read_big_endian<uint64_t>(stream); }
uint32_t read_book_u32(std::istream& stream) { return read_big_endian<uint32_t>(stream); }
uint16_t read_book_u16(std::istream& stream) { return read_big_endian<uint16_t>(stream); }

bool read_book_entry(std::istream& stream, BookEntry& entry) {
    entry.key = read_book_u64(stream);
    entry.move = read_book_u16(stream);
    entry.count = read_book_u16(stream);
    entry.learn = read_book_u32(stream);
    return bool(stream);
}

uint64_t book_entry_count(OpeningBook& book) {
    if (!book.stream.is_open()) return 0;
    book.stream.clear();
    book.stream.seekg(0, std::ios::end);
    const std::streamoff size = book.stream.tellg();
    book.stream.clear();
    return size > 0 ? uint64_t(size) / BOOK_ENTRY_SIZE : 0;
}

uint64_t find_first_book_entry(OpeningBook& book, uint64_t key) {
    const uint64_t n = book_entry_count(book);
    if (n == 0) return 0;
    uint64_t low = 0, high = n - 1;
    BookEntry entry;
    while (low < high) {
        const uint64_t mid = low + (high - low) / 2;
        if (!seek_to_entry(book.stream, mid) || !read_book_entry(book.stream, entry)) break;
        if (entry.key < key)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

bool open_book(OpeningBook& book, const std::string& name) {
    if (book.stream.is_open()) book.stream.close();
    book.stream.clear();
    book.stream.open(name, std::ios::in | std::ios::binary);
    book.file_name = book.stream.is_open() ? name : std::string();
    book.stream.clear();
    return !book.file_name.empty();
}

Move book_word_to_move(uint16_t word) {
    const uint32_t promotion = (word >> 12) & 7;
    if (promotion >= 1 && promotion <= 4)
        return Move((word & 0xFFFu) | ((promotion - 1) << 12) | (uint32_t(PROMOTION) << 14));
    return Move(word);
}

Move find_legal_book_move(const Board& board, Move book_move) {
    const LegalMoveArray legal(board);
    for (const ScoredMove& m : legal)
        if (((m.move ^ book_move) & MOVE_MATCH_MASK) == 0) return m.move;
    return MOVE_NONE;
}

Move probe_book(OpeningBook& book, const Board& board, const std::string& name, bool best) {
    if (name != book.file_name && !open_book(book, name)) return MOVE_NONE;
    if (book.file_name.empty()) return MOVE_NONE;

    const uint64_t key = book_key(board);
    const uint64_t n = book_entry_count(book);
    BookChoice choice;
    // Entries are read one after the other from the first candidate, never
    // beyond the last whole entry of the file.
    uint64_t index = find_first_book_entry(book, key);
    if (n > 0 && seek_to_entry(book.stream, index)) {
        BookEntry entry;
        for (; index < n; ++index) {
            if (!read_book_entry(book.stream, entry) || entry.key != key) break;
            weigh_book_entry(choice, entry, best, book.rng);
        }
    }
    book.stream.clear();

    if (choice.chosen == 0) return MOVE_NONE;
    return find_legal_book_move(board, book_word_to_move(choice.chosen));
}
