// Release 6's generation rules: the king is not offered steps along a
// checking slider's line, Chess960 castling looks behind its rook for a
// rook or queen only, and the checking castling instances read the
// caller's check data.
#include "core/movegen_impl.h"

namespace {

struct Release6Rules {
    static constexpr bool CASTLING_OWN_CHECK_DATA = false;

    static Bitboard evasion_no_go(const Board& board, Square king, Bitboard checkers) {
        Bitboard check_lines = 0;
        Bitboard sliders = checkers & ~pieces_of(board, PAWN, KNIGHT);
        while (sliders) {
            const Square s = pop_lowest_bit(sliders);
            check_lines |= LineThrough[s][king] & ~SquareBit[s];
        }
        return check_lines;
    }

    template <Color Them>
    static bool exposed_without_rook(const Board& board, Square king_to, Bitboard occupied) {
        return rook_attacks(king_to, occupied) & pieces_of(board, Them, ROOK, QUEEN);
    }

    static Bitboard pinned(const Board& board, Square) {
        return slider_blockers(board, board.side_to_move, board.side_to_move);
    }
};

}  // namespace

template <GenKind K>
ScoredMove* generate(const Board& board, ScoredMove* list) {
    return generate_with<Release6Rules, K>(board, list);
}

template ScoredMove* generate<GEN_CAPTURES>(const Board&, ScoredMove*);
template ScoredMove* generate<GEN_QUIETS>(const Board&, ScoredMove*);
template ScoredMove* generate<GEN_QUIET_CHECKS>(const Board&, ScoredMove*);
template ScoredMove* generate<GEN_EVASIONS>(const Board&, ScoredMove*);
template ScoredMove* generate<GEN_NON_EVASIONS>(const Board&, ScoredMove*);
template ScoredMove* generate<GEN_LEGAL>(const Board&, ScoredMove*);
