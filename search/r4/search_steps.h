// The steps of release 4's node and quiescence searches that release 3
// keeps as they are: an evaluation with a margin beside its value (in the
// frames and in the table), the frame's futility move count, the depths at
// which the pruning steps start, the extensions and the quiet checks of
// quiescence. Their SearchRules derive from SearchSteps; a release that
// searches with other steps gives its own SearchRules every member below.
// Every member is inlined into the search.
#pragma once

#include <limits>

#include "core/board.h"
#include "core/r4/attacks.h"
#include "core/types.h"
#include "eval/r4/evaluate.h"
#include "search/hash_bound.h"
#include "search/move_terms.h"
#include "search/r4/hash_table.h"
#include "search/r4/search.h"
#include "search/r4/search_state.h"

struct SearchSteps {
    // The frame's current move and the frames ahead are reset after the
    // halt, draw and ply-limit tests, not at the node's entry.
    static constexpr bool RESETS_AT_ENTRY = false;

    // Depths (half plies) of the pruning, reduction and singular steps.
    static constexpr Depth STATIC_NULL_DEPTH = 8;  // static null-move pruning below
    static constexpr Depth NULL_MOVE_DEPTH = 3;    // null move from
    static constexpr Depth SINGULAR_DEPTH_PV = 12;
    static constexpr Depth SINGULAR_DEPTH_NON_PV = 16;
    static constexpr Depth REDUCTION_DEPTH = 7;  // late-move reductions from
    // Move-loop futility at every predicted depth (the margin grows out of
    // reach at depth 14).
    static constexpr Depth FUTILITY_DEPTH = std::numeric_limits<Depth>::max();

    // Checks, castlings and passed-pawn pushes are never reduced.
    static constexpr bool REDUCES_DANGEROUS_MOVES = false;
    // The quiescence stand pat is the static evaluation itself.
    static constexpr bool QS_TIGHTENS_STAND_PAT = false;

    // Root and PV nodes extend every dangerous move by a ply, zero-window
    // nodes a check that loses no material by half a ply.
    template <bool PV>
    static int extension(Board& board, Move m, bool dangerous, bool gives_check) {
        if constexpr (PV)
            return dangerous ? ONE_PLY : 0;
        else
            return gives_check && static_exchange_sign(board, m) >= 0 ? 1 : 0;
    }

    // Quiescence prunes futile captures whatever the futility base.
    static bool quiesce_futility_base_allowed(Value) { return true; }

    // A quiet check in a zero-window quiescence node well below beta is
    // left out unless it is forcing.
    static bool idle_quiet_check(Board& board, Move m, Value futility_base, Value beta) {
        return !check_is_forcing(board, m, futility_base, beta);
    }

    // The static evaluation with its margin, from the entry when it holds
    // both.
    static void evaluate_into(const Board& board, const HashEntry* entry, SearchFrame* frame) {
        if (entry && entry_static_eval(*entry) != NO_VALUE && entry_eval_margin(*entry) != NO_VALUE) {
            frame->static_eval = entry_static_eval(*entry);
            frame->eval_margin = entry_eval_margin(*entry);
        } else {
            frame->static_eval = evaluate(board, frame->eval_margin);
        }
    }
    static void clear_eval(SearchFrame* frame) { frame->static_eval = frame->eval_margin = NO_VALUE; }
    static Value eval_margin(const SearchFrame* frame) { return frame->eval_margin; }
    static void store(HashKey key, Value value, HashBound bound, Depth depth, Move move, const SearchFrame* frame) {
        hash_store(transposition_table, key, value, bound, depth, move, frame->static_eval, frame->eval_margin);
    }

    // The move count at which the frame's last move passed shallow pruning;
    // the child's static null-move margin reads it.
    static void set_futility_move_count(SearchFrame* frame, int move_count) {
        frame->futility_move_count = move_count;
    }
    static Value static_null_margin(Depth depth, const SearchFrame* frame) {
        return futility_margin(depth, (frame - 1)->futility_move_count);
    }
};
