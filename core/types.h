// Shared vocabulary of the engine: squares, colours, pieces, moves, values
// and the packed middle-game/end-game score pair.
#pragma once

#include <cstdint>

using Bitboard = uint64_t;
using HashKey = uint64_t;

enum Color : int { WHITE = 0, BLACK = 1, COLOR_NB = 2 };

constexpr Color operator~(Color c) { return Color(c ^ 1); }

enum PieceType : int {
    NO_PIECE_TYPE = 0,
    PAWN = 1,
    KNIGHT = 2,
    BISHOP = 3,
    ROOK = 4,
    QUEEN = 5,
    KING = 6,
    PIECE_TYPE_NB = 8
};

// colour * 8 + piece type; the black codes are 9..14.
enum Piece : int {
    NO_PIECE = 0,
    W_PAWN = 1, W_KNIGHT, W_BISHOP, W_ROOK, W_QUEEN, W_KING,
    B_PAWN = 9, B_KNIGHT, B_BISHOP, B_ROOK, B_QUEEN, B_KING,
    PIECE_NB = 16
};

constexpr Piece make_piece(Color c, PieceType pt) { return Piece((c << 3) | pt); }
constexpr PieceType type_of(Piece p) { return PieceType(p & 7); }
constexpr Color color_of(Piece p) { return Color(p >> 3); }

// a1 = 0 .. h8 = 63; 64 means "no square".
enum Square : int {
    SQ_A1, SQ_B1, SQ_C1, SQ_D1, SQ_E1, SQ_F1, SQ_G1, SQ_H1,
    SQ_A2, SQ_B2, SQ_C2, SQ_D2, SQ_E2, SQ_F2, SQ_G2, SQ_H2,
    SQ_A3, SQ_B3, SQ_C3, SQ_D3, SQ_E3, SQ_F3, SQ_G3, SQ_H3,
    SQ_A4, SQ_B4, SQ_C4, SQ_D4, SQ_E4, SQ_F4, SQ_G4, SQ_H4,
    SQ_A5, SQ_B5, SQ_C5, SQ_D5, SQ_E5, SQ_F5, SQ_G5, SQ_H5,
    SQ_A6, SQ_B6, SQ_C6, SQ_D6, SQ_E6, SQ_F6, SQ_G6, SQ_H6,
    SQ_A7, SQ_B7, SQ_C7, SQ_D7, SQ_E7, SQ_F7, SQ_G7, SQ_H7,
    SQ_A8, SQ_B8, SQ_C8, SQ_D8, SQ_E8, SQ_F8, SQ_G8, SQ_H8,
    SQ_NONE = 64,
    SQUARE_NB = 64
};

constexpr Square operator+(Square s, int d) { return Square(int(s) + d); }
constexpr Square operator-(Square s, int d) { return Square(int(s) - d); }
inline Square& operator++(Square& s) { return s = Square(int(s) + 1); }
inline Square& operator--(Square& s) { return s = Square(int(s) - 1); }
inline Square& operator+=(Square& s, int d) { return s = Square(int(s) + d); }
inline Square& operator-=(Square& s, int d) { return s = Square(int(s) - d); }

constexpr int file_of(Square s) { return s & 7; }
constexpr int rank_of(Square s) { return s >> 3; }
constexpr Square make_square(int file, int rank) { return Square((rank << 3) | file); }
// A rank counted from the colour's own side.
constexpr int relative_rank(Color c, int rank) { return c == WHITE ? rank : 7 - rank; }
constexpr int relative_rank(Color c, Square s) { return relative_rank(c, rank_of(s)); }
constexpr Square relative_square(Color c, Square s) { return Square(s ^ (c * 56)); }
// a1 is dark: a square is dark when file + rank is even.
constexpr bool is_dark_square(Square s) { return ((file_of(s) + rank_of(s)) & 1) == 0; }

// Castling rights: bit 1 << (2 * colour + side), side 0 king side, 1 queen side.
enum CastlingRight : int {
    NO_CASTLING = 0,
    WHITE_KING_SIDE = 1,
    WHITE_QUEEN_SIDE = 2,
    BLACK_KING_SIDE = 4,
    BLACK_QUEEN_SIDE = 8,
    ALL_CASTLING = 15
};

