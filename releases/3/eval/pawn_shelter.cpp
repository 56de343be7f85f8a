// Release 3's king shelter and pawn storm: the own pawns in front of the
// king's rank shelter it, by one row for the king's file and one for the
// files beside it; the enemy pawns on its rank or in front storm it, by
// one row for a pawn that runs free and one for a pawn our pawn blocks.
#include <algorithm>

#include "core/bitboard.h"
#include "eval/r4/pawns.h"

namespace {

constexpr int SHELTER_BASE = 263;

enum ShelterRow : int { KING_FILE = 0, NEIGHBOUR_FILE = 1 };
// [row][relative rank of our pawn on the file nearest our first rank, 0 none]
constexpr int ShelterWeakness[2][8] = {
    {141, 0, 38, 102, 128, 141, 141, 0},
    {61, 0, 16, 44, 56, 61, 61, 0},
};

enum StormRow : int { UNBLOCKED = 0, BLOCKED = 1 };
// [row][relative rank of their pawn on the file nearest our first rank, 0 none];
// blocked: it stands directly in front of our pawn.
constexpr int StormDanger[2][8] = {
    {26, 0, 128, 51, 26, 0, 0, 0},
    {13, 0, 64, 25, 13, 0, 0, 0},
};

}  // namespace

template <Color Us>
int shelter_storm(const Board& board, Square ksq) {
    constexpr Color Them = ~Us;
    const Bitboard zone = pieces_of(board, PAWN) & king_rank_and_ahead<Us>(ksq);
    // An own pawn beside the king on its rank shelters nothing.
    const Bitboard ours = zone & pieces_of(board, Us) & ~RankSet[rank_of(ksq)];
    const Bitboard theirs = zone & pieces_of(board, Them);
    const int king_file = std::clamp(file_of(ksq), 1, 6);

    return shelter_storm_over<Us>(ours, theirs, ksq, SHELTER_BASE, [king_file](int f, int own, int enemy) {
        return ShelterWeakness[f == king_file ? KING_FILE : NEIGHBOUR_FILE][own] +
               StormDanger[enemy == own + 1 ? BLOCKED : UNBLOCKED][enemy];
    });
}

template int shelter_storm<WHITE>(const Board&, Square);
template int shelter_storm<BLACK>(const Board&, Square);
