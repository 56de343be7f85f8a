// Move ordering: the node search asks for one move at a time, and the
// orderer generates and scores moves in stages, so that a cut-off found
// early saves the work on the rest. Also the statistics tables the ordering
// reads and the search updates.
#pragma once

#include "core/board.h"
#include "core/movegen.h"
#include "core/types.h"

struct SearchFrame;
struct SplitRecord;

// ---------------------------------------------------------------------------
// Statistics tables: one of each per process, shared by every search thread
// without locks and zeroed at the start of every search. Lost or mixed
// updates between threads are accepted: an entry only steers move order.
// (A thread sanitizer needs a suppression for them.)
// ---------------------------------------------------------------------------

using PieceSquareStats = int[PIECE_NB][SQUARE_NB];
using MovePairStats = Move[PIECE_NB][SQUARE_NB][2];

// Largest magnitude a history entry ever reaches.
constexpr int HISTORY_LIMIT = 249;

// Recent cut-offs of a quiet move by piece and target square, weighted by
// depth squared; always within -249..249.
extern PieceSquareStats HistoryTable;
// Largest recent gain of static evaluation of a quiet move.
extern PieceSquareStats GainTable;
// Quiet moves that refuted the move of that piece to that square, newest first.
extern MovePairStats CounterMoveTable;
// Quiet moves that caused a cut-off after the move two plies back, newest first.
extern MovePairStats FollowupTable;

void clear_statistics_tables();

// Puts `move` first; the old first move becomes the second. A move already
// first leaves the pair as it is, so the two never repeat a move.
inline void update_move_pair(Move pair[2], Move move) {
    if (pair[0] != move) {
        pair[1] = pair[0];
        pair[0] = move;
    }
}

// ---------------------------------------------------------------------------
// The staged orderer.
// ---------------------------------------------------------------------------

// Stages in the order they are visited. Each sequence (main search, in
// check, quiescence with checks, quiescence, probe-cut, recaptures) ends
// where the next one begins.
enum OrderStage : int {
    ORDER_MAIN_TT = 0,
    ORDER_GOOD_CAPTURES = 1,
    ORDER_KILLERS = 2,
    ORDER_GOOD_QUIETS = 3,
    ORDER_OTHER_QUIETS = 4,
    ORDER_BAD_CAPTURES = 5,
    ORDER_EVASION_TT = 6,
    ORDER_EVASIONS = 7,
    ORDER_QCHECKS_TT = 8,
    ORDER_QCHECKS_CAPTURES = 9,
    ORDER_QUIET_CHECKS = 10,
    ORDER_QUIESCE_TT = 11,
    ORDER_QUIESCE_CAPTURES = 12,
    ORDER_PROBCUT_TT = 13,
    ORDER_PROBCUT_CAPTURES = 14,
    ORDER_RECAPTURE_START = 15,
    ORDER_RECAPTURES = 16,
    ORDER_DONE = 17
};

constexpr int ORDER_KILLER_SLOTS = 6;  // killer pair, two counter moves, two follow-ups

// Lives on the stack of the node that uses it (at a split point the
// master's orderer is shared under the split record's lock). It points into
// itself, so it is never copied.
struct MoveOrderer {
    const Board* board;
    const PieceSquareStats* history;
    const SearchFrame* frames;    // the node's frame, for its killers (main search)
    Move counter_moves[2];
    Move followup_moves[2];
    Depth depth;
    Move tt_move;
    ScoredMove killers[ORDER_KILLER_SLOTS];
    Square recapture_square;
    Value threshold;              // probe-cut: exchange value a capture must beat
    OrderStage stage;
    ScoredMove* cursor;
    ScoredMove* end;
    ScoredMove* end_quiets;
    ScoredMove* end_bad_captures; // losing captures grow downward from the last slot
    ScoredMove moves[MOVE_LIST_CAPACITY];

    MoveOrderer() = default;
    MoveOrderer(const MoveOrderer&) = delete;
    MoveOrderer& operator=(const MoveOrderer&) = delete;
};

// Main and split searches. counter_moves and followup_moves point to two
// moves each.
void orderer_init_main(MoveOrderer& orderer, const Board& board, Move tt_move, Depth depth,
                       const PieceSquareStats& history, const Move* counter_moves,
                       const Move* followup_moves, const SearchFrame* frame);
// Quiescence search; recapture_square is used from depth -5 down.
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
inline bool score_is_positive(const ScoredMove& m) { return m.score > 0; }
// Insertion sort, highest score first; equal scores keep their order.
void sort_scored_moves(ScoredMove* first, ScoredMove* last);

// After the quiet move `move` caused a cut-off at the node of `frame`:
// killers, history (bonus for it, malus for the `count` quiet moves tried
// before it), counter move and follow-up move.
void record_cutoff_move(const Board& board, SearchFrame* frame, Move move, Depth depth,
                        const Move* quiets_before, int count);
