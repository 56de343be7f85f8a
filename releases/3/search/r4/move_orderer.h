// Move ordering of release 3: the shared staged orderer with the frame's
// killer pair as its only killer-like moves, a capture threshold taken from
// the node's static evaluation and beta, and recaptures only from
// quiescence depth -10 down. Depths are in half plies. Every file of
// quarnel-3 sees this orderer in place of release 4's.
#pragma once

#include "core/board.h"
#include "core/types.h"
#include "search/move_orderer_base.h"

struct SearchFrame;
struct SplitRecord;

// History entries never leave -1999..1999.
constexpr int HISTORY_LIMIT = 1999;

// The killer pair, copied from the node's frame at set-up.
constexpr int ORDER_KILLER_SLOTS = 2;

struct MoveOrderer : OrdererFields<ORDER_KILLER_SLOTS> {
    // The remaining quiet moves are sorted from three plies on.
    static constexpr Depth QUIET_SORT_DEPTH = 6;
    // Captures among the evasions come before the quiet ones, losing
    // evasions after all of them.
    static constexpr int EVASION_BIAS = 2000;
    // Quiescence tries quiet checks from depth -3 up, captures only from -4
    // to -9, and below that only recaptures.
    static constexpr Depth QCHECKS_DEPTH = -3;
    static constexpr Depth QUIESCE_DEPTH = -9;

    // Entering the killer stage: the pair copied at set-up.
    static void fill_killers(MoveOrderer& orderer);
    // The exchange value a probe-cut capture must beat the threshold with.
    static Value exchange_value(const Board& board, Move m);
    // The TT move a captures-only quiescence node keeps: a promotion, en
    // passant, or a move onto a piece.
    static Move quiesce_tt_move(const Board& board, Move tt_move);
};

// Zeroes HistoryTable and GainTable (the deepening does this at the start
// of every search).
void clear_statistics_tables();

// Main and split searches. A capture counts as good when its exchange value
// reaches a threshold drawn from the frame's static evaluation and `beta`
// (minus infinite in root and PV nodes, which sets no capture aside).
void orderer_init_main(MoveOrderer& orderer, const Board& board, Move tt_move, Depth depth,
                       const PieceSquareStats& history, const SearchFrame* frame, Value beta);
// Quiescence search: in check the evasions; from depth -3 up captures and
// quiet checks; from -4 to -9 captures only (a quiet TT move is ignored);
// from -10 down only recaptures onto `recapture_square`, without TT move.
void orderer_init_quiescence(MoveOrderer& orderer, const Board& board, Move tt_move, Depth depth,
                             const PieceSquareStats& history, Square recapture_square);
// Probe-cut: captures whose exchange value beats the value of the piece the
// previous move captured.
void orderer_init_probcut(MoveOrderer& orderer, const Board& board, Move tt_move,
                          const PieceSquareStats& history, PieceType captured);

// The next move, MOVE_NONE when none is left (and on every call after that).
Move orderer_next_move(MoveOrderer& orderer);
// The next move of the orderer a split record shares; the caller holds the
// record's lock.
Move orderer_next_move_at_split(SplitRecord& split);

// Internal steps, exposed for tests.
void orderer_next_stage(MoveOrderer& orderer);
void orderer_score_captures(MoveOrderer& orderer);
void orderer_score_evasions(MoveOrderer& orderer);

// The history step of a quiet cut-off: bonus depth * depth for `move`,
// minus the bonus for each of the `count` quiet moves searched before it,
// every entry kept within the bound.
void update_history(const Board& board, Move move, Depth depth, const Move* quiets_before, int count);
