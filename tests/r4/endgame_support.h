// Boards, endgame objects and the material suite for the release-4
// endgame, material and pawn tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/board.h"
#include "core/types.h"
#include "eval/r4/endgame.h"
#include "eval/r4/endgame_registry.h"
#include "eval/r4/material.h"
#include "tests/r4/engine_tables.h"
#include "tests/score_print.h"

inline Board r4_board(const std::string& fen) {
    ensure_engine_tables();
    Board board;
    set_from_fen(board, fen, false, nullptr);
    return board;
}

// An empty board for placing pieces by hand (no state beyond the start
// record): enough for the endgame functions, which read pieces and the side
// to move only.
inline Board empty_r4_board() {
    ensure_engine_tables();
    Board board;
    clear_board(board);
    return board;
}

// A fresh material cache per test and a registry of this release's codes,
// for the material tests of release 4 and the releases built on it.
class MaterialSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensure_engine_tables(); }
    void SetUp() override { cache = std::make_unique<MaterialCache>(); }

    MaterialCacheEntry& probe(const Board& board) { return probe_material(board, *cache, &registry); }

    EndgameRegistry registry;
    std::unique_ptr<MaterialCache> cache;
};
