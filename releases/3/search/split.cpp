// Split points of release 3: release 4's enlisting, capped per record, and
// its sleeping or polling helpers, with records that keep no cut-node flag
// and helpers that copy one frame before the node's instead of two.
#include "search/r4/split.h"

#include <cstdint>

#include "core/board.h"
#include "search/r4/search.h"
#include "search/r4/threads.h"
#include "search/sleep_or_poll_split.h"
#include "search/split_steps.h"

namespace {

constexpr SplitLoops<SearchFrame> SPLIT_LOOPS = {{search_root_at_split, search_pv_at_split, search_non_pv_at_split}};

}  // namespace

void search_thread_idle_loop(SearchThread* thread) {
    sleep_or_poll_idle_loop<SEARCH_FRAME_COUNT, 1>(ThreadPool, thread, SPLIT_LOOPS);
}

int enlist_helpers(SearchThreadPool& pool, SearchThread* master, SplitRecord& record) {
    return enlist_up_to_cap(pool, master, record);
}

void split_node(SearchThread* thread, Board& board, SearchFrame* frame, Value alpha, Value beta,
                Value* best_value, Move* best_move, Depth depth, Move threat_move, int move_count,
                MoveOrderer* orderer, NodeKind node_kind) {
    SplitRecord& record = thread->split_records[thread->split_count.load(std::memory_order_relaxed)];
    fill_split_record(record, thread, board, frame, alpha, beta, *best_value, *best_move, depth, move_count, orderer,
                      node_kind, false);
    record.threat_move = threat_move;
    split_with_helpers(ThreadPool, thread, record, board, best_value, best_move, search_thread_idle_loop);
}

bool can_assist(const SearchThread* thread, const SearchThread* master) { return thread_can_assist(thread, master); }

SearchThread* find_idle_thread(const SearchThread* master) { return first_thread_to_assist(ThreadPool.threads, master); }

bool split_chain_cut_off(const SearchThread* thread) { return cut_off_up_the_chain(thread); }
