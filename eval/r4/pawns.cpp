// Release 4's pawn structure and its cached king shelter; the cache probe
// and the shelter function are in pawn_probe.cpp and pawn_shelter.cpp.
#include "eval/r4/pawns.h"

#include "core/bitboard.h"

namespace {

constexpr ScorePair S(int mg, int eg) { return make_score(mg, eg); }

// [opposed][file]
constexpr ScorePair IsolatedPenalty[2][8] = {
    {S(37, 45), S(54, 52), S(60, 52), S(60, 52), S(60, 52), S(60, 52), S(54, 52), S(37, 45)},
    {S(25, 30), S(36, 35), S(40, 35), S(40, 35), S(40, 35), S(40, 35), S(36, 35), S(25, 30)},
};

constexpr ScorePair BackwardPenalty[2][8] = {
    {S(30, 42), S(43, 46), S(49, 46), S(49, 46), S(49, 46), S(49, 46), S(43, 46), S(30, 42)},
    {S(20, 28), S(29, 31), S(33, 31), S(33, 31), S(33, 31), S(33, 31), S(29, 31), S(20, 28)},
};

// [opposed][file]; both rows alike.
constexpr ScorePair DoubledPenalty[2][8] = {
    {S(13, 43), S(20, 48), S(23, 48), S(23, 48), S(23, 48), S(23, 48), S(20, 48), S(13, 43)},
    {S(13, 43), S(20, 48), S(23, 48), S(23, 48), S(23, 48), S(23, 48), S(20, 48), S(13, 43)},
};

// [file]
constexpr ScorePair ChainBonus[8] = {S(11, -1), S(13, -1), S(13, -1), S(14, -1),
                                     S(14, -1), S(13, -1), S(13, -1), S(11, -1)};

// [relative rank]
constexpr ScorePair CandidateBonus[8] = {S(0, 0),   S(6, 13),  S(6, 13), S(14, 29),
                                         S(34, 68), S(83, 166), S(0, 0), S(0, 0)};

}  // namespace

template <Color Us>
ScorePair evaluate_pawns(const Board& board, PawnCacheEntry& entry) {
    constexpr Color Them = ~Us;
    constexpr int Up = Us == WHITE ? 8 : -8;

    const Bitboard own = pieces_of(board, Us, PAWN);
    const Bitboard enemy = pieces_of(board, Them, PAWN);
    const Bitboard all_pawns = own | enemy;
    init_pawn_facts<Us>(board, entry);

    ScorePair score;
    const Square* list = board.piece_list[Us][PAWN];
    for (int i = 0; i < board.piece_count[Us][PAWN]; ++i) {
        const Square s = list[i];
        const int f = file_of(s);
        const int r = relative_rank(Us, s);

        entry.semi_open_files[Us] &= ~(1 << f);

        const Bitboard neighbours = own & NeighbourFiles[f];
        const Bitboard behind_neighbours = neighbours & PawnSpanAhead[Them][s];
        const bool isolated = neighbours == 0;
        const bool doubled = (own & FileAhead[Us][s]) != 0;
        const int opposed = (enemy & FileAhead[Us][s]) ? 1 : 0;
        const bool passed = (enemy & PasserZone[Us][s]) == 0;
        const bool chain = (neighbours & (RankSet[rank_of(s)] | shift_bits<-Up>(RankSet[rank_of(s)]))) != 0;

        bool backward = false;
        if (!(isolated || passed || chain || behind_neighbours)) {
            // The own neighbours all stand ahead. Walk the two capture
            // squares up the board to the first rank that holds a pawn: an
            // enemy pawn there or just beyond keeps this pawn from catching
            // up with its neighbours.
            Bitboard b = LeaperAttacks[make_piece(Us, PAWN)][s];
            if (!(b & enemy)) {
                while (b && !(b & all_pawns)) b = shift_bits<Up>(b);
                backward = ((b | shift_bits<Up>(b)) & enemy) != 0;
            }
        }

        bool candidate = false;
        if (!(passed || opposed || backward || isolated)) {
            const Bitboard supporters = neighbours & ~PawnSpanAhead[Us][s];
            candidate = supporters && popcount(enemy & PawnSpanAhead[Us][s]) <= popcount(supporters);
        }

        // A pawn on its last rank only arises in unchecked set-ups; it has no
        // square in front, which the passed-pawn term would read.
        if (passed && !doubled && r != 7) entry.passed_pawns[Us] |= SquareBit[s];

        if (isolated) score -= IsolatedPenalty[opposed][f];
        if (doubled) score -= DoubledPenalty[opposed][f];
        if (backward) score -= BackwardPenalty[opposed][f];
        if (chain) score += ChainBonus[f];
        if (candidate) score += CandidateBonus[r];
    }
    return score;
}

template ScorePair evaluate_pawns<WHITE>(const Board&, PawnCacheEntry&);
template ScorePair evaluate_pawns<BLACK>(const Board&, PawnCacheEntry&);

// ---------------------------------------------------------------------------
// King shelter
// ---------------------------------------------------------------------------

int shelter_storm(const Board& board, Color us, Square ksq) {
    return us == WHITE ? shelter_storm<WHITE>(board, ksq) : shelter_storm<BLACK>(board, ksq);
}

template <Color Us>
ScorePair pawn_king_safety(const Board& board, PawnCacheEntry& entry, Square ksq) {
    return entry.king_safety[Us] = pawn_king_safety_with<Us>(
               board, entry, ksq, [&board](Square s) { return shelter_storm<Us>(board, s); });
}

template ScorePair pawn_king_safety<WHITE>(const Board&, PawnCacheEntry&, Square);
template ScorePair pawn_king_safety<BLACK>(const Board&, PawnCacheEntry&, Square);

ScorePair pawn_king_safety(const Board& board, PawnCacheEntry& entry, Color us, Square ksq) {
    return us == WHITE ? pawn_king_safety<WHITE>(board, entry, ksq) : pawn_king_safety<BLACK>(board, entry, ksq);
}
