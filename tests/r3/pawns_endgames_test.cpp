// Release 3's pawn cache and king shelter, its material rules for
// pawnless minor endings and its endgame functions: the registry of 16
// codes and the lone king with its stalemate test.
#include <gtest/gtest.h>

#include <string>

#include "eval/endgame_registry_common.h"
#include "eval/r4/pawns.h"
#include "tests/r3/eval_support.h"

namespace {

// The cache entry of a board, computed afresh.
PawnCacheEntry fresh_pawn_entry(const Board& board) {
    static PawnCache cache;
    cache = PawnCache();
    return probe_pawns(board, cache);
}

}  // namespace

// Base 263; per file of the king and beside it the own pawn nearest the
// first rank (king's file 141, 0, 38, 102, 128, 141, 141; beside it 61, 0,
// 16, 44, 56, 61, 61; index 0 for none) and the enemy pawn (26, 0, 128, 51,
// 26, 0, 0 when it runs free; 13, 0, 64, 25, 13 when our pawn blocks it).
TEST(R3Pawns, ShelterAndStorm) {
    ensure_eval_weights();
    const struct {
        const char* fen;
        Square king;
        int expected;
        const char* why;
    } cases[] = {
        {"4k3/8/8/8/8/8/8/6K1 w - - 0 1", SQ_G1, 263 - 87 - 167 - 87, "no pawns: 61 + 26 beside, 141 + 26 in front"},
        {"4k3/8/8/8/8/8/5PPP/6K1 w - - 0 1", SQ_G1, 263 - 3 * 26, "pawns on the second rank: 0 + 26 each"},
        {"4k3/8/8/8/8/6P1/5P1P/6K1 w - - 0 1", SQ_G1, 263 - 26 - 64 - 26, "g3 in front of the king: 38"},
        {"4k3/8/8/8/8/6p1/5PPP/6K1 w - - 0 1", SQ_G1, 263 - 26 - 64 - 26, "g3 enemy pawn blocked by g2: 64"},
        {"4k3/8/8/8/6p1/8/5PPP/6K1 w - - 0 1", SQ_G1, 263 - 26 - 51 - 26, "g4 enemy pawn, free: 51"},
        {"4k3/8/8/8/8/6p1/5P1P/6K1 w - - 0 1", SQ_G1, 263 - 26 - 269 - 26, "open file, enemy pawn on g3: 141 + 128"},
        {"4k3/8/8/8/8/8/P1P5/K7 w - - 0 1", SQ_A1, 263 - 26 - 167 - 26,
         "king on a1 counts files a to c, b as the king's file"},
        {"4k3/8/8/8/8/6P1/5PKP/8 w - - 0 1", SQ_G2, 263 - 87 - 64 - 87,
         "own pawns beside the king on its rank shelter nothing"},
    };
    for (const auto& c : cases) {
        Board board;
        set_from_fen(board, c.fen, false, nullptr);
        EXPECT_EQ(shelter_storm(board, WHITE, c.king), c.expected) << c.why;
        flip_board(board);
        EXPECT_EQ(shelter_storm(board, BLACK, Square(c.king ^ 56)), c.expected) << c.why << " (mirrored)";
    }
}

// The best shelter of the king's square and the castling squares still
// allowed, and -16 per step to the nearest own pawn; nothing for a king
// beyond its fourth rank.
TEST(R3Pawns, PawnKingSafety) {
    ensure_eval_weights();
    const struct {
        const char* fen;
        ScorePair expected;
        const char* why;
    } cases[] = {
        {"4k3/8/8/8/8/8/PPP2PPP/R3K2R w KQ - 0 1", make_score(185, -16), "g1 185 beats c1 124 and e1 -17"},
        {"4k3/8/8/8/8/8/PPP2PPP/R3K2R w Q - 0 1", make_score(124, -16), "c1 124 beats e1"},
        {"4k3/8/8/8/8/8/PPP2PPP/R3K2R w - - 0 1", make_score(-17, -16), "no right: e1"},
        {"8/8/8/4K3/8/8/5PPP/7k w - - 0 1", make_score(0, -48), "king on e5, three steps to f2"},
    };
    for (const auto& c : cases) {
        Board board;
        set_from_fen(board, c.fen, false, nullptr);
        PawnCacheEntry entry = fresh_pawn_entry(board);
        EXPECT_EQ(pawn_king_safety(board, entry, WHITE, king_square(board, WHITE)), c.expected) << c.why;
    }
}

// The cache keeps the pawn score weighted by (233, 201), each half toward
// zero; the evaluation adds it as it stands.
TEST(R3Pawns, StructureScoreWeightedInTheCache) {
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        ScorePair expected;
        const char* why;
    } cases[] = {
        {"4k2n/8/8/8/8/8/P7/4K2N w - - 0 1", make_score(-33, -35), "isolated a2 (-37, -45)"},
        {"4k2n/p7/8/8/8/8/8/4K2N w - - 0 1", make_score(33, 35), "black's isolated a7"},
        {"4k2n/8/8/8/8/P7/P7/4K2N w - - 0 1", make_score(-79, -104), "doubled and isolated (-87, -133)"},
        {"4k2n/pp6/8/8/8/8/PP6/4K2N w - - 0 1", make_score(0, 0), "the same on both sides"},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        EXPECT_EQ(fresh_pawn_entry(board).score, c.expected) << c.why;
        EXPECT_EQ(traced(board).terms[WHITE][TERM_PAWN], c.expected) << c.why;
    }
    // A hit returns the weighted score as it was stored, weighted once.
    Board board = board_with_owner(cases[0].fen, owner.get());
    EXPECT_EQ(probe_pawns(board, owner->pawn_cache).score, cases[0].expected);
    EXPECT_EQ(probe_pawns(board, owner->pawn_cache).score, cases[0].expected);
}

