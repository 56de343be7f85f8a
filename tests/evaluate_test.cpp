// The static evaluation: colour symmetry, the tempo, the tables, and the
// edge cases of its terms read back from the trace of the report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/scales.h"
#include "eval/endgame.h"
#include "eval/eval_report.h"
#include "eval/eval_tables.h"
#include "eval/eval_terms.h"
#include "eval/evaluate.h"
#include "eval_test_support.h"
#include "protocol/benchmark.h"
#include "tests/surplus_positions.h"

namespace {

// Middlegames, endgames with and without scaling functions, Chess960
// corners, pawn endings and lopsided material, beside the bench positions.
const char* const EXTRA_POSITIONS[] = {
    "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3",
    "r2q1rk1/pp2bppp/2n1bn2/3p4/3P4/2NBBN2/PP3PPP/R2Q1RK1 w - - 4 11",
    "2kr3r/ppp2ppp/2n5/2b1p3/4P1q1/2NP1N2/PPP2PPP/R2QKB1R b KQ - 0 9",
    "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1",
    "8/5pk1/6p1/8/3B4/2b5/5PPK/8 w - - 0 1",
    "8/8/4k3/8/2B1P3/8/3b4/4K3 w - - 0 1",
    "8/1k6/8/8/3K4/8/1P6/8 w - - 0 1",
    "8/8/8/4k3/8/8/4P3/4K3 w - - 0 1",
    "8/5k2/8/8/8/2P5/1P6/1K6 b - - 0 1",
    "8/3k4/3p4/8/8/3P4/3K4/8 w - - 0 1",
    "4k3/8/8/8/8/8/3R4/4K3 w - - 0 1",
    "4k3/4r3/8/8/4P3/4K3/4R3/8 w - - 0 1",
    "2r3k1/5ppp/8/8/8/8/5PPP/2R3K1 w - - 0 1",
    "6k1/pp3ppp/8/2b5/8/8/PP2BPPP/6K1 b - - 0 1",
    "1k6/1p6/8/8/8/8/6PB/6K1 w - - 0 1",
    "7k/8/8/8/8/8/P7/B5K1 w - - 0 1",
    "r3k3/8/8/8/8/8/8/4K2Q w q - 0 1",
    "4k3/1q6/8/8/8/8/6R1/3RK3 b - - 0 1",
    "bnrqkrnb/pppppppp/8/8/8/8/PPPPPPPP/BNRQKRNB w FCfc - 0 1",
    "qbbnnrkr/pppppppp/8/8/8/8/PPPPPPPP/QBBNNRKR w HFhf - 0 1",
    "4k3/pppppppp/8/8/8/8/PPPPPPPP/4K3 w - - 0 1",
    "8/P5k1/8/8/8/8/6Kp/8 w - - 0 1",
    "3qk3/8/8/8/8/8/8/3QK3 w - - 0 1",
    "4k3/8/8/3n4/8/8/8/R3K2R w KQ - 0 1",
    // Unvalidated set-ups with a pawn on its last rank, whose square in
    // front lies off the board.
    "4k2P/p7/8/8/8/8/7r/R3K3 w - - 0 1",
    "r3k2P/1p6/8/8/8/8/p7/R3K3 b - - 0 1",
};

bool chess960_fen(const char* fen) {
    const std::string text(fen);
    return text.find("FCfc") != std::string::npos || text.find("HFhf") != std::string::npos;
}

std::vector<std::pair<std::string, bool>> symmetry_positions() {
    std::vector<std::pair<std::string, bool>> positions;
    for (int i = 0; i < BENCHMARK_POSITION_COUNT; ++i) positions.push_back({BENCHMARK_POSITIONS[i], false});
    for (const char* fen : EXTRA_POSITIONS) positions.push_back({fen, chess960_fen(fen)});
    return positions;
}

bool single_column(int term) {
    return term == TERM_MATERIAL || term == TERM_IMBALANCE || term == TERM_PAWN || term == TERM_TOTAL;
}

EvalTrace traced(const Board& board, Value* value = nullptr) {
    Trace = EvalTrace();
    const Value v = evaluate_traced(board);
    if (value) *value = v;
    return Trace;
}

// The same placement with the other side to move (no en-passant square).
std::string with_side_to_move(const std::string& fen, char side) {
    std::istringstream in(fen);
    std::string placement, old_side, castling, en_passant, clocks;
    in >> placement >> old_side >> castling >> en_passant;
    std::getline(in, clocks);
    return placement + ' ' + side + ' ' + castling + " -" + clocks;
}

struct TermCase {
    const char* fen;
    bool chess960;
    EvalTerm term;
    Color side;
    ScorePair expected;
};

template <size_t N>
void expect_term_rows(const TermCase (&cases)[N]) {
    auto owner = make_cache_owner();
    for (const TermCase& c : cases) {
        Board board = board_with_owner(c.fen, owner.get(), c.chess960);
        const EvalTrace t = traced(board);
        EXPECT_EQ(t.terms[c.side][c.term], c.expected) << c.fen;
    }
}

// The sum of the rows that enter the total unchanged: material, imbalance,
// the weighted pawn row and the given per-colour rows, white minus black.
ScorePair exact_rows(const EvalTrace& t, std::initializer_list<EvalTerm> colour_terms) {
    ScorePair sum = t.terms[WHITE][TERM_MATERIAL] + t.terms[WHITE][TERM_IMBALANCE] +
                    apply_weight(t.terms[WHITE][TERM_PAWN], EvalWeights[WEIGHT_PAWN_STRUCTURE]);
    for (EvalTerm term : colour_terms) sum += t.terms[WHITE][term] - t.terms[BLACK][term];
    return sum;
}

}  // namespace

