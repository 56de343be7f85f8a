/*
 * Hands out a node's moves one at a time by forwarding to the shared stage code in order_stages.
 * One of the init calls sets an orderer up for its kind of search, then orderer_next_move is
 * called until it returns MOVE_NONE. The MoveOrderer members supply this release's killers,
 * exchange values and quiescence TT move. update_history feeds the HistoryTable that
 * clear_statistics_tables zeroes.
 */
#include "search/r4/move_orderer.h"

#include <cstring>

#include "core/attacks.h"
#include "core/keys.h"
#include "core/movegen.h"
#include "core/r4/attacks.h"
#include "search/r4/search.h"
#include "search/r4/split.h"
// After this release's board, generation and exchange headers.
#include "search/move_orderer_stages.h"

void clear_statistics_tables() {
    std::memset(HistoryTable, 0, sizeof(HistoryTable));
    std::memset(GainTable, 0, sizeof(GainTable));
}

void MoveOrderer::fill_killers(MoveOrderer& o) {
    o.cursor = o.killers;
    o.end = o.killers + ORDER_KILLER_SLOTS;
}

Value MoveOrderer::exchange_value(const Board& board, Move m) { return static_exchange(board, m, 0); }

// En passant lands on an empty square and a promotion may too, so those kinds pass without a look
// at the board; a normal move passes only when its target square is occupied.
Move MoveOrderer::quiesce_tt_move(const Board& board, Move tt_move) {
    if (tt_move == MOVE_NONE) return MOVE_NONE;
    const MoveKind kind = move_kind(tt_move);
    const bool material = kind == NORMAL ? piece_on(board, move_to(tt_move)) != NO_PIECE : kind != CASTLING;
    return material ? tt_move : MOVE_NONE;
}

void orderer_init_main(MoveOrderer& o, const Board& board, Move tt_move, Depth depth,
                       const PieceSquareStats& history, const SearchFrame* frame, Value beta) {
    static constexpr Move NO_COUNTER_MOVES[2] = {MOVE_NONE, MOVE_NONE};
    order_stages::init_main(o, board, tt_move, depth, history, NO_COUNTER_MOVES, frame);
    // Copied now: the node's own singular test may change the frame's pair
    // before the killer stage is reached.
    o.killers[0].move = frame->killers[0];
    o.killers[1].move = frame->killers[1];
    if (o.stage == ORDER_EVASION_TT) return;
    // Far below beta near the horizon a capture may lose up to a pawn and
    // still come early; above beta it must keep the surplus over beta.
    const Value e = frame->static_eval;
    // With beta 100 and an evaluation of 130 the threshold becomes -30, so a capture losing up to
    // 30 still counts as good. When neither case holds, the threshold stays as init_main left it.
    if (e < beta - PAWN_VALUE_MG && depth <= 5)
        o.threshold = -PAWN_VALUE_MG;
    else if (e > beta)
        o.threshold = beta - e;
}

void orderer_init_quiescence(MoveOrderer& o, const Board& board, Move tt_move, Depth depth,
                             const PieceSquareStats& history, Square recapture_square) {
    order_stages::init_quiescence(o, board, tt_move, depth, history, recapture_square);
}

void orderer_init_probcut(MoveOrderer& o, const Board& board, Move tt_move,
                          const PieceSquareStats& history, PieceType captured) {
    order_stages::init_probcut(o, board, tt_move, history, captured);
}

void orderer_score_captures(MoveOrderer& o) { order_stages::score_captures(o); }

void orderer_score_evasions(MoveOrderer& o) { order_stages::score_evasions(o); }

void orderer_next_stage(MoveOrderer& o) { order_stages::next_stage(o); }

Move orderer_next_move(MoveOrderer& o) { return order_stages::next_move(o); }

Move orderer_next_move_at_split(SplitRecord& split) { return orderer_next_move(*split.orderer); }

// The board must stand at the node itself, with none of these moves played, because the moving
// piece is read from each origin square. At depth 6 `move` gains 36 and each earlier quiet move
// loses 36; `quiets_before` must not contain `move`, or its bonus would be cancelled.
void update_history(const Board& board, Move move, Depth depth, const Move* quiets_before, int count) {
    const int bonus = depth * depth;
    add_history(HistoryTable[piece_on(board, move_from(move))][move_to(move)], bonus, HISTORY_LIMIT);
    for (int i = 0; i < count; ++i) {
        const Move q = quiets_before[i];
        add_history(HistoryTable[piece_on(board, move_from(q))][move_to(q)], -bonus, HISTORY_LIMIT);
    }
}
