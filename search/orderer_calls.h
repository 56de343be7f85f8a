// The calls of the staged move orderer that every release's search makes,
// over whatever MoveOrderer the including release's move_orderer.h has just
// defined (its killer slots, depths and exchange test); the main set-up,
// which differs between releases, is declared by that header. Include it
// only from such a header, after the struct.
#pragma once

#include "core/board.h"
#include "core/types.h"
#include "search/move_orderer_base.h"

struct MoveOrderer;
struct SplitRecord;

// Zeroes HistoryTable, GainTable and CounterMoveTable (the deepening does
// this at the start of every search).
void clear_statistics_tables();

// Quiescence search: in check the evasions; then, by depth, captures and
// quiet checks, captures only (a quiet TT move is ignored), or only
// recaptures onto `recapture_square` without TT move (the orderer's
// QCHECKS_DEPTH and QUIESCE_DEPTH draw the lines).
void orderer_init_quiescence(MoveOrderer& orderer, const Board& board, Move tt_move, Depth depth,
                             const PieceSquareStats& history, Square recapture_square);
// Probe-cut: captures whose exchange value beats the value of the piece the
// previous move captured.
void orderer_init_probcut(MoveOrderer& orderer, const Board& board, Move tt_move,
                          const PieceSquareStats& history, PieceType captured);

// The next move, MOVE_NONE when none is left (and on every call after that).
Move orderer_next_move(MoveOrderer& orderer);
// The next move of the orderer a split record shares; the caller holds the
// record's lock. Defined with the split record of the release.
Move orderer_next_move_at_split(SplitRecord& split);

// Internal steps, exposed for tests.
void orderer_next_stage(MoveOrderer& orderer);
void orderer_score_captures(MoveOrderer& orderer);
void orderer_score_evasions(MoveOrderer& orderer);
