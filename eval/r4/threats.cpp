/*
 * Scores the pressure of one colour on the other's pieces from the attack sets in the context,
 * which must be complete for both colours beforehand. A flat bonus for unguarded minors is
 * followed by table entries for attacked pieces that no enemy pawn defends, and the traced
 * instances also record the sum.
 */
#include "core/bitboard.h"
#include "eval/r4/eval_constants.h"
#include "eval/r4/eval_context.h"
#include "eval/r4/eval_report.h"
#include "eval/traced_twin.h"

template <Color Us, bool Traced>
ScorePair evaluate_threats(const Board& board, const EvalContext& ctx) {
    constexpr Color Them = ~Us;
    const Bitboard* us_att = ctx.attacked_by[Us];
    const Bitboard* them_att = ctx.attacked_by[Them];

    // Once, however many enemy minors stand unguarded.
    ScorePair score;
    if (pieces_of(board, Them, KNIGHT, BISHOP) & ~them_att[0]) score = UNDEFENDED_MINOR_BONUS;

    // Every pair of attacker type and victim type counts once, however many
    // pieces make it up.
    const Bitboard weak = pieces_of(board, Them) & ~them_att[PAWN] & us_att[0];
    if (weak) {
        for (PieceType attacker : {KNIGHT, BISHOP, ROOK, QUEEN}) {
            // Two rooks hitting three weak pawns add ThreatByAttacker[ROOK][PAWN] once. Kings are
            // in neither list, so they add nothing as attacker or victim.
            const Bitboard b = weak & us_att[attacker];
            if (!b) continue;
            for (PieceType victim : {PAWN, KNIGHT, BISHOP, ROOK, QUEEN})
                if (b & pieces_of(board, victim)) score += ThreatByAttacker[attacker][victim];
        }
    }

    trace<Traced>(TERM_THREAT, Us, score);
    return score;
}

// The template body is visible only here, so a colour and trace pairing used elsewhere needs its
// instance in this list to link.
template ScorePair evaluate_threats<WHITE, false>(const Board&, const EvalContext&);
template ScorePair evaluate_threats<WHITE, true>(const Board&, const EvalContext&);
template ScorePair evaluate_threats<BLACK, false>(const Board&, const EvalContext&);
template ScorePair evaluate_threats<BLACK, true>(const Board&, const EvalContext&);
