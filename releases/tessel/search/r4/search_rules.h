// What release 4's node and quiescence searches (search/r4/search.cpp) take
// from release Tessel. Its evaluation gives a value alone: frames and table
// entries carry no margin, no frame keeps a futility move count, and the
// static null-move and move-loop futility margins are fixed steps per half
// ply. Every check that loses no material is extended by a ply, dangerous
// quiet moves are reduced like the others, a move that has failed low
// often is reduced half a ply more, quiescence stands pat on a value
// tightened by the table and searches every quiet check it tries, and a
// node resets its own and its children's frames on entry. The counter
// moves and cut-node flag are release 4's.
#pragma once

#include <algorithm>

#include "core/board.h"
#include "core/r4/attacks.h"
#include "core/r4/scales.h"
#include "core/types.h"
#include "eval/r4/evaluate.h"
#include "releases/tessel/search/table_store.h"
#include "search/hash_bound.h"
#include "search/move_terms.h"
#include "search/r4/counter_move_rules.h"
#include "search/r4/hash_table.h"
#include "search/r4/search.h"
#include "search/r4/search_state.h"

struct SearchRules : CounterMoveRules {
    // The node's move and the frames its children start from are reset on
    // entry, before the halt, draw and ply-limit tests (the frame arrays
    // keep a frame more of room for it).
    static constexpr bool RESETS_AT_ENTRY = true;
    static constexpr bool RESETS_BEFORE_MATE_BOUNDS = false;
    // Probe-cut also inside a singular test.
    static constexpr bool PROBCUT_IN_SINGULAR_TEST = true;
    // Internal deepening only out of check.
    static constexpr bool PV_DEEPENING_IN_CHECK = false;
    // A node whose counted moves were all pruned without a futility value
    // scores alpha.
    static constexpr bool PRUNED_LOOP_SCORES_ALPHA = true;

    // Pruning steps per half ply of depth.
    static constexpr Value STATIC_NULL_STEP = 100;
    static constexpr Value FUTILITY_STEP = 100;
    static constexpr Value FUTILITY_BASE_MARGIN = 128;

    // Depths (half plies) of the pruning, reduction and singular steps.
    static constexpr Depth STATIC_NULL_DEPTH = 14;  // static null pruning below
    static constexpr Depth NULL_MOVE_DEPTH = 4;     // null move from
    static constexpr Depth SINGULAR_DEPTH_PV = 16;
    static constexpr Depth SINGULAR_DEPTH_NON_PV = 16;
    static constexpr Depth REDUCTION_DEPTH = 6;  // late-move reductions from
    static constexpr Depth FUTILITY_DEPTH = 14;  // move-loop futility below

    // Checks, castlings and passed-pawn pushes are reduced like other quiet
    // moves (they are still never pruned).
    static constexpr bool REDUCES_DANGEROUS_MOVES = true;
    // The quiescence stand pat is tightened by the entry's bound.
    static constexpr bool QS_TIGHTENS_STAND_PAT = true;

    // The move-loop futility margin of a predicted depth.
    static Value futility_margin(Depth depth, int) { return FUTILITY_STEP * depth + FUTILITY_BASE_MARGIN; }
    static Value static_null_margin(Depth depth, const SearchFrame*) { return STATIC_NULL_STEP * depth; }

    static int reduction(bool pv, bool improving, Depth depth, int move_count) {
        return reduction_of(pv, improving, depth, move_count);
    }
    // A cut node reduces a ply more; elsewhere a move that has failed low
    // often (the move is made, so its piece stands on the destination) half
    // a ply more. A counter move reduces a ply less.
    static int late_move_reduction(const Board& board, bool pv, bool improving, bool cut_node, Depth depth,
                                   int move_count, Move m, const MoveHints& hints) {
        int r = reduction_of(pv, improving, depth, move_count);
        if (!pv && cut_node) {
            r += 2;
        } else {
            const Square to = move_to(m);
            if (HistoryTable[piece_on(board, to)][to] < 0) r += 1;
        }
        if (m == hints.counter_moves[0] || m == hints.counter_moves[1]) r = std::max(r - 2, 0);
        return r;
    }
    static bool move_count_prunes(Depth depth, int move_count, bool improving) {
        return depth < MOVE_COUNT_DEPTHS && move_count >= MoveCountLimits[improving][depth];
    }

    // Every node extends a check that loses no material by a ply.
    template <bool PV>
    static int extension(Board& board, Move m, bool, bool gives_check) {
        return gives_check && static_exchange_sign(board, m) >= 0 ? ONE_PLY : 0;
    }

    // Only checks, castlings and passed-pawn pushes are dangerous.
    static bool capture_is_dangerous(const Board&, Move, bool) { return false; }
    // Quiescence prunes futile captures by the exchange value at every
    // depth, but none in a lost position (a futility base at or below
    // minus a known win).
    static bool quiesce_futility_allowed(const Board&) { return true; }
    static bool quiesce_futility_base_allowed(Value futility_base) { return futility_base > -KNOWN_WIN_VALUE; }
    static bool exchange_futility_at(Depth) { return true; }
    // Every quiet check quiescence tries is searched.
    static bool idle_quiet_check(Board&, Move, Value, Value) { return false; }

    // The static evaluation: the entry's when it holds one (a value found so
    // is not stored again), else a fresh one.
    static void evaluate_into(const Board& board, const HashEntry* entry, SearchFrame* frame) {
        const Value stored = entry ? entry_static_eval(*entry) : NO_VALUE;
        frame->static_eval = stored != NO_VALUE ? stored : evaluate(board);
    }
    static void clear_eval(SearchFrame* frame) { frame->static_eval = NO_VALUE; }
    static Value eval_margin(const SearchFrame*) { return 0; }
    static void store(HashKey key, Value value, HashBound bound, Depth depth, Move move, const SearchFrame* frame) {
        hash_store(transposition_table, key, value, bound, depth, move, frame->static_eval);
    }
    static void set_futility_move_count(SearchFrame*, int) {}
};
