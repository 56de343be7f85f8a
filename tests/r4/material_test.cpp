// The release-4 material cache: which endgame function a configuration
// gets, its scale factors, game phase, space weight and imbalance. Every
// case is also probed on the colour-flipped board, where the colours of
// everything swap and the imbalance changes sign.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>

#include "core/fen_check.h"
#include "eval/r4/endgame_registry.h"
#include "eval/r4/material.h"
#include "tests/r4/endgame_support.h"

namespace {

// Probes the material cache with small positions and compares the entry it returns with
// hand-written expectations. The table test covers a whole entry, on the board as given and again
// after a flip, while the imbalance test calls the sum directly with piece counts and needs no
// board. The remaining tests cover when a slot is filled, hit or replaced, and how the factor
// stored in an entry combines with its scaling function. They share the fixture's cache, so a test
// that needs an untouched slot checks or builds one first.
class R4MaterialTest : public MaterialSuite {};

constexpr int ANY = INT_MIN;  // the imbalance is not checked

// An expected function is its exact class plus the side it plays for. An empty type means that the
// entry must hold no function, and then the strong side is never read.
struct Kind {
    std::optional<std::type_index> type;
    Color strong = WHITE;
};
// The class must be the dynamic one of the stored object, since the test compares it with typeid
// of the dereferenced pointer; a base class would not match.
template <class T>
Kind of(Color strong) {
    return {std::type_index(typeid(T)), strong};
}
const Kind NONE{};

// Arrays are indexed by colour, white first, and describe the board as written in the FEN. The
// flipped pass reuses the same row, so no row needs a mirrored twin.
struct MaterialCase {
    const char* what;
    const char* fen;
    Kind value;
    Kind scaling[COLOR_NB];
    int factor[COLOR_NB];
    int phase;
    int space;  // middle-game half of the space weight
    int imbalance;
};

TEST_F(R4MaterialTest, ConfigurationTable) {
    const MaterialCase cases[] = {
        {"kings only: the registry's draw", "8/8/3k4/8/8/3K4/8/8 w - - 0 1", of<EndgameKk>(BLACK), {NONE, NONE},
         {64, 64}, 0, 0, 0},
        {"rook and bishop against rook", "r7/8/3k4/8/8/3K4/8/3RB3 w - - 0 1", NONE, {NONE, NONE}, {12, 6}, 0, 0, ANY},
        {"rook against rook", "r7/8/3k4/8/8/3K4/8/3R4 w - - 0 1", NONE, {NONE, NONE}, {0, 0}, 0, 0, ANY},
        {"queen against queen", "q7/8/3k4/8/8/3K4/8/3Q4 w - - 0 1", NONE, {NONE, NONE}, {0, 0}, 11, 0, ANY},
        {"two bishops and a rook against rook and bishop", "rb6/8/3k4/8/8/3K4/8/2BRB3 w - - 0 1", NONE,
         {NONE, NONE}, {32, 12}, 11, 0, ANY},
        {"bishop and knight against bishop, white to move", "b7/8/3k4/8/8/3K4/8/3BN3 w - - 0 1",
         of<EndgameMinorDraw>(WHITE), {NONE, NONE}, {64, 64}, 0, 0, 0},
        {"bishop and knight against bishop, black to move", "b7/8/3k4/8/8/3K4/8/3BN3 b - - 0 1",
         of<EndgameMinorDraw>(BLACK), {NONE, NONE}, {64, 64}, 0, 0, 0},
        {"two knights against two knights", "nn6/8/3k4/8/8/3K4/8/NN6 w - - 0 1", of<EndgameMinorDraw>(WHITE),
         {NONE, NONE}, {64, 64}, 0, 0, 0},
        {"three minors against a king", "8/8/3k4/8/8/3K4/8/2BBN3 w - - 0 1", of<EndgameLoneKing>(WHITE),
         {NONE, NONE}, {64, 64}, 0, 0, 0},
        {"three minors against a minor", "b7/8/3k4/8/8/3K4/8/2BBN3 w - - 0 1", NONE, {NONE, NONE}, {64, 0}, 0, 0,
         ANY},
        {"start position", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", NONE, {NONE, NONE}, {64, 64},
         128, 64, 0},
        {"KRPKR from the registry", "8/8/3k4/8/3P4/3K4/r7/7R w - - 0 1", NONE,
         {of<ScalingKrpkr>(WHITE), NONE}, {64, 64}, 0, 0, 0},
        {"KRPKB: no function, the cache's rules", "1k6/2b5/8/P7/8/8/8/2K1R3 w - - 0 1", NONE, {NONE, NONE},
         {64, 0}, 0, 0, ANY},
        {"bishop and pawn against king: no one-pawn factor", "8/8/3k4/8/8/3K4/P7/2B5 w - - 0 1", NONE,
         {of<ScalingBishopRookPawns>(WHITE), NONE}, {64, 0}, 0, 0, ANY},
        {"queen against rook and pawn", "8/8/3k4/8/8/3K4/r1p5/Q7 w - - 0 1", NONE,
         {of<ScalingQueenVsRookPawns>(WHITE), NONE}, {64, 64}, 0, 0, ANY},
        {"pawns against a king", "8/8/3k4/8/8/3K4/PP6/8 w - - 0 1", NONE, {of<ScalingPawnsVsKing>(WHITE), NONE},
         {64, 0}, 0, 0, ANY},
        {"pawn against pawn", "8/8/3k4/3p4/8/3K4/P7/8 w - - 0 1", NONE,
         {of<ScalingPawnVsPawn>(WHITE), of<ScalingPawnVsPawn>(BLACK)}, {64, 64}, 0, 0, 0},
        {"two pawns against one, no function", "8/8/3k4/3p4/8/3K4/PP6/8 w - - 0 1", NONE, {NONE, NONE}, {64, 64},
         0, 0, ANY},
        // Space counts from 11756 of non-pawn material: 2 + 2 minors here;
        // no pawns, so equal pieces draw and a minor piece more scales by
        // the bishops.
        {"space threshold reached", "qrrn4/8/3k4/8/8/3K4/8/QRRN4 w - - 0 1", NONE, {NONE, NONE}, {0, 0}, 85, 4, 0},
        {"space threshold missed by 13", "qrbb4/8/3k4/8/8/3K4/8/QRBBN3 w - - 0 1", NONE, {NONE, NONE}, {32, 32}, 85,
         0, ANY},
        // Hand-worked imbalances (truncated toward zero).
        {"knight and pawn against pawn", "8/8/3k4/3p4/8/3K4/P7/2N5 w - - 0 1", NONE, {NONE, NONE}, {64, 64}, 0, 0,
         -52},
        {"rook and pawn against pawn", "8/8/3k4/3p4/8/3K4/P7/R7 w - - 0 1", NONE, {NONE, NONE}, {64, 64}, 0, 0, 12},
        {"two rooks, queen and pawn against pawn", "8/8/3k4/3p4/8/3K4/P7/RR1Q4 w - - 0 1", NONE, {NONE, NONE},
         {64, 64}, 11, 0, -14},
    };
    for (const MaterialCase& c : cases) {
        // A bad FEN ends the whole test here, before a board is built from it.
        ASSERT_TRUE(fen_is_valid(c.fen)) << c.what;
        Board board = r4_board(c.fen);
        // The first pass uses the position as written; the flip at the end of the body prepares
        // the second.
        for (int flipped = 0; flipped < 2; ++flipped) {
            SCOPED_TRACE(std::string(c.what) + (flipped ? " (flipped)" : ""));
            // Flipping swaps the colours of everything the entry holds.
            auto colour = [&](Color col) { return flipped ? ~col : col; };
            // Each pass needs an empty cache, because a hit is returned unchanged and would hide a
            // wrong computation. The two bishop and knight cases, for example, differ only in the
            // side to move but expect different strong sides. Replacing the cache also destroys
            // the entries of the previous pass, so no reference to them may be kept.
            cache = std::make_unique<MaterialCache>();
            const MaterialCacheEntry& e = probe(board);
            EXPECT_EQ(e.key, board.state->material_key);

            const EndgameFunction* vf = e.value_function;
            // The null test comes first because typeid of a dereferenced null pointer throws. Both
            // sides become optionals, so a missing function and a wrong one fail the same
            // comparison.
            EXPECT_EQ(vf ? std::optional<std::type_index>(typeid(*vf)) : std::nullopt, c.value.type);
            // "KK" keeps one object for both colours.
            if (vf && c.value.type != std::type_index(typeid(EndgameKk))) {
                EXPECT_EQ(vf->strong_side(), colour(c.value.strong));
            }
            for (Color col : {WHITE, BLACK}) {
                const Kind& k = c.scaling[col];
                // The row is read at col and the entry at the mapped colour. With factors {12, 6},
                // the flipped board must hold 12 for black and 6 for white.
                const ScalingFunction* sf = e.scaling_function[colour(col)];
                EXPECT_EQ(sf ? std::optional<std::type_index>(typeid(*sf)) : std::nullopt, k.type) << col;
                if (sf) {
                    EXPECT_EQ(sf->strong_side(), colour(k.strong));
                }
                EXPECT_EQ(int(e.scale_factor[colour(col)]), c.factor[col]) << col;
            }
            EXPECT_EQ(e.game_phase, c.phase);
            // The phase has no colour, so both passes expect the same number, and the stored value
            // must also agree with a direct computation.
            EXPECT_EQ(e.game_phase, material_phase(board));
            EXPECT_EQ(e.space_weight, make_score(c.space, 0));
            // The guard also keeps the marker away from the negation below, where -INT_MIN would
            // overflow.
            if (c.imbalance != ANY) {
                EXPECT_EQ(e.imbalance, flipped ? -c.imbalance : c.imbalance);
            }
            flip_board(board);
        }
    }
}

TEST_F(R4MaterialTest, ImbalanceSums) {
    // The sum belongs to one side but depends on both: a lone rook gives 105 + 56 = 161, and an
    // enemy rook raises that to 202.
    struct Case {
        const char* what;
        MaterialCounts counts;  // pair, pawns, knights, bishops, rooks, queens
        int expected;           // white's sum
    };
    const Case cases[] = {
        {"nothing", {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}, 0},
        {"one rook: no redundancy", {{0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 0}}, 105 + 56},
        {"one rook against a rook", {{0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 1, 0}}, 105 + 56 + 41},
        // 554 - 2 * 554 - 320 = -874, then 2 * (105 + 2 * 56) + (26 - 2 * 3 - 25).
        {"two rooks and a queen", {{0, 0, 0, 0, 2, 1}, {0, 0, 0, 0, 0, 0}}, -874 + 434 - 5},
        {"a queen without rooks", {{0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0}}, 26 - 25},
        {"bishop pair", {{1, 0, 0, 2, 0, 0}, {0, 0, 0, 0, 0, 0}}, (1617 + 7) + 2 * (-190 + 7 + 2 * 7)},
    };
    // The rows keep their terms visible. Two rooks and a queen total -874 + 434 - 5 = -445, and
    // the bishop pair 1624 + 2 * (-169) = 1286.
    for (const Case& c : cases) EXPECT_EQ(material_imbalance(c.counts, WHITE), c.expected) << c.what;
}

TEST_F(R4MaterialTest, KingsOnlyIsComputedAlthoughItsKeyIsZero) {
    // A zero-filled slot holds key 0 too: only the filled mark tells them apart.
    Board kings = r4_board("8/8/3k4/8/8/3K4/8/8 w - - 0 1");
    ASSERT_EQ(kings.state->material_key, 0u);
    // This must run before the first probe, which fills the slot.
    ASSERT_FALSE(material_cache_slot(*cache, 0).filled);
    MaterialCacheEntry& first = probe(kings);
    EXPECT_TRUE(first.filled);
    ASSERT_NE(first.value_function, nullptr);
    EXPECT_EQ(first.value_function->evaluate(kings), 0);
    // The second probe must give back the same slot.
    EXPECT_EQ(&probe(kings), &first);

    // Without a registry the minor-piece draw takes the bare kings.
    auto bare = std::make_unique<MaterialCache>();
    // A separate cache is needed, as the fixture's one already holds the registry's function for
    // this key.
    const MaterialCacheEntry& e = probe_material(kings, *bare, nullptr);
    ASSERT_NE(e.value_function, nullptr);
    EXPECT_EQ(std::type_index(typeid(*e.value_function)), std::type_index(typeid(EndgameMinorDraw)));
}

TEST_F(R4MaterialTest, ASlotHoldsOneConfigurationAtATime) {
    Board board = r4_board("r7/8/3k4/8/8/3K4/8/3RB3 w - - 0 1");
    const HashKey key = board.state->material_key;
    MaterialCacheEntry& slot = material_cache_slot(*cache, key);
    // Another configuration in the same slot: the probe replaces it.
    slot.filled = true;
    // The stale entry is marked filled, so only the key comparison can tell that it belongs to
    // something else.
    slot.key = key ^ MATERIAL_CACHE_SIZE;
    // 99 differs from the computed 12, so a stale entry taken for a hit would show.
    slot.scale_factor[WHITE] = 99;
    MaterialCacheEntry& e = probe(board);
    EXPECT_EQ(&e, &slot);
    EXPECT_EQ(e.key, key);
    EXPECT_EQ(int(e.scale_factor[WHITE]), 12);
    // A hit is returned as it stands.
    e.scale_factor[WHITE] = 99;
    // Recomputing would restore 12; 99 survives only if the probe leaves a matching entry alone.
    EXPECT_EQ(int(probe(board).scale_factor[WHITE]), 99);
}

// The first two rows have the same material, white rook and pawn against a rook, yet expect a draw
// and 64. The entry therefore cannot hold the final answer: its scaling function has to look at
// the board, and the stored factor serves when there is no function or none of its rules applies.
TEST_F(R4MaterialTest, ScaleFactorAsksTheScalingFunctionFirst) {
    struct Case {
        const char* fen;
        Color strong;
        int expected;
    };
    const Case cases[] = {
        {"R7/P5k1/8/8/8/8/r7/4K3 w - - 0 1", WHITE, SCALE_DRAW},  // KRPKR drawn
        {"7r/8/8/3P4/3K4/8/8/k6R b - - 0 1", WHITE, 64},          // KRPKR, no rule: the entry's factor
        {"7r/8/8/3P4/3K4/8/8/k6R b - - 0 1", BLACK, 64},          // no function for black
        {"1k6/8/8/P7/8/8/8/K1B5 w - - 0 1", WHITE, SCALE_DRAW},   // wrong rook pawn
        {"1k6/8/8/P7/8/8/8/K1B5 w - - 0 1", BLACK, SCALE_DRAW},   // black: no pawns, no pieces
        {"r7/8/3k4/8/8/3K4/8/3RB3 w - - 0 1", WHITE, 12},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(fen_is_valid(c.fen)) << c.fen;
        Board board = r4_board(c.fen);
        // The board is passed beside the entry because the function judges where the pieces stand,
        // not just which ones there are.
        EXPECT_EQ(int(scale_factor_of(probe(board), board, c.strong)), c.expected) << c.fen << " " << c.strong;
    }
}

}  // namespace
