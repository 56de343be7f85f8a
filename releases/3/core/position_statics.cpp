// Release 3's position statics: release 4's piece-square bonus values with
// its own middle-game pawn bonuses (rook-file pawns worth less, the centre
// worth more), and the piece letters, stored before main runs.
#include "core/keys.h"
#include "core/r4/board_tables.h"

namespace {

// Halves are indexed [piece type][rank][file column a/h, b/g, c/f, d/e][mg/eg].
constexpr int ROOK_FILE_COLUMN = 0, CENTRE_COLUMN = 3, MIDDLE_GAME = 0;

void fill_release_bonus_halves(BonusHalves& halves) {
    for (int t = 0; t < 7; ++t)
        for (int r = 0; r < 8; ++r)
            for (int column = 0; column < 4; ++column)
                for (int phase = 0; phase < 2; ++phase)
                    halves[t][r][column][phase] = PieceSquareBonusHalves[t][r][column][phase];
    // Ranks are counted from 0: a2-a7 and h2-h7, then d3/e3, d4/e4, d5/e5.
    for (int r = 1; r <= 6; ++r) halves[PAWN][r][ROOK_FILE_COLUMN][MIDDLE_GAME] = -28;
    halves[PAWN][2][CENTRE_COLUMN][MIDDLE_GAME] = 36;
    halves[PAWN][3][CENTRE_COLUMN][MIDDLE_GAME] = 58;
    halves[PAWN][4][CENTRE_COLUMN][MIDDLE_GAME] = 36;
}

struct PositionStaticInit {
    PositionStaticInit() { position_static_init(); }
} position_static_init_at_load;

}  // namespace

void position_static_init() {
    BonusHalves halves;
    fill_release_bonus_halves(halves);
    store_position_statics(halves);
}
