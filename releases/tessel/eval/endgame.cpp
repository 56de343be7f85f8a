// The endgame value functions release Tessel computes its own way, in
// release 4's scale: KBNK mirrored by rank for a light bishop, and KBBKN as
// a drive to the corner with the sure-win score. Its other functions are
// release 4's (eval/r4/endgame.cpp), release 6's rules without a scale
// value (eval/endgame_rules.cpp) and those every release shares.
#include "eval/r4/endgame.h"

#include "core/r4/scales.h"
#include "eval/endgame_common.h"

using namespace endgame_detail;

Value EndgameKbnk::evaluate(const Board& board) const {
    return kbnk_value(board, strong_side_, KNOWN_WIN_VALUE, 56);
}

// Two bishops beat a knight: the weak king goes to a corner, near the
// strong king and away from its knight, which cannot then guard it.
Value EndgameKbbkn::evaluate(const Board& board) const {
    const Square wk = king_square(board, strong_side_);
    const Square bk = king_square(board, weak_side_);
    const Square n = first_piece(board, weak_side_, KNIGHT);
    const Value r = KNOWN_WIN_VALUE + CornerPushBonus[bk] + KingProximityBonus[distance(wk, bk)] +
                    KnightDistanceBonus[distance(bk, n)];
    return from_side_to_move(board, strong_side_, r);
}
