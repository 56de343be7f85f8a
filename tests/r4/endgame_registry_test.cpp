// The release-4 endgame registry: its 19 codes, the keys and placement
// texts of codes, and the one code ("KK") whose two colours share a key.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "core/fen_check.h"
#include "eval/r4/endgame_registry.h"
#include "tests/endgame_positions.h"
#include "tests/endgame_registry_checks.h"
#include "tests/r4/endgame_support.h"

namespace {

class R4EndgameRegistryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensure_engine_tables(); }
};

// The class each code is registered with.
const std::map<std::string, std::type_index> expected_class = {
    {"KK", typeid(EndgameKk)},          {"KPK", typeid(EndgameKpk)},        {"KBK", typeid(EndgameKbk)},
    {"KNK", typeid(EndgameKnk)},        {"KNNK", typeid(EndgameKnnk)},      {"KBNK", typeid(EndgameKbnk)},
    {"KRKP", typeid(EndgameKrkp)},      {"KRKB", typeid(EndgameKrkb)},      {"KRKN", typeid(EndgameKrkn)},
    {"KQKP", typeid(EndgameKqkp)},      {"KQKR", typeid(EndgameKqkr)},      {"KBBKN", typeid(EndgameKbbkn)},
    {"KNPK", typeid(ScalingKnpk)},      {"KNPKB", typeid(ScalingKnpkb)},    {"KRPKR", typeid(ScalingKrpkr)},
    {"KBPKB", typeid(ScalingKbpkb)},    {"KBPKN", typeid(ScalingKbpkn)},    {"KBPPKB", typeid(ScalingKbppkb)},
    {"KRPPKRP", typeid(ScalingKrppkrp)},
};

TEST_F(R4EndgameRegistryTest, EveryCodeFindsItsClassForBothColours) {
    EndgameRegistry registry;
    EXPECT_EQ(registry.value_map.size(), std::size_t(ENDGAME_VALUE_OBJECT_COUNT));
    EXPECT_EQ(registry.value_map.size(), 23u);
    EXPECT_EQ(registry.scaling_map.size(), std::size_t(ENDGAME_SCALING_OBJECT_COUNT));
    EXPECT_EQ(registry.scaling_map.size(), 14u);
    ASSERT_EQ(registered_endgame_codes().size(), expected_class.size());

    for (const std::string& code : registered_endgame_codes()) {
        for (Color strong : {WHITE, BLACK}) {
            // "KK" keeps the object registered last, black's.
            const Color owner = code == "KK" ? BLACK : strong;
            ASSERT_NO_FATAL_FAILURE(expect_registered_function(registry, endgame_code_key(code, strong), code, strong,
                                                               owner, expected_class));
        }
    }
}

TEST_F(R4EndgameRegistryTest, CodeKeysAreTheKeysOfRealPositions) {
    for (const std::string& code : registered_endgame_codes()) {
        for (Color strong : {WHITE, BLACK}) {
            const std::string fen = real_position(code, strong);
            ASSERT_FALSE(fen.empty()) << code;
            EXPECT_EQ(endgame_code_key(code, strong), r4_board(fen).state->material_key) << code << " " << fen;
        }
        if (code != "KK") {
            EXPECT_NE(endgame_code_key(code, WHITE), endgame_code_key(code, BLACK)) << code;
        }
    }
    // The kings are not counted: bare kings have key 0 whoever is "strong".
    EXPECT_EQ(endgame_code_key("KK", WHITE), 0u);
    EXPECT_EQ(endgame_code_key("KK", BLACK), 0u);
    // Only the counts matter, not the squares of the bishops.
    const HashKey kbbkn = endgame_code_key("KBBKN", WHITE);
    for (const char* fen : {"n6k/8/8/8/8/8/8/2BBK3 w - - 0 1", "7k/8/3n4/8/8/5B2/B7/4K3 b - - 0 1",
                            "4k3/8/8/8/8/8/1n6/1K1B1B2 w - - 0 1"}) {
        ASSERT_TRUE(fen_is_valid(fen)) << fen;
        EXPECT_EQ(r4_board(fen).state->material_key, kbbkn) << fen;
    }
}