// ---------------------------------------------------------------------------
// Colour symmetry and the tempo
// ---------------------------------------------------------------------------

TEST(Evaluate, FlipNegatesValueAndSwapsColumns) {
    auto owner = make_cache_owner();
    for (const auto& [fen, chess960] : symmetry_positions()) {
        Board board = board_with_owner(fen, owner.get(), chess960);
        Value v1;
        const EvalTrace t1 = traced(board, &v1);
        const Value e1 = evaluate(board);
        flip_board(board);
        Value v2;
        const EvalTrace t2 = traced(board, &v2);
        const Value e2 = evaluate(board);

        // Both values are from the side to move, which the flip swaps.
        EXPECT_EQ(v1, e1) << fen;
        EXPECT_EQ(e1, e2) << fen;
        EXPECT_EQ(v1, v2) << fen;
        for (int term = 1; term < TERM_COUNT; ++term) {
            if (single_column(term)) {
                EXPECT_EQ(t2.terms[WHITE][term], -t1.terms[WHITE][term]) << fen << " term " << term;
            } else {
                EXPECT_EQ(t2.terms[WHITE][term], t1.terms[BLACK][term]) << fen << " term " << term;
                EXPECT_EQ(t2.terms[BLACK][term], t1.terms[WHITE][term]) << fen << " term " << term;
            }
        }
        // Flipping back gives the first report again.
        flip_board(board);
        EXPECT_EQ(trace_evaluation(board), [&] {
            Board again = board_with_owner(fen, owner.get(), chess960);
            return trace_evaluation(again);
        }()) << fen;
    }
}

// Positions reached by play: moves made on the board keep the incremental
// state the evaluation reads; each position must still mirror exactly.
TEST(Evaluate, FlipSymmetryAlongPlayedGames) {
    auto owner = make_cache_owner();
    auto mirror_owner = make_cache_owner();
    uint64_t seed = 12345;
    for (int i = 0; i < BENCHMARK_POSITION_COUNT; i += 3) {
        Board board = board_with_owner(BENCHMARK_POSITIONS[i], owner.get());
        std::vector<StateRecord> states(40);
        for (int ply = 0; ply < 40; ++ply) {
            LegalMoveArray moves(board);
            const int count = int(moves.last - moves.moves);
            if (count == 0) break;
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            make_move_checked(board, moves.moves[(seed >> 33) % count].move, states[ply]);

            Board mirrored = board_with_owner(fen_text(board), mirror_owner.get());
            flip_board(mirrored);
            ASSERT_EQ(evaluate(board), evaluate(mirrored)) << fen_text(board);
        }
    }
}

TEST(Evaluate, SideToMoveChangesOnlyTheTempo) {
    auto owner = make_cache_owner();
    for (const auto& [fen, chess960] : symmetry_positions()) {
        Board white = board_with_owner(with_side_to_move(fen, 'w'), owner.get(), chess960);
        if (probe_material(white).value_function) continue;  // endgame functions may read the side
        Board black = board_with_owner(with_side_to_move(fen, 'b'), owner.get(), chess960);
        EXPECT_EQ(evaluate(white) + evaluate(black), 2 * TEMPO) << fen;
    }
}

