// Release 3's per-colour terms, row by row of the traced evaluation: the
// piece terms with their mobility area, the threats and the passed pawns,
// each case worked out by hand.
#include <gtest/gtest.h>

#include <vector>

#include "tests/r3/eval_support.h"

namespace {

void expect_term_rows(const std::vector<TermCase>& cases) {
    expect_traced_rows(cases, [](const Board& board) { return traced(board); });
}

}  // namespace

TEST(R3EvalTerms, Pieces) {
    expect_term_rows({
        // Knights: the outpost bonus alone, no bonus behind a pawn.
        {"4k3/8/8/8/2P5/2N5/8/4K3 w - - 0 1", TERM_KNIGHT, WHITE, make_score(4, 4),
         "knight behind its pawn: outpost c3 only"},
        {"4k3/8/8/3N4/2P5/8/8/4K3 w - - 0 1", TERM_KNIGHT, WHITE, make_score(87, 87),
         "outpost 35, pawn-defended, no enemy minor: 35 + 35 + 17"},
        // Bishops: pin, pawn threat, pawns on its colour, outpost.
        {"4k3/3n3p/8/1B6/8/8/7P/4K3 w - - 0 1", TERM_BISHOP, WHITE, make_score(76, 21),
         "one piece between bishop and king: pin (66, 11) and outpost b5 (10, 10)"},
        {"4k3/3n3p/2N5/1B6/8/8/7P/4K3 w - - 0 1", TERM_BISHOP, WHITE, make_score(10, 10),
         "two pieces between: no pin"},
        {"4k3/7p/2p5/1B6/8/8/7P/4K3 w - - 0 1", TERM_BISHOP, WHITE, make_score(-56, -70),
         "attacked by a pawn: the threat instead of the pin, no outpost"},
        {"4k3/7p/8/8/8/8/1P1P3P/2B1K3 w - - 0 1", TERM_BISHOP, WHITE, make_score(-24, -36),
         "three own pawns on the bishop's colour"},
        {"4k3/7p/8/8/2P5/2B5/7P/4K3 w - - 0 1", TERM_BISHOP, WHITE, make_score(-3, -7),
         "behind its pawn: outpost c3 (5, 5) and one pawn on its colour, no bonus"},
        // The Chess960 corner bishop: twice, once or half the penalty (100, 100).
        {"4k3/7p/8/8/8/1p6/1P5P/B3K3 w - - 0 1", TERM_BISHOP, WHITE, make_score(-216, -224),
         "pawn b2 blocked: twice, two pawns on its colour", true},
        {"4k3/7p/8/8/8/2P5/1P5P/B3K3 w - - 0 1", TERM_BISHOP, WHITE, make_score(-124, -136),
         "pawns b2 and c3: once, three pawns on its colour", true},
        {"4k3/7p/8/8/8/8/1P5P/B3K3 w - - 0 1", TERM_BISHOP, WHITE, make_score(-66, -74),
         "pawn b2 alone: half", true},
        {"4k3/7p/8/8/8/8/1P5P/B3K3 w - - 0 1", TERM_BISHOP, WHITE, make_score(-16, -24),
         "not in Chess960: no corner penalty"},
        // Rooks shut in by their king, up to six squares of mobility.
        {"4k3/7p/8/8/8/8/6PP/6KR w - - 0 1", TERM_ROOK, WHITE, make_score(-180, 0),
         "trapped, no mobility, no castling right"},
        {"4k3/7p/8/8/8/8/5PPP/4KBNR w K - 0 1", TERM_ROOK, WHITE, make_score(-90, 0),
         "trapped, no mobility, a castling right left: half"},
        {"k7/p6P/8/8/8/8/5PP1/5K1R w - - 0 1", TERM_ROOK, WHITE, make_score(-84, 0),
         "trapped with six squares: 180 - 96"},
        {"k7/p6P/8/8/8/8/5PP1/4K2R w - - 0 1", TERM_ROOK, WHITE, make_score(0, 0), "seven squares: free"},
        {"4k3/7p/8/8/4P3/3NRN2/4PPPP/4K3 w - - 0 1", TERM_ROOK, WHITE, make_score(0, 0),
         "on the king's own file: not trapped"},
        // Rooks and queens on high ranks count the enemy pawns of their rank.
        {"4k3/p2R3p/8/3p4/8/8/8/4K3 w - - 0 1", TERM_ROOK, WHITE, make_score(50, 86),
         "seventh rank (11, 20), pawns a7 h7 (20, 56) but not d5, semi-open file (19, 10)"},
        {"7k/p2R3p/8/8/8/8/8/4K3 w - - 0 1", TERM_ROOK, WHITE, make_score(74, 97),
         "seventh rank, two pawns, open file (43, 21)"},
        {"7k/p2Q3p/8/8/8/8/8/4K3 w - - 0 1", TERM_QUEEN, WHITE, make_score(11, 48),
         "seventh rank (3, 8) and two pawns (8, 40)"},
        {"7k/3p4/8/p2Q3p/8/8/8/4K3 w - - 0 1", TERM_QUEEN, WHITE, make_score(8, 40),
         "fifth rank: pawns a5 h5, not d7"},
        // The mobility area leaves out the squares of all own pieces: the
        // knight counts c3 and d2, not its bishop's a3 (2: (-12, -13));
        // the bishop 7 (65, 60); weighted by (289, 344).
        {"4k3/7p/8/8/8/B7/8/1N2K3 w - - 0 1", TERM_MOBILITY, WHITE, make_score(59, 63),
         "own pieces are no mobility"},
    });
}

