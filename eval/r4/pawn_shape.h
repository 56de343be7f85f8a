// The shape of one pawn (isolated, doubled, opposed, passed, connected,
// backward, candidate) as release 4 and the releases that keep its pawn
// rules see it, and the walk over one colour's pawns that fills that
// colour's pawn facts in an entry. Each release scores the shapes with its
// own tables. It reads only the shared board, no release's scales, and any
// entry record with release 4's field names.
#pragma once

#include "core/bitboard.h"
#include "core/board.h"
#include "core/types.h"
#include "eval/pawns_common.h"

// What one pawn is, from both colours' pawns alone.
struct PawnShape {
    bool isolated;   // no own pawn on a neighbouring file
    bool doubled;    // an own pawn in front on its file
    bool opposed;    // an enemy pawn in front on its file
    bool passed;     // no enemy pawn in front on its file or beside it
    bool connected;  // an own pawn beside it on its rank or the rank behind
    bool backward;
    bool candidate;  // may become passed: at least as many supporters as sentries
};

template <Color Us>
inline PawnShape pawn_shape(Bitboard ours, Bitboard theirs, Square s) {
    constexpr Color Them = ~Us;
    constexpr int Up = Us == WHITE ? 8 : -8;

    PawnShape p;
    const Bitboard neighbours = ours & NeighbourFiles[file_of(s)];
    const Bitboard rank = RankSet[rank_of(s)];
    p.isolated = !neighbours;
    p.doubled = (ours & FileAhead[Us][s]) != 0;
    p.opposed = (theirs & FileAhead[Us][s]) != 0;
    p.passed = !(theirs & PasserZone[Us][s]);
    p.connected = (neighbours & (rank | shift_bits<-Up>(rank))) != 0;

    // Backward: every own neighbour stands ahead, nothing of theirs is
    // there to capture, and the first rank ahead on the neighbouring files
    // that holds a pawn of either colour has an enemy pawn on it or just
    // beyond it, so this pawn can never step up beside its neighbours.
    p.backward = false;
    if (!(p.isolated || p.passed || p.connected) && !(ours & PawnSpanAhead[Them][s]) &&
        !(theirs & LeaperAttacks[make_piece(Us, PAWN)][s])) {
        const Bitboard span = PawnSpanAhead[Us][s];
        // Never empty here: the own neighbours all stand on it.
        const Bitboard ahead = span & (ours | theirs);
        if (ahead) {
            const Square nearest = Us == WHITE ? lowest_bit(ahead) : highest_bit(ahead);
            const Bitboard b = span & RankSet[rank_of(nearest)];
            p.backward = (theirs & (b | shift_bits<Up>(b))) != 0;
        }
    }

    // Only a pawn that is not passed gets here: an enemy pawn stands ahead
    // of it, so s + Up stays on the board.
    p.candidate = false;
    if (!(p.passed || p.opposed || p.backward || p.isolated)) {
        const Bitboard supporters = ours & PawnSpanAhead[Them][s + Up];
        p.candidate = supporters && popcount(supporters) >= popcount(theirs & PawnSpanAhead[Us][s]);
    }
    return p;
}

// One colour's half of a pawn entry: the pawn facts, the half-open files
// and the passed pawns that are not doubled (the rear pawn of a doubled
// pair leaves that to the front one); the sum of
// per_pawn(square, file, relative rank, shape) over Us's pawns in
// piece-list order is the result.
template <Color Us, class Entry, class PerPawn>
ScorePair evaluate_pawn_shapes(const Board& board, Entry& entry, PerPawn per_pawn) {
    const Bitboard ours = pieces_of(board, Us, PAWN);
    const Bitboard theirs = pieces_of(board, ~Us, PAWN);
    init_pawn_facts<Us>(board, entry);

    ScorePair score;
    const Square* list = board.piece_list[Us][PAWN];
    for (int i = 0; i < board.piece_count[Us][PAWN]; ++i) {
        const Square s = list[i];
        const int f = file_of(s);
        const int r = relative_rank(Us, s);
        entry.semi_open_files[Us] &= ~(1 << f);

        const PawnShape shape = pawn_shape<Us>(ours, theirs, s);
        // A pawn on its last rank only arises in unchecked set-ups; it has
        // no square in front, which the passed-pawn term would read.
        if (shape.passed && !shape.doubled && r != 7) entry.passed_pawns[Us] |= SquareBit[s];
        score += per_pawn(s, f, r, shape);
    }
    return score;
}
