// The middle of release 4's evaluation, which releases of the same family
// share: from the attack set-up to the race of unstoppable pawns, between
// the caches' own scores and the space term.
#pragma once

#include "core/types.h"
#include "eval/apply_weight.h"
#include "eval/r4/eval_context.h"
#include "eval/r4/piece_steps.h"
#include "eval/r4/weights.h"

// The attack set-up of both colours, their piece terms with the mobility
// bonus weighted, king safety (adding each colour's danger to margins),
// threats and passed pawns, white's instance of each term before black's;
// and the race of passed pawns once a side has no pieces left. White's
// point of view. ctx holds the material and pawn entries;
// mobility_area(c) gives colour c's mobility area once the set-up is done.
template <bool Traced, class MobilityArea>
ScorePair evaluate_middle_terms(const Board& board, EvalContext& ctx, Value margins[COLOR_NB],
                                MobilityArea mobility_area) {
    init_eval_context<WHITE>(board, ctx);
    init_eval_context<BLACK>(board, ctx);

    ScorePair mobility[COLOR_NB];
    ScorePair score = piece_steps::pieces_of_color<WHITE, Traced>(board, ctx, mobility[WHITE], mobility_area(WHITE));
    score -= piece_steps::pieces_of_color<BLACK, Traced>(board, ctx, mobility[BLACK], mobility_area(BLACK));
    score += apply_weight(mobility[WHITE] - mobility[BLACK], EvalWeights[WEIGHT_MOBILITY]);

    const ScorePair white_king = evaluate_king_safety<WHITE, Traced>(board, ctx, margins);
    score += white_king - evaluate_king_safety<BLACK, Traced>(board, ctx, margins);
    const ScorePair white_threats = evaluate_threats<WHITE, Traced>(board, ctx);
    score += white_threats - evaluate_threats<BLACK, Traced>(board, ctx);
    const ScorePair white_passed = evaluate_passed_pawns<WHITE, Traced>(board, ctx);
    score += white_passed - evaluate_passed_pawns<BLACK, Traced>(board, ctx);

    const Value* npm = board.state->non_pawn_material;
    if (npm[WHITE] == 0 || npm[BLACK] == 0) score += make_score(0, evaluate_unstoppable_pawns(board, ctx));
    return score;
}