TEST(R3EvalTerms, Threats) {
    expect_term_rows({
        {"3k4/3q4/8/8/3R3q/8/8/K7 w - - 0 1", TERM_THREAT, WHITE, make_score(24, 49),
         "a rook on two weak queens counts once"},
        {"3k4/3q4/8/8/3R3q/8/8/K7 w - - 0 1", TERM_THREAT, BLACK, make_score(15, 39),
         "queens on the weak rook"},
        {"4k3/8/8/8/8/8/7P/n3K3 w - - 0 1", TERM_THREAT, WHITE, make_score(25, 10),
         "an unguarded enemy minor, attacked or not"},
        {"4k3/8/1p6/2r5/8/3N4/7P/4K3 w - - 0 1", TERM_THREAT, WHITE, make_score(0, 0),
         "a pawn-defended rook is not weak"},
        {"4k3/8/1p6/2r5/8/3N4/7P/4K3 w - - 0 1", TERM_THREAT, BLACK, make_score(25, 10),
         "white's knight unguarded"},
        {"4k3/8/8/2r5/8/3N4/7P/4K3 w - - 0 1", TERM_THREAT, WHITE, make_score(41, 100),
         "knight on a weak rook"},
    });
}

// Weighted by (221, 273). A pawn on its third rank has r = 2, rr = 0.
TEST(R3EvalTerms, PassedPawns) {
    expect_term_rows({
        {"4k2n/8/8/8/8/1P6/8/4K2N w - - 0 1", TERM_PASSED, WHITE, make_score(0, 21), "rr 0: (0, 20)"},
        {"4k2n/8/8/8/8/P7/8/4K2N w - - 0 1", TERM_PASSED, WHITE, make_score(0, 26),
         "rook file, a knight's worth against it: 20 + 5"},
        {"4k2r/8/8/8/8/P7/8/4K2N w - - 0 1", TERM_PASSED, WHITE, make_score(0, 15),
         "rook file against a rook: 20 - 5"},
        {"4k2n/8/8/8/8/1PP5/8/4K2N w - - 0 1", TERM_PASSED, WHITE, make_score(0, 85),
         "neighbours on the rank: 2 x (20 + 20)"},
        {"4k2n/8/8/8/8/1P6/2P5/4K2N w - - 0 1", TERM_PASSED, WHITE, make_score(0, 44),
         "c2 10; b3 20 + 12 from behind"},
        // d6: rr 12, (240, 170); kings: + 5 x 12 x 4 (black h8 to d7), then
        // - 2 x 12 x d(own king, d7) - 12 x d(own king, d8); the path d7 d8
        // by rr x 17, 15, 13 or 8.
        {"7k/2K5/3P4/8/8/8/8/n6N w - - 0 1", TERM_PASSED, WHITE, make_score(207, 616),
         "king c7: 374, path safe and defended + 204"},
        {"7k/1nK5/3P4/8/8/8/8/7N w - - 0 1", TERM_PASSED, WHITE, make_score(207, 565),
         "knight b7 on d8, which the king defends: 374 + 156"},
        {"7k/2K5/3P4/8/8/8/8/3r3N w - - 0 1", TERM_PASSED, WHITE, make_score(207, 565),
         "rook behind the pawn: the whole path unsafe, all of it defended"},
        {"7k/1n6/3P4/8/8/8/8/K6N w - - 0 1", TERM_PASSED, WHITE, make_score(207, 296),
         "king a1: 182, d8 unsafe and undefended + 96"},
        {"7k/8/3P4/8/8/8/8/K6N w - - 0 1", TERM_PASSED, WHITE, make_score(207, 386),
         "king a1: 182, path safe + 180"},
        {"7k/2Kn4/3P4/8/8/8/8/7N w - - 0 1", TERM_PASSED, WHITE, make_score(207, 398),
         "blocked: no path bonus, 374"},
    });
}
