/*
 * Scores one colour's pawn structure and records, in the cache entry, the pawn facts that other
 * terms read. A probe looks up the board's pawn key and, on a miss, runs the white and then the
 * black instance of the evaluation. Each instance resets its colour's fields, classifies its pawns
 * one by one and sums the table terms. The connected-pawn table is computed at run time, so
 * init_pawns must run before the first probe.
 */
#include "eval/pawns.h"

#include "core/bitboard.h"
#include "eval/pawns_common.h"
#include "search/threads.h"

namespace {

constexpr ScorePair S(int mg, int eg) { return make_score(mg, eg); }

// By file; the evaluation divides it by the distance to the front pawn.
constexpr ScorePair DoubledPenalty[8] = {S(13, 43), S(20, 48), S(23, 48), S(23, 48),
                                         S(23, 48), S(23, 48), S(20, 48), S(13, 43)};

// [opposed][file]
constexpr ScorePair IsolatedPenalty[2][8] = {
    {S(37, 45), S(54, 52), S(60, 52), S(60, 52), S(60, 52), S(60, 52), S(54, 52), S(37, 45)},
    {S(25, 30), S(36, 35), S(40, 35), S(40, 35), S(40, 35), S(40, 35), S(36, 35), S(25, 30)},
};

constexpr ScorePair BackwardPenalty[2][8] = {
    {S(30, 42), S(43, 46), S(49, 46), S(49, 46), S(49, 46), S(49, 46), S(43, 46), S(30, 42)},
    {S(20, 28), S(29, 31), S(33, 31), S(33, 31), S(33, 31), S(33, 31), S(29, 31), S(20, 28)},
};

// [relative rank]
constexpr ScorePair LeverBonus[8] = {S(0, 0),   S(0, 0),   S(0, 0), S(0, 0),
                                     S(20, 20), S(40, 40), S(0, 0), S(0, 0)};

constexpr ScorePair UNSUPPORTED_PENALTY = S(20, 10);

constexpr int ConnectedSeeds[8] = {0, 6, 15, 10, 57, 75, 135, 258};

}  // namespace

ScorePair ConnectedBonus[2][2][8];

// Ranks stop at 6 because the phalanx step reads the seed of the next rank. For rank 3 in a
// phalanx, v = 10 + (57 - 10) / 2 = 33, giving (16, 33) unopposed and (16, 16) opposed.
void init_pawns() {
    for (int opposed = 0; opposed < 2; ++opposed)
        for (int phalanx = 0; phalanx < 2; ++phalanx)
            for (int r = 1; r <= 6; ++r) {
                int v = ConnectedSeeds[r];
                if (phalanx) v += (ConnectedSeeds[r + 1] - ConnectedSeeds[r]) / 2;
                ConnectedBonus[opposed][phalanx][r] = make_score(v / 2, v >> opposed);
            }
}

template <Color Us>
ScorePair evaluate_pawns(const Board& board, PawnCacheEntry& entry) {
    constexpr Color Them = ~Us;
    constexpr int Up = Us == WHITE ? 8 : -8;

    const Bitboard own = pieces_of(board, Us, PAWN);
    const Bitboard enemy = pieces_of(board, Them, PAWN);
    // Must precede the loop, which only clears file bits and adds passed pawns to what this sets.
    init_pawn_facts<Us>(board, entry);

    ScorePair score;
    const Square* list = board.piece_list[Us][PAWN];
    for (int i = 0; i < board.piece_count[Us][PAWN]; ++i) {
        const Square s = list[i];
        const int f = file_of(s);
        const int r = relative_rank(Us, s);

        entry.semi_open_files[Us] &= ~(1 << f);

        const Bitboard neighbours = own & NeighbourFiles[f];
        const Bitboard phalanx = neighbours & RankSet[rank_of(s)];
        // Neighbours one rank behind s, the pawns that defend it.
        const Bitboard supported = neighbours & shift_bits<-Up>(RankSet[rank_of(s)]);
        const bool connected = (phalanx | supported) != 0;
        const bool isolated = neighbours == 0;
        const Bitboard doubled = own & FileAhead[Us][s];
        const int opposed = (enemy & FileAhead[Us][s]) ? 1 : 0;
        const bool passed = (enemy & PasserZone[Us][s]) == 0;
        const bool lever = (enemy & LeaperAttacks[make_piece(Us, PAWN)][s]) != 0;

        bool backward = false;
        // Past this test an own neighbour exists, but none level or behind, so one is ahead and
        // the bit scan below never gets an empty set.
        if (!(connected || isolated || passed || lever || (own & PawnSpanAhead[Them][s]))) {
            // The nearest pawn ahead on a neighbouring file decides: if an
            // enemy pawn holds that rank or the one beyond, this pawn cannot
            // advance safely to its neighbours.
            Bitboard b = PawnSpanAhead[Us][s] & (own | enemy);
            const Square nearest = Us == WHITE ? lowest_bit(b) : highest_bit(b);
            b = PawnSpanAhead[Us][s] & RankSet[rank_of(nearest)];
            // White pawns d3 and c4, black pawn e5: the nearest rank is the fourth, e5 lies one
            // beyond, so d3 is backward.
            backward = ((b | shift_bits<Up>(b)) & enemy) != 0;
        }

        // A pawn on its last rank only arises in unchecked set-ups; it has no
        // square in front, which the passed-pawn term would read.
        if (passed && !doubled && r != 7) entry.passed_pawns[Us] |= SquareBit[s];

        if (isolated) score -= IsolatedPenalty[opposed][f];
        // A phalanx alone does not avoid this; isolated pawns already paid above.
        if (!supported && !isolated) score -= UNSUPPORTED_PENALTY;
        if (doubled) {
            // The farthest own pawn ahead, so d is at least 1. With white pawns on e2 and e4, only
            // e2 pays, and half the penalty.
            const Square front = Us == WHITE ? highest_bit(doubled) : lowest_bit(doubled);
            const int d = Us == WHITE ? rank_of(front) - rank_of(s) : rank_of(s) - rank_of(front);
            score -= DoubledPenalty[f] / d;
        }
        if (backward) score -= BackwardPenalty[opposed][f];
        if (connected) score += ConnectedBonus[opposed][phalanx ? 1 : 0][r];
        if (lever) score += LeverBonus[r];
    }

    // Without pawns the file set would be empty and have no highest or lowest bit.
    if (entry.semi_open_files[Us] == 0xFF) {
        entry.pawn_span[Us] = 0;
    } else {
        const Bitboard files = Bitboard(entry.semi_open_files[Us] ^ 0xFF);
        // Pawns on the b and g files at the extremes give 6 - 1 = 5.
        entry.pawn_span[Us] = int(highest_bit(files)) - int(lowest_bit(files));
    }
    return score;
}

// The template body is visible only here, so both colours are instantiated for other users of the
// header.
template ScorePair evaluate_pawns<WHITE>(const Board&, PawnCacheEntry&);
template ScorePair evaluate_pawns<BLACK>(const Board&, PawnCacheEntry&);

PawnCacheEntry& probe_pawns(const Board& board, PawnCache& cache) {
    return probe_pawn_cache(board, cache, &evaluate_pawns<WHITE>, &evaluate_pawns<BLACK>);
}

PawnCacheEntry& probe_pawns(const Board& board) {
    return probe_pawns(board, board.owner_thread->pawn_cache);
}
