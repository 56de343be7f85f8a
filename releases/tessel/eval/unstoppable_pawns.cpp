// The plain bonus of release Tessel for a passed or candidate pawn that a
// side without pieces cannot catch, and the candidate pawns it counts.
// The pawn entry the evaluation reads keeps no candidate set, so they are
// found here from the board; the bonus is asked for only once a side has
// no pieces left, which keeps the walk off the common path.
#include "core/bitboard.h"
#include "eval/r4/eval_context.h"

const ScorePair UNSTOPPABLE_PAWN = make_score(0, 20);

template <Color Us>
Bitboard candidate_pawns(const Board& board) {
    constexpr Color Them = ~Us;
    constexpr int Up = Us == WHITE ? 8 : -8;
    const Bitboard ours = pieces_of(board, Us, PAWN);
    const Bitboard theirs = pieces_of(board, Them, PAWN);
    Bitboard candidates = 0;

    const Square* list = board.piece_list[Us][PAWN];
    for (int i = 0; i < board.piece_count[Us][PAWN]; ++i) {
        const Square s = list[i];
        // A pawn on its last rank only arises in unchecked set-ups.
        if (relative_rank(Us, s) == 7) continue;
        const Bitboard neighbours = ours & NeighbourFiles[file_of(s)];
        if (!neighbours || !(theirs & PasserZone[Us][s])) continue;  // isolated, passed
        if ((theirs | ours) & FileAhead[Us][s]) continue;           // opposed, doubled

        const Bitboard rank = RankSet[rank_of(s)];
        const bool connected = neighbours & (rank | shift_bits<-Up>(rank));
        if (!connected && !(neighbours & PawnSpanAhead[Them][s]) &&
            !(theirs & LeaperAttacks[make_piece(Us, PAWN)][s])) {
            // Backward: the nearest rank ahead holding a pawn on the
            // neighbouring files has an enemy pawn there or just beyond.
            const Bitboard span = PawnSpanAhead[Us][s];
            // The own neighbours then all stand there, so ahead is never
            // empty.
            const Bitboard ahead = span & (ours | theirs);
            if (ahead) {
                const Square nearest = Us == WHITE ? lowest_bit(ahead) : highest_bit(ahead);
                const Bitboard b = span & RankSet[rank_of(nearest)];
                if (theirs & (b | shift_bits<Up>(b))) continue;
            }
        }

        const Bitboard supporters = ours & PawnSpanAhead[Them][s + Up];
        if (supporters && popcount(supporters) >= popcount(theirs & PawnSpanAhead[Us][s]))
            candidates |= SquareBit[s];
    }
    return candidates;
}

template Bitboard candidate_pawns<WHITE>(const Board&);
template Bitboard candidate_pawns<BLACK>(const Board&);

ScorePair evaluate_unstoppable_pawns(const Board& board, Color us, const EvalContext& ctx) {
    if (board.state->non_pawn_material[~us]) return ScorePair();
    const Bitboard b = ctx.pawn_entry->passed_pawns[us] |
                       (us == WHITE ? candidate_pawns<WHITE>(board) : candidate_pawns<BLACK>(board));
    if (!b) return ScorePair();
    return UNSTOPPABLE_PAWN * relative_rank(us, us == WHITE ? highest_bit(b) : lowest_bit(b));
}
