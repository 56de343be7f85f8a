// Boards with a cache owner, the weights from the option table and the
// "eval" report as the command gives it, for the release-4 evaluation tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/board.h"
#include "core/r4/scales.h"
#include "eval/r4/eval_constants.h"
#include "eval/r4/eval_report.h"
#include "eval/r4/evaluate.h"
#include "eval/r4/weights.h"
#include "protocol/options.h"
#include "search/r4/threads.h"
#include "tests/r4/engine_tables.h"
#include "tests/score_print.h"
#include "tests/surplus_positions.h"

// The start-up tables, the option table, and the weights computed from the
// options as they stand.
inline void ensure_eval_weights() {
    ensure_engine_tables();
    if (!Options.contains("Cowardice")) register_options(Options);
    init_evaluation();
}

// A search thread object that is never started: it owns the caches and the
// endgame registry the evaluation reads through board.owner_thread.
inline std::unique_ptr<SearchThread> make_cache_owner() {
    ensure_eval_weights();
    return std::make_unique<SearchThread>(0);
}

inline Board board_with_owner(const std::string& fen, SearchThread* owner, bool chess960 = false) {
    Board board;
    set_from_fen(board, fen, chess960, owner);
    return board;
}

// The surplus positions through an evaluation with a margin beside its
// value (releases 4 and 3): the value stops at the limit, and the margin,
// the king danger of the side to move, is cut only where value and margin
// together would pass it. traced(board, value, margin) gives the report's
// unbounded value, evaluate(board, margin) the one the search takes.
template <class Traced, class Evaluate>
void expect_surplus_values_and_margins_stop_at_the_limit(Traced traced, Evaluate evaluate) {
    expect_limit_leaves_room(STATIC_VALUE_LIMIT, MATE_BOUND, KNOWN_WIN_VALUE);
    auto owner = make_cache_owner();
    expect_surplus_values_stop_at_the_limit(STATIC_VALUE_LIMIT, [&](const std::string& fen) {
        Board board = board_with_owner(fen, owner.get());
        Value unbounded = 0, unbounded_margin = 0, margin = 0;
        traced(board, unbounded, unbounded_margin);
        const Value v = evaluate(board, margin);
        EXPECT_EQ(margin, std::min(unbounded_margin, STATIC_VALUE_LIMIT - v));
        EXPECT_LE(v + margin, STATIC_VALUE_LIMIT);
        return std::make_pair(unbounded, v);
    });
}

// The report as "eval" gives it while no search runs: the side to move is
// the root colour.
inline std::string eval_report(const Board& board) {
    root_color = board.side_to_move;
    return trace_evaluation(board);
}

// Sets weight options for one test and computes the weights; the old values
// and weights come back when it ends.
class WeightOptions {
public:
    WeightOptions() { ensure_eval_weights(); }
    WeightOptions(const WeightOptions&) = delete;
    WeightOptions& operator=(const WeightOptions&) = delete;
    ~WeightOptions() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) Options[it->first].current_value = it->second;
        init_evaluation();
    }
    WeightOptions& set(const std::string& name, const std::string& value) {
        saved_.emplace_back(name, Options[name].current_value);
        Options[name].current_value = value;
        init_evaluation();
        return *this;
    }

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

// One weight as the options set it: the options assigned, the weight read
// and the value it must have. After the table the weights are the built-in
// ones again.
struct WeightOptionCase {
    std::vector<std::pair<std::string, std::string>> options;
    EvalWeightIndex index;
    ScorePair expected;
};

inline void expect_weights_from_options(std::initializer_list<WeightOptionCase> cases) {
    for (const WeightOptionCase& c : cases) {
        WeightOptions options;
        for (const auto& [name, value] : c.options) options.set(name, value);
        EXPECT_EQ(EvalWeights[c.index], c.expected) << c.index;
    }
    ensure_eval_weights();
    for (int i = 0; i < WEIGHT_COUNT; ++i) EXPECT_EQ(EvalWeights[i], InternalWeights[i]) << i;
}

// Entries of the two king-danger rows at the default weights: t is the
// unweighted danger, weighted by 271 in the root colour's row (1) and by
// 307 in the other (0).
struct KingDangerCase {
    int index, t;
};

inline void expect_king_danger_rows(std::initializer_list<KingDangerCase> cases) {
    ensure_eval_weights();
    for (const KingDangerCase& c : cases) {
        EXPECT_EQ(KingDanger[1][c.index], make_score(c.t * 271 / 256, 0)) << c.index;
        EXPECT_EQ(KingDanger[0][c.index], make_score(c.t * 307 / 256, 0)) << c.index;
    }
}

// One row of the traced evaluation worked out by hand: the term's score for
// one colour in the position.
struct TermCase {
    const char* fen;
    EvalTerm term;
    Color side;
    ScorePair expected;
    const char* why;
    bool chess960 = false;
};

// Each case's row as `trace(board)` gives it (an EvalTrace); with
// `flipped_too` the same row again for the other colour on the mirrored
// board.
template <class Trace>
void expect_traced_rows(const std::vector<TermCase>& cases, Trace trace, bool flipped_too = false) {
    auto owner = make_cache_owner();
    for (const TermCase& c : cases) {
        Board board = board_with_owner(c.fen, owner.get(), c.chess960);
        EXPECT_EQ(trace(board).terms[c.side][c.term], c.expected) << c.why << ": " << c.fen;
        if (!flipped_too) continue;
        flip_board(board);
        EXPECT_EQ(trace(board).terms[~c.side][c.term], c.expected) << c.why << " (flipped): " << c.fen;
    }
}
