/*
 * Turns FEN text into a board and back, and derives the stored keys, scores and checkers from the
 * pieces. Text passes through read_fen_fields, which only splits it, to set_from_fen_fields, which
 * places pieces, adds castling rights and ends with recompute_state. Those steps build on one
 * another: rights need the king and rooks in place, and the keys need the side, rights and
 * en-passant square. Castling rights, clocks and keys live in the record that board.state points
 * to, and the text and diagram functions read them there.
 */
#include "core/board.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "core/attacks.h"
#include "core/bitboard.h"
#include "core/keys.h"

const char* const START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Constant-initialised so that it is readable before any dynamic
// initialiser runs; position_static_init writes the same text again.
char PieceLetters[17] = " PNBRQK  pnbrqk";

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Reads an optionally signed decimal number the way a stream extraction
// does; on success the value is clamped so that later arithmetic on move
// counters (2 * (n - 1), a ply per move) cannot overflow.
bool read_counter(const std::string& text, size_t& pos, int& value) {
    while (pos < text.size() && is_space(text[pos])) ++pos;
    // Leading white space is consumed even on failure, but a sign and digits only once a digit has
    // been seen, because pos is moved from p at the end.
    size_t p = pos;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    if (p >= text.size() || text[p] < '0' || text[p] > '9') return false;
    constexpr long long LIMIT = 1 << 29;
    long long v = 0;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
        // Clamping at every digit keeps v at or below 536870912 before the next multiplication, so
        // a digit string of any length cannot overflow.
        v = std::min(v * 10 + (text[p] - '0'), LIMIT);
        ++p;
    }
    pos = p;
    value = int(negative ? -v : v);
    return true;
}

}  // namespace

std::string square_name(Square s) {
    return std::string{char('a' + file_of(s)), char('1' + rank_of(s))};
}

// The table has blanks at the codes that are no piece (7 and 8 within this range), so the blank
// test stops a space character from matching one of them.
Piece piece_from_letter(char c) {
    for (int p = W_PAWN; p <= B_KING; ++p)
        if (PieceLetters[p] != ' ' && PieceLetters[p] == c) return Piece(p);
    return NO_PIECE;
}

// Zero bytes serve for empty squares, counts and bitboards, but zero is also a real square, a1, so
// list slots and the en-passant square need SQ_NONE written explicitly. The state pointer is set
// after the memset, which would otherwise wipe it.
void clear_board(Board& board) {
    std::memset(static_cast<void*>(&board), 0, sizeof(Board));
    for (auto& by_color : board.piece_list)
        for (auto& row : by_color)
            for (Square& s : row) s = SQ_NONE;
    board.start_state.en_passant_square = SQ_NONE;
    board.state = &board.start_state;
}

// Fields that are missing keep their starting values: zero, empty text or SQ_NONE. Nothing is
// rejected here.
FenFields read_fen_fields(const std::string& fen) {
    FenFields f{};
    f.en_passant = SQ_NONE;
    size_t pos = 0;
    const size_t n = fen.size();
    // Placement, up to and including the first white space.
    while (pos < n) {
        const char c = fen[pos++];
        if (is_space(c)) break;
        f.placement += c;
    }
    // Side letter, then the separator, whatever it is.
    if (pos < n) f.side = fen[pos++];
    if (pos < n) ++pos;
    while (pos < n) {
        const char c = fen[pos++];
        if (is_space(c)) break;
        f.castling += c;
    }
    if (pos < n) {
        // A '-' uses up one character and a file letter two, so the counters are read from the
        // right place either way. "e3" gives make_square(4, 2); a rank other than 3 or 6 leaves
        // SQ_NONE.
        const char file = fen[pos++];
        if (file >= 'a' && file <= 'h' && pos < n) {
            const char rank = fen[pos++];
            if (rank == '3' || rank == '6') f.en_passant = make_square(file - 'a', rank - '1');
        }
    }
    // The move number is tried only after the rule-50 counter was read; otherwise it stays 0.
    if (read_counter(fen, pos, f.rule50)) read_counter(fen, pos, f.move_number);
    return f;
}

