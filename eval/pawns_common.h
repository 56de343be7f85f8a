// The pawn-cache steps every release takes alike, over its own entry
// record: the pawn facts an entry starts from, the walk over the three
// files in front of a king, and the cached king shelter with its
// king-to-pawn distance. Each release brings its tables (a penalty per
// file, a shelter function).
#pragma once

#include <algorithm>

#include "core/bitboard.h"
#include "core/board.h"
#include "core/types.h"

// The colour's castling rights as the shelter cache records them.
constexpr int castling_rights_of(Color c) {
    return c == WHITE ? WHITE_KING_SIDE | WHITE_QUEEN_SIDE : BLACK_KING_SIDE | BLACK_QUEEN_SIDE;
}

// The entry of the board's pawn key in the cache; on a miss it is keyed
// and filled with both colours' terms (white first), score = white's minus
// black's. Each colour's evaluation rewrites every pawn field and forgets
// the shelter (king square 64), so nothing else needs clearing.
template <class Entry, class Cache>
Entry& probe_pawn_cache(const Board& board, Cache& cache, ScorePair (*white)(const Board&, Entry&),
                        ScorePair (*black)(const Board&, Entry&)) {
    const HashKey key = board.state->pawn_key;
    Entry& entry = cache[key & (cache.size() - 1)];
    if (entry.filled && entry.key == key) return entry;

    entry.key = key;
    entry.filled = true;
    const ScorePair white_score = white(board, entry);
    entry.score = white_score - black(board, entry);
    return entry;
}

// Every file semi-open, no passed pawn, no cached shelter (king square 64),
// the squares Us's pawns attack and Us's pawns per square colour.
template <Color Us, class Entry>
void init_pawn_facts(const Board& board, Entry& entry) {
    constexpr int UpLeft = Us == WHITE ? 7 : -9;
    constexpr int UpRight = Us == WHITE ? 9 : -7;
    constexpr Bitboard dark_squares = 0xAA55AA55AA55AA55ULL;

    const Bitboard own = pieces_of(board, Us, PAWN);
    entry.semi_open_files[Us] = 0xFF;
    entry.passed_pawns[Us] = 0;
    entry.king_squares[Us] = SQ_NONE;
    entry.pawn_attacks[Us] = shift_bits<UpLeft>(own) | shift_bits<UpRight>(own);
    const int dark = popcount(own & dark_squares);
    entry.pawns_on_colour[Us][1] = dark;
    entry.pawns_on_colour[Us][0] = board.piece_count[Us][PAWN] - dark;
}

// The king's rank and every rank in front of it, for a king of colour Us
// on ksq.
template <Color Us>
constexpr Bitboard king_rank_and_ahead(Square ksq) {
    return Us == WHITE ? ~0ULL << (8 * rank_of(ksq)) : ~0ULL >> (8 * (7 - rank_of(ksq)));
}

// base minus file_penalty(f, own, enemy) for the three files around a king
// of colour Us on ksq (the centre file clamped to b..g): own is the
// relative rank of the rearmost pawn of ours on the file, enemy that of
// the pawn of theirs nearest Us's side, 0 for none.
template <Color Us, class FilePenalty>
int shelter_storm_over(Bitboard ours, Bitboard theirs, Square ksq, int base, FilePenalty file_penalty) {
    int safety = base;
    const int centre = std::clamp(file_of(ksq), 1, 6);
    for (int f = centre - 1; f <= centre + 1; ++f) {
        Bitboard bb = ours & FileSet[f];
        const int own = bb ? relative_rank(Us, Us == WHITE ? lowest_bit(bb) : highest_bit(bb)) : 0;
        bb = theirs & FileSet[f];
        const int enemy = bb ? relative_rank(Us, Us == WHITE ? lowest_bit(bb) : highest_bit(bb)) : 0;
        safety -= file_penalty(f, own, enemy);
    }
    return safety;
}

// shelter_storm_over with the pawns of both colours on the king's rank and
// in front of it; pawns behind the king's rank count for neither.
template <Color Us, class FilePenalty>
int shelter_storm_with(const Board& board, Square ksq, int base, FilePenalty file_penalty) {
    constexpr Color Them = ~Us;
    const Bitboard b = pieces_of(board, PAWN) & king_rank_and_ahead<Us>(ksq);
    return shelter_storm_over<Us>(b & pieces_of(board, Us), b & pieces_of(board, Them), ksq, base, file_penalty);
}

// (best shelter(square) of ksq and of the castling squares still allowed,
// -16 * distance to the nearest own pawn), or (0, -16 * distance) for a
// king beyond its fourth rank. Records the king square, Us's castling
// rights and the distance in the entry.
template <Color Us, class Entry, class Shelter>
ScorePair pawn_king_safety_with(const Board& board, Entry& entry, Square ksq, Shelter shelter) {
    entry.king_squares[Us] = ksq;
    entry.castling_rights[Us] = board.state->castling_rights & castling_rights_of(Us);
    entry.min_king_pawn_distance[Us] = 0;

    const Bitboard pawns = pieces_of(board, Us, PAWN);
    if (pawns) {
        int n = 1;
        while (n < 8 && !(DistanceRing[ksq][n - 1] & pawns)) ++n;
        entry.min_king_pawn_distance[Us] = n;
    }
    const int distance_term = -16 * entry.min_king_pawn_distance[Us];

    if (relative_rank(Us, ksq) > 3) return make_score(0, distance_term);

    int bonus = shelter(ksq);
    // With castling still possible, the king is valued by its best shelter.
    const int rights = entry.castling_rights[Us];
    if (rights & (Us == WHITE ? WHITE_KING_SIDE : BLACK_KING_SIDE))
        bonus = std::max(bonus, shelter(relative_square(Us, SQ_G1)));
    if (rights & (Us == WHITE ? WHITE_QUEEN_SIDE : BLACK_QUEEN_SIDE))
        bonus = std::max(bonus, shelter(relative_square(Us, SQ_C1)));
    return make_score(bonus, distance_term);
}
