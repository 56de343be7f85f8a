// Kinds of moves and positions the node searches and the move orderers of
// every release ask about: captures in the search's sense, moves that take
// something, a pawn about to promote, a castling right still held.
#pragma once

#include "core/board.h"
#include "core/types.h"

// Captures, en passant and promotions; castling (king takes own rook) is quiet.
inline bool is_capture_or_promotion(const Board& board, Move m) {
    const MoveKind kind = move_kind(m);
    if (kind == PROMOTION || kind == EN_PASSANT) return true;
    return kind == NORMAL && piece_on(board, move_to(m)) != NO_PIECE;
}

// A move that takes something: a piece stands on its target (castling takes
// the own rook, which does not count), or en passant. Promotions count only
// when they take.
inline bool is_capture(const Board& board, Move m) {
    const MoveKind kind = move_kind(m);
    if (kind == EN_PASSANT) return true;
    return kind != CASTLING && piece_on(board, move_to(m)) != NO_PIECE;
}

// The capture test of the in-check quiescence nodes is that one.
inline bool is_evasion_capture(const Board& board, Move m) { return is_capture(board, m); }

inline bool has_pawn_on_seventh(const Board& board) {
    const Color us = board.side_to_move;
    const Bitboard seventh = us == WHITE ? Bitboard(0xFF) << 48 : Bitboard(0xFF) << 8;
    return (pieces_of(board, us, PAWN) & seventh) != 0;
}

inline bool holds_castling_right(const Board& board) {
    const int own = board.side_to_move == WHITE ? (WHITE_KING_SIDE | WHITE_QUEEN_SIDE)
                                                : (BLACK_KING_SIDE | BLACK_QUEEN_SIDE);
    return (board.state->castling_rights & own) != 0;
}
