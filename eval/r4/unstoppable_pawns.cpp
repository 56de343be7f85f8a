#include <algorithm>
#include <cstdlib>

#include "core/bitboard.h"
#include "eval/r4/eval_context.h"

namespace {

constexpr int NO_RACE = 256;

// Pushes from s to the promotion rank, a first double step counted as one.
inline int steps_to_queen(Color c, Square s) {
    const int r = relative_rank(c, s);
    return 7 - r - (r == 1 ? 1 : 0);
}

inline Square queening_square(Color c, Square s) { return make_square(file_of(s), c == WHITE ? 7 : 0); }

// Plies the colour needs to queen a passed pawn the enemy king cannot
// catch (the enemy has no pieces to help), NO_RACE when it has none.
int plies_to_queen(const Board& board, const EvalContext& ctx, Color c) {
    const Color them = ~c;
    int plies = NO_RACE;
    if (board.state->non_pawn_material[them]) return plies;

    const int tempo = board.side_to_move == c ? 1 : 0;
    Bitboard passed = ctx.pawn_entry->passed_pawns[c];
    while (passed) {
        const Square s = pop_lowest_bit(passed);
        const int d = steps_to_queen(c, s);
        // The enemy king gains a step when it is to move.
        const int k = KingStepDistance[king_square(board, them)][queening_square(c, s)] - (1 - tempo);
        const Bitboard path = FileAhead[c][s];
        const bool defended = (path & ~ctx.attacked_by[c][0]) == 0;
        if (d < k || defended) {
            // Own pieces in the way must step aside first.
            const int d2 = d + popcount(pieces_of(board, c) & path);
            if (d2 < k || defended) plies = std::min(plies, 2 * d2 - tempo);
        }
    }
    return plies;
}

// The ranks at least two beyond rank r seen from colour c; empty past the
// board's edge (only an unchecked set-up has pawns on the last ranks).
inline Bitboard two_ranks_beyond(Color c, int r) {
    const int next = c == WHITE ? r + 1 : r - 1;
    return next >= 0 && next < 8 ? AheadOfRank[c][next] : 0;
}

}  // namespace

int evaluate_unstoppable_pawns(const Board& board, const EvalContext& ctx) {
    const int plies[COLOR_NB] = {plies_to_queen(board, ctx, WHITE), plies_to_queen(board, ctx, BLACK)};
    if (std::abs(plies[WHITE] - plies[BLACK]) <= 2) return 0;

    const Color winner = plies[WHITE] < plies[BLACK] ? WHITE : BLACK;
    const Color loser = ~winner;
    const int winner_plies = plies[winner];
    const int loser_tempo = board.side_to_move == loser ? 1 : 0;
    const Bitboard loser_pawns = pieces_of(board, loser, PAWN);
    const Bitboard winner_pawns = pieces_of(board, winner, PAWN);

    // The loser's pawns that might still make a queen in time: not too slow,
    // and the foremost on their file.
    Bitboard candidates = 0;
    for (Bitboard b = loser_pawns; b;) {
        const Square s = pop_lowest_bit(b);
        if (2 * steps_to_queen(loser, s) - loser_tempo >= winner_plies + 3) continue;
        if (loser_pawns & FileAhead[loser][s]) continue;
        candidates |= SquareBit[s];
    }
    if (candidates & ctx.pawn_entry->passed_pawns[loser]) return 0;

    for (Bitboard c = candidates; c;) {
        const Square s = pop_lowest_bit(c);
        const int p0 = 2 * steps_to_queen(loser, s) - loser_tempo;
        const Bitboard supporters = candidates & NeighbourFiles[file_of(s)];
        const bool blocked = (winner_pawns & FileAhead[loser][s]) != 0;

        // Each winner pawn that keeps s from passing costs the loser the
        // moves to remove it: by a supporting pawn's lever, or by a
        // sacrifice of another candidate in front of it.
        int sum = 0, n = 0, kmin = NO_RACE, extra = NO_RACE;
        for (Bitboard sentries = winner_pawns & PasserZone[loser][s]; sentries;) {
            const Square t = pop_lowest_bit(sentries);
            int best = NO_RACE;
            if (!blocked)
                for (Bitboard u = supporters & two_ranks_beyond(winner, rank_of(t)); u;)
                    best = std::min(best, KingStepDistance[t][pop_lowest_bit(u)] - 2);
            for (Bitboard u = candidates & PawnSpanAhead[winner][t] & ~SquareBit[s]; u;)
                best = std::min(best, KingStepDistance[t][pop_lowest_bit(u)] - 2);
            if (best > 0) {
                ++n;
                sum += 2 * best;
                kmin = std::min(kmin, KingStepDistance[king_square(board, loser)][t]);
                extra = 2 * (kmin + n);
            }
        }
        // The loser can make a passed pawn in time.
        if (p0 + sum < winner_plies + 3 || p0 + extra < winner_plies + 3) return 0;
    }

    const int bonus = 1280 - 32 * winner_plies;
    return winner == WHITE ? bonus : -bonus;
}
