// The KPK bitbase against an independent retrograde analysis.
//
// The solver (tests/kpk_solver.h) knows nothing of the bitbase's index
// layout or building rules. Every position the solver calls won must have
// its bit set, and every other position (drawn, or impossible) a clear bit.
//
// Entries the bitbase leaves undecided: positions from which the pawn side
// cannot force a win but the lone king cannot force a drawn end either (no
// capture of the pawn, no stalemate): the pawn side keeps its pawn and the
// kings shuffle forever. They are left undecided when the passes stop and
// count as not won; the second test replays the build and checks that they
// exist and that the solver calls none of them won.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tests/endgame_test_support.h"
#include "tests/kpk_solver.h"

namespace {

using namespace kpk_solver;

class KpkBitbaseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensure_endgame_tables(); }
};

TEST_F(KpkBitbaseTest, MatchesRetrogradeSolverOnEveryEntry) {
    const Solver& truth = solver();
    int mismatches = 0, won = 0, legal = 0;
    for_each_kpk_position([&](int stm, int wk, int bk, int p) {
        int i = Solver::index(stm, wk, bk, p);
        bool expected = truth.legal[i] && truth.won[i];
        bool actual = kpk_lookup(Square(wk), Square(p), Square(bk), stm);
        legal += truth.legal[i];
        won += expected;
        if (expected != actual && ++mismatches <= 10)
            ADD_FAILURE() << "stm " << stm << " wk " << wk << " bk " << bk << " p " << p << ": solver " << expected
                          << ", bitbase " << actual;
    });
    EXPECT_EQ(mismatches, 0);
    // Sanity of the solver itself: most legal positions are wins, not all.
    EXPECT_GT(won, legal / 2);
    EXPECT_LT(won, legal);
}

// Replays the build with its own steps and compares what it decides.
TEST_F(KpkBitbaseTest, DecidedEntriesMatchAndUndecidedOnesAreNotWon) {
    const Solver& truth = solver();
    std::vector<KpkEntry> entries(KPK_INDEX_COUNT);
    for (unsigned i = 0; i < unsigned(KPK_INDEX_COUNT); ++i) init_kpk_entry(entries[i], i);
    for (bool changed = true; changed;) {
        changed = false;
        for (KpkEntry& e : entries) {
            if (e.result != KPK_UNDECIDED) continue;
            int r = e.side_to_move == 0 ? kpk_reclassify_white(e, entries.data())
                                        : kpk_reclassify_black(e, entries.data());
            changed |= r != KPK_UNDECIDED;
        }
    }
    int undecided = 0;
    for (const KpkEntry& e : entries) {
        int i = Solver::index(e.side_to_move, e.white_king, e.black_king, e.pawn);
        ASSERT_EQ(e.result == KPK_IMPOSSIBLE, !truth.legal[i]);
        if (e.result == KPK_IMPOSSIBLE) continue;
        if (e.result == KPK_UNDECIDED) ++undecided;
        EXPECT_EQ(e.result == KPK_WON, bool(truth.won[i]))
            << "stm " << e.side_to_move << " wk " << e.white_king << " bk " << e.black_king << " p " << e.pawn;
    }
    EXPECT_GT(undecided, 0);
}

struct KnownEntry {
    const char* what;
    Square wk, p, bk;
    int stm;
    bool won;
};

TEST_F(KpkBitbaseTest, KnownEntries) {
    const KnownEntry cases[] = {
        {"promotion out of reach", SQ_A1, SQ_C7, SQ_F6, 0, true},
        {"promotion square defended", SQ_B7, SQ_C7, SQ_D7, 0, true},
        {"decided by the passes", SQ_A1, SQ_C7, SQ_D7, 0, false},
        {"stalemate in the corner", SQ_B6, SQ_A7, SQ_A8, 1, false},
        {"undefended pawn falls", SQ_H1, SQ_D4, SQ_D5, 1, false},
        {"kings adjacent is impossible", SQ_D4, SQ_B2, SQ_D5, 0, false},
        {"king on the pawn is impossible", SQ_B2, SQ_B2, SQ_H8, 0, false},
        {"defender keeps the opposition", SQ_D5, SQ_D4, SQ_D7, 0, false},
        {"defender must give way", SQ_D5, SQ_D4, SQ_D7, 1, true},
        {"rook pawn with the king in the corner", SQ_B5, SQ_A5, SQ_A8, 0, false},
        {"key square reached", SQ_C6, SQ_C4, SQ_C8, 1, true},
    };
    for (const KnownEntry& c : cases)
        EXPECT_EQ(kpk_lookup(c.wk, c.p, c.bk, c.stm), c.won) << c.what;
}

