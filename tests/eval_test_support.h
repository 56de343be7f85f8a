// Start-up tables and a cache owner for the evaluation tests.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "core/bitboard.h"
#include "core/board.h"
#include "core/keys.h"
#include "eval/evaluate.h"
#include "eval/kpk_bitbase.h"
#include "eval/pawns.h"
#include "search/threads.h"
#include "tests/engine_tables.h"
#include "tests/score_print.h"

inline void ensure_eval_tables() { ensure_engine_tables(); }

// A search thread object that is never started: it only owns the caches and
// the endgame registry the evaluation reads through board.owner_thread.
inline std::unique_ptr<SearchThread> make_cache_owner() {
    ensure_eval_tables();
    return std::make_unique<SearchThread>(0);
}

inline Board board_with_owner(const std::string& fen, SearchThread* owner, bool chess960 = false) {
    ensure_eval_tables();
    Board board;
    set_from_fen(board, fen, chess960, owner);
    return board;
}
