/*
 * Plays and takes back moves on one board, keeping keys, scores and counters up to date step by
 * step instead of recomputing them. Each move pushes a caller-owned StateRecord that links to the
 * one before. Taking a move back therefore only has to restore the pieces, the side and the ply
 * count, then step to the previous record, whose keys and scores were never changed. Moves must be
 * taken back in reverse order, a null move with its own function.
 */
#include "core/make_move.h"

#include <cstddef>
#include <cstring>

#include "core/bitboard.h"
#include "core/keys.h"
#include "core/slider_lookup.h"

namespace {

// The part of a record that a move carries forward: pawn_key .. position_key.
constexpr size_t CARRIED_BYTES = offsetof(StateRecord, checkers);

}  // namespace

// The castling move names the rook's square as its destination, so rook_from is taken from king_to
// before king_to is overwritten. With king e1 and rook h1, the king goes to g1 and the rook to f1.
// Both directions start from the same move word and compute the same four squares.
template <CastlingDirection D>
void relocate_castling_pieces(Board& board, Square king_from, Square& king_to, Square& rook_from,
                              Square& rook_to) {
    const Color us = board.side_to_move;
    const bool king_side = king_from < king_to;
    rook_from = king_to;
    const Square king_target = relative_square(us, king_side ? SQ_G1 : SQ_C1);
    rook_to = relative_square(us, king_side ? SQ_F1 : SQ_D1);

    // Both pieces leave before either arrives: in Chess960 the squares of
    // the two pieces can overlap.
    if (D == CASTLE_FORWARD) {
        remove_piece(board, us, KING, king_from);
        remove_piece(board, us, ROOK, rook_from);
        board.squares[rook_from] = board.squares[king_from] = NO_PIECE;
        put_piece(board, us, KING, king_target);
        put_piece(board, us, ROOK, rook_to);
    } else {
        remove_piece(board, us, KING, king_target);
        remove_piece(board, us, ROOK, rook_to);
        board.squares[king_target] = board.squares[rook_to] = NO_PIECE;
        put_piece(board, us, KING, king_from);
        put_piece(board, us, ROOK, rook_from);
    }
    king_to = king_target;
}

template void relocate_castling_pieces<CASTLE_FORWARD>(Board&, Square, Square&, Square&, Square&);
template void relocate_castling_pieces<CASTLE_BACKWARD>(Board&, Square, Square&, Square&, Square&);

