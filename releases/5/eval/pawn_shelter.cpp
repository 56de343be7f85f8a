// Release 5's king shelter and pawn storm: release 4's rows, a pawn that
// blocks an own pawn from its third rank weighing 160, and an enemy pawn
// right in front of a king in its corner counted as a shield.
#include "core/bitboard.h"
#include "eval/pawns.h"

template <Color Us>
int shelter_storm(const Board& board, Square ksq) {
    const int king_rank = relative_rank(Us, ksq);
    return shelter_storm_with<Us>(board, ksq, SHELTER_BASE, [&](int f, int own, int enemy) {
        if ((f == 0 || f == 7) && (enemy == 1 || enemy == 2) && f == file_of(ksq) && king_rank == enemy - 1)
            return CORNER_PAWN_SHIELD;
        const int kind = own == 0 ? 0 : enemy == own + 1 ? 2 : 1;
        return ShelterWeakness[own] + StormDanger[kind][enemy];
    });
}

template int shelter_storm<WHITE>(const Board&, Square);
template int shelter_storm<BLACK>(const Board&, Square);
