// Release 5's evaluation: release 6's chain of terms with a tempo bonus at
// the start, every weighted term weighed by the options, a king-danger
// table chosen by the root colour, threats by the lowest weak piece only,
// and the unstoppable-pawn bonus as soon as one side has only pawns.
#include "eval/evaluate.h"

#include <algorithm>

#include "core/bitboard.h"
#include "core/scales.h"
#include "eval/endgame.h"
#include "eval/eval_report.h"
#include "eval/eval_tables.h"
#include "eval/eval_terms.h"
#include "eval/eval_terms_common.h"
#include "eval/piece_chain.h"
#include "eval/traced_twin.h"
#include "search/threads.h"

namespace {

// Non-pawn material from which the space term counts.
constexpr Value SPACE_MATERIAL_THRESHOLD = 11756;
// A side's pieces count against the enemy king only with a queen and at
// least this much non-pawn material.
constexpr Value KING_ATTACK_MATERIAL = 2720;

// What this release weighs its own way in the shared piece chain and
// middle terms.
struct Terms {
    static bool attacks_king(const Board& board, Color us) {
        return pieces_of(board, us, QUEEN) && board.state->non_pawn_material[us] >= KING_ATTACK_MATERIAL;
    }
    static constexpr const int (&KING_ATTACK_WEIGHT)[PIECE_TYPE_NB] = KingAttackWeights;
    static constexpr const ScorePair (&THREATENED_BY_PAWN)[PIECE_TYPE_NB] = ThreatenedByPawn;
    static constexpr ScorePair outpost(int v) { return make_score(v, v); }
    static constexpr ScorePair ROOK_ON_PAWN = ::ROOK_ON_PAWN;
    static constexpr ScorePair TRAPPED_ROOK = ::TRAPPED_ROOK;
    static constexpr int TRAPPED_ROOK_STEP = 8;
    static constexpr bool OWN_BLOCKER_BONUS = false;
    static ScorePair mobility_weight() { return EvalWeights[WEIGHT_MOBILITY]; }
    // This release's own terms, in the shared order of the middle terms.
    template <Color Us, bool Traced> static ScorePair king_safety(const Board& board, EvalContext& ctx);
    template <Color Us, bool Traced> static ScorePair threats(const Board& board, const EvalContext& ctx);
    template <Color Us, bool Traced> static ScorePair passed_pawns(const Board& board, const EvalContext& ctx);
};

// ---------------------------------------------------------------------------
// King safety
// ---------------------------------------------------------------------------

template <Color Us, bool Traced>
ScorePair Terms::king_safety(const Board& board, EvalContext& ctx) {
    constexpr Color Them = ~Us;
    ScorePair score = king_shelter<Us>(board, *ctx.pawn_entry);

    if (ctx.king_attacker_count[Them]) {
        const Square ksq = king_square(board, Us);
        const KingAttackSquares k = king_attack_squares<Us>(board, ctx.attacked_by, ksq);

        int units = std::min(ATTACK_WEIGHT_TERM_CAP,
                             ctx.king_attacker_count[Them] * ctx.king_attacker_weight[Them] / 2) +
                    UNDEFENDED_SQUARE_UNITS * (ctx.king_adjacent_attack_count[Them] + popcount(k.undefended)) -
                    mg_value(score) / 32;
        if (ctx.pinned[Us]) units += PINNED_PIECE_UNITS;

        units += check_units(k, board.side_to_move == Them);

        const int table = Us == evaluation_root_color() ? KING_DANGER_OWN : KING_DANGER_ENEMY;
        score -= KingDanger[table][std::clamp(units, 0, KING_DANGER_MAX_INDEX)];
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

    // Enemy pieces we attack that no enemy pawn guards; only the lowest one
    // per kind of attacker scores.
    const Bitboard weak = pieces_of(board, Them) & ~them_att[PAWN] & us_att[0];
    if (weak) {
        Bitboard b = weak & (us_att[PAWN] | us_att[KNIGHT] | us_att[BISHOP]);
        if (b) score += ThreatByMinor[type_of(piece_on(board, lowest_bit(b)))];
        b = weak & (us_att[ROOK] | us_att[QUEEN]);
        if (b) score += ThreatByMajor[type_of(piece_on(board, lowest_bit(b)))];

        // One hanging piece is worth most to the side to move, which takes
        // it; several are worth most to the other side, which cannot save
        // them all.
        b = weak & ~them_att[0];
        const bool to_move = board.side_to_move == Us;
        if (b) score += more_than_one(b) ? HangingBonus[to_move ? 0 : 1] * popcount(b) : HangingBonus[to_move ? 1 : 0];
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
// Space and scale factor
// ---------------------------------------------------------------------------

// (m * m, 0) with m the knights and bishops on the board, while enough
// material is left for space to matter; else (0, 0).
ScorePair space_weight(const Board& board) {
    const Value* npm = board.state->non_pawn_material;
    if (npm[WHITE] + npm[BLACK] < SPACE_MATERIAL_THRESHOLD) return ScorePair();
    const int minors = board.piece_count[WHITE][KNIGHT] + board.piece_count[WHITE][BISHOP] +
                       board.piece_count[BLACK][KNIGHT] + board.piece_count[BLACK][BISHOP];
    return make_score(minors * minors, 0);
}

int evaluation_scale_factor(const Board& board, const MaterialCacheEntry& me, ScorePair score) {
    const Color strong = eg_value(score) > 0 ? WHITE : BLACK;
    int sf = scale_factor_of(me, board, strong);

    if (me.game_phase < 128 && (sf == SCALE_NORMAL || sf == SCALE_ONE_PAWN) && opposite_coloured_bishops(board)) {
        const Value* npm = board.state->non_pawn_material;
        if (npm[WHITE] == BISHOP_VALUE_MG && npm[BLACK] == BISHOP_VALUE_MG)
            return popcount(pieces_of(board, PAWN)) == 1 ? 8 : 32;
        return sf * 50 / 64;
    }
    return sf;
}

// The unstoppable-pawn bonus of colour c: by the rank of its most advanced
// passed or candidate pawn, while the other side has only pawns.
ScorePair evaluate_unstoppable_pawns(const Board& board, Color c, const PawnCacheEntry& pe) {
    const Bitboard pawns = pe.passed_pawns[c] | pe.candidate_pawns[c];
    if (!pawns || board.state->non_pawn_material[~c]) return ScorePair();
    return UNSTOPPABLE_PAWN * (c == WHITE ? rank_of(highest_bit(pawns)) : 7 - rank_of(lowest_bit(pawns)));
}

}  // namespace

// ---------------------------------------------------------------------------
// The evaluation
// ---------------------------------------------------------------------------

template <bool Traced>
Value evaluate_board(const Board& board) {
    SearchThread* owner = board.owner_thread;
    const StateRecord* st = board.state;

    ScorePair score = st->psq_score + (board.side_to_move == WHITE ? TEMPO_BONUS : -TEMPO_BONUS);

    MaterialCacheEntry& me = probe_material(board, owner->material_cache, &owner->endgame_registry);
    score += make_score(me.imbalance, me.imbalance);
    if (me.value_function) return me.value_function->evaluate(board);

    PawnCacheEntry& pe = probe_pawns(board, owner->pawn_cache);
    score += apply_weight(pe.score, EvalWeights[WEIGHT_PAWN_STRUCTURE]);

    EvalContext ctx;
    ctx.material_entry = &me;
    ctx.pawn_entry = &pe;
    ScorePair mobility[COLOR_NB];
    score += middle_terms<Terms, Traced>(board, ctx, mobility);

    const Value* npm = st->non_pawn_material;
    if (!npm[WHITE] || !npm[BLACK])
        score += evaluate_unstoppable_pawns(board, WHITE, pe) - evaluate_unstoppable_pawns(board, BLACK, pe);

    const ScorePair sw = space_weight(board);
    int white_space = 0, black_space = 0;
    if (Traced || sw != ScorePair()) {
        white_space = space_count<WHITE>(board, ctx.attacked_by);
        black_space = space_count<BLACK>(board, ctx.attacked_by);
    }
    if (sw != ScorePair()) score += apply_weight(sw * (white_space - black_space), EvalWeights[WEIGHT_SPACE]);

    const int sf = evaluation_scale_factor(board, me, score);
    const int p = me.game_phase;
    const Value v = (mg_value(score) * p + eg_value(score) * (128 - p) * sf / 64) / 128;

    if constexpr (Traced) {
        trace_add(TERM_MATERIAL, st->psq_score, ScorePair());
        trace_add(TERM_IMBALANCE, make_score(me.imbalance, me.imbalance), ScorePair());
        trace_add(TERM_PAWN, pe.score, ScorePair());
        trace_add(TERM_MOBILITY, apply_weight(mobility[WHITE], EvalWeights[WEIGHT_MOBILITY]),
                  apply_weight(mobility[BLACK], EvalWeights[WEIGHT_MOBILITY]));
        trace_add(TERM_SPACE, apply_weight(sw * white_space, EvalWeights[WEIGHT_SPACE]),
                  apply_weight(sw * black_space, EvalWeights[WEIGHT_SPACE]));
        trace_add(TERM_TOTAL, score, ScorePair());
    }

    return board.side_to_move == WHITE ? v : -v;
}

template Value evaluate_board<false>(const Board&);
template Value evaluate_board<true>(const Board&);

Value evaluate(const Board& board) { return bounded_static_value(evaluate_board<false>(board), STATIC_VALUE_LIMIT); }