void make_move(Board& board, Move m, StateRecord& new_state, const CheckData& ci, bool gives_check) {
    const Color us = board.side_to_move, them = ~us;
    const Square from = move_from(m);
    Square to = move_to(m);
    const MoveKind kind = move_kind(m);
    const PieceType pt = type_of(board.squares[from]);
    // Read before any piece moves. The en-passant destination is empty, so the pawn has to be
    // named here; for castling this finds the mover's own rook, and the castling branch clears it.
    PieceType captured = kind == EN_PASSANT ? PAWN : type_of(board.squares[to]);

    count_node(board);
    HashKey key = board.state->position_key ^ SideToMoveKey;

    std::memcpy(static_cast<void*>(&new_state), board.state, CARRIED_BYTES);
    // Set after the copy and before board.state changes, so the link leads to the old record;
    // new_state must therefore not be the current record itself.
    new_state.previous = board.state;
    board.state = &new_state;
    StateRecord& st = new_state;

    ++board.game_ply;
    ++st.rule50;
    ++st.plies_from_null;

    if (kind == CASTLING) {
        Square rook_from, rook_to;
        relocate_castling_pieces<CASTLE_FORWARD>(board, from, to, rook_from, rook_to);
        captured = NO_PIECE_TYPE;
        // Only the rook is accounted for here. Since to now holds the king's real target, the
        // general from/to updates further down cover the king.
        st.psq_score += PieceSquareScore[make_piece(us, ROOK)][rook_to] -
                        PieceSquareScore[make_piece(us, ROOK)][rook_from];
        key ^= PieceSquareKeys[us][ROOK][rook_from] ^ PieceSquareKeys[us][ROOK][rook_to];
    } else if (captured != NO_PIECE_TYPE) {
        Square cs = to;
        if (kind == EN_PASSANT) {
            // The captured pawn stands one rank behind the destination: White taking on d6 (43)
            // removes the pawn on d5 (35).
            cs = us == WHITE ? to - 8 : to + 8;
            board.squares[cs] = NO_PIECE;
        }
        if (captured == PAWN)
            st.pawn_key ^= PieceSquareKeys[them][PAWN][cs];
        else
            st.non_pawn_material[them] -= PieceValueTable[0][captured];
        remove_piece(board, them, captured, cs);
        key ^= PieceSquareKeys[them][captured][cs];
        // The count has already dropped, so it is the index of the piece just lost: with two
        // knights before the capture, index 1 is XORed out.
        st.material_key ^= PieceSquareKeys[them][captured][board.piece_count[them][captured]];
        st.psq_score -= PieceSquareScore[make_piece(them, captured)][cs];
        st.rule50 = 0;
    }

    key ^= PieceSquareKeys[us][pt][from] ^ PieceSquareKeys[us][pt][to];

    if (st.en_passant_square != SQ_NONE) {
        key ^= EnPassantKeys[file_of(st.en_passant_square)];
        st.en_passant_square = SQ_NONE;
    }

    if (st.castling_rights) {
        if (const int cr = board.castling_mask[from] | board.castling_mask[to]) {
            // A combined entry is the XOR of its single rights, so XORing out just the rights
            // being lost leaves the key of the rest: rights 15 with mask 3 takes out entry 3 and
            // leaves entry 12. Masking with the current rights keeps one already lost from being
            // XORed again.
            key ^= CastlingKeys[st.castling_rights & cr];
            st.castling_rights &= ~cr;
        }
    }

    if (kind != CASTLING) move_piece(board, us, pt, from, to);

    if (pt == PAWN) {
        // Only a double step gives 16: 12 ^ 28 (e2 to e4) is 16, while 12 ^ 20 is 24. The skipped
        // square is recorded only if an enemy pawn attacks it, so the key does not differ over a
        // capture no pawn could attempt.
        if ((int(from) ^ int(to)) == 16 &&
            (LeaperAttacks[make_piece(us, PAWN)][(from + to) / 2] & pieces_of(board, them, PAWN))) {
            st.en_passant_square = Square((from + to) / 2);
            key ^= EnPassantKeys[file_of(st.en_passant_square)];
        } else if (kind == PROMOTION) {
            const PieceType promoted = promotion_type(m);
            // move_piece has already brought the pawn to the last rank, so it is exchanged there.
            // The updates below cancel the pawn's arrival on that square, which the general
            // from/to updates count as for any pawn move.
            remove_piece(board, us, PAWN, to);
            put_piece(board, us, promoted, to);
            key ^= PieceSquareKeys[us][PAWN][to] ^ PieceSquareKeys[us][promoted][to];
            st.pawn_key ^= PieceSquareKeys[us][PAWN][to];
            // The promoted piece is already counted and the pawn already removed, hence the - 1 on
            // one side only: a second queen uses index 1, and going from five pawns to four uses
            // index 4.
            st.material_key ^= PieceSquareKeys[us][promoted][board.piece_count[us][promoted] - 1] ^
                               PieceSquareKeys[us][PAWN][board.piece_count[us][PAWN]];
            st.psq_score += PieceSquareScore[make_piece(us, promoted)][to] - PieceSquareScore[make_piece(us, PAWN)][to];
            st.non_pawn_material[us] += PieceValueTable[0][promoted];
        }
        st.pawn_key ^= PieceSquareKeys[us][PAWN][from] ^ PieceSquareKeys[us][PAWN][to];
        st.rule50 = 0;
    }

    st.psq_score += PieceSquareScore[make_piece(us, pt)][to] - PieceSquareScore[make_piece(us, pt)][from];

    st.captured_type = captured;
    st.position_key = key;
    st.checkers = 0;

    if (gives_check) {
        // Special moves shift or remove more than one piece, so the checkers are looked up afresh
        // on the new board. A normal move can use the check data taken before it.
        if (kind != NORMAL) {
            st.checkers = square_attackers(board, king_square(board, them), all_pieces(board)) & pieces_of(board, us);
        } else {
            if (ci.check_squares[pt] & SquareBit[to]) st.checkers = SquareBit[to];
            if (ci.discovered_check_candidates & SquareBit[from]) {
                // A rook cannot uncover a rook line, because standing on that line it would
                // already have been checking the king. The same holds for a bishop on diagonals.
                if (pt != ROOK)
                    st.checkers |= rook_attacks(ci.enemy_king_square, all_pieces(board)) &
                                   pieces_of(board, us, ROOK, QUEEN);
                if (pt != BISHOP)
                    st.checkers |= bishop_attacks(ci.enemy_king_square, all_pieces(board)) &
                                   pieces_of(board, us, BISHOP, QUEEN);
            }
        }
    }

    board.side_to_move = them;
}