// ---------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------

TEST(EvalTables, KingDangerCurve) {
    ensure_eval_tables();
    const struct { int index; int mg; } cases[] = {
        {0, 0}, {1, 0}, {5, 0}, {10, 2}, {20, 12}, {50, 77}, {100, 313}, {150, 704},
        {151, 714}, {200, 1174}, {245, 1598}, {246, 1605}, {399, 1605}, {400, 0}, {511, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(KingDanger[c.index], make_score(c.mg, 0)) << c.index;
}

TEST(EvalTables, SpotValues) {
    EXPECT_EQ(MobilityBonus[QUEEN][27], make_score(25, 41));
    EXPECT_EQ(MobilityBonus[KNIGHT][8], make_score(44, 33));
    EXPECT_EQ(MobilityBonus[ROOK][14], make_score(37, 124));
    EXPECT_EQ(OutpostBonus[0][relative_square(BLACK, SQ_E4)], 35);
    EXPECT_EQ(OutpostBonus[0][SQ_E5], 35);
    EXPECT_EQ(OutpostBonus[1][SQ_B4], 5);
    EXPECT_EQ(__builtin_popcountll(SpaceMask[WHITE]), 12);
    EXPECT_EQ(SpaceMask[BLACK], SpaceMask[WHITE] << 24);
}

TEST(EvalTables, ApplyWeightTruncatesEachHalfTowardZero) {
    const struct { ScorePair score, weight, expected; } cases[] = {
        {make_score(-1, -1), make_score(289, 344), make_score(-1, -1)},
        {make_score(-65, -50), make_score(289, 344), make_score(-73, -67)},
        {make_score(65, 50), make_score(289, 344), make_score(73, 67)},
        {make_score(-100, 300), make_score(46, 0), make_score(-17, 0)},
        {make_score(1000, -1000), make_score(221, 273), make_score(863, -1066)},
    };
    for (const auto& c : cases) EXPECT_EQ(apply_weight(c.score, c.weight), c.expected);
}

// ---------------------------------------------------------------------------
// Pawn shelter and king danger
// ---------------------------------------------------------------------------

TEST(KingSafety, ShelterCases) {
    auto owner = make_cache_owner();
    constexpr int NO_SHELTER = -1000;
    const struct {
        const char* fen;
        Color side;
        int shelter;        // shelter_storm on the king's square, or NO_SHELTER
        ScorePair safety;   // pawn_king_safety
    } cases[] = {
        // Unbroken pawns on f2, g2, h2 in front of g1: 257 - (0+24) - (1+24) - (13+24).
        {"4k3/8/8/8/8/8/5PPP/6K1 w - - 0 1", WHITE, 171, make_score(171, -16)},
        // The same for black, mirrored.
        {"6k1/5ppp/8/8/8/8/8/4K3 b - - 0 1", BLACK, 171, make_score(171, -16)},
        // A king beyond its fourth rank has no shelter, only the pawn distance.
        {"4k3/8/8/4K3/8/8/1P6/8 w - - 0 1", WHITE, NO_SHELTER, make_score(0, -48)},
        // No pawns at all: every file of the shelter is empty, distance 0.
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", WHITE, 257 - 88 - 88 - 102, make_score(-21, 0)},
        // Both castling rights: the better of e1, g1 and c1 (g1 here).
        {"r3k2r/8/8/8/8/8/5PPP/R3K2R w KQkq - 0 1", WHITE, NO_SHELTER, make_score(171, -16)},
        // An enemy pawn right in front of the king on its file is blocked by the king.
        {"4k3/8/8/8/8/6p1/5P1P/6K1 w - - 0 1", WHITE, 257 - (0 + 24) - (110 + 131) - (13 + 24), make_score(-45, -16)},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        const Square ksq = king_square(board, c.side);
        if (c.shelter != NO_SHELTER) {
            EXPECT_EQ(shelter_storm(board, c.side, ksq), c.shelter) << c.fen;
        }
        PawnCacheEntry entry;
        EXPECT_EQ(pawn_king_safety(board, entry, c.side, ksq), c.safety) << c.fen;
        EXPECT_EQ(entry.king_squares[c.side], ksq);
    }
}

// King safety in the trace: the shelter alone when no attacker reaches the
// ring (however weak the king), otherwise shelter minus the clamped danger.
TEST(KingSafety, DangerAndItsBounds) {
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        int danger_index;  // expected KingDanger index for black; -1: no danger computed
    } cases[] = {
        // Three bishops (2508) are below a queen's worth: no ring, no attackers.
        {"6k1/5p1p/8/8/8/2B5/1B4B1/6K1 w - - 0 1", -1},
        // Two rooks and a knight, no queen, the knight alone on the ring and
        // the back rank shut: 6 + 2 x 10 + 19 - 21 - 60 < 0 indexes entry 0.
        {"5rk1/5ppp/8/6N1/8/8/8/R3R1K1 w - - 0 1", 0},
        // With the back rank open: 6 + 20 + 2 x 19 (f7, h7 only the king
        // guards) - 171 x 63 / 512 - 60 + 2 x 36 (rook checks on a8, e8) = 55.
        {"6k1/5ppp/8/6N1/8/8/8/R3R1K1 w - - 0 1", 55},
        // A queen and rooks storming a bare king: far above 399.
        {"7k/p7/5QRR/8/8/8/8/6K1 b - - 0 1", KING_DANGER_MAX_INDEX},
        // Shelter (108, -16) behind f7 and g7. A rook contact check on h8,
        // backed by the knight: 2 x 11 + 10 x 4 (f8, h8; h7, h8) + 19 x 3
        // (f8, h8, h7) - 13 - 60 (no queen) + 68 + 14 (knight check from e7) = 128.
        {"6k1/5pp1/6N1/8/8/8/8/3B2KR w - - 0 1", 128},
        // The queen in the rook's place: no -60, a queen contact check on h8
        // instead: 106 + 92 + 14 = 212 (b7 shuts the queen's a8 check).
        {"6k1/1p3pp1/6N1/8/8/8/8/6KQ w - - 0 1", 212},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        const EvalTrace t = traced(board);
        PawnCacheEntry scratch;
        const ScorePair shelter = pawn_king_safety(board, scratch, BLACK, king_square(board, BLACK));
        const ScorePair expected =
            c.danger_index < 0 ? shelter : shelter - KingDanger[c.danger_index];
        EXPECT_EQ(t.terms[BLACK][TERM_KING], expected) << c.fen;
    }
}

// A queen's worth of material decides whether an attacker builds a ring.
TEST(KingSafety, QueenWorthOfMaterialBuildsTheRing) {
    auto owner = make_cache_owner();
    // White: queen (2521) next to the black king's zone; black king bare of shelter.
    Board with_queen = board_with_owner("6k1/p7/6Q1/8/8/8/8/6K1 w - - 0 1", owner.get());
    Board with_bishops = board_with_owner("6k1/p7/5BBB/8/8/8/8/6K1 w - - 0 1", owner.get());
    for (Board* b : {&with_queen, &with_bishops}) {
        const EvalTrace t = traced(*b);
        PawnCacheEntry scratch;
        const ScorePair shelter = pawn_king_safety(*b, scratch, BLACK, king_square(*b, BLACK));
        if (b == &with_queen)
            EXPECT_NE(t.terms[BLACK][TERM_KING], shelter);
        else
            EXPECT_EQ(t.terms[BLACK][TERM_KING], shelter);
    }
}

// ---------------------------------------------------------------------------
// Piece terms
// ---------------------------------------------------------------------------

TEST(PieceTerms, RowsOfSingleFeatures) {
    const TermCase cases[] = {
        // Trapped rook beside its king, no castling right: twice (92, 0).
        {"6k1/pp6/8/8/8/8/6PP/6KR w - - 0 1", false, TERM_ROOK, WHITE, make_score(-184, 0)},
        // The same with a castling right left: once.
        {"6k1/pp6/8/8/8/8/6PP/6KR w H - 0 1", true, TERM_ROOK, WHITE, make_score(-92, 0)},
        // Mobility 3 (g1, h2, h3): (92 - 66) twice.
        {"6k1/pp6/8/8/7P/8/6P1/5K1R w - - 0 1", false, TERM_ROOK, WHITE, make_score(-52, 0)},
        // An open file with little room is no trap.
        {"6k1/pp6/8/8/8/8/6P1/6KR w - - 0 1", false, TERM_ROOK, WHITE, make_score(43, 21)},
        // Semi-open file.
        {"6k1/7p/8/8/8/8/6P1/6KR w - - 0 1", false, TERM_ROOK, WHITE, make_score(19, 10)},
        // Rook on the seventh beside two enemy pawns on its rank, file open.
        {"6k1/pR5p/8/8/8/8/8/6K1 w - - 0 1", false, TERM_ROOK, WHITE, make_score(43 + 14, 21 + 54)},
        // Knight outpost on e5 supported by d4, no enemy minor: v = 87.
        {"6k1/8/8/4N3/3P4/8/8/6K1 w - - 0 1", false, TERM_KNIGHT, WHITE, make_score(174, 43)},
        // An enemy bishop of the outpost's square colour (dark, b8) lowers it: v = 52.
        {"1b4k1/8/8/4N3/3P4/8/8/6K1 w - - 0 1", false, TERM_KNIGHT, WHITE, make_score(104, 26)},
        // An enemy bishop on the other colour (c8) does not.
        {"2b3k1/8/8/4N3/3P4/8/8/6K1 w - - 0 1", false, TERM_KNIGHT, WHITE, make_score(174, 43)},
        // Unsupported outpost.
        {"6k1/8/8/4N3/8/8/8/6K1 w - - 0 1", false, TERM_KNIGHT, WHITE, make_score(70, 17)},
        // An enemy pawn that can chase it away: no outpost; knight attacked by a pawn.
        {"6k1/8/5p2/4N3/8/8/8/6K1 w - - 0 1", false, TERM_KNIGHT, WHITE, make_score(-87, -118)},
        // Knight behind a pawn on its first four ranks.
        {"6k1/8/8/8/8/8/3P4/3N2K1 w - - 0 1", false, TERM_KNIGHT, WHITE, make_score(16, 0)},
        // Black's mirror of the outpost.
        {"6k1/8/8/3p4/4n3/8/8/6K1 b - - 0 1", false, TERM_KNIGHT, BLACK, make_score(174, 43)},
        // Chess960 bishop on a1 behind its pawn on b2, which is blocked (b3):
        // 4 x (50, 50), and (8, 12) for the one own pawn on its colour.
        {"6k1/8/8/8/8/1p6/1P6/B5K1 w - - 0 1", true, TERM_BISHOP, WHITE, make_score(-208, -212)},
        // The same in standard chess is no trapped bishop.
        {"6k1/8/8/8/8/1p6/1P6/B5K1 w - - 0 1", false, TERM_BISHOP, WHITE, make_score(-8, -12)},
        // Pawn on b2 free to advance, a second pawn on c3: 2x.
        {"6k1/8/8/8/8/2P5/1P6/B5K1 w - - 0 1", true, TERM_BISHOP, WHITE, make_score(-100 - 16, -100 - 24)},
        // Pawn on b2 alone: 1x.
        {"6k1/8/8/8/8/8/1P6/B5K1 w - - 0 1", true, TERM_BISHOP, WHITE, make_score(-50 - 8, -50 - 12)},
        // Black's bishop on h8 behind g7, blocked on g6: 4x.
        {"7b/6p1/6P1/8/8/8/8/K6k b - - 0 1", true, TERM_BISHOP, BLACK, make_score(-208, -212)},
    };
    expect_term_rows(cases);
}

// A pinned knight attacks nothing and takes the bonus of no squares.
TEST(PieceTerms, PinnedKnightHasNoMobility) {
    auto owner = make_cache_owner();
    Board board = board_with_owner("4r1k1/p7/8/8/8/8/P3N3/4K3 w - - 0 1", owner.get());
    const EvalTrace t = traced(board);
    EXPECT_EQ(t.terms[WHITE][TERM_MOBILITY],
              apply_weight(MobilityBonus[KNIGHT][0], EvalWeights[WEIGHT_MOBILITY]));
}

// Space: nothing without minor pieces, and counted in the total only from
// 11756 of non-pawn material on the board.
TEST(PieceTerms, SpaceRowAndMaterialSwitch) {
    auto owner = make_cache_owner();
    Board no_minors = board_with_owner("r2qk2r/pppp1ppp/8/4p3/2PPP3/8/PP3PPP/R2QK2R w KQkq - 0 1", owner.get());
    EvalTrace t = traced(no_minors);
    EXPECT_EQ(t.terms[WHITE][TERM_SPACE], ScorePair());
    EXPECT_EQ(t.terms[BLACK][TERM_SPACE], ScorePair());

    // Both sides: knight, two rooks, queen = 5878 each, 11756 together. The
    // same minus a black rook falls below the limit.
    const struct { const char* fen; bool counted; } cases[] = {
        {"r2qk2r/pppp1ppp/5n2/8/2PPP3/2N5/PP3PPP/R2QK2R w KQkq - 0 1", true},
        {"3qk2r/pppp1ppp/5n2/8/2PPP3/2N5/PP3PPP/R2QK2R w Kk - 0 1", false},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        t = traced(board);
        const ScorePair space = t.terms[WHITE][TERM_SPACE] - t.terms[BLACK][TERM_SPACE];
        ASSERT_GT(mg_value(space), 5) << c.fen;
        // Everything but mobility and space is exact in the rows; the two
        // weighted per-colour rows may each differ by one from the weighted
        // difference the total holds.
        const ScorePair residual =
            t.terms[WHITE][TERM_TOTAL] - exact_rows(t, {TERM_KNIGHT, TERM_BISHOP, TERM_ROOK, TERM_QUEEN,
                                                        TERM_MOBILITY, TERM_KING, TERM_THREAT, TERM_PASSED});
        const int expected_mg = c.counted ? mg_value(space) : 0;
        EXPECT_LE(std::abs(mg_value(residual) - expected_mg), 2) << c.fen;
        EXPECT_LE(std::abs(eg_value(residual)), 1) << c.fen;
    }
}

// ---------------------------------------------------------------------------
// Threats and passed pawns
// ---------------------------------------------------------------------------

TEST(Threats, Cases) {
    const TermCase cases[] = {
        // Rook hits a pawn-defended knight: defended-major entry.
        {"7k/8/8/4p3/R2n4/8/8/6K1 w - - 0 1", false, TERM_THREAT, WHITE, make_score(9, 14)},
        // A queen doing the same adds nothing.
        {"7k/8/8/4p3/Q2n4/8/8/6K1 w - - 0 1", false, TERM_THREAT, WHITE, make_score(0, 0)},
        // The king in check and covered by nothing is hanging.
        {"4k3/pp6/8/8/8/8/8/4R1K1 b - - 0 1", false, TERM_THREAT, WHITE, make_score(31, 26)},
        // Two loose knights next to the king: two hanging bonuses, the
        // many-targets king bonus once.
        {"7k/8/8/2n1n3/3K4/8/P7/8 w - - 0 1", false, TERM_THREAT, WHITE, make_score(2 * 31 + 6, 2 * 26 + 125)},
        // A loose knight attacked by a bishop: weak-minor entry and hanging.
        {"7k/8/8/4n3/8/2B5/8/6K1 w - - 0 1", false, TERM_THREAT, WHITE, make_score(33 + 31, 41 + 26)},
    };
    expect_term_rows(cases);
}

TEST(PassedPawns, Cases) {
    const TermCase cases[] = {
        // Second and third rank: base end-game bonus only (7, 14 before weighting).
        {"k7/8/8/8/8/8/4P3/6Kn w - - 0 1", false, TERM_PASSED, WHITE, make_score(0, 7 * 273 / 256)},
        {"k7/8/8/8/8/4P3/8/6Kn w - - 0 1", false, TERM_PASSED, WHITE, make_score(0, 14 * 273 / 256)},
        // e7, e8 free: rr 20; kings 4 and 7 steps from e8; free path, k = 15.
        {"k7/4P3/8/8/8/8/8/6Kn w - - 0 1", false, TERM_PASSED, WHITE, make_score(640 * 221 / 256, 602 * 273 / 256)},
        // The same with fewer own pawns: a quarter more end game.
        {"k7/4P3/pp6/8/8/8/8/6K1 w - - 0 1", false, TERM_PASSED, WHITE, make_score(640 * 221 / 256, 752 * 273 / 256)},
        // An enemy rook behind the pawn makes the whole path unsafe: k = 0.
        {"7k/p7/8/4P3/8/8/K7/4r3 w - - 0 1", false, TERM_PASSED, WHITE, make_score(102 * 221 / 256, 82 * 273 / 256)},
        // An enemy piece on the block square: base and king terms only.
        {"7k/8/4n3/4P3/8/8/K7/8 w - - 0 1", false, TERM_PASSED, WHITE, make_score(102 * 221 / 256, 82 * 273 / 256)},
    };
    expect_term_rows(cases);
}

// With only kings and pawns the most advanced passer of each side adds
// (0, 20) per rank from its own side, seen in the total.
TEST(PassedPawns, UnstoppableInPawnEndings) {
    auto owner = make_cache_owner();
    const struct { const char* fen; int white_rank; int black_rank; } cases[] = {
        {"k7/p3P3/8/8/8/8/8/6K1 w - - 0 1", 6, 1},
        {"k7/8/8/8/8/8/1p2P3/6K1 w - - 0 1", 1, 6},
        {"k7/8/8/1P6/8/8/7p/6K1 w - - 0 1", 4, 6},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        const EvalTrace t = traced(board);
        // No pieces: no mobility rows, no space in the total.
        EXPECT_EQ(t.terms[WHITE][TERM_TOTAL] - exact_rows(t, {TERM_KING, TERM_THREAT, TERM_PASSED}),
                  UNSTOPPABLE_PAWN * c.white_rank - UNSTOPPABLE_PAWN * c.black_rank)
            << c.fen;
    }
}

// ---------------------------------------------------------------------------
// Value functions, scale factor and blend
// ---------------------------------------------------------------------------

TEST(Evaluate, ValueFunctionAnswersWithoutTempo) {
    auto owner = make_cache_owner();
    const char* fens[] = {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "4k3/8/8/8/8/8/8/R3K3 b - - 0 1"};
    for (const char* fen : fens) {
        Board board = board_with_owner(fen, owner.get());
        EXPECT_EQ(evaluate(board), EndgameLoneKing(WHITE).evaluate(board)) << fen;
    }
}

// An absurd surplus of material: the report sums it beyond the limit, and
// the value the search takes stops at the limit (a lone king's value
// function included).
TEST(Evaluate, SurplusOfMaterialStopsAtTheLimit) {
    expect_limit_leaves_room(STATIC_VALUE_LIMIT, MATE_BOUND, KNOWN_WIN_VALUE);
    auto owner = make_cache_owner();
    expect_surplus_values_stop_at_the_limit(STATIC_VALUE_LIMIT, [&](const std::string& fen) {
        Board board = board_with_owner(fen, owner.get());
        return std::make_pair(evaluate_traced(board), evaluate(board));
    });
}

// The blend of the total with the phase and the scale factor, from the
// trace: v = (mg * p + eg * (128 - p) * sf / 64) / 128.
TEST(Evaluate, ScaleFactorRules) {
    auto owner = make_cache_owner();
    const struct { const char* fen; int sf; } cases[] = {
        // Opposite bishops alone, two pawns: 32.
        {"8/4k3/8/2b5/8/3B4/3PP3/4K3 w - - 0 1", 32},
        // Opposite bishops with a rook each (entry factor 64): 50.
        {"2r1k3/8/8/2b5/8/3B4/3PP3/R3K3 w - - 0 1", 50},
        // Two connected pawns, the defending king in front: span 1 gives 56.
        {"6k1/8/8/8/8/5PP1/r7/1R4K1 w - - 0 1", 56},
        // One pawn (entry factor 48) with the defending king in front: span 0 gives 38.
        {"q5k1/8/8/8/8/6P1/8/1Q4K1 w - - 0 1", 38},
        // Opposite bishops alone, one pawn: 8. (The bishop-and-pawn scaling
        // function does not answer here, so the entry's 64 applies.)
        {"k7/8/4P3/2b5/8/3B4/8/4K3 w - - 0 1", 8},
        // Kings only: the entry scales everything to a draw.
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", 0},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        Value v;
        const EvalTrace t = traced(board, &v);
        const ScorePair total = t.terms[WHITE][TERM_TOTAL];
        const int p = probe_material(board).game_phase;
        // White must be the stronger side for these rules to be reached.
        if (c.sf == 56 || c.sf == 38 || c.sf == 8) {
            ASSERT_GT(eg_value(total), 0) << c.fen;
        }
        if (c.sf == 56 || c.sf == 38) {
            ASSERT_LE(eg_value(total), BISHOP_VALUE_EG) << c.fen;
        }
        const Value blended = (mg_value(total) * p + eg_value(total) * (128 - p) * c.sf / 64) / 128;
        EXPECT_EQ(v, (board.side_to_move == WHITE ? blended : -blended) + TEMPO)
            << c.fen << " total " << mg_value(total) << " " << eg_value(total) << " phase " << p;
    }
}
