/*
 * Scores a board as a sum of middle-game and end-game pairs seen from white, then blends each pair
 * into one number for the side to move. evaluate_board probes the material entry first, because an
 * endgame value function found there ends the work at once. Otherwise it adds the pawn entry, the
 * shared middle terms, which get this release's weights and its king, threat and passed-pawn code
 * through Terms, and space. The scale factor comes after all of these, since it depends on the
 * finished end-game score. The traced variant computes the same value and also records the terms
 * for the report.
 */
#include "eval/evaluate.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "core/attacks.h"
#include "core/bitboard.h"
#include "core/scales.h"
#include "core/slider_lookup.h"
#include "eval/endgame.h"
#include "eval/eval_report.h"
#include "eval/eval_tables.h"
#include "eval/eval_terms.h"
#include "eval/eval_terms_common.h"
#include "eval/piece_chain.h"
#include "eval/pawns_common.h"
#include "eval/traced_twin.h"
#include "search/threads.h"

namespace {

constexpr Value SPACE_MATERIAL_THRESHOLD = 11756;

// What this release weighs its own way in the shared piece chain and
// middle terms.
struct Terms {
    // True from exactly a queen's middle-game value upwards. It measures total piece material, so
    // the queen itself may be gone.
    static bool attacks_king(const Board& board, Color us) {
        return board.state->non_pawn_material[us] > QUEEN_VALUE_MG - 1;
    }
    static constexpr const int (&KING_ATTACK_WEIGHT)[PIECE_TYPE_NB] = KingAttackWeights;
    static constexpr const ScorePair (&THREATENED_BY_PAWN)[PIECE_TYPE_NB] = ThreatenedByPawn;
    // Twice v in the middle game and half in the end game, rounded toward zero: v = 15 gives (30,
    // 7).
    static constexpr ScorePair outpost(int v) { return make_score(2 * v, v / 2); }
    // The leading :: is needed here and below: inside the struct the bare name would refer to the
    // member being initialised, not to the table constant.
    static constexpr ScorePair ROOK_ON_PAWN = ::ROOK_ON_PAWN;
    static constexpr ScorePair TRAPPED_ROOK = ::TRAPPED_ROOK;
    static constexpr int TRAPPED_ROOK_STEP = 22;
    static constexpr bool OWN_BLOCKER_BONUS = true;
    static constexpr ScorePair mobility_weight() { return EvalWeights[WEIGHT_MOBILITY]; }
    // This release's own terms, in the shared order of the middle terms.
    template <Color Us, bool Traced> static ScorePair king_safety(const Board& board, EvalContext& ctx);
    template <Color Us, bool Traced> static ScorePair threats(const Board& board, const EvalContext& ctx);
    template <Color Us, bool Traced> static ScorePair passed_pawns(const Board& board, const EvalContext& ctx);
};

// ---------------------------------------------------------------------------
// King safety
// ---------------------------------------------------------------------------

template <Color Us>
int shelter_storm_of(const Board& board, Square ksq) {
    const int king_rank = relative_rank(Us, ksq);
    return shelter_storm_with<Us>(board, ksq, SHELTER_BASE, [&](int f, int own, int enemy) {
        // Distance to the nearer board edge, so mirrored files share a table row: files 1 and 6
        // both give 1.
        const int d = std::min(f, 7 - f);
        // The order of the tests matters. The king as blocker wins over the rest, and own == 0
        // must come before enemy == own + 1, or an enemy value of 1 would count as blocked by a
        // pawn that is not there.
        const int kind = f == file_of(ksq) && enemy == king_rank + 1 ? STORM_BLOCKED_BY_KING
                       : own == 0                                   ? STORM_NO_OWN_PAWN
                       : enemy == own + 1                           ? STORM_BLOCKED_BY_PAWN
                                                                    : STORM_UNBLOCKED;
        return ShelterPenalty[d][own] + StormPenalty[kind][d][enemy];
    });
}

template <Color Us>
ScorePair pawn_king_safety_of(const Board& board, PawnCacheEntry& entry, Square ksq) {
    return pawn_king_safety_with<Us>(board, entry, ksq, [&board](Square s) { return shelter_storm_of<Us>(board, s); });
}

template <Color Us, bool Traced>
ScorePair Terms::king_safety(const Board& board, EvalContext& ctx) {
    constexpr Color Them = ~Us;
    const Square ksq = king_square(board, Us);
    PawnCacheEntry& pe = *ctx.pawn_entry;

    ScorePair score;
    // The stored score holds only for the king square and castling rights it was computed with.
    // Masking with this colour's rights keeps a change in the other side's rights from forcing a
    // recomputation.
    if (pe.king_squares[Us] == ksq &&
        pe.castling_rights[Us] == (board.state->castling_rights & castling_rights_of(Us)))
        score = pe.king_safety[Us];
    else
        score = pe.king_safety[Us] = pawn_king_safety_of<Us>(board, pe, ksq);

    // With no counted attacker the whole danger part is skipped, and the score is the cached pawn
    // part alone.
    if (ctx.king_attacker_count[Them]) {
        const KingAttackSquares k = king_attack_squares<Us>(board, ctx.attacked_by, ksq);

        // The attacker product is capped at 77, and a good shelter score lowers the units while a
        // negative one raises them. Three attackers with weight 30, two adjacent attacks, one
        // undefended square and a shelter of 64 give 77 + 20 + 19 - 7 = 109.
        int units = std::min(77, ctx.king_attacker_count[Them] * ctx.king_attacker_weight[Them]) +
                    10 * ctx.king_adjacent_attack_count[Them] + 19 * popcount(k.undefended) -
                    mg_value(score) * 63 / 512;
        if (ctx.pinned[Us]) units += 9;
        // May push the units below zero, which the clamp further down turns into index 0.
        if (!pieces_of(board, Them, QUEEN)) units -= 60;

        // Counted per square, not per piece: two queen contact squares add 184.
        units += 92 * popcount(k.queen_contact);
        units += 68 * popcount(k.rook_contact);
        units += 50 * popcount(k.queen_checks);
        units += 36 * popcount(k.rook_checks);
        units += 7 * popcount(k.bishop_checks);
        units += 14 * popcount(k.knight_checks);

        // KingDanger is indexed directly, so the clamp is what keeps both ends inside the table.
        score -= KingDanger[std::clamp(units, 0, KING_DANGER_MAX_INDEX)];
    }

    trace<Traced>(TERM_KING, Us, score);
    return score;
}

// ---------------------------------------------------------------------------
// Threats and passed pawns
// ---------------------------------------------------------------------------

template <Color Us, bool Traced>
ScorePair Terms::threats(const Board& board, const EvalContext& ctx) {
    constexpr Color Them = ~Us;
    const Bitboard* us_att = ctx.attacked_by[Us];
    const Bitboard* them_att = ctx.attacked_by[Them];
    ScorePair score;

    // Enemy pieces other than pawns that an enemy pawn protects. Attacks on them score only when
    // they come from minor pieces or rooks, and a target hit by both scores twice.
    const Bitboard defended = (pieces_of(board, Them) & ~pieces_of(board, PAWN)) & them_att[PAWN];
    if (defended) {
        Bitboard b = defended & (us_att[KNIGHT] | us_att[BISHOP]);
        while (b) score += ThreatBonus[0][0][type_of(piece_on(board, pop_lowest_bit(b)))];
        b = defended & us_att[ROOK];
        while (b) score += ThreatBonus[0][1][type_of(piece_on(board, pop_lowest_bit(b)))];
    }

    // Disjoint from the set above, since pawn protection is excluded here. Enemy pawns can be in
    // this set. Index 0 of the attack tables stands for all attacks of a colour together.
    const Bitboard weak = pieces_of(board, Them) & ~them_att[PAWN] & us_att[0];
    if (weak) {
        Bitboard b = weak & (us_att[KNIGHT] | us_att[BISHOP]);
        while (b) score += ThreatBonus[1][0][type_of(piece_on(board, pop_lowest_bit(b)))];
        b = weak & (us_att[ROOK] | us_att[QUEEN]);
        while (b) score += ThreatBonus[1][1][type_of(piece_on(board, pop_lowest_bit(b)))];

        // Paid on top of the bonuses above for each target with no defender at all, also when only
        // a pawn or the king attacks it.
        score += HANGING_BONUS * popcount(weak & ~them_att[0]);

        // One bonus for the king's attacks as a whole: it depends on one or several targets, not
        // on their kinds.
        b = weak & us_att[KING];
        if (b) score += more_than_one(b) ? KING_THREAT_MANY : KING_THREAT_ONE;
    }

    trace<Traced>(TERM_THREAT, Us, score);
    return score;
}

template <Color Us, bool Traced>
ScorePair Terms::passed_pawns(const Board& board, const EvalContext& ctx) {
    const ScorePair score = apply_weight(passed_pawn_sum<Terms, Us>(board, ctx), EvalWeights[WEIGHT_PASSED_PAWNS]);
    trace<Traced>(TERM_PASSED, Us, score);
    return score;
}

// ---------------------------------------------------------------------------
// Space
// ---------------------------------------------------------------------------

template <Color Us>
ScorePair evaluate_space(const Board& board, const EvalContext& ctx) {
    const int count = space_count<Us>(board, ctx.attacked_by);
    const int minors = board.piece_count[WHITE][KNIGHT] + board.piece_count[WHITE][BISHOP] +
                       board.piece_count[BLACK][KNIGHT] + board.piece_count[BLACK][BISHOP];
    // Grows with the square of the minor pieces of both sides: 10 squares count 640 with eight
    // minors but 160 with four. The end-game half stays zero.
    return make_score(count * minors * minors, 0);
}

// ---------------------------------------------------------------------------
// Scale factor
// ---------------------------------------------------------------------------

int evaluation_scale_factor(const Board& board, const MaterialCacheEntry& me,
                            const PawnCacheEntry& pe, ScorePair score) {
    const Value eg = eg_value(score);
    // A score of exactly 0 picks black, which does no harm, as the factor then multiplies zero.
    const Color strong = eg > 0 ? WHITE : BLACK;
    int sf = scale_factor_of(me, board, strong);

    // Only the two general factors are refined; a more specific one stands. At phase 128 the
    // end-game half has no weight, so the work is skipped.
    if (me.game_phase < 128 && (sf == SCALE_NORMAL || sf == SCALE_ONE_PAWN)) {
        const Value* npm = board.state->non_pawn_material;
        if (opposite_coloured_bishops(board)) {
            // Only the bishops are left: a fixed factor replaces sf, half the end-game score with
            // two or more pawns and an eighth otherwise.
            if (npm[WHITE] == BISHOP_VALUE_MG && npm[BLACK] == BISHOP_VALUE_MG)
                return more_than_one(pieces_of(board, PAWN)) ? 32 : 8;
            // Other pieces remain, so sf is only reduced: 64 becomes 50.
            return sf * 50 / 64;
        }
        const Color weak = ~strong;
        // A small end-game edge, the strong side's pawns close together and the weak king in their
        // way. One lookup from the king's square tests all those pawns at once.
        if (std::abs(eg) <= BISHOP_VALUE_EG && pe.pawn_span[strong] <= 1 &&
            (pieces_of(board, strong, PAWN) & PasserZone[weak][king_square(board, weak)]))
            return pe.pawn_span[strong] == 1 ? 56 : 38;
    }
    return sf;
}

}  // namespace