// ---------------------------------------------------------------------------
// Material and endgames
// ---------------------------------------------------------------------------

// No pawns, rooks or queens and at most two knights and bishops a side:
// the minor-piece draw answers with 0 for either side to move, before any
// other rule (bare kings, one minor piece, opposite bishops). "KBBKN" and
// "KBNK" are registered and "KBBK" is a lone-king ending; "KNNK" is the
// registered draw.
TEST(R3Endgames, PawnlessMinorEndingsAreDrawn) {
    auto owner = make_cache_owner();
    const struct {
        const char* placement;
        bool draw;
    } cases[] = {
        {"8/8/8/4k3/8/8/8/4K3", true},      {"8/8/8/4k3/8/8/8/4KN2", true},    {"8/8/8/4k3/8/8/8/4KB2", true},
        {"8/8/8/3nk3/8/8/8/4KN2", true},    {"8/8/8/3bk3/8/8/8/4KB2", true},   {"8/8/8/2b1k3/8/8/8/4KB2", true},
        {"8/8/8/3nk3/8/8/8/4KB2", true},    {"8/8/8/3bk3/8/8/8/3NKN2", true},  {"8/8/8/3nk3/8/8/8/3BKN2", true},
        {"8/8/8/2nnk3/8/8/8/3BKB2", true},  {"8/8/8/2nbk3/8/8/8/3NKN2", true}, {"8/8/8/4k3/8/8/8/3NKN2", true},
        {"8/8/8/3nk3/8/8/8/3BKB2", false},  {"8/8/8/4k3/8/8/8/3NKB2", false},  {"8/8/8/4k3/8/8/8/3BKB2", false},
        {"8/8/8/4k3/8/8/8/2NNKN2", false},
    };
    for (const auto& c : cases) {
        for (const char* side : {" w - - 0 1", " b - - 0 1"}) {
            const std::string fen = std::string(c.placement) + side;
            Board board = board_with_owner(fen, owner.get());
            MaterialCacheEntry& me = probe_material(board, owner->material_cache, &owner->endgame_registry);
            ASSERT_NE(me.value_function, nullptr) << fen;
            Value margin;
            const Value v = evaluate_at_root(board, margin);
            EXPECT_EQ(margin, 0) << fen;
            if (c.draw)
                EXPECT_EQ(v, DRAW_VALUE) << fen;
            else
                EXPECT_NE(v, DRAW_VALUE) << fen;
        }
    }
}

// Release 3 registers 16 codes, each for both strong colours: no bare-king
// or single-minor draws, no rook against bishop with a pawn.
TEST(R3Endgames, RegistryCodes) {
    auto owner = make_cache_owner();
    const EndgameRegistry& registry = owner->endgame_registry;
    const char* const value_codes[] = {"KPK", "KNNK", "KBNK", "KRKP", "KRKB", "KRKN", "KQKP", "KQKR", "KBBKN"};
    const char* const scaling_codes[] = {"KNPK", "KNPKB", "KRPKR", "KBPKB", "KBPKN", "KBPPKB", "KRPPKRP"};
    EXPECT_EQ(registry.value_map.size(), std::size(value_codes) * 2);
    EXPECT_EQ(registry.scaling_map.size(), std::size(scaling_codes) * 2);
    for (const char* code : value_codes) {
        for (Color strong : {WHITE, BLACK}) {
            const EndgameFunction* f = lookup_value_function(registry, endgame_code_key(code, strong));
            ASSERT_NE(f, nullptr) << code;
            EXPECT_EQ(f->strong_side(), strong) << code;
        }
        EXPECT_NE(endgame_code_key(code, WHITE), endgame_code_key(code, BLACK)) << code;
    }
    for (const char* code : scaling_codes) {
        for (Color strong : {WHITE, BLACK}) {
            const ScalingFunction* f = lookup_scaling_function(registry, endgame_code_key(code, strong));
            ASSERT_NE(f, nullptr) << code;
            EXPECT_EQ(f->strong_side(), strong) << code;
        }
    }
    for (const char* code : {"KK", "KBK", "KNK"})
        EXPECT_EQ(lookup_value_function(registry, endgame_code_key(code, WHITE)), nullptr) << code;
    EXPECT_EQ(lookup_scaling_function(registry, endgame_code_key("KRPKB", WHITE)), nullptr);
}

// The lone king: 258 per pawn + the strong side's pieces + the edge table
// (100 in a8 and h8) + the king-distance table (100 at two steps, 10 at seven),
// + 15000 with a queen, a rook or bishops on both colours; from the side to
// move's view. Only a lone king that is not in check and has no move is
// stalemated.
TEST(R3Endgames, LoneKing) {
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        Value expected;
        const char* why;
    } cases[] = {
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 0, "stalemated"},
        {"7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", -17721, "in check without a move: mated, not stalemated"},
        {"7k/8/6K1/8/8/8/8/Q7 b - - 0 1", -17721, "in check with a move"},
        {"7k/5Q2/6K1/8/8/8/8/8 w - - 0 1", 17721, "the strong side to move"},
        {"7k/8/6K1/8/8/8/8/R7 b - - 0 1", -16470, "king and rook"},
        {"7k/8/6K1/8/8/8/P7/R7 b - - 0 1", -16728, "with a pawn: 258 more"},
        {"k7/8/8/8/8/8/8/B1B1K3 w - - 0 1", 1782, "bishops on one colour: no sure win"},
        {"k7/8/8/8/8/8/8/BB2K3 w - - 0 1", 16782, "bishops on both colours"},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        Value margin;
        EXPECT_EQ(evaluate_at_root(board, margin), c.expected) << c.why;
        EXPECT_EQ(margin, 0) << c.why;
    }
}
