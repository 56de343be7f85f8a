// The attack set-up of release 4's evaluation for each colour, before the
// piece terms.
#include "core/bitboard.h"
#include "eval/r4/eval_context.h"

namespace {

// A colour attacks the enemy king only with a queen and this much material.
constexpr Value KING_ATTACK_MATERIAL = 2720;

}  // namespace

template <Color Us>
void init_eval_context(const Board& board, EvalContext& ctx) {
    constexpr Color Them = ~Us;
    constexpr int Down = Us == WHITE ? -8 : 8;

    const Bitboard b = LeaperAttacks[W_KING][king_square(board, Them)];
    ctx.attacked_by[Them][KING] = b;
    ctx.attacked_by[Us][PAWN] = ctx.pawn_entry->pawn_attacks[Us];

    if (board.piece_count[Us][QUEEN] && board.state->non_pawn_material[Us] >= KING_ATTACK_MATERIAL) {
        ctx.king_ring[Them] = b | shift_bits<Down>(b);
        ctx.king_attacker_count[Us] = popcount(b & ctx.attacked_by[Us][PAWN]) / 2;
    } else {
        ctx.king_ring[Them] = 0;
        ctx.king_attacker_count[Us] = 0;
    }
    ctx.king_attacker_weight[Us] = 0;
    ctx.king_adjacent_attack_count[Us] = 0;
}

template void init_eval_context<WHITE>(const Board&, EvalContext&);
template void init_eval_context<BLACK>(const Board&, EvalContext&);
