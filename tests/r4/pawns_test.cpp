// The release-4 pawn cache: pawn structure terms worked out by hand, the
// pawn facts of the entry, and the king shelter and storm. Every structure
// case is also probed on the colour-flipped board, where the score changes
// sign and the colours' facts swap (mirrored by rank).
#include <gtest/gtest.h>

#include <memory>

#include "core/bitboard.h"
#include "core/fen_check.h"
#include "eval/r4/pawns.h"
#include "tests/r4/endgame_support.h"
#include "tests/r4/pawn_checks.h"

namespace {

class R4PawnsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensure_engine_tables(); }
    void SetUp() override { cache = std::make_unique<PawnCache>(); }

    std::unique_ptr<PawnCache> cache;
};

struct StructureCase {
    const char* what;
    const char* fen;
    ScorePair score;  // white's terms minus black's
    Bitboard passed[COLOR_NB];
};

TEST_F(R4PawnsTest, StructureTable) {
    const StructureCase cases[] = {
        // Isolated e-pawns (60, 52) each; the rear one also doubled (23, 48),
        // the whole penalty however far its twin stands.
        {"doubled on e2 and e4", "4k3/8/8/8/4P3/8/4P3/4K3 w - - 0 1", make_score(-143, -152),
         {squares_of({SQ_E4}), 0}},
        {"doubled on e2 and e5", "4k3/8/8/4P3/8/8/4P3/4K3 w - - 0 1", make_score(-143, -152),
         {squares_of({SQ_E5}), 0}},
        // Side by side: a chain bonus for each file, nothing else.
        {"chain d4 e4", "4k3/8/8/8/3PP3/8/8/4K3 w - - 0 1", make_score(28, -2), {squares_of({SQ_D4, SQ_E4}), 0}},
        // c4: chain (13, -1) and candidate (14, 29) with b3 behind it against
        // b5; b5 is isolated and opposed (36, 35).
        {"candidate c4", "4k3/8/8/1p6/2P5/1P6/8/4K3 w - - 0 1", make_score(63, 63), {0, 0}},
        // With d5 as well two enemy pawns face one supporter: no candidate;
        // d5 is isolated, not opposed (60, 52).
        {"no candidate against two", "4k3/8/8/1p1p4/2P5/1P6/8/4K3 w - - 0 1", make_score(109, 86), {0, 0}},
        // d3 cannot follow c4 while c5 watches c4's front square: backward
        // (49, 46); c4 is a chain pawn; c5 isolated and opposed (40, 35).
        {"backward d3", "4k3/8/8/2p5/2P5/3P4/8/4K3 w - - 0 1", make_score(4, -12), {0, 0}},
        // d2's front squares are free up to rank 4, where e4 stands: the
        // first pawn met decides, whatever its colour (49, 46); e4 is
        // isolated, not opposed (60, 52).
        {"backward d2, the enemy pawn met first", "4k3/8/8/2P5/4p3/8/3P4/4K3 w - - 0 1", make_score(11, 6),
         {squares_of({SQ_C5}), 0}},
        // A pawn that can take is not backward: d3 attacks e4.
        {"lever d3", "4k3/8/8/8/2P1p3/3P4/8/4K3 w - - 0 1", make_score(73, 51), {squares_of({SQ_C4}), 0}},
        // The same d3 with c5 gone is not backward.
        {"d3 behind c4, no enemy", "4k3/8/8/8/2P5/3P4/8/4K3 w - - 0 1", make_score(13, -1),
         {squares_of({SQ_C4, SQ_D3}), 0}},
        {"black passer on a3", "4k3/8/8/8/8/p7/8/4K3 w - - 0 1", make_score(37, 45), {0, squares_of({SQ_A3})}},
        {"no pawns", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", make_score(0, 0), {0, 0}},
    };
    for (const StructureCase& c : cases) expect_pawn_entry(c.what, c.fen, c.score, c.passed, [](const auto&, auto) {});
}

TEST_F(R4PawnsTest, PawnlessEntryIsComputedAlthoughItsKeyIsZero) {
    Board board = r4_board("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    ASSERT_EQ(board.state->pawn_key, 0u);
    const PawnCacheEntry& e = probe_pawns(board, *cache);
    EXPECT_TRUE(e.filled);
    EXPECT_EQ(e.semi_open_files[WHITE], 0xFF);
    EXPECT_EQ(e.semi_open_files[BLACK], 0xFF);
    EXPECT_EQ(e.king_squares[WHITE], SQ_NONE);
    EXPECT_EQ(&probe_pawns(board, *cache), &e);
}

struct ShelterCase {
    const char* what;
    const char* fen;
    Square king;
    int expected;
};

// Base 263; per file of the three around the king (centre clamped to b..g)
// the own pawn's penalty by rank (none 100, second 0, third 27) plus the
// storm by kind and the enemy pawn's rank.
TEST_F(R4PawnsTest, ShelterAndStorm) {
    const ShelterCase cases[] = {
        {"f2 g2 h2, no enemy pawn: unblocked 26 each", "4k3/8/8/8/8/8/5PPP/6K1 w - - 0 1", SQ_G1, 185},
        {"no pawns at all", "4k3/8/8/8/8/8/8/6K1 w - - 0 1", SQ_G1, -37},
        {"enemy pawn on g4 (38)", "4k3/8/8/8/6p1/8/5PPP/6K1 w - - 0 1", SQ_G1, 173},
        {"enemy pawn g3 blocked by g2 (64)", "4k3/8/8/8/8/6p1/5PPP/6K1 w - - 0 1", SQ_G1, 147},
        {"enemy pawn g3, no own g-pawn (100 + 128)", "4k3/8/8/8/8/6p1/5P1P/6K1 w - - 0 1", SQ_G1, -17},
        {"enemy pawn on g2, no own g-pawn (100 + 64)", "4k3/8/8/8/8/8/5PpP/6K1 w - - 0 1", SQ_G1, 47},
        {"enemy pawn on g7 (0)", "4k3/6p1/8/8/8/8/5PPP/6K1 w - - 0 1", SQ_G1, 211},
        {"own pawn on g3 (27)", "4k3/8/8/8/8/6P1/5P1P/6K1 w - - 0 1", SQ_G1, 158},
        {"king on a1: files a to c", "4k3/8/8/8/8/8/PPP5/K7 w - - 0 1", SQ_A1, 185},
        {"pawns behind the king do not shelter it", "4k3/8/8/8/8/6K1/5P1P/8 w - - 0 1", SQ_G3, -37},
        {"the same pawns in front of it", "4k3/8/8/8/8/8/5P1P/6K1 w - - 0 1", SQ_G1, 111},
    };
    for (const ShelterCase& c : cases) expect_shelter_storm(c.what, c.fen, c.king, c.expected);
}

struct SafetyCase {
    const char* what;
    const char* fen;
    ScorePair expected;
};

TEST_F(R4PawnsTest, PawnKingSafety) {
    const SafetyCase cases[] = {
        {"castled, pawn next to the king", "4k3/8/8/8/8/8/5PPP/6K1 w - - 0 1", make_score(185, -16)},
        {"no pawns: no distance term", "4k3/8/8/8/8/8/8/6K1 w - - 0 1", make_score(-37, 0)},
        {"king beyond its fourth rank: no shelter", "4k3/8/8/4K3/8/8/4P3/8 w - - 0 1", make_score(0, -48)},
        {"king side right: valued as castled", "4k3/8/8/8/8/8/5PPP/4K2R w K - 0 1", make_score(185, -16)},
        {"no right: valued where it stands", "4k3/8/8/8/8/8/5PPP/4K2R w - - 0 1", make_score(37, -16)},
        {"queen side right: c1 is worse", "4k3/8/8/8/8/8/5PPP/R3K3 w Q - 0 1", make_score(37, -16)},
    };
    for (const SafetyCase& c : cases) expect_pawn_king_safety(c.what, c.fen, c.expected);
}

// The cached shelter serves while the king square and the castling rights
// stay those it was computed for.
TEST_F(R4PawnsTest, ShelterIsCachedPerKingSquareAndRights) {
    Board castled = r4_board("4k3/8/8/8/8/8/5PPP/4K2R w K - 0 1");
    Board stays = r4_board("4k3/8/8/8/8/8/5PPP/4K2R w - - 0 1");
    Board moved = r4_board("4k3/8/8/8/8/8/5PPP/5K1R w - - 0 1");
    ASSERT_EQ(castled.state->pawn_key, stays.state->pawn_key);
    PawnCacheEntry& e = probe_pawns(castled, *cache);
    ASSERT_EQ(&probe_pawns(stays, *cache), &e);

    EXPECT_EQ(king_shelter<WHITE>(castled, e), make_score(185, -16));
    // A stale value in the cache shows whether it is read or recomputed.
    e.king_safety[WHITE] = make_score(1, 1);
    EXPECT_EQ(king_shelter<WHITE>(castled, e), make_score(1, 1));
    EXPECT_EQ(king_shelter<WHITE>(stays, e), make_score(37, -16));  // rights differ
    e.king_safety[WHITE] = make_score(1, 1);
    EXPECT_EQ(king_shelter<WHITE>(moved, e), make_score(263 - 100 - 26 - 26, -16));  // king differs
    // A recomputed pawn entry forgets the shelter.
    e.king_safety[WHITE] = make_score(1, 1);
    evaluate_pawns<WHITE>(moved, e);
    EXPECT_EQ(king_shelter<WHITE>(moved, e), make_score(111, -16));
}

}  // namespace
