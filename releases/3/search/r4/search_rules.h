// What release 3's node and quiescence searches take from their release,
// in place of release 4's rules: reductions and move-count limits without
// an improving dimension, no cut-node flag and no counter moves (the main
// orderer takes the node's beta instead), a capture of the last piece
// counted as dangerous, capture futility in quiescence only with more than
// a rook of own pieces and by the exchange value only below the horizon,
// and a few steps in another order.
#pragma once

#include "core/board.h"
#include "core/keys.h"
#include "core/r4/scales.h"
#include "core/types.h"
#include "releases/3/search/late_move_tables.h"
#include "search/r4/move_orderer.h"
#include "search/r4/search.h"
#include "search/r4/search_state.h"
#include "search/r4/search_steps.h"
#include "search/r4/split.h"

// Release 4's SearchSteps serve.
struct SearchRules : SearchSteps {
    // The frame's current move is cleared at entry and the frames ahead are
    // reset before the mate-distance bounds.
    static constexpr bool RESETS_BEFORE_MATE_BOUNDS = true;
    // No probe-cut inside a singular test.
    static constexpr bool PROBCUT_IN_SINGULAR_TEST = false;
    // PV nodes deepen internally also in check.
    static constexpr bool PV_DEEPENING_IN_CHECK = true;
    // A node whose moves were all pruned scores alpha.
    static constexpr bool PRUNED_LOOP_SCORES_ALPHA = true;

    struct MoveHints {};
    static void take_hints(const Board&, const SearchFrame*, MoveHints&) {}
    // Root and PV nodes pass minus infinite: no capture is set aside.
    static void init_main_orderer(MoveOrderer& orderer, const Board& board, Move tt_move, Depth depth,
                                  const SearchFrame* frame, Value beta, const MoveHints&) {
        orderer_init_main(orderer, board, tt_move, depth, HistoryTable, frame, beta);
    }

    // Never read: the frame two plies up need not exist (a helper copies
    // only one frame before the split node's).
    static bool improving(const SearchFrame*) { return false; }

    static Value futility_margin(Depth depth, int move_count) { return futility_margin_of(depth, move_count); }
    static int reduction(bool pv, bool, Depth depth, int move_count) {
        return ::late_move_reduction(pv, depth, move_count);
    }
    static int late_move_reduction(const Board&, bool pv, bool, bool, Depth depth, int move_count, Move,
                                   const MoveHints&) {
        return ::late_move_reduction(pv, depth, move_count);
    }
    static bool move_count_prunes(Depth depth, int move_count, bool) {
        return depth < MOVE_LIMIT_DEPTHS && move_count >= MoveCountLimits[depth];
    }

    // Capturing the last piece on the board (only pawns and kings are left
    // after it) changes the game's nature.
    static bool capture_is_dangerous(const Board& board, Move m, bool capture) {
        if (!capture || move_kind(m) != NORMAL) return false;
        const Piece victim = piece_on(board, move_to(m));
        return victim != NO_PIECE && type_of(victim) != PAWN &&
               piece_value_mg(victim) == board.state->non_pawn_material[WHITE] + board.state->non_pawn_material[BLACK];
    }
    // With a rook of own pieces or less a single capture may change the
    // game's nature: no capture futility then.
    static constexpr Value QS_FUTILITY_MATERIAL = 1270;
    static bool quiesce_futility_allowed(const Board& board) {
        return board.state->non_pawn_material[board.side_to_move] > QS_FUTILITY_MATERIAL;
    }
    static bool exchange_futility_at(Depth depth) { return depth < 0; }

    static void record_reply(const Board&, const SearchFrame*, Move) {}

    // The records keep no cut-node flag.
    static void split(SearchThread* thread, Board& board, SearchFrame* frame, Value alpha, Value beta,
                      Value* best_value, Move* best_move, Depth depth, Move threat_move, int move_count,
                      MoveOrderer* orderer, NodeKind node_kind, bool) {
        split_node(thread, board, frame, alpha, beta, best_value, best_move, depth, threat_move, move_count, orderer,
                   node_kind);
    }
};
