// Square sets: single-square bits, files, ranks, pawn fronts, distances,
// leaper and empty-board slider attacks, lines between squares, the bit
// scans and the engine's pseudo-random generator.
#pragma once

#include <bit>
#include <cstdint>
#include <string>

#include "core/types.h"

// Square deltas per piece type, each row ending at its first 0: the white
// pawn's captures, the knight's jumps and the king's steps.
extern const int StepDeltaTable[7][9];

extern Bitboard SquareBit[SQUARE_NB];
// Index of the lowest bit, keyed by low_bit_key.
extern int LowBitIndex[SQUARE_NB];
extern int HighBitOfByte[256];

extern Bitboard FileSet[8];
extern Bitboard RankSet[8];
extern Bitboard NeighbourFiles[8];
// [c][r]: the ranks in front of rank r as seen from colour c.
extern Bitboard AheadOfRank[COLOR_NB][8];
extern Bitboard FileAhead[COLOR_NB][SQUARE_NB];
extern Bitboard PawnSpanAhead[COLOR_NB][SQUARE_NB];
extern Bitboard PasserZone[COLOR_NB][SQUARE_NB];

extern int KingStepDistance[SQUARE_NB][SQUARE_NB];
// [s][d - 1]: the squares at king-step distance d from s; [s][7] is empty.
extern Bitboard DistanceRing[SQUARE_NB][8];

// Indexed by Piece code: pawn captures, knight and king moves per colour.
extern Bitboard LeaperAttacks[PIECE_NB][SQUARE_NB];
// Indexed by PieceType: bishop, rook and queen attacks on an empty board.
extern Bitboard EmptyBoardAttacks[PIECE_TYPE_NB][SQUARE_NB];
// The whole line through two aligned squares; empty when not aligned.
// Filled by the table builds of releases 6, 5 and Tessel (release 4 tests
// alignment with SquaresBetween and has no such table).
extern Bitboard LineThrough[SQUARE_NB][SQUARE_NB];
// The squares strictly between two aligned squares.
extern Bitboard SquaresBetween[SQUARE_NB][SQUARE_NB];

constexpr int ROOK_DELTAS[4] = {8, 1, -8, -1};
constexpr int BISHOP_DELTAS[4] = {9, -7, -9, 7};

// Fills every table of this module and both slider lookups. Run once at
// start-up, before the hash keys are drawn. Each release has its own build
// (its slider multipliers, its way to the squares between).
void build_bitboard_tables();

// The steps every release's build shares: SquareBit and the bit scans' tables,
// files, ranks, pawn fronts, distances and leaper attacks.
void build_square_tables();
// EmptyBoardAttacks from the finished slider lookups.
void build_empty_board_attacks();
// LineThrough and SquaresBetween from the finished slider lookups and
// EmptyBoardAttacks (the way of releases 6 and 5).
void build_lines_from_lookups();

// The lowest set bit found the way a 32-bit processor does it: one 32-bit
// multiplication of the folded isolated bit and one table read, no branch.
// b != 0.
inline uint32_t low_bit_key(Bitboard b) {
    const Bitboard x = b ^ (b - 1);
    const uint32_t folded = uint32_t(x) ^ uint32_t(x >> 32);
    return (folded * 0x783A9B23u) >> 26;
}
inline Square lowest_bit(Bitboard b) { return Square(LowBitIndex[low_bit_key(b)]); }

// Takes the lowest set bit out of b and returns its square. b != 0.
inline Square pop_lowest_bit(Bitboard& b) {
    const Square s = lowest_bit(b);
    b &= b - 1;
    return s;
}

// The highest set bit; b != 0.
inline Square highest_bit(Bitboard b) {
    int result = 0;
    uint32_t x = uint32_t(b);
    if (uint32_t(b >> 32) != 0) {
        x = uint32_t(b >> 32);
        result = 32;
    }
    if (x > 0xFFFF) {
        x >>= 16;
        result += 16;
    }
    if (x > 0xFF) {
        x >>= 8;
        result += 8;
    }
    return Square(result + HighBitOfByte[x]);
}

inline int popcount(Bitboard b) { return std::popcount(b); }
inline bool more_than_one(Bitboard b) { return (b & (b - 1)) != 0; }

// The set moved by a square delta (+8 north, +9 north-east, ...), dropping
// squares that would wrap around the a- or h-file or leave the board.
template <int Delta>
constexpr Bitboard shift_bits(Bitboard b) {
    constexpr Bitboard NOT_FILE_A = ~0x0101010101010101ULL;
    constexpr Bitboard NOT_FILE_H = ~0x8080808080808080ULL;
    if constexpr (Delta == 8) return b << 8;
    else if constexpr (Delta == -8) return b >> 8;
    else if constexpr (Delta == 16) return b << 16;
    else if constexpr (Delta == -16) return b >> 16;
    else if constexpr (Delta == 9) return (b & NOT_FILE_H) << 9;
    else if constexpr (Delta == 7) return (b & NOT_FILE_A) << 7;
    else if constexpr (Delta == -7) return (b & NOT_FILE_H) >> 7;
    else if constexpr (Delta == -9) return (b & NOT_FILE_A) >> 9;
    else static_assert(Delta == 8, "unsupported delta");
}

// The reference slider walk: attacks from s along four deltas, each ray
// ending at (and including) its first occupied square.
Bitboard ray_attacks(const int deltas[4], Square s, Bitboard occupied);

// A picture of the set, rank 8 on top, for debugging.
std::string bitboard_diagram(Bitboard b);

// Xor-shift generator with a multiplied output; the state must not be 0.
struct ShiftMultiplyRandom {
    uint64_t state;

    explicit ShiftMultiplyRandom(uint64_t seed) : state(seed) {}

    uint64_t draw() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 2685821657736338717ULL;
    }
};
