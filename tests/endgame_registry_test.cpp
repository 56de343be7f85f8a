// The per-thread endgame registry: what it holds after construction, the
// keys of its codes, and that registries of different threads share nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "core/fen_check.h"
#include "eval/endgame_registry.h"
#include "tests/endgame_positions.h"
#include "tests/endgame_registry_checks.h"
#include "tests/endgame_test_support.h"

namespace {

// Builds registries inside one thread and checks them from outside: which keys lead to a function,
// of which class and for which strong side. The expected answers come from a hand-written class
// table, from keys recomputed out of piece counts and from boards set up with the same material,
// so the code-to-key step is compared with something other than itself. A registry is local to the
// test that uses it; just the tables prepared for the suite are shared.
class EndgameRegistryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensure_endgame_tables(); }
};

// The class each code is registered with.
const std::map<std::string, std::type_index> expected_class = {
    {"KPK", typeid(EndgameKpk)},       {"KNNK", typeid(EndgameKnnk)},     {"KBNK", typeid(EndgameKbnk)},
    {"KRKP", typeid(EndgameKrkp)},     {"KRKB", typeid(EndgameKrkb)},     {"KRKN", typeid(EndgameKrkn)},
    {"KQKP", typeid(EndgameKqkp)},     {"KQKR", typeid(EndgameKqkr)},     {"KNPK", typeid(ScalingKnpk)},
    {"KNPKB", typeid(ScalingKnpkb)},   {"KRPKR", typeid(ScalingKrpkr)},   {"KRPKB", typeid(ScalingKrpkb)},
    {"KBPKB", typeid(ScalingKbpkb)},   {"KBPKN", typeid(ScalingKbpkn)},   {"KBPPKB", typeid(ScalingKbppkb)},
    {"KRPPKRP", typeid(ScalingKrppkrp)},
};

// The material key from the piece counts alone.
HashKey key_from_counts(const std::string& code, Color strong) {
    // The search starts at 1 to pass over the strong king at index 0: KRPKR splits at 3, so K, R,
    // P go to the strong side and K, R to the other.
    const std::size_t split = code.find('K', 1);
    int count[COLOR_NB][PIECE_TYPE_NB] = {};
    for (std::size_t i = 0; i < code.size(); ++i) {
        Color c = i < split ? strong : ~strong;
        // The blank at index 0 makes a letter's position its piece type, P giving 1 and K giving
        // 6. This relies on the enum having that order and on codes made of these letters alone.
        const char* letters = " PNBRQK";
        int type = int(std::string(letters).find(code[i]));
        ++count[c][type];
    }
    HashKey key = 0;
    // The square slot of the key table takes a running count here. KNNK for White uses slots 0 and
    // 1 of the white knight and slot 0 of each king, four terms; XOR ignores order, so placement
    // plays no part.
    for (int c = 0; c < COLOR_NB; ++c)
        for (int t = PAWN; t <= KING; ++t)
            for (int k = 0; k < count[c][t]; ++k) key ^= PieceSquareKeys[c][t][k];
    return key;
}

TEST_F(EndgameRegistryTest, HoldsOneObjectPerCodeAndColour) {
    EndgameRegistry registry;
    // Equal sizes also show that no two registrations in a map met on one key, since a repeated
    // key adds no entry.
    EXPECT_EQ(registry.value_map.size(), std::size_t(ENDGAME_VALUE_OBJECT_COUNT));
    EXPECT_EQ(registry.scaling_map.size(), std::size_t(ENDGAME_SCALING_OBJECT_COUNT));

    for (const std::string& code : registered_endgame_codes()) {
        for (Color strong : {WHITE, BLACK}) {
            // An ASSERT in the helper leaves just the helper; this macro is what ends the test. A
            // code added to the release's lists also needs an entry in expected_class, because
            // at() throws for an unknown one.
            ASSERT_NO_FATAL_FAILURE(expect_registered_function(registry, endgame_code_key(code, strong), code, strong,
                                                               strong, expected_class));
        }
    }
}

TEST_F(EndgameRegistryTest, CodeKeysAreThoseOfRealPositions) {
    for (const std::string& code : registered_endgame_codes()) {
        const HashKey white_key = endgame_code_key(code, WHITE);
        const HashKey black_key = endgame_code_key(code, BLACK);
        // Holds while a code's two sides differ; material such as KRKR would give one key for both
        // colours.
        EXPECT_NE(white_key, black_key) << code;
        for (Color strong : {WHITE, BLACK}) {
            const std::string fen = real_position(code, strong);
            ASSERT_FALSE(fen.empty()) << code;
            Board board;
            ASSERT_TRUE(set_from_outside_fen(board, fen, false, nullptr)) << fen;
            EXPECT_EQ(board.state->material_key, endgame_code_key(code, strong)) << code << " " << fen;
            EXPECT_EQ(key_from_counts(code, strong), endgame_code_key(code, strong)) << code;
        }
    }
}