void make_move_checked(Board& board, Move m, StateRecord& new_state) {
    CheckData ci;
    init_check_data(ci, board);
    // Both the check data and the check test need the board as it stands before the move.
    make_move(board, m, new_state, ci, move_gives_check(board, m, ci));
}

void unmake_move(Board& board, Move m) {
    board.side_to_move = ~board.side_to_move;
    const Color us = board.side_to_move, them = ~us;
    const Square from = move_from(m);
    Square to = move_to(m);
    const MoveKind kind = move_kind(m);

    // The pawn must be back before the type on the destination is read below, so that a pawn and
    // not the promoted piece returns to the start square.
    if (kind == PROMOTION) {
        remove_piece(board, us, promotion_type(m), to);
        put_piece(board, us, PAWN, to);
    }
    if (kind == CASTLING) {
        Square rook_from, rook_to;
        relocate_castling_pieces<CASTLE_BACKWARD>(board, from, to, rook_from, rook_to);
        --board.game_ply;
        board.state = board.state->previous;
        return;
    }

    const PieceType pt = type_of(board.squares[to]);
    move_piece(board, us, pt, to, from);

    // Read from the current record, before stepping back, and placed only after the mover has left
    // the square.
    if (const PieceType captured = board.state->captured_type; captured != NO_PIECE_TYPE) {
        Square cs = to;
        if (kind == EN_PASSANT) cs = us == WHITE ? to - 8 : to + 8;
        put_piece(board, them, captured, cs);
    }

    --board.game_ply;
    board.state = board.state->previous;
}

void make_null_move(Board& board, StateRecord& new_state) {
    // Copies the whole record, unlike make_move: no piece moves, and with no check on the board
    // the empty checker set stays right. The copied previous link is one record too old and is
    // replaced next.
    std::memcpy(static_cast<void*>(&new_state), board.state, sizeof(StateRecord));
    new_state.previous = board.state;
    board.state = &new_state;

    if (new_state.en_passant_square != SQ_NONE) {
        new_state.position_key ^= EnPassantKeys[file_of(new_state.en_passant_square)];
        new_state.en_passant_square = SQ_NONE;
    }
    new_state.position_key ^= SideToMoveKey;

    board.side_to_move = ~board.side_to_move;
    ++new_state.rule50;
    new_state.plies_from_null = 0;
}

// make_null_move leaves the pieces and game_ply alone, so there is nothing else to restore.
void unmake_null_move(Board& board) {
    board.side_to_move = ~board.side_to_move;
    board.state = board.state->previous;
}
