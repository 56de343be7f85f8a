// What release 6's node and quiescence searches (search/search.cpp) take
// from their release: the table's probe and store, the ply limit, where the
// principal lines live, which pruning steps open-window nodes and nodes
// that skip early pruning run, and the few margins and reductions that are
// not a plain multiple of a ply. A release whose search has this form
// shadows this header with its own NodeRules; every member is a constant or
// an inlined static, so each program's search compiles to its own steps.
// Margins that scale with depth are written in search.cpp per ply
// (ONE_PLY), so they need no member here.
#pragma once

#include <algorithm>

#include "core/board.h"
#include "core/scales.h"
#include "core/types.h"
#include "core/value_scale.h"
#include "eval/evaluate.h"
#include "search/hash_table.h"
#include "search/search.h"
#include "search/search_state.h"

struct NodeRules {
    // ---- Table: a probe names the slot the node's stores write. ----
    using Probe = HashLookup;
    static Probe probe(HashKey key) { return hash_lookup(transposition_table, key); }
    static bool found(const Probe& p) { return p.found; }
    static const HashEntry& entry(const Probe& p) { return *p.entry; }
    // The slot is always there, found or not, so the singular test may read
    // its bound without asking.
    static bool has_slot(const Probe&) { return true; }
    static void store(const Probe& p, HashKey key, Value value, HashBound bound, Depth depth, Move move,
                      Value static_eval) {
        save_hash_entry(p.entry, key, value, bound, depth, move, static_eval, transposition_table.generation);
    }

    // ---- Frames and limits. ----
    // A node at ply MAX_PLY evaluates (or scores a draw) at once.
    static constexpr int PLY_LIMIT = MAX_PLY;
    // The frame's resets come after the halt, draw and mate-distance tests
    // (a node that returns there leaves them as they were).
    static constexpr bool RESETS_BEFORE_ENTRY_TESTS = false;
    // The root reads only its move from the table, not its value.
    static constexpr bool ROOT_TABLE_VALUE = false;

    // ---- Principal lines, carried up through the frames. ----
    static constexpr int LINE_BUFFER_SIZE = PV_BUFFER_SIZE;
    static void lend_line(SearchFrame* child, Move* line) { child->pv = line; }
    static void clear_line(SearchFrame* frame) { frame->pv[0] = MOVE_NONE; }
    static void drop_line(SearchFrame* child) { child->pv = nullptr; }
    static void splice_line(SearchFrame* frame, Move m, const SearchFrame* child) {
        splice_pv(frame->pv, m, child->pv);
    }
    static void set_root_line(RootEntry& e, Board&, Move m, const SearchFrame* child) {
        e.line.assign(1, m);
        for (const Move* p = child->pv; p && *p != MOVE_NONE; ++p) e.line.push_back(*p);
    }

    // ---- Evaluation. ----
    // After a null move the evaluation is the parent's, seen from the other
    // side, with the tempo counted twice.
    static Value fresh_eval(const Board& board, const SearchFrame* frame) {
        return (frame - 1)->current_move == MOVE_NULL ? 2 * TEMPO - (frame - 1)->static_eval : evaluate(board);
    }

    // ---- Table cut-offs. ----
    // Only zero-window nodes take a cut-off from the table.
    static constexpr bool PV_TABLE_CUTOFF = false;

    // ---- Quiescence. ----
    // Open-window quiescence nodes prune futile and losing captures too.
    static constexpr bool QS_PV_PRUNING = true;
    // The table move is pruned like any other capture.
    static constexpr bool QS_SPARES_TT_MOVE = false;

    // ---- Early pruning. ----
    // The gain of the previous move is learnt only where early pruning runs.
    static constexpr bool GAIN_AT_EVERY_NODE = false;
    // Razoring and internal deepening are skipped with the other early steps.
    static constexpr bool RAZORING_WHEN_SKIPPED = false;
    static constexpr bool DEEPENING_WHEN_SKIPPED = false;
    // Open-window nodes use static null-move pruning too.
    static constexpr bool PV_STATIC_NULL = true;
    // Mate-range betas are left to the margins.
    static bool beta_allows_pruning(Value) { return true; }
    static bool static_null_eval_allowed(Value eval) { return eval < KNOWN_WIN_VALUE; }
    static Depth null_move_reduction(Depth depth, Value eval, Value beta) {
        return (823 + 67 * depth) / 256 + std::min((eval - beta) / PAWN_VALUE_MG, 3);
    }
    // A null-move cut-off at shallow depth away from the win range is taken
    // without verification.
    static bool null_cutoff_unverified(Depth depth, Value beta) {
        return depth < 12 && beta > -KNOWN_WIN_VALUE && beta < KNOWN_WIN_VALUE;
    }
    static Depth deepening_depth(Depth depth) { return (2 * depth - 4 - depth / 2) / 2; }

    // ---- Move loop. ----
    // Open-window nodes prune at shallow depth too.
    static constexpr bool PV_SHALLOW_PRUNING = true;
    static int move_count_limit(bool improving, Depth depth) { return MoveCountTable[improving][depth]; }
    // Every move after the first that is quiet and no killer is reduced.
    template <bool PV>
    static bool late_move_candidate(const SearchFrame* frame, Move m, Depth depth, int move_count, bool capture,
                                    Move) {
        return depth >= 3 && move_count > 1 && !capture && m != frame->killers[0] && m != frame->killers[1];
    }
    // A quiet move that loses material on its square is reduced a ply less.
    static constexpr bool EXCHANGE_LOSS_REDUCES_LESS = true;
};
