// Move ordering of release 4: the staged orderer of the base release with
// its own killer-like slots (release 4: the killer pair and two counter
// moves, no follow-up moves), quiescence stage choice, history bound,
// evasion scores and quiet-sorting depth. Depths are in half plies. The
// slots, the recapture depth and the main set-up are the release's
// (search/r4/orderer_rules.h, which a release may shadow).
#pragma once

#include "core/board.h"
#include "core/types.h"
#include "search/move_orderer_base.h"
#include "search/r4/orderer_rules.h"

struct SearchFrame;
struct SplitRecord;

// History entries never leave -1999..1999.
constexpr int HISTORY_LIMIT = 1999;

struct MoveOrderer : OrdererFields<ORDER_KILLER_SLOTS> {
    // The remaining quiet moves are sorted from three plies on.
    static constexpr Depth QUIET_SORT_DEPTH = 6;
    // Captures among the evasions come before the quiet ones, losing
    // evasions after all of them.
    static constexpr int EVASION_BIAS = 2000;
    // Quiescence tries quiet checks from depth -3 up, captures only from -4
    // to the release's depth, and below that only recaptures.
    static constexpr Depth QCHECKS_DEPTH = -3;
    static constexpr Depth QUIESCE_DEPTH = OrdererRules::QUIESCE_DEPTH;

    // Entering the killer stage: the release's killer-like moves (release
    // 4: the killer pair of the node's frame, then the counter moves that
    // differ from it).
    static void fill_killers(MoveOrderer& orderer);
    // The exchange value a probe-cut capture must beat the threshold with.
    static Value exchange_value(const Board& board, Move m);
    // The TT move a captures-only quiescence node keeps: only a capture in
    // the broad sense (a promotion, en passant, or a move onto a piece).
    static Move quiesce_tt_move(const Board& board, Move tt_move);
};

// Zeroes the statistics tables the release keeps (release 4: HistoryTable,
// GainTable and CounterMoveTable; the deepening does this at the start of
// every search).
void clear_statistics_tables();

// Quiescence search: in check the evasions; from depth -3 up captures and
// quiet checks; from -4 down to QUIESCE_DEPTH captures only (a quiet TT
// move is ignored); below it only recaptures onto `recapture_square`,
// without TT move.
void orderer_init_quiescence(MoveOrderer& orderer, const Board& board, Move tt_move, Depth depth,
                             const PieceSquareStats& history, Square recapture_square);
// Probe-cut: captures whose exchange value beats the value of the piece the
// previous move captured.
void orderer_init_probcut(MoveOrderer& orderer, const Board& board, Move tt_move,
                          const PieceSquareStats& history, PieceType captured);

// The next move, MOVE_NONE when none is left (and on every call after that).
Move orderer_next_move(MoveOrderer& orderer);
// The next move of the orderer a split record shares; the caller holds the
// record's lock. Defined with the split record of this release.
Move orderer_next_move_at_split(SplitRecord& split);

// Internal steps, exposed for tests.
void orderer_next_stage(MoveOrderer& orderer);
void orderer_score_captures(MoveOrderer& orderer);
void orderer_score_evasions(MoveOrderer& orderer);

// The cut-off update of a quiet best move is done by the node searches
// (killers, and release 4's counter moves with update_move_pair); its
// history step:
// bonus depth * depth for `move`, minus the bonus for each of the
// `count` quiet moves searched before it, every entry kept within the bound.
void update_history(const Board& board, Move move, Depth depth, const Move* quiets_before, int count);
