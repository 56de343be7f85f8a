// Release 3's evaluation under test: boards with a cache owner, the traced
// evaluation with its rows, and the white-view value before the rounding
// to a multiple of 8.
#pragma once

#include <string>

#include "core/board.h"
#include "eval/r4/blend_steps.h"
#include "eval/r4/eval_report.h"
#include "eval/r4/evaluate.h"
#include "eval/r4/material.h"
#include "eval/r4/weights.h"
#include "search/r4/threads.h"
#include "tests/r4/eval_support.h"

// The evaluation as the search gets it, with the root colour the side to
// move (as the search start sets it).
inline Value evaluate_at_root(const Board& board, Value& margin) {
    root_color = board.side_to_move;
    return evaluate(board, margin);
}

// The traced evaluation and the rows it stored.
inline EvalTrace traced(const Board& board, Value& value, Value& margin) {
    Trace = EvalTrace();
    TraceStream.str(std::string());
    value = evaluate_traced(board, margin);
    return Trace;
}

inline EvalTrace traced(const Board& board) {
    Value value, margin;
    return traced(board, value, margin);
}

// The blend of the traced total, from white's point of view, before it is
// rounded; false when an endgame value function answers instead.
inline bool unrounded_value(const Board& board, int& value) {
    MaterialCacheEntry& me = probe_material(board, board.owner_thread->material_cache,
                                            &board.owner_thread->endgame_registry);
    if (me.value_function) return false;
    const ScorePair total = traced(board).terms[WHITE][TERM_TOTAL];
    const int sf = evaluation_scale_factor(board, me, total);
    const int phase = me.game_phase;
    value = (mg_value(total) * phase + (128 - phase) * (eg_value(total) * sf / 64)) / 128;
    return true;
}
