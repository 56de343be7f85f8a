// The connected-pawn bonus table of the pawn rules, built at start-up.
#include "releases/tessel/eval/pawns_rules.h"

ScorePair ConnectedBonus[8][8];

void init_pawns() {
    // A connected pawn gains little until it nears promotion, then fast:
    // the cubic term is 0 up to the third rank. Rank 7 never holds a pawn.
    for (int r = 0; r < 7; ++r)
        for (int f = 0; f < 8; ++f) {
            const int v = r * (r - 1) * (r - 2) + ConnectedFileSeed[f] * (r / 2 + 1);
            ConnectedBonus[f][r] = make_score(v, v);
        }
}
