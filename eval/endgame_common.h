// What the endgame functions of every release share: the small square
// helpers, the bitbase orientation of king and pawn endings, and the parts
// of the KPK, KBNK and lone-king values that only differ by their sure-win
// score or by one rule between releases. Included by the endgame sources
// only.
#pragma once

#include <cstdlib>

#include "core/bitboard.h"
#include "core/board.h"
#include "core/types.h"

namespace endgame_detail {

inline int distance(Square a, Square b) { return KingStepDistance[a][b]; }
inline int file_distance(Square a, Square b) { return std::abs(file_of(a) - file_of(b)); }
inline bool same_colour(Square a, Square b) { return is_dark_square(a) == is_dark_square(b); }

inline Square first_piece(const Board& board, Color c, PieceType pt) { return board.piece_list[c][pt][0]; }

// The step of a pawn of colour c towards its promotion rank.
inline int push_of(Color c) { return c == WHITE ? 8 : -8; }

// Pawns are only ever on ranks 2-7; functions that index by a pawn's
// square rely on it.
[[maybe_unused]] inline bool on_pawn_ranks(Square s) {
    return s < SQUARE_NB && rank_of(s) >= 1 && rank_of(s) <= 6;
}

inline Value from_side_to_move(const Board& board, Color strong, Value r) {
    return board.side_to_move == strong ? r : -r;
}

inline int tempo_of(const Board& board, Color strong) { return board.side_to_move == strong ? 1 : 0; }

// The square XOR of normalize_square: 7 mirrors the file, 56 flips the rank.
// Functions that normalise several squares compute it once.
inline int normalization_mask(const Board& board, Color strong) {
    return (file_of(first_piece(board, strong, PAWN)) >= 4 ? 7 : 0) ^ (strong == BLACK ? 56 : 0);
}

inline Square normalized(int mask, Square s) { return Square(s ^ mask); }

// The two kings and the strong side's pawn in the bitbase's orientation.
struct KpkSquares {
    Square strong_king, weak_king, pawn;
};

KpkSquares kpk_squares(const Board& board, Color strong);
bool kpk_won(const Board& board, Color strong, const KpkSquares& s);

// King and pawn against king: known_win + the pawn's end-game value + the
// normalised pawn rank when the bitbase calls it won, else a draw; from
// the side to move's view.
Value kpk_value(const Board& board, Color strong, Value known_win);

// King, bishop and knight against king: the weak king is driven to a
// corner of the bishop's colour. The corner table is high in a1 and h8, so
// for a light bishop both kings are mirrored by light_mirror (7: by file,
// 56: by rank; the table is symmetric under a half turn, so both give the
// same values).
Value kbnk_value(const Board& board, Color strong, Value known_win, int light_mirror);

// Rook against knight: the weak king pushed to the edge and away from its
// knight, by the release's table of the king-knight distance.
Value krkn_value(const Board& board, Color strong, const int (&knight_distance_bonus)[8]);

// Bishop and pawns: the promotion square of the strong side's pawns when
// all of them stand on one rook file and the bishop does not control that
// square, else SQ_NONE.
Square wrong_bishop_corner(const Board& board, Color strong);
// Bishop and pawns: the weak side's least advanced pawn when every pawn on
// the board stands on the file of the strong side's first pawn, that file
// is a knight file, and the weak side has pawns and no pieces; else SQ_NONE.
Square knight_file_weak_pawn(const Board& board, Color strong);

// Lone king: whether the weak side, to move, has no legal move; and the
// strong side's material with the push-to-edge and king-proximity terms,
// before any sure-win score.
bool weak_king_stalemated(const Board& board, Color weak);
Value lone_king_sum(const Board& board, Color strong);

}  // namespace endgame_detail