// For 'K' and 'Q' the outermost rook on that side is taken. Only the piece type is tested, so a
// caller that cares about the rook's colour compares it itself, as possible_castling does.
Square castling_letter_square(const Board& board, Color c, char upper_letter) {
    const Square corner_a = relative_square(c, SQ_A1);
    if (upper_letter == 'K' || upper_letter == 'Q') {
        // Walk the back rank from the corner toward the other side; the walk
        // never leaves the rank.
        const int step = upper_letter == 'K' ? -1 : 1;
        for (int file = upper_letter == 'K' ? 7 : 0; file >= 0 && file <= 7; file += step) {
            const Square s = corner_a + file;
            if (type_of(board.squares[s]) == ROOK) return s;
        }
        return SQ_NONE;
    }
    // A file letter is turned into a square without looking at the board: 'C' for black gives c8
    // whatever stands there.
    if (upper_letter >= 'A' && upper_letter <= 'H') return corner_a + (upper_letter - 'A');
    return SQ_NONE;
}

void set_from_fen_fields(Board& board, const FenFields& f, bool chess960, SearchThread* owner) {
    clear_board(board);

    // Pieces that would land off the board, on an occupied square or beyond
    // the 16 list slots of their kind are ignored, so odd set-ups stay safe.
    int sq = SQ_A8;
    // The cursor starts at a8 (56). Eight files take it to 64, and '/' subtracts 16 to reach a7
    // (48).
    for (char c : f.placement) {
        if (c >= '0' && c <= '9')
            sq += c - '0';
        else if (c == '/')
            sq -= 16;
        else if (const Piece p = piece_from_letter(c); p != NO_PIECE) {
            if (sq >= 0 && sq < 64 && board.squares[sq] == NO_PIECE &&
                board.piece_count[color_of(p)][type_of(p)] < 16)
                put_piece(board, color_of(p), type_of(p), Square(sq));
            ++sq;
        }
        // Keeps the cursor from overflowing on very long text; both limits lie off the board, so a
        // clamped cursor still places nothing.
        sq = std::clamp(sq, -1024, 1024);
    }

    board.side_to_move = f.side == 'w' ? WHITE : BLACK;

    // A '-' resolves to SQ_NONE and so adds no right.
    for (char c : f.castling) {
        const Color color = (c >= 'a' && c <= 'z') ? BLACK : WHITE;
        const char upper = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
        const Square rook = castling_letter_square(board, color, upper);
        if (rook != SQ_NONE) add_castling_right(board, color, rook);
    }

    // The en-passant square is kept only if a pawn of the side to move attacks it. As its file
    // enters the position key, an unusable square would otherwise give the same position a
    // different key.
    const Color us = board.side_to_move;
    if (f.en_passant != SQ_NONE &&
        (square_attackers(board, f.en_passant, all_pieces(board)) & pieces_of(board, us, PAWN)))
        board.start_state.en_passant_square = f.en_passant;

    board.start_state.rule50 = f.rule50;
    // Move 3 with black to move gives 2 * 2 + 1 = 5 plies; a missing move number (0) counts as
    // move 1.
    board.game_ply = std::max(2 * (f.move_number - 1), 0) + (us == BLACK ? 1 : 0);
    board.chess960 = chess960;
    board.owner_thread = owner;
    recompute_state(board, board.start_state);
}

void set_from_fen(Board& board, const std::string& fen, bool chess960, SearchThread* owner) {
    set_from_fen_fields(board, read_fen_fields(fen), chess960, owner);
}