// 16-bit move: to in bits 0-5, from in 6-11, promotion type - 2 in 12-13,
// kind in 14-15. Castling is stored as the king taking its own rook.
enum Move : uint32_t { MOVE_NONE = 0, MOVE_NULL = 65 };

enum MoveKind : int { NORMAL = 0, PROMOTION = 1, EN_PASSANT = 2, CASTLING = 3 };

constexpr Square move_to(Move m) { return Square(m & 0x3F); }
constexpr Square move_from(Move m) { return Square((m >> 6) & 0x3F); }
constexpr MoveKind move_kind(Move m) { return MoveKind((m >> 14) & 3); }
constexpr PieceType promotion_type(Move m) { return PieceType(((m >> 12) & 3) + KNIGHT); }
constexpr Move make_move_word(Square from, Square to) { return Move((from << 6) | to); }
constexpr Move make_move_word(MoveKind kind, Square from, Square to, PieceType promo = KNIGHT) {
    return Move((kind << 14) | ((promo - KNIGHT) << 12) | (from << 6) | to);
}

using Value = int;
using Depth = int;

constexpr Value DRAW_VALUE = 0;
// The mate, infinite and known-win values and the search horizon differ
// between releases: each release's scales.h holds them.

constexpr Value PAWN_VALUE_MG = 198, PAWN_VALUE_EG = 258;
constexpr Value KNIGHT_VALUE_MG = 817, KNIGHT_VALUE_EG = 846;
constexpr Value BISHOP_VALUE_MG = 836, BISHOP_VALUE_EG = 857;
constexpr Value ROOK_VALUE_MG = 1270, ROOK_VALUE_EG = 1278;
constexpr Value QUEEN_VALUE_MG = 2521, QUEEN_VALUE_EG = 2558;

enum ScaleFactor : int {
    SCALE_DRAW = 0,
    SCALE_ONE_PAWN = 48,
    SCALE_NORMAL = 64,
    SCALE_MAX = 128,
    SCALE_NONE = 255
};

// A middle-game and an end-game value packed in 32 bits as (mg << 16) + eg.
// The arithmetic runs on unsigned words so that sums wrap instead of
// overflowing; the halves read back exactly as the packed form defines them.
struct ScorePair {
    uint32_t word = 0;

    constexpr ScorePair() = default;
    constexpr explicit ScorePair(uint32_t w) : word(w) {}
    constexpr int32_t packed() const { return int32_t(word); }

    friend constexpr ScorePair operator+(ScorePair a, ScorePair b) { return ScorePair(a.word + b.word); }
    friend constexpr ScorePair operator-(ScorePair a, ScorePair b) { return ScorePair(a.word - b.word); }
    friend constexpr ScorePair operator-(ScorePair a) { return ScorePair(0u - a.word); }
    friend constexpr ScorePair operator*(ScorePair a, int k) { return ScorePair(a.word * uint32_t(k)); }
    friend constexpr ScorePair operator*(int k, ScorePair a) { return ScorePair(a.word * uint32_t(k)); }
    constexpr ScorePair& operator+=(ScorePair o) { word += o.word; return *this; }
    constexpr ScorePair& operator-=(ScorePair o) { word -= o.word; return *this; }
    friend constexpr bool operator==(ScorePair a, ScorePair b) { return a.word == b.word; }
};

constexpr ScorePair make_score(int mg, int eg) {
    return ScorePair((uint32_t(mg) << 16) + uint32_t(eg));
}
// The end-game half is the low 16 bits read as a signed number.
constexpr Value eg_value(ScorePair s) { return Value(int16_t(uint16_t(s.word & 0xFFFF))); }
// The middle-game half: add 0x8000 to undo the borrow of a negative end-game half.
constexpr Value mg_value(ScorePair s) { return Value(int16_t(uint16_t((s.word + 0x8000u) >> 16))); }
// A pair divided by an integer divides each half, truncating toward zero.
constexpr ScorePair operator/(ScorePair s, int d) { return make_score(mg_value(s) / d, eg_value(s) / d); }

constexpr int MOVE_LIST_CAPACITY = 256;
