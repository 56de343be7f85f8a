// Release 3 mirrors the board square by square rather than through the FEN
// text: every piece changes colour and rank, the castling rights and the
// en-passant square follow, the side to move changes. The game ply, the node
// counter, the owner and the Chess960 flag stay; the mirrored position has
// no history, so its 50-move counter and plies from null start at 0.
#include "core/attacks.h"
#include "core/board.h"

void flip_board(Board& board) {
    const Board before = board;
    // The current record may be the board's own start record, which the
    // clearing below wipes.
    const StateRecord state = *board.state;

    clear_board(board);
    board.side_to_move = ~before.side_to_move;
    board.nodes = before.nodes;
    board.game_ply = before.game_ply;
    board.owner_thread = before.owner_thread;
    board.chess960 = before.chess960;

    // Ascending squares of the old board: the pieces enter their lists in
    // that order.
    for (int s = 0; s < SQUARE_NB; ++s) {
        const Piece p = before.squares[s];
        if (p != NO_PIECE) put_piece(board, ~color_of(p), type_of(p), Square(s ^ 56));
    }

    // Each right passes to the other colour, with its rook mirrored.
    for (int bit : {WHITE_KING_SIDE, WHITE_QUEEN_SIDE, BLACK_KING_SIDE, BLACK_QUEEN_SIDE}) {
        if (!(state.castling_rights & bit)) continue;
        const Color owner = bit >= BLACK_KING_SIDE ? BLACK : WHITE;
        add_castling_right(board, ~owner, Square(before.castling_rook_square[bit] ^ 56));
    }

    const Square ep = state.en_passant_square;
    board.start_state.en_passant_square = ep == SQ_NONE ? SQ_NONE : Square(ep ^ 56);
    // Keys, material, piece-square score and checkers from scratch.
    recompute_state(board, board.start_state);
}