TEST_F(R4EndgameRegistryTest, PlacementTextsPutEveryPieceOnTheLastRank) {
    struct Case {
        const char* code;
        Color strong;
        const char* text;
    };
    const Case cases[] = {
        {"KRPKR", WHITE, "kr3KRP/8/8/8/8/8/8/8 w - - 0 10"},
        {"KRPKR", BLACK, "KR3krp/8/8/8/8/8/8/8 w - - 0 10"},
        {"KK", WHITE, "k6K/8/8/8/8/8/8/8 w - - 0 10"},
        {"KK", BLACK, "K6k/8/8/8/8/8/8/8 w - - 0 10"},
        {"KRPPKRP", WHITE, "krp1KRPP/8/8/8/8/8/8/8 w - - 0 10"},
        {"KBBKN", BLACK, "KN3kbb/8/8/8/8/8/8/8 w - - 0 10"},
        // Eight letters fill the rank.
        {"KRPPKRPP", WHITE, "krppKRPP/8/8/8/8/8/8/8 w - - 0 10"},
        // A code without a second king reads as pieces against a bare king.
        {"KQ", WHITE, "k5KQ/8/8/8/8/8/8/8 w - - 0 10"},
    };
    for (const Case& c : cases) EXPECT_EQ(endgame_code_fen(c.code, c.strong), c.text) << c.code;
}

TEST_F(R4EndgameRegistryTest, UnregisteredMaterialFindsNothing) {
    EndgameRegistry registry;
    const char* fens[] = {
        "1k6/2b5/8/P7/8/8/8/2K1R3 w - - 0 1",  // KRPKB: no rule in this release
        "8/8/3k4/8/3p4/8/8/2K1N3 w - - 0 1",   // KNKP
        "8/8/8/8/8/3k4/8/2K2RR1 w - - 0 1",    // KRRK: the lone king of the material cache
    };
    for (const char* fen : fens) {
        ASSERT_TRUE(fen_is_valid(fen)) << fen;
        const HashKey key = r4_board(fen).state->material_key;
        EXPECT_EQ(lookup_value_function(registry, key), nullptr) << fen;
        EXPECT_EQ(lookup_scaling_function(registry, key), nullptr) << fen;
    }
    Board kings = r4_board("8/8/3k4/8/8/3K4/8/8 w - - 0 1");
    const EndgameFunction* kk = lookup_value_function(registry, kings.state->material_key);
    ASSERT_NE(kk, nullptr);
    EXPECT_EQ(kk->evaluate(kings), 0);
}

// Counts its live objects, to show what replacing an entry releases.
int LiveCountedObjects = 0;

class CountedDraw final : public EndgameFunction {
public:
    explicit CountedDraw(Color strong) : EndgameFunction(strong) { ++LiveCountedObjects; }
    ~CountedDraw() override { --LiveCountedObjects; }
    Color strong_side() const override { return strong_side_; }
    Value evaluate(const Board&) const override { return DRAW_VALUE; }
};

TEST_F(R4EndgameRegistryTest, SharedKeyReplacesAndReleasesTheFirstObject) {
    {
        EndgameRegistry registry;
        LiveCountedObjects = 0;
        // Both colours of "KK" go to key 0: the second store releases the first.
        register_endgame<CountedDraw>(registry, "KK");
        EXPECT_EQ(LiveCountedObjects, 1);
        EXPECT_EQ(registry.value_map.size(), std::size_t(ENDGAME_VALUE_OBJECT_COUNT));
        EXPECT_EQ(lookup_value_function(registry, 0)->strong_side(), BLACK);
        // Two colours under two keys keep both.
        register_endgame<CountedDraw>(registry, "KRRK");
        EXPECT_EQ(LiveCountedObjects, 3);
    }
    // The registry released each object once (a second release would have
    // counted below zero, or failed in the allocator).
    EXPECT_EQ(LiveCountedObjects, 0);
}

TEST_F(R4EndgameRegistryTest, EveryStoredObjectIsDistinct) {
    EndgameRegistry registry;
    init_endgame_registry(registry);  // again: the first set is released first
    std::set<const void*> objects;
    for (const auto& entry : registry.value_map) objects.insert(entry.second);
    for (const auto& entry : registry.scaling_map) objects.insert(entry.second);
    EXPECT_EQ(objects.size(), registry.value_map.size() + registry.scaling_map.size());
    EXPECT_EQ(registry.value_map.size(), std::size_t(ENDGAME_VALUE_OBJECT_COUNT));
    EXPECT_EQ(registry.scaling_map.size(), std::size_t(ENDGAME_SCALING_OBJECT_COUNT));
    free_endgame_registry(registry);
    EXPECT_TRUE(registry.value_map.empty());
    EXPECT_TRUE(registry.scaling_map.empty());
}

}  // namespace
