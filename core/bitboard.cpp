/*
 * Holds the global square tables and fills them at start-up, with a slider walk and a text picture
 * beside them. build_square_tables goes first, and its own steps build on one another: single
 * bits, then files and ranks, pawn fronts, distances and last the leaper attacks.
 * build_empty_board_attacks reads the slider lookups, so it has to wait until those are complete.
 */
#include "core/bitboard.h"

#include <cstdlib>

#include "core/slider_lookup.h"

// The king's eight steps need the ninth column, which supplies the 0 that ends the row.
const int StepDeltaTable[7][9] = {
    {},
    {7, 9},
    {17, 15, 10, 6, -6, -10, -15, -17},
    {},
    {},
    {},
    {9, 7, -7, -9, 8, 1, -1, -8},
};

Bitboard SquareBit[SQUARE_NB];
int LowBitIndex[SQUARE_NB];
int HighBitOfByte[256];
Bitboard FileSet[8];
Bitboard RankSet[8];
Bitboard NeighbourFiles[8];
Bitboard AheadOfRank[COLOR_NB][8];
Bitboard FileAhead[COLOR_NB][SQUARE_NB];
Bitboard PawnSpanAhead[COLOR_NB][SQUARE_NB];
Bitboard PasserZone[COLOR_NB][SQUARE_NB];
int KingStepDistance[SQUARE_NB][SQUARE_NB];
Bitboard DistanceRing[SQUARE_NB][8];
Bitboard LeaperAttacks[PIECE_NB][SQUARE_NB];
Bitboard EmptyBoardAttacks[PIECE_TYPE_NB][SQUARE_NB];
Bitboard SquaresBetween[SQUARE_NB][SQUARE_NB];

namespace {

bool on_board(int s) { return s >= 0 && s < SQUARE_NB; }

}  // namespace

Bitboard ray_attacks(const int deltas[4], Square s, Bitboard occupied) {
    Bitboard attacks = 0;
    for (int i = 0; i < 4; ++i) {
        const int delta = deltas[i];
        // The distance test stops a ray at the board's edge: from h1 (7) a step of 1 reaches a2
        // (8), seven king steps away. The bounds test must come first, as t indexes the table.
        // Both SquareBit and KingStepDistance must be filled before a call.
        for (int t = s + delta; on_board(t) && KingStepDistance[t][t - delta] == 1; t += delta) {
            attacks |= SquareBit[t];
            if (occupied & SquareBit[t]) break;
        }
    }
    return attacks;
}

void build_square_tables() {
    for (int s = 0; s < SQUARE_NB; ++s) {
        SquareBit[s] = 1ULL << s;
        // Filling through the same key function that lowest_bit uses keeps table and lookup in
        // step; the 64 keys must stay distinct if the multiplier changes.
        LowBitIndex[low_bit_key(SquareBit[s])] = s;
    }

    HighBitOfByte[0] = 0;
    for (int x = 1; x < 256; ++x)
        HighBitOfByte[x] = (x & (x - 1)) == 0 ? std::countr_zero(unsigned(x)) : HighBitOfByte[x - 1];

    FileSet[0] = 0x0101010101010101ULL;
    for (int f = 1; f < 8; ++f) FileSet[f] = FileSet[f - 1] << 1;
    RankSet[0] = 0xFFULL;
    for (int r = 1; r < 8; ++r) RankSet[r] = RankSet[r - 1] << 8;
    for (int f = 0; f < 8; ++f)
        NeighbourFiles[f] = (f > 0 ? FileSet[f - 1] : 0) | (f < 7 ? FileSet[f + 1] : 0);

    AheadOfRank[BLACK][0] = 0;
    for (int r = 0; r < 7; ++r) {
        AheadOfRank[BLACK][r + 1] = AheadOfRank[BLACK][r] | RankSet[r];
        // BLACK at r + 1 holds ranks 0 to r, so its complement is what lies ahead of r for White.
        // The loop ends at 6, which leaves WHITE at 7 to be set separately.
        AheadOfRank[WHITE][r] = ~AheadOfRank[BLACK][r + 1];
    }
    AheadOfRank[WHITE][7] = 0;

    for (int c = WHITE; c <= BLACK; ++c)
        for (int s = 0; s < SQUARE_NB; ++s) {
            const Bitboard ahead = AheadOfRank[c][rank_of(Square(s))];
            FileAhead[c][s] = FileSet[file_of(Square(s))] & ahead;
            PawnSpanAhead[c][s] = NeighbourFiles[file_of(Square(s))] & ahead;
            PasserZone[c][s] = FileAhead[c][s] | PawnSpanAhead[c][s];
        }

    for (int s1 = 0; s1 < SQUARE_NB; ++s1)
        for (int s2 = 0; s2 < SQUARE_NB; ++s2) {
            // For equal squares d would be 0 and the ring index -1; their distance stays at the
            // zero of static storage.
            if (s1 == s2) continue;
            const int file_distance = std::abs(file_of(Square(s1)) - file_of(Square(s2)));
            const int rank_distance = std::abs(rank_of(Square(s1)) - rank_of(Square(s2)));
            const int d = file_distance > rank_distance ? file_distance : rank_distance;
            KingStepDistance[s1][s2] = d;
            DistanceRing[s1][d - 1] |= SquareBit[s2];
        }

    for (int c = WHITE; c <= BLACK; ++c)
        for (int pt = PAWN; pt <= KING; ++pt) {
            const Piece piece = make_piece(Color(c), PieceType(pt));
            for (int s = 0; s < SQUARE_NB; ++s)
                for (int k = 0; StepDeltaTable[pt][k] != 0; ++k) {
                    const int to = s + (c == WHITE ? StepDeltaTable[pt][k] : -StepDeltaTable[pt][k]);
                    // Real jumps span at most two king steps, so larger distances are wraps: a
                    // knight on h1 (7) plus 10 gives b3 (17), six files away, and is dropped.
                    if (on_board(to) && KingStepDistance[s][to] <= 2) LeaperAttacks[piece][s] |= SquareBit[to];
                }
        }
}

void build_empty_board_attacks() {
    for (int s = 0; s < SQUARE_NB; ++s) {
        const Square a = Square(s);
        EmptyBoardAttacks[BISHOP][a] = bishop_attacks(a, 0);
        EmptyBoardAttacks[ROOK][a] = rook_attacks(a, 0);
        EmptyBoardAttacks[QUEEN][a] = EmptyBoardAttacks[BISHOP][a] | EmptyBoardAttacks[ROOK][a];
    }
}

std::string bitboard_diagram(Bitboard b) {
    const char* const rule = "+---+---+---+---+---+---+---+---+\n";
    std::string text = rule;
    for (int r = 7; r >= 0; --r) {
        for (int f = 0; f < 8; ++f) text += (b & SquareBit[make_square(f, r)]) ? "| X " : "|   ";
        text += "|\n";
        text += rule;
    }
    return text;
}
