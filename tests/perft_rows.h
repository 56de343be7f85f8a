// The published move-path counts of tests/data/perft.tsv, for the perft
// tests of every release.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/board.h"

struct PerftRow {
    bool chess960;
    std::string fen;
    int depth;
    uint64_t leaves;
};

// variant <tab> FEN <tab> depth <tab> leaf count; '#' starts a comment line.
inline std::vector<PerftRow> read_perft_rows() {
    std::vector<PerftRow> rows;
    std::ifstream in(std::string(QUARNEL_TEST_DATA) + "/perft.tsv");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string variant, fen, depth, leaves;
        std::getline(fields, variant, '\t');
        std::getline(fields, fen, '\t');
        std::getline(fields, depth, '\t');
        std::getline(fields, leaves, '\t');
        rows.push_back({variant == "chess960", fen, std::stoi(depth), std::stoull(leaves)});
    }
    return rows;
}

// Every row counted by the release's perft(board, depth); each walk gives
// the board back as it found it.
inline void check_published_counts(uint64_t (*perft)(Board&, int)) {
    const std::vector<PerftRow> rows = read_perft_rows();
    ASSERT_GE(rows.size(), 30u);
    int chess960_rows = 0;
    for (const PerftRow& row : rows) {
        Board board;
        set_from_fen(board, row.fen, row.chess960, nullptr);
        const std::string fen_before = fen_text(board);
        const HashKey key_before = board.state->position_key;
        EXPECT_EQ(perft(board, row.depth), row.leaves) << row.fen << " depth " << row.depth;
        EXPECT_EQ(fen_text(board), fen_before);
        EXPECT_EQ(board.state->position_key, key_before);
        EXPECT_EQ(board.state, &board.start_state);
        chess960_rows += row.chess960;
    }
    EXPECT_GT(chess960_rows, 5);
}
