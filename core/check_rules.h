// The check and legality tests, written once for every release over the
// one thing the releases answer differently: whether squares lie on one
// line. A Lines policy gives
//   aligned(a, b, c): three distinct squares on one rank, file or diagonal;
//   uncovers_check(mover, from, to, king): a piece of type mover that stands
//     between the enemy king and one of our sliders uncovers the check when
//     it goes from `from` to `to`.
// Each release's line_rules.cpp defines move_gives_check and move_is_legal
// with its policy.
#pragma once

#include "core/attacks.h"
#include "core/bitboard.h"
#include "core/board.h"
#include "core/slider_lookup.h"
#include "core/types.h"

template <class Lines>
inline bool gives_check_by(const Board& board, Move m, const CheckData& ci) {
    const Square from = move_from(m), to = move_to(m);
    const PieceType pt = type_of(board.squares[from]);
    const Color us = board.side_to_move;
    const Square ksq = ci.enemy_king_square;

    if (ci.check_squares[pt] & SquareBit[to]) return true;
    if ((ci.discovered_check_candidates & SquareBit[from]) && Lines::uncovers_check(pt, from, to, ksq)) return true;

    switch (move_kind(m)) {
    case NORMAL:
        return false;
    case PROMOTION: {
        const Bitboard occupied = all_pieces(board) ^ SquareBit[from];
        switch (promotion_type(m)) {
        case KNIGHT: return LeaperAttacks[W_KNIGHT][to] & SquareBit[ksq];
        case BISHOP: return bishop_attacks(to, occupied) & SquareBit[ksq];
        case ROOK: return rook_attacks(to, occupied) & SquareBit[ksq];
        default: return (bishop_attacks(to, occupied) | rook_attacks(to, occupied)) & SquareBit[ksq];
        }
    }
    case EN_PASSANT: {
        const Square captured = make_square(file_of(to), rank_of(from));
        const Bitboard occupied = (all_pieces(board) ^ SquareBit[from] ^ SquareBit[captured]) | SquareBit[to];
        return (rook_attacks(ksq, occupied) & pieces_of(board, us, ROOK, QUEEN)) ||
               (bishop_attacks(ksq, occupied) & pieces_of(board, us, BISHOP, QUEEN));
    }
    default: {  // castling: only the rook can give the check
        const bool king_side = from < to;
        const Square rook_to = relative_square(us, king_side ? SQ_F1 : SQ_D1);
        const Square king_to = relative_square(us, king_side ? SQ_G1 : SQ_C1);
        const Bitboard occupied =
            (all_pieces(board) & ~SquareBit[from] & ~SquareBit[to]) | SquareBit[rook_to] | SquareBit[king_to];
        return (EmptyBoardAttacks[ROOK][rook_to] & SquareBit[ksq]) &&
               (rook_attacks(rook_to, occupied) & SquareBit[ksq]);
    }
    }
}

template <class Lines>
inline bool is_legal_by(const Board& board, Move m, Bitboard pinned) {
    const Color us = board.side_to_move, them = ~us;
    const Square from = move_from(m), to = move_to(m);
    const Square ksq = king_square(board, us);

    if (move_kind(m) == EN_PASSANT) {
        const Square captured = us == WHITE ? to - 8 : to + 8;
        const Bitboard occupied = (all_pieces(board) ^ SquareBit[from] ^ SquareBit[captured]) | SquareBit[to];
        return !(rook_attacks(ksq, occupied) & pieces_of(board, them, ROOK, QUEEN)) &&
               !(bishop_attacks(ksq, occupied) & pieces_of(board, them, BISHOP, QUEEN));
    }
    // The king stands on the first slot of its list, so a king move is
    // recognised without reading the square.
    if (from == ksq)
        return move_kind(m) == CASTLING ||
               !(square_attackers(board, to, all_pieces(board)) & pieces_of(board, them));

    return !pinned || !(pinned & SquareBit[from]) || Lines::aligned(from, to, ksq);
}
