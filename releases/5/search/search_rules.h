// What release 5's node and quiescence searches take from their release
// (the searches themselves are search/search.cpp): a table looked up and
// stored by key, ply limit 120 with the node at ply 120 still searched,
// principal lines read back from the table instead of carried through the
// frames, pruning only in zero-window nodes, and the reductions and margins
// of its half plies.
//
// Table entries are looked up by key and stored by key: the table picks
// the slot of a store itself, so an entry found at the start of a node may
// have been replaced by the time the node reads it again. The node reads
// the bound and depth of its entry where it needs them, as they are then.
#pragma once

#include "core/board.h"
#include "core/scales.h"
#include "core/types.h"
#include "core/value_scale.h"
#include "eval/evaluate.h"
#include "search/hash_table.h"
#include "search/search.h"
#include "search/search_driver.h"
#include "search/search_state.h"

struct NodeRules {
    // ---- Table: a probe is the entry found, or none. ----
    using Probe = const HashEntry*;
    static Probe probe(HashKey key) { return hash_lookup(transposition_table, key); }
    static bool found(Probe p) { return p != nullptr; }
    static const HashEntry& entry(Probe p) { return *p; }
    static bool has_slot(Probe p) { return p != nullptr; }
    static void store(Probe, HashKey key, Value value, HashBound bound, Depth depth, Move move, Value static_eval) {
        hash_store(transposition_table, key, value, bound, depth, move, static_eval);
    }

    // ---- Frames and limits. ----
    // A node at ply MAX_PLY is searched; the one beyond evaluates at once.
    static constexpr int PLY_LIMIT = MAX_PLY + 1;
    // The frame's resets come first, so even a node that returns at once
    // has reset the frames after its own (the frame array has room).
    static constexpr bool RESETS_BEFORE_ENTRY_TESTS = true;
    // The root's table value sharpens its evaluation like any node's.
    static constexpr bool ROOT_TABLE_VALUE = true;

    // ---- Principal lines: none in the frames; the root reads them back. ----
    static constexpr int LINE_BUFFER_SIZE = 1;
    static void lend_line(SearchFrame*, Move*) {}
    static void clear_line(SearchFrame*) {}
    static void drop_line(SearchFrame*) {}
    static void splice_line(SearchFrame*, Move, const SearchFrame*) {}
    static void set_root_line(RootEntry& e, Board& board, Move, const SearchFrame*) { read_pv_from_hash(e, board); }

    // ---- Evaluation. ----
    static Value fresh_eval(const Board& board, const SearchFrame*) { return evaluate(board); }

    // ---- Table cut-offs. ----
    // Open-window nodes take an exact table value too.
    static constexpr bool PV_TABLE_CUTOFF = true;

    // ---- Quiescence. ----
    // Open-window quiescence nodes search every capture.
    static constexpr bool QS_PV_PRUNING = false;
    // The table move is never pruned.
    static constexpr bool QS_SPARES_TT_MOVE = true;

    // ---- Early pruning. ----
    // The gain of the previous move is learnt at every node out of check.
    static constexpr bool GAIN_AT_EVERY_NODE = true;
    // Skipping early pruning leaves razoring and internal deepening in.
    static constexpr bool RAZORING_WHEN_SKIPPED = true;
    static constexpr bool DEEPENING_WHEN_SKIPPED = true;
    static constexpr bool PV_STATIC_NULL = false;
    // Razoring, static null-move pruning and the null move leave mate-range
    // betas alone.
    static bool beta_allows_pruning(Value beta) { return beta > -MATE_BOUND && beta < MATE_BOUND; }
    static bool static_null_eval_allowed(Value eval) { return eval > -KNOWN_WIN_VALUE && eval < KNOWN_WIN_VALUE; }
    static Depth null_move_reduction(Depth depth, Value eval, Value beta) {
        return 3 * ONE_PLY + depth / 4 + ONE_PLY * ((eval - beta) / PAWN_VALUE_MG);
    }
    static bool null_cutoff_unverified(Depth depth, Value) { return depth < 12 * ONE_PLY; }
    static Depth deepening_depth(Depth depth) { return depth - 2 * ONE_PLY - depth / 4; }

    // ---- Move loop. ----
    static constexpr bool PV_SHALLOW_PRUNING = false;
    static int move_count_limit(bool improving, Depth depth) { return MoveCountLimits[improving][depth]; }
    // The table move and the killers keep their depth; in an open-window
    // node so does the first move.
    template <bool PV>
    static bool late_move_candidate(const SearchFrame* frame, Move m, Depth depth, int move_count, bool capture,
                                    Move tt_move) {
        return depth >= 3 * ONE_PLY && !capture && m != tt_move && m != frame->killers[0] &&
               m != frame->killers[1] && (!PV || move_count > 1);
    }
    static constexpr bool EXCHANGE_LOSS_REDUCES_LESS = false;
};