TEST_F(KpkBitbaseTest, FirstClassification) {
    struct Case {
        const char* what;
        int stm;
        Square wk, bk, p;
        int result;
    };
    const Case cases[] = {
        {"adjacent kings", 0, SQ_E4, SQ_E5, SQ_B2, KPK_IMPOSSIBLE},
        {"black king on the pawn", 1, SQ_A1, SQ_B4, SQ_B4, KPK_IMPOSSIBLE},
        {"black in check with white to move", 0, SQ_A1, SQ_D5, SQ_C4, KPK_IMPOSSIBLE},
        {"black in check with black to move is legal", 1, SQ_B3, SQ_D5, SQ_C4, KPK_UNDECIDED},
        {"promotion out of reach", 0, SQ_A1, SQ_F6, SQ_C7, KPK_WON},
        {"promotion defended", 0, SQ_B7, SQ_D7, SQ_C7, KPK_WON},
        {"promotion attacked", 0, SQ_A1, SQ_D7, SQ_C7, KPK_UNDECIDED},
        {"own king on the promotion square", 0, SQ_C8, SQ_F6, SQ_C7, KPK_UNDECIDED},
        {"stalemate", 1, SQ_B6, SQ_A8, SQ_A7, KPK_DRAWN},
        {"undefended pawn", 1, SQ_H1, SQ_D5, SQ_D4, KPK_DRAWN},
        {"defended pawn", 1, SQ_E3, SQ_D5, SQ_D4, KPK_UNDECIDED},
    };
    for (const Case& c : cases) {
        KpkEntry entry;
        init_kpk_entry(entry, kpk_index(c.stm, c.bk, c.wk, c.p));
        EXPECT_EQ(entry.result, c.result) << c.what;
        EXPECT_EQ(entry.white_king, c.wk) << c.what;
        EXPECT_EQ(entry.black_king, c.bk) << c.what;
        EXPECT_EQ(entry.pawn, c.p) << c.what;
        EXPECT_EQ(entry.side_to_move, c.stm) << c.what;
    }
}

TEST_F(KpkBitbaseTest, IndexLayout) {
    EXPECT_EQ(kpk_index(0, SQ_A1, SQ_A1, SQ_A7), 0u);
    EXPECT_EQ(kpk_index(1, SQ_H8, SQ_H8, SQ_D2), unsigned(KPK_INDEX_COUNT - 1));
    EXPECT_EQ(kpk_index(0, SQ_B1, SQ_C1, SQ_B7), 2u | (1u << 6) | (1u << 13));
    EXPECT_EQ(kpk_index(1, SQ_A1, SQ_A1, SQ_A6), (1u << 12) | (1u << 15));
}

// A pawn on rank 2 may push once or twice, but not twice when a king stands
// right in front of it. Every successor is drawn except the one marked won.
TEST_F(KpkBitbaseTest, PushSuccessorsFromTheSecondRank) {
    struct Case {
        const char* what;
        Square wk, bk, won_pawn;
        int expected;
    };
    const Case cases[] = {
        {"double push reaches the win", SQ_A1, SQ_H8, SQ_D4, KPK_WON},
        {"single push reaches the win", SQ_A1, SQ_H8, SQ_D3, KPK_WON},
        {"black king in front: no double push", SQ_A1, SQ_D3, SQ_D4, KPK_DRAWN},
        {"white king in front: no double push", SQ_D3, SQ_H8, SQ_D4, KPK_DRAWN},
    };
    std::vector<KpkEntry> entries(KPK_INDEX_COUNT);
    for (const Case& c : cases) {
        for (KpkEntry& e : entries) e.result = KPK_DRAWN;
        entries[kpk_index(1, c.bk, c.wk, c.won_pawn)].result = KPK_WON;
        KpkEntry entry{0, c.bk, c.wk, SQ_D2, KPK_UNDECIDED};
        EXPECT_EQ(kpk_reclassify_white(entry, entries.data()), c.expected) << c.what;
        EXPECT_EQ(entry.result, c.expected) << c.what;
    }
}

// The lone king draws when any step reaches a drawn entry, and is lost only
// when every step is lost (steps to impossible entries add nothing).
TEST_F(KpkBitbaseTest, LoneKingReclassification) {
    std::vector<KpkEntry> entries(KPK_INDEX_COUNT);
    for (KpkEntry& e : entries) e.result = KPK_WON;
    KpkEntry entry{1, SQ_H8, SQ_A1, SQ_D4, KPK_UNDECIDED};
    EXPECT_EQ(kpk_reclassify_black(entry, entries.data()), KPK_WON);
    entries[kpk_index(0, SQ_G7, SQ_A1, SQ_D4)].result = KPK_UNDECIDED;
    EXPECT_EQ(kpk_reclassify_black(entry, entries.data()), KPK_UNDECIDED);
    entries[kpk_index(0, SQ_H7, SQ_A1, SQ_D4)].result = KPK_DRAWN;
    EXPECT_EQ(kpk_reclassify_black(entry, entries.data()), KPK_DRAWN);
    entries[kpk_index(0, SQ_H7, SQ_A1, SQ_D4)].result = KPK_IMPOSSIBLE;
    EXPECT_EQ(kpk_reclassify_black(entry, entries.data()), KPK_UNDECIDED);
}

}  // namespace
