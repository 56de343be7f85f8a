// Tessel's pawn cache and material cache: pawn shapes and the candidate
// pawns the entry keeps, the connected bonus by file and rank, king shelter
// and pawn storm, the imbalance over Tessel's tables (no start for rooks
// and queens) and the endgame functions and factors the material cache
// picks. Every board case is also probed on the colour-flipped board, where
// the scores change sign and the colours' facts swap.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "core/bitboard.h"
#include "core/fen_check.h"
#include "eval/endgame_registry_common.h"
#include "eval/r4/endgame_registry.h"
#include "eval/r4/material.h"
#include "eval/r4/pawns.h"
#include "releases/tessel/eval/material_imbalance.h"
#include "releases/tessel/eval/pawns_rules.h"
#include "tests/r4/endgame_support.h"
#include "tests/r4/pawn_checks.h"

namespace {

class TesselPawnsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensure_engine_tables(); }
    void SetUp() override { cache = std::make_unique<PawnCache>(); }

    std::unique_ptr<PawnCache> cache;
};

// Built at start-up: r(r-1)(r-2) + seed(file) * (r/2 + 1), both halves.
TEST_F(TesselPawnsTest, ConnectedBonusByFileAndRank) {
    const struct {
        int file;
        int values[8];
    } rows[] = {
        {0, {1, 1, 2, 8, 27, 63, 124, 0}},   // a: seed 1
        {1, {3, 3, 6, 12, 33, 69, 132, 0}},  // b: seed 3
        {2, {3, 3, 6, 12, 33, 69, 132, 0}},
        {3, {4, 4, 8, 14, 36, 72, 136, 0}},  // d: seed 4
        {4, {4, 4, 8, 14, 36, 72, 136, 0}},
        {5, {3, 3, 6, 12, 33, 69, 132, 0}},
        {6, {3, 3, 6, 12, 33, 69, 132, 0}},
        {7, {1, 1, 2, 8, 27, 63, 124, 0}},
    };
    for (const auto& row : rows)
        for (int r = 0; r < 8; ++r)
            EXPECT_EQ(ConnectedBonus[row.file][r], make_score(row.values[r], row.values[r]))
                << "file " << row.file << " rank " << r;
}

struct StructureCase {
    const char* what;
    const char* fen;
    ScorePair score;  // white's terms minus black's
    Bitboard passed[COLOR_NB];
    Bitboard candidates[COLOR_NB];
};

