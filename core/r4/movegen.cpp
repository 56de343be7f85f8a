// Release 4's generation rules: out of check, the king is not offered any
// square a checking slider reaches on an empty board (a queen touching the
// king diagonally counts along its rank and file only as far as it really
// attacks); Chess960 castling looks behind its rook for any attacker; the
// checking castling instances build their own check data; the pins come
// from release 4's slider_blockers.
#include "core/movegen_impl.h"
#include "core/r4/attacks.h"

namespace {

struct Release4Rules {
    static constexpr bool CASTLING_OWN_CHECK_DATA = true;

    static Bitboard evasion_no_go(const Board& board, Square king, Bitboard checkers) {
        Bitboard no_go = 0;
        while (checkers) {
            const Square s = pop_lowest_bit(checkers);
            switch (type_of(piece_on(board, s))) {
            case BISHOP: no_go |= EmptyBoardAttacks[BISHOP][s]; break;
            case ROOK: no_go |= EmptyBoardAttacks[ROOK][s]; break;
            case QUEEN:
                if (SquaresBetween[king][s] || !(EmptyBoardAttacks[BISHOP][s] & SquareBit[king]))
                    no_go |= EmptyBoardAttacks[QUEEN][s];
                else
                    no_go |= EmptyBoardAttacks[BISHOP][s] | rook_attacks(s, all_pieces(board));
                break;
            default: break;
            }
        }
        return no_go;
    }

    template <Color Them>
    static bool exposed_without_rook(const Board& board, Square king_to, Bitboard occupied) {
        return square_attackers(board, king_to, occupied) & pieces_of(board, Them);
    }

    static Bitboard pinned(const Board& board, Square king) { return slider_blockers(board, king, ~board.side_to_move); }
};

}  // namespace

template <GenKind K>
ScoredMove* generate(const Board& board, ScoredMove* list) {
    return generate_with<Release4Rules, K>(board, list);
}

template ScoredMove* generate<GEN_CAPTURES>(const Board&, ScoredMove*);
template ScoredMove* generate<GEN_QUIETS>(const Board&, ScoredMove*);
template ScoredMove* generate<GEN_QUIET_CHECKS>(const Board&, ScoredMove*);
template ScoredMove* generate<GEN_EVASIONS>(const Board&, ScoredMove*);
template ScoredMove* generate<GEN_NON_EVASIONS>(const Board&, ScoredMove*);
template ScoredMove* generate<GEN_LEGAL>(const Board&, ScoredMove*);
