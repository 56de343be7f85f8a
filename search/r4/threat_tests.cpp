// The threat tests of the null-move and quiescence steps: does a move
// follow up the one before it, answer the threat the null move revealed, or
// leave a checked king too little room to be ignored. Releases whose node
// search differs keep these.
#include "core/attacks.h"
#include "core/bitboard.h"
#include "core/board.h"
#include "core/keys.h"
#include "core/r4/attacks.h"
#include "search/move_terms.h"
#include "search/r4/search.h"

namespace {

inline Value end_game_value(Piece p) { return PieceValueTable[1][p]; }

}  // namespace

bool move_enables_threat(Board& board, Move first, Move second) {
    const Square f1 = move_from(first), t1 = move_to(first);
    const Square f2 = move_from(second), t2 = move_to(second);

    // The piece that moved first moves again.
    if (f2 == t1) return true;
    // The second move goes to the square the first one left.
    if (t2 == f1) return true;
    // The first move opened the second move's path.
    if (SquaresBetween[f2][t2] & SquareBit[f1]) return true;
    // The first-moved piece now defends the second move's target, or gives
    // the side to move's king a threat to answer.
    const Bitboard attacks = piece_attacks(piece_on(board, t1), t1, all_pieces(board) & ~SquareBit[f2]);
    if (attacks & SquareBit[t2]) return true;
    if (attacks & SquareBit[king_square(board, board.side_to_move)]) return true;
    return false;
}

bool move_meets_threat(Board& board, Move move, Move threat) {
    const Square mf = move_from(move), mt = move_to(move);
    const Square tf = move_from(threat), tt = move_to(threat);

    // The threatened piece moves away.
    if (mf == tt) return true;

    const Piece attacker = piece_on(board, tf);
    const Piece victim = piece_on(board, tt);
    if (is_capture(board, threat) && (piece_value_mg(attacker) >= piece_value_mg(victim) || type_of(attacker) == KING)) {
        const Bitboard occupied = all_pieces(board) ^ SquareBit[mf] ^ SquareBit[mt] ^ SquareBit[tf];
        const Piece mover = piece_on(board, mf);

        // The moved piece defends the threatened square from its new square.
        if (piece_attacks(mover, mt, occupied) & SquareBit[tt]) return true;

        // The move opens a line from a friendly slider to the threatened square.
        const Color c = color_of(mover);
        const Bitboard sliders = (rook_attacks(tt, occupied) & pieces_of(board, c, ROOK, QUEEN)) |
                                 (bishop_attacks(tt, occupied) & pieces_of(board, c, BISHOP, QUEEN));
        const Bitboard reached_before =
            rook_attacks(tt, all_pieces(board)) | bishop_attacks(tt, all_pieces(board));
        if (sliders & ~reached_before) return true;
    }

    // The move blocks the threat without losing material.
    if ((SquaresBetween[tf][tt] & SquareBit[mt]) && static_exchange_sign(board, move) >= 0) return true;
    return false;
}

bool check_is_forcing(Board& board, Move m, Value futility_base, Value beta) {
    const Square from = move_from(m), to = move_to(m);
    const Piece p = piece_on(board, from);
    const Color them = ~board.side_to_move;
    const Square k = king_square(board, them);

    const Bitboard occupied = all_pieces(board) ^ SquareBit[from] ^ SquareBit[k];
    const Bitboard before = piece_attacks(p, from, occupied);
    const Bitboard after = piece_attacks(p, to, occupied);

    // The checked king has at most one flight square left.
    const Bitboard king_steps = LeaperAttacks[make_piece(them, KING)][k];
    const Bitboard flights = king_steps & ~pieces_of(board, them) & ~after & ~SquareBit[to];
    if (!more_than_one(flights)) return true;

    // A queen contact check.
    if (type_of(p) == QUEEN && (king_steps & SquareBit[to])) return true;

    // The check also attacks a piece worth enough to reach beta.
    Bitboard newly_attacked = after & ~before & pieces_of(board, them) & ~SquareBit[k];
    while (newly_attacked) {
        const Square s = pop_lowest_bit(newly_attacked);
        if (futility_base + end_game_value(piece_on(board, s)) >= beta) return true;
    }
    return false;
}