TEST_F(EndgameRegistryTest, CodePlacementTexts) {
    struct Case {
        const char* code;
        Color strong;
        const char* text;
    };
    const Case cases[] = {
        {"KRPKR", WHITE, "kr6/8/8/8/8/8/8/KRP5 w - - 0 10"},
        {"KRPKR", BLACK, "KR6/8/8/8/8/8/8/krp5 w - - 0 10"},
        {"KNNK", WHITE, "k7/8/8/8/8/8/8/KNN5 w - - 0 10"},
        {"KRPPKRP", WHITE, "krp5/8/8/8/8/8/8/KRPP4 w - - 0 10"},
        {"KPK", BLACK, "K7/8/8/8/8/8/8/kp6 w - - 0 10"},
    };
    // The strong side fills rank 1 from the a-file and the other side rank 8, with letter case
    // following colour: KRPKR for Black puts krp5 at the bottom and KR6 on top.
    for (const Case& c : cases) EXPECT_EQ(endgame_code_fen(c.code, c.strong), c.text);
}

TEST_F(EndgameRegistryTest, UnregisteredMaterialFindsNothing) {
    EndgameRegistry registry;
    const char* fens[] = {
        "8/8/4k3/4p3/8/2N5/8/4K3 w - - 0 1",  // knight against pawn
        "4k3/8/8/8/8/8/8/4K2R w - - 0 1",     // rook against lone king: the material module's case
        "4k3/8/8/8/8/8/8/4K3 w - - 0 1",      // kings only
    };
    for (const char* fen : fens) {
        Board board = board_from(fen);
        EXPECT_EQ(lookup_value_function(registry, board.state->material_key), nullptr) << fen;
        EXPECT_EQ(lookup_scaling_function(registry, board.state->material_key), nullptr) << fen;
    }
}

TEST_F(EndgameRegistryTest, RegistriesOfDifferentThreadsShareNoObject) {
    EndgameRegistry first, second;
    for (const std::string& code : registered_endgame_codes()) {
        for (Color strong : {WHITE, BLACK}) {
            const HashKey key = endgame_code_key(code, strong);
            // Untyped pointers let value and scaling objects go through one comparison, whichever
            // map the code belongs to.
            const void* a = lookup_value_function(first, key);
            const void* b = lookup_value_function(second, key);
            if (!a) {
                a = lookup_scaling_function(first, key);
                b = lookup_scaling_function(second, key);
            }
            ASSERT_NE(a, nullptr);
            EXPECT_NE(a, b) << code;
        }
    }
    // Equal answers: the same class and strong side in both.
    Board board = board_from("8/8/8/8/8/3k4/8/2K2RR1 w - - 0 1");  // no registered code
    EXPECT_EQ(lookup_value_function(first, board.state->material_key), nullptr);
    Board krpkr = board_from("8/8/3k4/8/3P4/3K4/r7/7R w - - 0 1");
    const ScalingFunction* a = lookup_scaling_function(first, krpkr.state->material_key);
    const ScalingFunction* b = lookup_scaling_function(second, krpkr.state->material_key);
    ASSERT_TRUE(a && b);
    // For these polymorphic classes typeid gives the object's own class, but throws on a null
    // pointer, hence the assertion before it.
    EXPECT_EQ(std::type_index(typeid(*a)), std::type_index(typeid(*b)));
    EXPECT_EQ(a->strong_side(), WHITE);
    EXPECT_EQ(a->scale(krpkr), b->scale(krpkr));
}

TEST_F(EndgameRegistryTest, ReinitialisingReplacesEveryObject) {
    EndgameRegistry registry;
    // The constructor has already filled the maps, so this fills them a second time, and the sizes
    // must stay the same instead of doubling.
    init_endgame_registry(registry);
    EXPECT_EQ(registry.value_map.size(), std::size_t(ENDGAME_VALUE_OBJECT_COUNT));
    EXPECT_EQ(registry.scaling_map.size(), std::size_t(ENDGAME_SCALING_OBJECT_COUNT));
    register_endgame<EndgameKpk>(registry, "KPK");
    EXPECT_EQ(registry.value_map.size(), std::size_t(ENDGAME_VALUE_OBJECT_COUNT));
    free_endgame_registry(registry);
    EXPECT_TRUE(registry.value_map.empty());
    EXPECT_TRUE(registry.scaling_map.empty());
}

}  // namespace
