// The material cache: the order of its rules, the default scale factors,
// the imbalance and the reuse of a slot.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "eval/endgame.h"
#include "eval/endgame_registry.h"
#include "eval/material.h"
#include "eval_test_support.h"

namespace {

enum Fn { NONE, LONE_KING, REGISTRY_VALUE, BISHOP_PAWNS, QUEEN_ROOK_PAWNS, PAWNS_KING, PAWN_PAWN, REGISTRY_SCALING };

Fn value_kind(const EndgameFunction* f) {
    if (!f) return NONE;
    return dynamic_cast<const EndgameLoneKing*>(f) ? LONE_KING : REGISTRY_VALUE;
}

Fn scaling_kind(const ScalingFunction* f) {
    if (!f) return NONE;
    if (dynamic_cast<const ScalingBishopRookPawns*>(f)) return BISHOP_PAWNS;
    if (dynamic_cast<const ScalingQueenVsRookPawns*>(f)) return QUEEN_ROOK_PAWNS;
    if (dynamic_cast<const ScalingPawnsVsKing*>(f)) return PAWNS_KING;
    if (dynamic_cast<const ScalingPawnVsPawn*>(f)) return PAWN_PAWN;
    return REGISTRY_SCALING;
}

}  // namespace

TEST(MaterialCache, ProbeRulesInOrder) {
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        Fn value;
        Color value_strong;
        Fn scaling[2];
        int factor[2];
        int imbalance;
    } cases[] = {
        // Kings only: both sides scaled to a draw.
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", NONE, WHITE, {NONE, NONE}, {0, 0}, 0},
        // Rook against a bare king: the generic value function, nothing more.
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", LONE_KING, WHITE, {NONE, NONE}, {64, 64}, 0},
        {"r3k3/8/8/8/8/8/8/4K3 w - - 0 1", LONE_KING, BLACK, {NONE, NONE}, {64, 64}, 0},
        // A bishop is below a rook: no lone-king ending, and no winning material.
        {"4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", NONE, WHITE, {NONE, NONE}, {0, 0}, -183 / 16},
        // Two knights are found in the value map before the lone-king test.
        {"4k3/8/8/8/8/8/8/1NN1K3 w - - 0 1", REGISTRY_VALUE, WHITE, {NONE, NONE}, {64, 64}, 0},
        // Bishop and one pawn: generic bishop scaling, one-pawn factor.
        {"4k3/8/8/8/8/8/4P3/2B1K3 w - - 0 1", NONE, WHITE, {BISHOP_PAWNS, NONE}, {48, 0}, -1},
        // Found in the scaling map: only the strong side's function.
        {"4k3/4r3/8/8/8/8/4P3/R3K3 w - - 0 1", NONE, WHITE, {REGISTRY_SCALING, NONE}, {64, 64}, 0},
        // One pawn each, no pieces.
        {"4k3/4p3/8/8/8/8/4P3/4K3 w - - 0 1", NONE, WHITE, {PAWN_PAWN, PAWN_PAWN}, {48, 48}, 0},
        // Pawns against a bare king.
        {"4k3/8/8/8/8/8/3PP3/4K3 w - - 0 1", NONE, WHITE, {PAWNS_KING, NONE}, {64, 0}, -1},
        {"4k3/3pp3/8/8/8/8/8/4K3 w - - 0 1", NONE, WHITE, {NONE, PAWNS_KING}, {0, 64}, -1},
        // Two bishops against one, no pawns: 4 and 0.
        {"4kb2/8/8/8/8/8/8/2B1KB2 w - - 0 1", NONE, WHITE, {NONE, NONE}, {4, 0}, -1},
        // Rook against rook: 12 each.
        {"r3k3/8/8/8/8/8/8/R3K3 w - - 0 1", NONE, WHITE, {NONE, NONE}, {12, 12}, 0},
        // A lone queen against rook and pawn: generic scaling; the pawn side
        // has one pawn and less material.
        {"4k3/4p3/8/8/8/8/8/r2QK3 w - - 0 1", NONE, WHITE, {QUEEN_ROOK_PAWNS, NONE}, {64, 48}, -1},
        // The same material with the colours exchanged.
        {"R2qk3/8/8/8/8/8/4P3/4K3 w - - 0 1", NONE, WHITE, {NONE, QUEEN_ROOK_PAWNS}, {48, 64}, -1},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        const MaterialCacheEntry& e = probe_material(board);
        EXPECT_EQ(e.key, board.state->material_key) << c.fen;
        EXPECT_EQ(value_kind(e.value_function), c.value) << c.fen;
        if (e.value_function) {
            EXPECT_EQ(e.value_function->strong_side(), c.value_strong) << c.fen;
        }
        for (Color col : {WHITE, BLACK}) {
            EXPECT_EQ(scaling_kind(e.scaling_function[col]), c.scaling[col]) << c.fen << " colour " << col;
            if (e.scaling_function[col]) {
                EXPECT_EQ(e.scaling_function[col]->strong_side(), col) << c.fen;
            }
            EXPECT_EQ(e.scale_factor[col], c.factor[col]) << c.fen << " colour " << col;
        }
        if (c.imbalance != -1) {
            EXPECT_EQ(e.imbalance, c.imbalance) << c.fen;
        }
        EXPECT_EQ(e.game_phase, 0) << c.fen;
    }
}

