// Release 4's king shelter and pawn storm: one shelter row for the three
// files in front of the king and three storm rows.
#include "core/bitboard.h"
#include "eval/r4/pawns.h"

namespace {

// Shelter and storm in front of a king.
constexpr int SHELTER_BASE = 263;
// [relative rank of the rearmost own pawn on the file, 0 none]
constexpr int ShelterPenalty[8] = {100, 0, 27, 73, 92, 101, 101, 0};

enum StormKind : int { STORM_NO_OWN_PAWN = 0, STORM_UNBLOCKED = 1, STORM_BLOCKED_BY_PAWN = 2 };
// [kind][relative rank of the enemy pawn nearest the king's side, 0 none]
constexpr int StormPenalty[3][8] = {
    {0, 64, 128, 51, 26, 0, 0, 0},
    {26, 32, 96, 38, 20, 0, 0, 0},
    {0, 0, 64, 25, 13, 0, 0, 0},
};

}  // namespace

template <Color Us>
int shelter_storm(const Board& board, Square ksq) {
    return shelter_storm_with<Us>(board, ksq, SHELTER_BASE, [](int, int own, int enemy) {
        const int kind = own == 0           ? STORM_NO_OWN_PAWN
                       : enemy == own + 1   ? STORM_BLOCKED_BY_PAWN
                                            : STORM_UNBLOCKED;
        return ShelterPenalty[own] + StormPenalty[kind][enemy];
    });
}

template int shelter_storm<WHITE>(const Board&, Square);
template int shelter_storm<BLACK>(const Board&, Square);