TEST_F(TesselPawnsTest, StructureAndCandidateTable) {
    const StructureCase cases[] = {
        // Isolated, not opposed (60, 52), and passed.
        {"isolated d4", "4k3/8/8/8/3P4/8/8/4K3 w - - 0 1", make_score(-60, -52), {squares_of({SQ_D4}), 0}, {0, 0}},
        // Both isolated; the rear pawn also doubled (23, 48) and left out of
        // the passed pawns, which keep the front one.
        {"doubled on e2 and e4", "4k3/8/8/8/4P3/8/4P3/4K3 w - - 0 1", make_score(-143, -152),
         {squares_of({SQ_E4}), 0}, {0, 0}},
        // Side by side on the fourth rank: ConnectedBonus 14 each.
        {"connected d4 e4", "4k3/8/8/8/3PP3/8/8/4K3 w - - 0 1", make_score(28, 28),
         {squares_of({SQ_D4, SQ_E4}), 0}, {0, 0}},
        // e3 stands behind d4: d4 is connected, e3 is not.
        {"connected d4 over e3", "4k3/8/8/8/3P4/4P3/8/4K3 w - - 0 1", make_score(14, 14),
         {squares_of({SQ_D4, SQ_E3}), 0}, {0, 0}},
        // The bonus grows with the rank: 72 on the sixth, 124 and 132 on the
        // seventh (files a and b).
        {"connected d6 e6", "4k3/8/3PP3/8/8/8/8/4K3 w - - 0 1", make_score(144, 144),
         {squares_of({SQ_D6, SQ_E6}), 0}, {0, 0}},
        {"connected a7 b7", "4k3/PP6/8/8/8/8/8/4K3 w - - 0 1", make_score(256, 256),
         {squares_of({SQ_A7, SQ_B7}), 0}, {0, 0}},
        // c4: connected (12, 12) and a candidate (14, 29), b3 supporting it
        // against b5; b3 is opposed, neither backward nor a candidate; b5 is
        // isolated and opposed (36, 35).
        {"candidate c4", "4k3/8/8/1p6/2P5/1P6/8/4K3 w - - 0 1", make_score(62, 76), {0, 0},
         {squares_of({SQ_C4}), 0}},
        // With d5 as well two sentries face one supporter; d5 is isolated,
        // not opposed (60, 52).
        {"no candidate against two", "4k3/8/8/1p1p4/2P5/1P6/8/4K3 w - - 0 1", make_score(108, 99), {0, 0},
         {0, 0}},
        // The rear of a doubled candidate pair scores as one (doubled 23, 48,
        // connected 6, candidate 6, 13) but only the front pawn is recorded;
        // b3 is connected beside c3 (6, 6).
        {"doubled candidates c3 c4", "4k3/8/8/1p6/2P5/1PP5/8/4K3 w - - 0 1", make_score(57, 53), {0, 0},
         {squares_of({SQ_C4}), 0}},
        // d3 cannot come up beside c4 while c5 guards c4's front square:
        // backward, not opposed (49, 46); c4 is connected (12, 12); c5 is
        // isolated and opposed (40, 35).
        {"backward d3", "4k3/8/8/2p5/2P5/3P4/8/4K3 w - - 0 1", make_score(3, 1), {0, 0}, {0, 0}},
        // The same with d6 opposing d3 (33, 31); black's d6 is backward and
        // opposed in its turn, c5 connected over it: the sides balance.
        {"backward and opposed on both sides", "4k3/8/3p4/2p5/2P5/3P4/8/4K3 w - - 0 1", make_score(0, 0),
         {0, 0}, {0, 0}},
        // A pawn that can take is not backward: d3 attacks e4 (c4 connected
        // 12, passed; e4 isolated 60, 52).
        {"lever d3", "4k3/8/8/8/2P1p3/3P4/8/4K3 w - - 0 1", make_score(72, 64), {squares_of({SQ_C4}), 0},
         {0, 0}},
        {"black passer on a3", "4k3/8/8/8/8/p7/8/4K3 w - - 0 1", make_score(37, 45), {0, squares_of({SQ_A3})},
         {0, 0}},
        {"no pawns", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", make_score(0, 0), {0, 0}, {0, 0}},
    };
    for (const StructureCase& c : cases) {
        expect_pawn_entry(c.what, c.fen, c.score, c.passed, [&c](const PawnCacheEntry& e, auto same_as_given) {
            for (Color col : {WHITE, BLACK})
                EXPECT_EQ(e.candidate_pawns[col], same_as_given(c.candidates, col)) << col;
        });
    }
}

// The shape rules on their own: an isolated pawn is never backward nor a
// candidate, a passed pawn never a candidate.
TEST_F(TesselPawnsTest, ShapesExcludeEachOther) {
    const struct {
        const char* what;
        const char* fen;
        Square pawn;
        bool isolated, passed, backward, candidate;
    } cases[] = {
        {"isolated behind enemy pawns", "4k3/8/2p1p3/8/8/3P4/8/4K3 w - - 0 1", SQ_D3, true, false, false, false},
        {"isolated passed", "4k3/8/8/8/8/3P4/8/4K3 w - - 0 1", SQ_D3, true, true, false, false},
        {"passed with a supporter", "4k3/8/8/8/3P4/2P5/8/4K3 w - - 0 1", SQ_D4, false, true, false, false},
        {"candidate with a supporter", "4k3/8/2p5/8/3P4/2P5/8/4K3 w - - 0 1", SQ_D4, false, false, false, true},
        {"backward d3", "4k3/8/8/2p5/2P5/3P4/8/4K3 w - - 0 1", SQ_D3, false, false, true, false},
    };
    for (const auto& c : cases) {
        Board board = r4_board(c.fen);
        for (int flipped = 0; flipped < 2; ++flipped) {
            SCOPED_TRACE(std::string(c.what) + (flipped ? " (flipped)" : ""));
            const Color us = flipped ? BLACK : WHITE;
            const Bitboard ours = pieces_of(board, us, PAWN);
            const Bitboard theirs = pieces_of(board, ~us, PAWN);
            const Square s = flipped ? Square(c.pawn ^ 56) : c.pawn;
            const PawnShape p = flipped ? pawn_shape<BLACK>(ours, theirs, s) : pawn_shape<WHITE>(ours, theirs, s);
            EXPECT_EQ(p.isolated, c.isolated);
            EXPECT_EQ(p.passed, c.passed);
            EXPECT_EQ(p.backward, c.backward);
            EXPECT_EQ(p.candidate, c.candidate);
            flip_board(board);
        }
    }
}

// Refilling an entry rewrites both sets: nothing of an earlier
// configuration survives.
TEST_F(TesselPawnsTest, RefilledEntryForgetsEarlierSets) {
    const Board board = r4_board("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    for (Color c : {WHITE, BLACK}) {
        PawnCacheEntry e;
        e.passed_pawns[c] = e.candidate_pawns[c] = ~Bitboard(0);
        e.king_squares[c] = SQ_G1;
        EXPECT_EQ(c == WHITE ? evaluate_pawns<WHITE>(board, e) : evaluate_pawns<BLACK>(board, e), ScorePair());
        EXPECT_EQ(e.passed_pawns[c], 0u) << c;
        EXPECT_EQ(e.candidate_pawns[c], 0u) << c;
        EXPECT_EQ(e.king_squares[c], SQ_NONE) << c;
        EXPECT_EQ(e.semi_open_files[c], 0xFF) << c;
    }
}

// Pawn key 0 (no pawns) is a real configuration: the filled mark keeps a
// never-used slot from matching it.
TEST_F(TesselPawnsTest, PawnlessEntryIsComputedAlthoughItsKeyIsZero) {
    Board board = r4_board("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    ASSERT_EQ(board.state->pawn_key, 0u);
    const PawnCacheEntry& e = probe_pawns(board, *cache);
    EXPECT_TRUE(e.filled);
    EXPECT_EQ(e.king_squares[WHITE], SQ_NONE);
    EXPECT_EQ(&probe_pawns(board, *cache), &e);
}

// Base 263; per file of the three around the king (its file clamped to
// b..g): the own rearmost pawn's weakness by rank (none 100, second 0,
// third 27) and the storm of the enemy's nearest pawn by kind and rank.
TEST_F(TesselPawnsTest, ShelterAndStorm) {
    const struct {
        const char* what;
        const char* fen;
        Square king;
        int expected;
    } cases[] = {
        {"f2 g2 h2 without enemy pawns: 26 a file", "4k3/8/8/8/8/8/5PPP/6K1 w - - 0 1", SQ_G1, 185},
        {"king on h1: files f to h", "4k3/8/8/8/8/8/5PPP/7K w - - 0 1", SQ_H1, 185},
        {"king on a1: files a to c", "4k3/8/8/8/8/8/PPP5/K7 w - - 0 1", SQ_A1, 185},
        {"king on h1 with the pawns on a to c", "4k3/8/8/8/8/8/PPP5/7K w - - 0 1", SQ_H1, -37},
        {"enemy pawn on g4, unblocked (38)", "4k3/8/8/8/6p1/8/5PPP/6K1 w - - 0 1", SQ_G1, 173},
        {"enemy pawn g3 blocked by g2 (64)", "4k3/8/8/8/8/6p1/5PPP/6K1 w - - 0 1", SQ_G1, 147},
        {"enemy pawn g3, no own g-pawn (100 + 128)", "4k3/8/8/8/8/6p1/5P1P/6K1 w - - 0 1", SQ_G1, -17},
        {"own pawn on g3 (27 + 26)", "4k3/8/8/8/8/6P1/5P1P/6K1 w - - 0 1", SQ_G1, 158},
        {"pawns behind the king count for neither", "4k3/8/8/8/8/6K1/5P1P/8 w - - 0 1", SQ_G3, -37},
    };
    for (const auto& c : cases) expect_shelter_storm(c.what, c.fen, c.king, c.expected);
}

TEST_F(TesselPawnsTest, PawnKingSafety) {
    const struct {
        const char* what;
        const char* fen;
        ScorePair expected;
    } cases[] = {
        // e1 37, g1 185, c1 111: the best square it may still castle to.
        {"both rights: the best of e1, g1 and c1", "4k3/8/8/8/8/8/PPP2PPP/R3K2R w KQ - 0 1", make_score(185, -16)},
        {"queen side only", "4k3/8/8/8/8/8/PPP2PPP/R3K2R w Q - 0 1", make_score(111, -16)},
        {"no rights: where it stands", "4k3/8/8/8/8/8/PPP2PPP/R3K2R w - - 0 1", make_score(37, -16)},
        {"no pawns: no distance term", "4k3/8/8/8/8/8/8/6K1 w - - 0 1", make_score(-37, 0)},
        {"king on its fifth rank: distance only", "4k3/8/8/4K3/8/8/4P3/8 w - - 0 1", make_score(0, -48)},
    };
    for (const auto& c : cases) expect_pawn_king_safety(c.what, c.fen, c.expected);
}

class TesselMaterialTest : public MaterialSuite {};

TEST_F(TesselMaterialTest, ImbalanceSums) {
    const struct {
        const char* what;
        MaterialCounts counts;  // pair, pawns, knights, bishops, rooks, queens
        int expected;           // white's sum
    } cases[] = {
        {"nothing", {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}, 0},
        {"one rook", {{0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 0}}, 249 - 141},
        {"rook against rook", {{0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 1, 0}}, 249 - 141},
        // No start term: the rook row takes -141 per own rook, the queen
        // row -163 per own rook.
        {"rook and queen", {{0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 0, 0}}, (249 - 141) + (-52 - 163)},
        {"two rooks and a queen", {{0, 0, 0, 0, 2, 1}, {0, 0, 0, 0, 0, 0}}, 2 * (249 - 282) + (-52 - 326)},
        {"queen against rook", {{0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 1, 0}}, -52 + 171},
        {"bishop pair", {{1, 0, 0, 2, 0, 0}, {0, 0, 0, 0, 0, 0}}, 1852 + 2 * -183},
        {"one bishop is no pair", {{0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 0}}, -183},
        {"knight against eight pawns", {{0, 0, 1, 0, 0, 0}, {0, 8, 0, 0, 0, 0}}, -1122 - 4 + 62 * 8},
        {"eight pawns against a knight", {{0, 8, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0}}, 8 * (-162 + 2 * 8)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(material_imbalance(c.counts, WHITE), c.expected) << c.what;
        MaterialCounts swapped;
        for (int i = 0; i < 6; ++i) {
            swapped[WHITE][i] = c.counts[BLACK][i];
            swapped[BLACK][i] = c.counts[WHITE][i];
        }
        EXPECT_EQ(material_imbalance(swapped, BLACK), c.expected) << c.what << " (black)";
    }
}

// Other queen rows over the same tables (as release 5 has them) leave every
// other row as it is.
TEST_F(TesselMaterialTest, QueenRowsReplaceOnlyTheQueenRows) {
    constexpr int own[6] = {-177, 25, 129, 142, -137, 0};
    constexpr int enemy[6] = {98, 105, -39, 141, 274, 0};
    constexpr ImbalanceTables t = with_queen_rows(TesselImbalance, own, enemy, -154);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(t.linear[i], TesselImbalance.linear[i]);
        for (int j = 0; j < 6; ++j) {
            EXPECT_EQ(t.own[i][j], TesselImbalance.own[i][j]);
            EXPECT_EQ(t.enemy[i][j], TesselImbalance.enemy[i][j]);
        }
    }
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(t.own[5][j], own[j]);
        EXPECT_EQ(t.enemy[5][j], enemy[j]);
    }
    EXPECT_EQ(t.linear[5], -154);
    const MaterialCounts queen_and_rook = {{0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 0, 0}};
    EXPECT_EQ(tessel_imbalance_sum(t, queen_and_rook, WHITE), (249 - 141) + (-154 - 137));
}

constexpr int ANY = INT_MIN;

enum FunctionSlot { NO_FUNCTION, WHITE_STRONG, BLACK_STRONG };

struct MaterialCase {
    const char* what;
    const char* fen;
    FunctionSlot value;
    FunctionSlot scaling[COLOR_NB];
    int factor[COLOR_NB];
    int phase;
    int space;  // middle-game half of the space weight
    int imbalance;
};

template <class Function>
FunctionSlot slot_of(const Function* f) {
    if (!f) return NO_FUNCTION;
    return f->strong_side() == WHITE ? WHITE_STRONG : BLACK_STRONG;
}

FunctionSlot flipped_slot(FunctionSlot s) {
    return s == NO_FUNCTION ? s : s == WHITE_STRONG ? BLACK_STRONG : WHITE_STRONG;
}

TEST_F(TesselMaterialTest, ConfigurationTable) {
    const MaterialCase cases[] = {
        {"start position", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", NO_FUNCTION,
         {NO_FUNCTION, NO_FUNCTION}, {64, 64}, 128, 64, 0},
        // 1852 - 4 * 115 + 2 * 493 for white against -4 * 117: 2846 / 16.
        {"bishop pair and pawns against pawns", "4k3/pppp4/8/8/8/8/PPPP4/2BBK3 w - - 0 1", NO_FUNCTION,
         {NO_FUNCTION, NO_FUNCTION}, {64, 64}, 0, 0, 177},
        // Rook and queen against rook, four pawns each: 476 / 16.
        {"queen more beside rooks and pawns", "r3k3/pppp4/8/8/8/8/PPPP4/R2QK3 w - - 0 1", NO_FUNCTION,
         {NO_FUNCTION, NO_FUNCTION}, {64, 64}, 11, 0, 29},
        {"knight and pawn against pawn", "8/8/3k4/3p4/8/3K4/P7/2N5 w - - 0 1", NO_FUNCTION,
         {NO_FUNCTION, NO_FUNCTION}, {64, 64}, 0, 0, -49},
        {"rook and pawn against pawn", "8/8/3k4/3p4/8/3K4/P7/R7 w - - 0 1", NO_FUNCTION, {NO_FUNCTION, NO_FUNCTION},
         {64, 64}, 0, 0, 9},
        {"two rooks, queen and pawn against pawn", "8/8/3k4/3p4/8/3K4/P7/RR1Q4 w - - 0 1", NO_FUNCTION,
         {NO_FUNCTION, NO_FUNCTION}, {64, 64}, 11, 0, -14},
        // No pawns: equal pieces draw; a surplus of at most a bishop scales
        // by the bishops of the side (6, 12, 32).
        {"rook against rook", "r7/8/3k4/8/8/3K4/8/3R4 w - - 0 1", NO_FUNCTION, {NO_FUNCTION, NO_FUNCTION}, {0, 0},
         0, 0, 0},
        {"rook and bishop against rook", "r7/8/3k4/8/8/3K4/8/3RB3 w - - 0 1", NO_FUNCTION,
         {NO_FUNCTION, NO_FUNCTION}, {12, 6}, 0, 0, ANY},
        {"two bishops and a rook against rook and bishop", "rb6/8/3k4/8/8/3K4/8/2BRB3 w - - 0 1", NO_FUNCTION,
         {NO_FUNCTION, NO_FUNCTION}, {32, 12}, 11, 0, ANY},
        // A lone king against a rook: the lone-king function, no code.
        {"rook against a lone king", "8/8/3k4/8/8/3K4/8/7R w - - 0 1", WHITE_STRONG, {NO_FUNCTION, NO_FUNCTION},
         {64, 64}, 0, 0, 0},
        {"bishop and knight against bishop: a draw", "b7/8/3k4/8/8/3K4/8/3BN3 w - - 0 1", WHITE_STRONG,
         {NO_FUNCTION, NO_FUNCTION}, {64, 64}, 0, 0, 0},
        {"bishop and rook pawn against king", "8/8/3k4/8/8/3K4/P7/2B5 w - - 0 1", NO_FUNCTION,
         {WHITE_STRONG, NO_FUNCTION}, {64, 0}, 0, 0, ANY},
        {"queen against rook and pawn", "8/8/3k4/8/8/3K4/r1p5/Q7 w - - 0 1", NO_FUNCTION,
         {WHITE_STRONG, NO_FUNCTION}, {64, 64}, 0, 0, ANY},
        {"pawns against a king", "8/8/3k4/8/8/3K4/PP6/8 w - - 0 1", NO_FUNCTION, {WHITE_STRONG, NO_FUNCTION},
         {64, 0}, 0, 0, ANY},
        {"pawn against pawn", "8/8/3k4/3p4/8/3K4/P7/8 w - - 0 1", NO_FUNCTION, {WHITE_STRONG, BLACK_STRONG},
         {64, 64}, 0, 0, 0},
        {"two pawns against one: no function", "8/8/3k4/3p4/8/3K4/PP6/8 w - - 0 1", NO_FUNCTION,
         {NO_FUNCTION, NO_FUNCTION}, {64, 64}, 0, 0, ANY},
    };
    for (const MaterialCase& c : cases) {
        ASSERT_TRUE(fen_is_valid(c.fen)) << c.what;
        Board board = r4_board(c.fen);
        for (int flipped = 0; flipped < 2; ++flipped) {
            SCOPED_TRACE(std::string(c.what) + (flipped ? " (flipped)" : ""));
            auto colour = [&](Color col) { return flipped ? ~col : col; };
            auto slot = [&](FunctionSlot s) { return flipped ? flipped_slot(s) : s; };
            cache = std::make_unique<MaterialCache>();
            const MaterialCacheEntry& e = probe(board);
            EXPECT_EQ(e.key, board.state->material_key);
            EXPECT_EQ(slot_of(e.value_function), slot(c.value));
            if (c.value != NO_FUNCTION) {
                // The registry has no code for these: the cache's own rules.
                EXPECT_EQ(lookup_value_function(registry, e.key), nullptr);
                // Minor pieces alone are a draw whoever is to move.
                if (!pieces_of(board, PAWN) && !pieces_of(board, ROOK, QUEEN)) {
                    EXPECT_EQ(e.value_function->evaluate(board), DRAW_VALUE);
                }
            }
            for (Color col : {WHITE, BLACK}) {
                EXPECT_EQ(slot_of(e.scaling_function[colour(col)]), slot(c.scaling[col])) << col;
                EXPECT_EQ(int(e.scale_factor[colour(col)]), c.factor[col]) << col;
            }
            EXPECT_EQ(e.game_phase, c.phase);
            EXPECT_EQ(e.space_weight, make_score(c.space, 0));
            if (c.imbalance != ANY) {
                EXPECT_EQ(e.imbalance, flipped ? -c.imbalance : c.imbalance);
            }
            flip_board(board);
        }
    }
}

// Kings alone have material key 0 in this release (kings are not
// counted): the filled mark keeps an unused slot from answering for them.
TEST_F(TesselMaterialTest, KingsOnlyIsComputedAlthoughItsKeyIsZero) {
    Board kings = r4_board("8/8/3k4/8/8/3K4/8/8 w - - 0 1");
    ASSERT_EQ(kings.state->material_key, 0u);
    const MaterialCacheEntry& e = probe(kings);
    EXPECT_TRUE(e.filled);
    EXPECT_EQ(int(e.scale_factor[WHITE]), SCALE_NORMAL);
    EXPECT_EQ(int(e.scale_factor[BLACK]), SCALE_NORMAL);
    EXPECT_EQ(&probe(kings), &e);
}

}  // namespace
