#include "protocol/san_text.h"

#include "core/attacks.h"
#include "core/bitboard.h"
#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/slider_lookup.h"
#include "protocol/coordinate_text.h"

namespace {

// What must follow the origin's letter so that no other piece of the same
// kind that could legally reach the destination reads the same: nothing,
// the file, the rank, or the whole origin square.
std::string disambiguation(const Board& board, Move move) {
    const Square from = move_from(move), to = move_to(move);
    const Piece piece = piece_on(board, from);
    const Color us = color_of(piece);
    const PieceType type = type_of(piece);
    const Bitboard reach = type == KNIGHT || type == KING ? LeaperAttacks[piece][to]
                                                          : slider_attacks(type, to, all_pieces(board));
    Bitboard rivals = reach & pieces_of(board, us, type) & ~SquareBit[from];
    // A piece pinned against its king cannot go there, so it does not count.
    const Bitboard pinned = lone_blockers(board, king_square(board, us), ~us, us);
    bool shares_file = false, shares_rank = false, any = false;
    while (rivals) {
        const Square s = pop_lowest_bit(rivals);
        if (!move_is_legal(board, make_move_word(s, to), pinned)) continue;
        any = true;
        shares_file |= file_of(s) == file_of(from);
        shares_rank |= rank_of(s) == rank_of(from);
    }
    if (!any) return "";
    if (!shares_file) return std::string(1, char('a' + file_of(from)));
    if (!shares_rank) return std::string(1, char('1' + rank_of(from)));
    return square_text(from);
}

}  // namespace

std::string san_text(Board& board, Move move) {
    if (move == MOVE_NONE) return "(none)";
    if (move == MOVE_NULL) return "(null)";
    const Square from = move_from(move), to = move_to(move);
    std::string text;
    if (move_kind(move) == CASTLING) {
        // Stored as the king taking its own rook.
        text = to > from ? "O-O" : "O-O-O";
    } else {
        const PieceType type = type_of(piece_on(board, from));
        const bool capture = piece_on(board, to) != NO_PIECE || move_kind(move) == EN_PASSANT;
        if (type == PAWN) {
            if (capture) text += char('a' + file_of(from));
        } else {
            text += " PNBRQK"[type];
            text += disambiguation(board, move);
        }
        if (capture) text += 'x';
        text += square_text(to);
        if (move_kind(move) == PROMOTION) {
            text += '=';
            text += " PNBRQK"[promotion_type(move)];
        }
    }
    CheckData check_data;
    init_check_data(check_data, board);
    if (move_gives_check(board, move, check_data)) {
        StateRecord record;
        make_move(board, move, record, check_data, true);
        const bool has_reply = LegalMoveArray(board).size() != 0;
        unmake_move(board, move);
        text += has_reply ? '+' : '#';
    }
    return text;
}

std::string legal_moves_line(const Board& board) {
    // The notation makes and takes back each move to find checks and mates,
    // so it works on a copy that shares this board's history.
    Board scratch;
    copy_board(scratch, board);
    const LegalMoveArray moves(scratch);
    std::string text = "\nLegal moves: ";
    for (const ScoredMove& m : moves) text += san_text(scratch, m.move) + " ";
    return text;
}
