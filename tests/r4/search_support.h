// A fixture for tests that run release 4's node search on a board of their
// own: the start-up tables, a small transposition table, and clean search
// state (table, stop flags, statistics, draw scores) before every test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/board.h"
#include "search/r4/hash_table.h"
#include "search/r4/move_orderer.h"
#include "search/r4/search_state.h"
#include "search/r4/threads.h"
#include "tests/r4/engine_tables.h"

class R4SearchFixture : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ensure_engine_tables();
        if (transposition_table.entry_mask == 0) hash_resize(transposition_table, 4);
    }

    void SetUp() override {
        owner_ = std::make_unique<SearchThread>(0);
        hash_clear(transposition_table);
        clear_stop_flags(stop_flags);
        clear_statistics_tables();
        DrawValueTable[WHITE] = DrawValueTable[BLACK] = DRAW_VALUE;
    }

    void TearDown() override {
        clear_stop_flags(stop_flags);
        root_entries.clear();
        line_index = 0;
    }

    // The board searched by the fixture's own thread object.
    void set_position(const std::string& fen) { set_from_fen(board, fen, false, owner_.get()); }

    SearchThread* owner() { return owner_.get(); }

    Board board;

private:
    std::unique_ptr<SearchThread> owner_;
};
