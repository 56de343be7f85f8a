// Requests for the memory of the evaluation's cache slots of a position,
// made at node entry so that their latency overlaps the table look-up.
// Prefetches change no result. Every release whose search threads own a
// material cache and a pawn cache (eval/material.h, eval/pawns.h as the
// release has them) shares these.
#pragma once

#include <cstddef>

#include "core/board.h"
#include "eval/material.h"
#include "eval/pawns.h"
#include "protocol/output.h"
#include "search/threads.h"

// Every cache line an object touches. Forced inline: the compiler counts a
// prefetch as no side effect, and would drop the call of an out-of-line
// helper that does nothing else.
template <class T>
[[gnu::always_inline]] inline void prefetch_lines(const T& object) {
    const char* const first = reinterpret_cast<const char*>(&object);
    for (std::size_t offset = 0; offset < sizeof(T); offset += 64) prefetch_address(first + offset);
    prefetch_address(first + sizeof(T) - 1);
}

// The evaluation's cache slots of the position, requested at node entry so
// that their memory latency overlaps the table look-up.
[[gnu::always_inline]] inline void prefetch_eval_entries(const Board& board) {
    if (const SearchThread* owner = board.owner_thread) {
        prefetch_lines(material_cache_slot(owner->material_cache, board.state->material_key));
        prefetch_lines(pawn_cache_slot(owner->pawn_cache, board.state->pawn_key));
    }
}
