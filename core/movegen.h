// Move generation: the pseudo-legal kinds the move orderer asks for stage
// by stage, and the legal list. The order in which moves are written is
// part of the engine's behaviour.
#pragma once

#include <cstddef>

#include "core/board.h"
#include "core/types.h"

// One list entry; the generators write only the move word, the score
// belongs to the move orderer.
struct ScoredMove {
    Move move;
    int score;
};

enum GenKind : int {
    GEN_CAPTURES = 0,
    GEN_QUIETS = 1,
    GEN_QUIET_CHECKS = 2,
    GEN_EVASIONS = 3,
    GEN_NON_EVASIONS = 4,
    GEN_LEGAL = 5
};

// Each generator writes from list on and returns the entry after the last
// move written. The list must have room for MOVE_LIST_CAPACITY entries.
// Captures, quiets, quiet checks and non-evasions: side to move not in check.
ScoredMove* generate_captures(const Board& board, ScoredMove* list);
ScoredMove* generate_quiets(const Board& board, ScoredMove* list);
ScoredMove* generate_quiet_checks(const Board& board, ScoredMove* list);
ScoredMove* generate_non_evasions(const Board& board, ScoredMove* list);
// Side to move in check.
ScoredMove* generate_evasions(const Board& board, ScoredMove* list);
// Legal moves only, in or out of check.
ScoredMove* generate_legal(const Board& board, ScoredMove* list);

// The same generators selected by kind at compile time.
template <GenKind K>
ScoredMove* generate(const Board& board, ScoredMove* list);

// The legal moves of a position, on the caller's stack. The entry after the
// last move holds MOVE_NONE, so a walk may also stop there.
struct LegalMoveArray {
    ScoredMove moves[MOVE_LIST_CAPACITY + 1];
    ScoredMove* cursor;
    ScoredMove* last;

    explicit LegalMoveArray(const Board& board) : cursor(moves), last(generate_legal(board, moves)) {
        last->move = MOVE_NONE;
    }
    LegalMoveArray(const LegalMoveArray&) = delete;
    LegalMoveArray& operator=(const LegalMoveArray&) = delete;

    std::size_t size() const { return std::size_t(last - moves); }
    bool contains(Move m) const {
        for (const ScoredMove* p = moves; p != last; ++p)
            if (p->move == m) return true;
        return false;
    }
    const ScoredMove* begin() const { return moves; }
    const ScoredMove* end() const { return last; }
};
