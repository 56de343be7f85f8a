// Helpers for the move-orderer tests of every release: draining an orderer
// and checking that a main-search order hands out every pseudo-legal move
// exactly once. Include after the release's move_orderer.h.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/movegen.h"
#include "tests/board_snapshot.h"

inline std::vector<std::string> move_names(const std::vector<Move>& moves) {
    std::vector<std::string> out;
    for (Move m : moves) out.push_back(move_name(m));
    return out;
}

// Every move the orderer hands out, in order.
template <class Orderer>
std::vector<Move> drain_orderer(Orderer& orderer) {
    std::vector<Move> out;
    for (Move m; (m = orderer_next_move(orderer)) != MOVE_NONE;) {
        out.push_back(m);
        if (out.size() > 300) break;  // a runaway orderer fails the test instead of hanging
    }
    // Exhausted orderers stay exhausted.
    EXPECT_EQ(orderer_next_move(orderer), MOVE_NONE);
    EXPECT_EQ(orderer_next_move(orderer), MOVE_NONE);
    return out;
}

// Moves of one generator, in generation order.
inline std::vector<Move> generated_moves(const Board& board, ScoredMove* (*generate)(const Board&, ScoredMove*)) {
    ScoredMove list[MOVE_LIST_CAPACITY];
    ScoredMove* const end = generate(board, list);
    std::vector<Move> out;
    for (ScoredMove* p = list; p != end; ++p) out.push_back(p->move);
    return out;
}

// A main-search order hands out every pseudo-legal move exactly once.
inline void expect_every_move_once(const Board& board, std::vector<Move> order) {
    std::vector<Move> all = generated_moves(board, generate_captures);
    const std::vector<Move> quiets = generated_moves(board, generate_quiets);
    all.insert(all.end(), quiets.begin(), quiets.end());
    std::sort(all.begin(), all.end());
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, all);
}
