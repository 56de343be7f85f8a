// Move generation: the pseudo-legal kinds the move orderer asks for stage
// by stage, and the legal list. The order in which moves are written is
// part of the engine's behaviour.
#pragma once

#include <cstddef>

#include "core/board.h"
#include "core/legal_list_form.h"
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

// The generators selected by kind at compile time; each release's
// movegen.cpp defines them with its own rules.
template <GenKind K>
ScoredMove* generate(const Board& board, ScoredMove* list);

// Each generator writes from list on and returns the entry after the last
// move written. The list must have room for MOVE_LIST_CAPACITY entries.
// Captures, quiets, quiet checks and non-evasions: side to move not in check.
inline ScoredMove* generate_captures(const Board& board, ScoredMove* list) {
    return generate<GEN_CAPTURES>(board, list);
}
inline ScoredMove* generate_quiets(const Board& board, ScoredMove* list) { return generate<GEN_QUIETS>(board, list); }
inline ScoredMove* generate_quiet_checks(const Board& board, ScoredMove* list) {
    return generate<GEN_QUIET_CHECKS>(board, list);
}
inline ScoredMove* generate_non_evasions(const Board& board, ScoredMove* list) {
    return generate<GEN_NON_EVASIONS>(board, list);
}
// Side to move in check.
inline ScoredMove* generate_evasions(const Board& board, ScoredMove* list) {
    return generate<GEN_EVASIONS>(board, list);
}
// Legal moves only, in or out of check.
inline ScoredMove* generate_legal(const Board& board, ScoredMove* list) { return generate<GEN_LEGAL>(board, list); }

// The legal moves of a position, on the caller's stack, walked from begin()
// to end(). With MarkEnd the entry after the last move holds MOVE_NONE, so
// a walk may also stop there; without it nothing is written past the end.
template <bool MarkEnd>
struct LegalMoveList {
    ScoredMove moves[MOVE_LIST_CAPACITY + (MarkEnd ? 1 : 0)];
    ScoredMove* cursor;
    ScoredMove* last;

    explicit LegalMoveList(const Board& board) : cursor(moves), last(generate_legal(board, moves)) {
        if constexpr (MarkEnd) last->move = MOVE_NONE;
    }
    LegalMoveList(const LegalMoveList&) = delete;
    LegalMoveList& operator=(const LegalMoveList&) = delete;

    std::size_t size() const { return std::size_t(last - moves); }
    bool contains(Move m) const {
        for (const ScoredMove* p = moves; p != last; ++p)
            if (p->move == m) return true;
        return false;
    }
    const ScoredMove* begin() const { return moves; }
    const ScoredMove* end() const { return last; }
};

// The list every caller keeps, in the form of the program's release
// (core/legal_list_form.h).
using LegalMoveArray = LegalMoveList<LEGAL_LIST_END_MARKER>;
