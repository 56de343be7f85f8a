// The small questions a node search of release 6's form asks at every
// node (halted? drawn score? mate score? a dangerous move? improving? one
// of this line's root moves? the bound of a node's value?), the progress
// line of the root and the sharing of a move loop with idle threads, shared
// by the releases whose searches have that form. Each program includes this
// from its own search.cpp, after nothing but its own headers, so the names
// resolve to that program's stop flags, draw scores, root entries, table
// and thread pool.
#pragma once

#include <cstddef>
#include <iostream>

#include "core/board.h"
#include "core/keys.h"
#include "core/scales.h"
#include "core/types.h"
#include "protocol/coordinate_text.h"
#include "protocol/output.h"
#include "search/hash_table.h"
#include "search/search.h"
#include "search/search_state.h"
#include "search/split.h"
#include "search/threads.h"

inline bool halted() { return flag_is_set(stop_flags.halt); }

// A search whose result no one will use: halted, or cut off somewhere up
// the thread's chain of split points.
inline bool result_is_void(const Board& board) { return halted() || split_chain_cut_off(board.owner_thread); }

inline Value draw_score(const Board& board) { return DrawValueTable[board.side_to_move]; }

inline Value mated_at(int ply) { return ply - MATE_VALUE; }

// A pawn move from the mover's fifth rank or beyond.
inline bool is_advanced_pawn_move(const Board& board, Move m) {
    const Square from = move_from(m);
    return type_of(piece_on(board, from)) == PAWN && relative_rank(board.side_to_move, from) > 3;
}

inline bool is_dangerous(const Board& board, Move m, bool gives_check) {
    return gives_check || move_kind(m) != NORMAL || is_advanced_pawn_move(board, m);
}

inline bool is_main_thread(const Board& board) { return board.owner_thread && board.owner_thread->pool_index == 0; }

// "info depth D currmove M currmovenumber N", D in plies.
inline void print_progress_line(const Board& board, Depth depth, Move m, int number) {
    std::cout << OUTPUT_LOCK << "info depth " << depth / ONE_PLY << " currmove " << move_text(m, board.chess960)
              << " currmovenumber " << number << std::endl
              << OUTPUT_UNLOCK;
}

inline void prefetch_child(const Board& board, Move m) {
    hash_prefetch(transposition_table, predicted_key(board, m));
}

// Root moves of earlier lines are not searched again in a later line.
inline bool is_current_root_move(Move m) {
    for (std::size_t i = std::size_t(line_index); i < root_entries.size(); ++i)
        if (root_entries[i].line[0] == m) return true;
    return false;
}

inline bool is_improving(const SearchFrame* frame) {
    return frame->static_eval >= (frame - 2)->static_eval || frame->static_eval == NO_VALUE ||
           (frame - 2)->static_eval == NO_VALUE;
}

// The bound a node stores with its value: a cut-off is a lower bound, an
// open-window node that raised alpha has an exact value, any other node an
// upper bound.
inline HashBound node_bound(bool pv, Value best_value, Value beta, Move best_move) {
    if (best_value >= beta) return HASH_LOWER_BOUND;
    return pv && best_move != MOVE_NONE ? HASH_EXACT : HASH_UPPER_BOUND;
}

// What sharing a node's move loop left the node to do.
enum class ShareOutcome { GO_ON, CUT_OFF, VOID_RESULT };

// Shares the rest of a node's move loop with idle threads when there are
// any, the depth is the pool's split depth or more and the thread has a free
// record, unless the split point the thread works at still has all its
// helpers searching. The shared loop leaves the node's result void (halted,
// or cut off above) or a cut-off, or the node goes on with its own loop.
inline ShareOutcome share_move_loop(SearchThread* thread, Board& board, SearchFrame* frame, Value alpha, Value beta,
                                    Value* best_value, Move* best_move, Depth depth, int move_count,
                                    MoveOrderer* orderer, NodeKind kind, bool cut_node) {
    if (ThreadPool.threads.size() < 2 || depth < ThreadPool.min_split_depth ||
        thread->split_count.load(std::memory_order_relaxed) >= MAX_SPLIT_RECORDS)
        return ShareOutcome::GO_ON;
    const SplitRecord* const active = thread->active_split.load(std::memory_order_relaxed);
    if (active && active->all_helpers_searching.load(std::memory_order_relaxed)) return ShareOutcome::GO_ON;
    split_node(thread, board, frame, alpha, beta, best_value, best_move, depth, move_count, orderer, kind, cut_node);
    if (result_is_void(board)) return ShareOutcome::VOID_RESULT;
    return *best_value >= beta ? ShareOutcome::CUT_OFF : ShareOutcome::GO_ON;
}