// ---------------------------------------------------------------------------
// Shelter entry points
// ---------------------------------------------------------------------------

int shelter_storm(const Board& board, Color c, Square ksq) {
    return c == WHITE ? shelter_storm_of<WHITE>(board, ksq) : shelter_storm_of<BLACK>(board, ksq);
}

ScorePair pawn_king_safety(const Board& board, PawnCacheEntry& entry, Color c, Square ksq) {
    return c == WHITE ? pawn_king_safety_of<WHITE>(board, entry, ksq)
                      : pawn_king_safety_of<BLACK>(board, entry, ksq);
}

// ---------------------------------------------------------------------------
// The evaluation
// ---------------------------------------------------------------------------

template <bool Traced>
Value evaluate_board(const Board& board) {
    SearchThread* owner = board.owner_thread;
    const StateRecord* st = board.state;

    ScorePair score = st->psq_score;

    MaterialCacheEntry& me = probe_material(board, owner->material_cache, &owner->endgame_registry);
    score += make_score(me.imbalance, me.imbalance);
    // This value is final: it gets neither TEMPO nor trace entries, and the sum gathered so far is
    // dropped.
    if (me.value_function) return me.value_function->evaluate(board);

    PawnCacheEntry& pe = probe_pawns(board, owner->pawn_cache);
    score += apply_weight(pe.score, EvalWeights[WEIGHT_PAWN_STRUCTURE]);

    // Both entries must be set before middle_terms runs, because king_safety reads and updates the
    // pawn entry through ctx.
    EvalContext ctx;
    ctx.material_entry = &me;
    ctx.pawn_entry = &pe;
    ScorePair mobility[COLOR_NB];
    score += middle_terms<Terms, Traced>(board, ctx, mobility);

    const Value* npm = st->non_pawn_material;
    if (npm[WHITE] == 0 && npm[BLACK] == 0) {
        // Pawn endings: reward the most advanced passed pawn of each side.
        if (pe.passed_pawns[WHITE])
            score += UNSTOPPABLE_PAWN * rank_of(highest_bit(pe.passed_pawns[WHITE]));
        // Ranks count from 0 at white's side, so black's progress is 7 minus the rank: a black
        // pawn on rank 3 subtracts five units, a white one there adds two.
        if (pe.passed_pawns[BLACK])
            score -= UNSTOPPABLE_PAWN * (7 - rank_of(lowest_bit(pe.passed_pawns[BLACK])));
    }

    ScorePair white_space, black_space;
    const bool space_counts = npm[WHITE] + npm[BLACK] >= SPACE_MATERIAL_THRESHOLD;
    // The trace wants the space rows even when they are too light to count; the total below still
    // leaves them out then.
    if (Traced || space_counts) {
        white_space = evaluate_space<WHITE>(board, ctx);
        black_space = evaluate_space<BLACK>(board, ctx);
    }
    if (space_counts) score += apply_weight(white_space - black_space, EvalWeights[WEIGHT_SPACE]);

    const int sf = evaluation_scale_factor(board, me, pe, score);

    const int p = me.game_phase;
    // The factor damps the end-game half only. With halves 100 and 60, phase 64 and sf 32 this is
    // (6400 + 1920) / 128 = 65.
    Value v = (mg_value(score) * p + eg_value(score) * (128 - p) * sf / 64) / 128;

    if constexpr (Traced) {
        trace_add(TERM_MATERIAL, st->psq_score, ScorePair());
        trace_add(TERM_IMBALANCE, make_score(me.imbalance, me.imbalance), ScorePair());
        trace_add(TERM_PAWN, pe.score, ScorePair());
        // The mobility and space scores are still unweighted here, unlike the threat and
        // passed-pawn terms, which trace their final values.
        trace_add(TERM_MOBILITY, apply_weight(mobility[WHITE], EvalWeights[WEIGHT_MOBILITY]),
                  apply_weight(mobility[BLACK], EvalWeights[WEIGHT_MOBILITY]));
        trace_add(TERM_SPACE, apply_weight(white_space, EvalWeights[WEIGHT_SPACE]),
                  apply_weight(black_space, EvalWeights[WEIGHT_SPACE]));
        trace_add(TERM_TOTAL, score, ScorePair());
    }

    // Tempo must follow the sign change so that it favours the side to move: 50 for white with
    // black to move gives -50 + 17 = -33.
    if (board.side_to_move == BLACK) v = -v;
    return v + TEMPO;
}

// The template's body is in this .cpp, so evaluate_traced in eval_trace.cpp can link only because
// the traced variant is instantiated here.
template Value evaluate_board<false>(const Board&);
template Value evaluate_board<true>(const Board&);

Value evaluate(const Board& board) { return bounded_static_value(evaluate_board<false>(board), STATIC_VALUE_LIMIT); }