void add_castling_right(Board& board, Color c, Square rook_square) {
    // A colour without a king has nothing to castle with.
    if (board.piece_count[c][KING] == 0) return;
    const Square k = king_square(board, c);
    const Square r = rook_square;
    // Side 0 means the rook stands on a higher file than the king. The bits come out as 1 and 2
    // for white, 4 and 8 for black, which also index the rook-square and path tables.
    const int side = k >= r ? 1 : 0;
    const int bit = 1 << (2 * c + side);

    board.state->castling_rights |= bit;
    // The king's square collects the bits of both its rights, hence the OR.
    board.castling_mask[k] |= bit;
    board.castling_mask[r] |= bit;
    board.castling_rook_square[bit] = r;

    const Square king_to = relative_square(c, side == 0 ? SQ_G1 : SQ_C1);
    const Square rook_to = relative_square(c, side == 0 ? SQ_F1 : SQ_D1);
    // The path joins the squares the rook crosses and those the king crosses, ends included. With
    // king e1 and rook a1 these are a1 to d1 and c1 to e1; dropping the two starting squares
    // leaves b1, c1 and d1.
    Bitboard path = 0;
    for (Square s = std::min(r, rook_to); s <= std::max(r, rook_to); ++s) path |= Bitboard(1) << s;
    for (Square s = std::min(k, king_to); s <= std::max(k, king_to); ++s) path |= Bitboard(1) << s;
    path &= ~((Bitboard(1) << k) | (Bitboard(1) << r));
    board.castling_path[bit] |= path;
}

namespace {

// Rights and en-passant square are parameters so that recompute_state can key a record that is not
// the board's current one.
HashKey position_key_of(const Board& board, int castling_rights, Square en_passant) {
    HashKey key = CastlingKeys[castling_rights & 15];
    for (Bitboard b = all_pieces(board); b;) {
        const Square s = pop_lowest_bit(b);
        const Piece p = board.squares[s];
        key ^= PieceSquareKeys[color_of(p)][type_of(p)][s];
    }
    if (en_passant != SQ_NONE) key ^= EnPassantKeys[file_of(en_passant)];
    if (board.side_to_move == BLACK) key ^= SideToMoveKey;
    return key;
}

}  // namespace

HashKey recompute_position_key(const Board& board) {
    return position_key_of(board, board.state->castling_rights, board.state->en_passant_square);
}

HashKey recompute_pawn_key(const Board& board) {
    HashKey key = 0;
    for (Bitboard b = pieces_of(board, PAWN); b;) {
        const Square s = pop_lowest_bit(b);
        key ^= PieceSquareKeys[color_of(board.squares[s])][PAWN][s];
    }
    return key;
}

// The last key index is a running count, not a square: two white knights contribute slots 0 and 1.
// The key thus depends on piece numbers alone, and one piece more or less toggles a single entry.
HashKey material_key_of_types(const Board& board, PieceType last_type) {
    HashKey key = 0;
    for (Color c : {WHITE, BLACK})
        for (int t = PAWN; t <= last_type; ++t)
            for (int k = 0; k < board.piece_count[c][t]; ++k) key ^= PieceSquareKeys[c][t][k];
    return key;
}

ScorePair recompute_psq_score(const Board& board) {
    ScorePair score;
    for (Bitboard b = all_pieces(board); b;) {
        const Square s = pop_lowest_bit(b);
        score += PieceSquareScore[board.squares[s]][s];
    }
    return score;
}

Value recompute_non_pawn_material(const Board& board, Color c) {
    Value npm = 0;
    for (int t = KNIGHT; t <= QUEEN; ++t) npm += PieceValueTable[0][t] * board.piece_count[c][t];
    return npm;
}

