// The middle terms of release 4's evaluation in their order, over a small
// policy of the release (Terms) for the few steps where the releases that
// keep this order differ (the whole evaluation over the same policy is in
// eval/r4/evaluation_pipeline.h).
//
// What a Terms object answers:
//   TEMPO_IN_MATERIAL_ROW           whether the report's material row holds the tempo
//   set_up(board, ctx)              before the attack set-up (pinned pieces, say)
//   king_safety<Us, Traced>(board, ctx)
//   unstoppable_pawns(board, ctx)   white's view; asked only once a side has no pieces
//   trace_own_rows(board, ctx)      the report rows only the release has
//   closing_lines(phase, sf, v)     the report's lines under its table
// Every call is resolved at compile time.
#pragma once

#include "core/board.h"
#include "core/types.h"
#include "eval/apply_weight.h"
#include "eval/r4/eval_context.h"
#include "eval/r4/piece_steps.h"
#include "eval/r4/weights.h"

// The attack set-up of both colours, their piece terms with the mobility
// bonus weighted, king safety, threats and passed pawns, white's instance
// of each term before black's; and the race of passed pawns once a side
// has no pieces left. White's point of view. ctx holds the material and
// pawn entries; mobility_area(c) gives colour c's mobility area once the
// set-up is done.
template <bool Traced, class Terms, class MobilityArea>
ScorePair middle_terms_in_order(const Board& board, EvalContext& ctx, Terms& terms, MobilityArea mobility_area) {
    init_eval_context<WHITE>(board, ctx);
    init_eval_context<BLACK>(board, ctx);

    ScorePair mobility[COLOR_NB];
    ScorePair score = piece_steps::pieces_of_color<WHITE, Traced>(board, ctx, mobility[WHITE], mobility_area(WHITE));
    score -= piece_steps::pieces_of_color<BLACK, Traced>(board, ctx, mobility[BLACK], mobility_area(BLACK));
    score += apply_weight(mobility[WHITE] - mobility[BLACK], EvalWeights[WEIGHT_MOBILITY]);

    const ScorePair white_king = terms.template king_safety<WHITE, Traced>(board, ctx);
    score += white_king - terms.template king_safety<BLACK, Traced>(board, ctx);
    const ScorePair white_threats = evaluate_threats<WHITE, Traced>(board, ctx);
    score += white_threats - evaluate_threats<BLACK, Traced>(board, ctx);
    const ScorePair white_passed = evaluate_passed_pawns<WHITE, Traced>(board, ctx);
    score += white_passed - evaluate_passed_pawns<BLACK, Traced>(board, ctx);

    const Value* npm = board.state->non_pawn_material;
    if (npm[WHITE] == 0 || npm[BLACK] == 0) score += terms.unstoppable_pawns(board, ctx);
    return score;
}