TEST(MaterialCache, PhaseAndImbalance) {
    auto owner = make_cache_owner();
    const struct { const char* fen; int phase; int imbalance; } cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 128, 0},
        // A lone knight: (-1122 - 4) / 16 truncates to -70, not -71.
        {"4k3/8/8/8/8/8/8/1N2K3 w - - 0 1", 0, -70},
        {"1n2k3/8/8/8/8/8/8/4K3 w - - 0 1", 0, 70},
        // Bishop pair against a bishop: (1486 - (-126)) / 16 = 100.
        {"4kb2/8/8/8/8/8/8/2B1KB2 w - - 0 1", 0, 100},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        const MaterialCacheEntry& e = probe_material(board);
        EXPECT_EQ(e.game_phase, c.phase) << c.fen;
        EXPECT_EQ(e.imbalance, c.imbalance) << c.fen;
    }
}

TEST(MaterialCache, ImbalanceSums) {
    const struct { int white[6]; int black[6]; int white_sum; } cases[] = {
        {{0, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, -1126},
        {{1, 0, 0, 2, 0, 0}, {0, 0, 0, 1, 0, 0}, 1486},
        // Opponent counts enter through the enemy weights: -183 + 57.
        {{0, 0, 0, 1, 0, 0}, {1, 0, 0, 2, 0, 0}, -126},
        {{0, 8, 0, 0, 0, 0}, {0, 8, 0, 0, 0, 0}, 8 * (-162 + 2 * 8)},
    };
    for (const auto& c : cases) {
        MaterialCounts counts;
        for (int i = 0; i < 6; ++i) {
            counts[WHITE][i] = c.white[i];
            counts[BLACK][i] = c.black[i];
        }
        EXPECT_EQ(material_imbalance(counts, WHITE), c.white_sum);
    }
}

TEST(MaterialCache, EndingPredicates) {
    auto owner = make_cache_owner();
    const struct { const char* fen; bool lone_king, bishop_pawns, queen_rook_pawns; } cases[] = {
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", true, false, false},
        {"4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", false, false, false},
        {"4k3/8/8/8/8/8/7P/2B1K3 w - - 0 1", false, true, false},
        {"4k3/8/8/8/8/8/7P/2BBK3 w - - 0 1", true, false, false},
        {"4k3/6p1/8/8/8/8/8/r2QK3 w - - 0 1", false, false, true},
        // The queen side may not have pawns of its own.
        {"4k3/6p1/8/8/8/8/P7/r2QK3 w - - 0 1", false, false, false},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        EXPECT_EQ(is_lone_king_ending(board, WHITE), c.lone_king) << c.fen;
        EXPECT_EQ(is_bishop_pawns_ending(board, WHITE), c.bishop_pawns) << c.fen;
        EXPECT_EQ(is_queen_vs_rook_pawns_ending(board, WHITE), c.queen_rook_pawns) << c.fen;
    }
}

// A hit returns the stored slot untouched; another configuration in the same
// slot replaces it.
TEST(MaterialCache, SlotReuse) {
    auto owner = make_cache_owner();
    Board board = board_with_owner("r3k3/8/8/8/8/8/8/R3K3 w - - 0 1", owner.get());
    MaterialCacheEntry& first = probe_material(board);
    first.imbalance = 1234;  // marks the slot
    MaterialCacheEntry& again = probe_material(board);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.imbalance, 1234);

    // A fresh cache never treats its zero slots as filled.
    auto cache = std::make_unique<MaterialCache>();
    MaterialCacheEntry& fresh = probe_material(board, *cache, nullptr);
    EXPECT_TRUE(fresh.filled);
    EXPECT_EQ(fresh.scale_factor[WHITE], 12);
    EXPECT_EQ(fresh.imbalance, 0);
}

TEST(MaterialCache, ScaleFactorOfFallsBackToTheByte) {
    auto owner = make_cache_owner();
    Board board = board_with_owner("4k3/8/8/8/8/8/3PP3/4K3 w - - 0 1", owner.get());
    MaterialCacheEntry entry = probe_material(board);
    entry.scaling_function[WHITE] = nullptr;
    entry.scale_factor[WHITE] = 40;
    EXPECT_EQ(scale_factor_of(entry, board, WHITE), 40);
    EXPECT_EQ(scale_factor_of(entry, board, BLACK), 0);
}
