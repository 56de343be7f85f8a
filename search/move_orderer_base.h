// What the move orderers of every release share: the stage numbering, the
// orderer's common fields, and the statistics tables the ordering reads and
// the search updates. A release's move_orderer.h derives its MoveOrderer
// from OrdererFields and adds what is its own.
#pragma once

#include "core/board.h"
#include "core/movegen.h"
#include "core/types.h"

struct SearchFrame;

// ---------------------------------------------------------------------------
// Statistics tables: one of each per process, shared by every search thread
// without locks and zeroed at the start of every search. Lost or mixed
// updates between threads are accepted: an entry only steers move order.
// (A thread sanitizer needs a suppression for them.)
// ---------------------------------------------------------------------------

using PieceSquareStats = int[PIECE_NB][SQUARE_NB];
using MovePairStats = Move[PIECE_NB][SQUARE_NB][2];

// Recent cut-offs of a quiet move by piece and target square, weighted by
// depth squared; each release bounds the entries.
extern PieceSquareStats HistoryTable;
// Largest recent gain of static evaluation of a quiet move.
extern PieceSquareStats GainTable;
// Quiet moves that refuted the move of that piece to that square, newest first.
extern MovePairStats CounterMoveTable;

// Puts `move` first; the old first move becomes the second. A move already
// first leaves the pair as it is, so the two never repeat a move.
inline void update_move_pair(Move pair[2], Move move) {
    if (pair[0] != move) {
        pair[1] = pair[0];
        pair[0] = move;
    }
}

// Adds `delta` to a history entry unless the result would leave
// -limit..limit; then the entry stays as it is.
inline void add_history(int& entry, int delta, int limit) {
    // Read once: another thread may change the entry meanwhile, and an entry
    // must never leave the range through a mixed read.
    const int updated = entry + delta;
    if (updated >= -limit && updated <= limit) entry = updated;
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

// The fields every release's orderer has; KILLER_SLOTS is the killer pair
// plus the release's extra killer-like moves. The orderer lives on the stack
// of the node that uses it (at a split point the master's orderer is shared
// under the split record's lock). It points into itself, so it is never
// copied.
template <int KILLER_SLOT_COUNT>
struct OrdererFields {
    static constexpr int KILLER_SLOTS = KILLER_SLOT_COUNT;

    const Board* board;
    const PieceSquareStats* history;
    const SearchFrame* frames;    // the node's frame, for its killers (main search)
    Move counter_moves[2];        // copies taken at set-up: the table may change meanwhile
    Depth depth;
    Move tt_move;
    ScoredMove killers[KILLER_SLOTS];
    Square recapture_square;
    Value threshold;              // probe-cut: exchange value a capture must beat
    OrderStage stage;
    ScoredMove* cursor;
    ScoredMove* end;
    ScoredMove* end_quiets;
    ScoredMove* end_bad_captures; // losing captures grow downward from the last slot
    ScoredMove moves[MOVE_LIST_CAPACITY];

    OrdererFields() = default;
    OrdererFields(const OrdererFields&) = delete;
    OrdererFields& operator=(const OrdererFields&) = delete;
};

inline bool score_is_positive(const ScoredMove& m) { return m.score > 0; }

// Insertion sort, highest score first; equal scores keep their order.
inline void sort_scored_moves(ScoredMove* first, ScoredMove* last) {
    if (first == last) return;
    for (ScoredMove* p = first + 1; p < last; ++p) {
        const ScoredMove moving = *p;
        ScoredMove* q = p;
        for (; q != first && (q - 1)->score < moving.score; --q) *q = *(q - 1);
        *q = moving;
    }
}