// Rights and en-passant square must already be set in the record. The counters, captured type and
// previous link are left alone, which lets board_is_consistent refresh a copy and compare it.
void recompute_state(const Board& board, StateRecord& record) {
    const Color us = board.side_to_move;
    record.position_key = position_key_of(board, record.castling_rights, record.en_passant_square);
    record.pawn_key = recompute_pawn_key(board);
    record.material_key = recompute_material_key(board);
    record.psq_score = recompute_psq_score(board);
    record.non_pawn_material[WHITE] = recompute_non_pawn_material(board, WHITE);
    record.non_pawn_material[BLACK] = recompute_non_pawn_material(board, BLACK);
    // Without a king its list slot holds SQ_NONE, which is no square to look up attackers for.
    record.checkers = board.piece_count[us][KING] > 0
                          ? square_attackers(board, king_square(board, us), all_pieces(board)) &
                                pieces_of(board, ~us)
                          : 0;
}

std::string fen_text(const Board& board) {
    std::string out;
    for (int rank = 7; rank >= 0; --rank) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            const Piece p = board.squares[make_square(file, rank)];
            if (p == NO_PIECE) {
                ++empty;
                continue;
            }
            // A run of empty squares is written before the next piece and again at the end of the
            // rank, so a lone pawn on e4 gives "4P3".
            if (empty) out += char('0' + empty);
            empty = 0;
            out += PieceLetters[p];
        }
        if (empty) out += char('0' + empty);
        if (rank > 0) out += '/';
    }
    out += board.side_to_move == WHITE ? " w " : " b ";

    const int rights = board.state->castling_rights;
    if (rights == 0) out += '-';
    for (int bit = 1; bit <= 8; bit <<= 1) {
        if (!(rights & bit)) continue;
        const bool black = bit >= BLACK_KING_SIDE;
        // Chess960 rights are written as the rook's file letter, which castling_letter_square
        // reads back directly without a rook scan.
        if (board.chess960)
            out += char((black ? 'a' : 'A') + file_of(board.castling_rook_square[bit]));
        else
            out += "KQkq"[bit == 1 ? 0 : bit == 2 ? 1 : bit == 4 ? 2 : 3];
    }

    const Square ep = board.state->en_passant_square;
    if (ep == SQ_NONE) {
        out += " - ";
    } else {
        out += ' ';
        out += square_name(ep);
        out += ' ';
    }
    // Reverses the set-up's ply formula: ply 5 with black to move becomes 4, and 1 + 4 / 2 is move
    // 3.
    const int ply = board.side_to_move == BLACK ? board.game_ply - 1 : board.game_ply;
    out += std::to_string(board.state->rule50);
    out += ' ';
    out += std::to_string(1 + ply / 2);
    return out;
}

std::string diagram_grid(const Board& board) {
    static const char* const RULE = " +---+---+---+---+---+---+---+---+\n";
    std::string text = "\n";
    text += RULE;
    for (int rank = 7; rank >= 0; --rank) {
        for (int file = 0; file < 8; ++file) {
            text += " | ";
            text += PieceLetters[board.squares[make_square(file, rank)]];
        }
        text += " |\n";
        text += RULE;
    }
    return text;
}

std::string diagram_state_lines(const Board& board) {
    std::string text = "\nFen: " + fen_text(board) + "\nKey: ";
    static const char* const HEX = "0123456789ABCDEF";
    // Goes from the top four bits down, so leading zeros are kept and the key has 16 digits.
    for (int shift = 60; shift >= 0; shift -= 4) text += HEX[(board.state->position_key >> shift) & 15];
    text += "\nCheckers: ";
    for (Bitboard b = board.state->checkers; b;) text += square_name(pop_lowest_bit(b)) + " ";
    return text;
}

char swap_letter_case(char c) {
    if (c >= 'a' && c <= 'z') return char(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return char(c - 'A' + 'a');
    return c;
}

// The current record becomes the destination's start record, and state is pointed at it because
// the raw copy still holds the source's pointer. The record is read before state changes, so
// copying a board onto itself also works. The previous link is carried over and still refers to
// the source's chain.
void copy_board(Board& destination, const Board& source) {
    if (&destination != &source) std::memcpy(static_cast<void*>(&destination), &source, sizeof(Board));
    destination.start_state = *source.state;
    destination.state = &destination.start_state;
    destination.nodes = 0;
}
