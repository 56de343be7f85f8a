// The threat-answer test of the shallow pruning: does a move answer the
// threat the null move revealed. Every release that searches with
// search/r4/search.cpp keeps it; the follow-up and forcing-check tests are
// each release's own (search/r4/follow_up_tests.cpp for release 4).
#include "core/attacks.h"
#include "core/bitboard.h"
#include "core/board.h"
#include "core/keys.h"
#include "core/r4/attacks.h"
#include "search/move_terms.h"
#include "search/r4/search.h"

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
