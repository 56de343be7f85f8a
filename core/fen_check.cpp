#include "core/fen_check.h"

#include <algorithm>
#include <cstring>

#include "core/attacks.h"
#include "core/bitboard.h"
#include "core/keys.h"

namespace {

// The placement must describe exactly 8 ranks of exactly 8 squares.
// Characters that are neither digits, "/" nor piece letters take no square,
// as in the set-up itself.
bool placement_is_regular(const std::string& placement) {
    int ranks = 1, squares = 0;
    for (char c : placement) {
        if (c == '/') {
            if (squares != 8) return false;
            ++ranks;
            squares = 0;
        } else if (c >= '0' && c <= '9') {
            squares += c - '0';
        } else if (piece_from_letter(c) != NO_PIECE) {
            ++squares;
        }
        if (squares > 8) return false;
    }
    return ranks == 8 && squares == 8;
}

bool material_is_possible(const Board& b) {
    for (Color c : {WHITE, BLACK}) {
        const int* n = b.piece_count[c];
        if (n[KING] != 1 || n[0] > 16 || n[PAWN] > 8) return false;
        if (pieces_of(b, c, PAWN) & (RankSet[0] | RankSet[7])) return false;
        // Pieces beyond the initial set must come from promoted pawns; this
        // also keeps every move list within its capacity.
        const int extra = std::max(n[QUEEN] - 1, 0) + std::max(n[ROOK] - 2, 0) + std::max(n[BISHOP] - 2, 0) +
                          std::max(n[KNIGHT] - 2, 0);
        if (extra > 8 - n[PAWN]) return false;
    }
    return true;
}

// Keeps the castling letters whose king stands on its back rank and whose
// letter resolves to a rook of the king's own colour.
std::string possible_castling(const Board& b, const std::string& letters) {
    std::string kept;
    for (char c : letters) {
        const Color color = (c >= 'a' && c <= 'z') ? BLACK : WHITE;
        const char upper = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
        const Square rook = castling_letter_square(b, color, upper);
        if (rook == SQ_NONE) continue;
        if (relative_rank(color, king_square(b, color)) != 0) continue;
        if (b.squares[rook] != make_piece(color, ROOK)) continue;
        kept += c;
    }
    return kept;
}

// An en-passant square stays when a pawn of the other side can just have
// stepped over it: on the right rank, with that pawn in front of it and
// both the square and the one behind it empty. The set-up then applies its
// own rule (a pawn of the side to move must attack it).
bool possible_en_passant(const Board& b, Square ep) {
    const Color us = b.side_to_move, them = ~us;
    if (relative_rank(us, ep) != 5) return false;
    const Square pawn = us == WHITE ? ep - 8 : ep + 8;
    const Square origin = us == WHITE ? ep + 8 : ep - 8;
    return b.squares[pawn] == make_piece(them, PAWN) && b.squares[ep] == NO_PIECE &&
           b.squares[origin] == NO_PIECE;
}

// Sets scratch from the text when it is a playable position.
bool set_validated(Board& scratch, const std::string& fen, bool chess960, SearchThread* owner) {
    FenFields fields = read_fen_fields(fen);
    if (!placement_is_regular(fields.placement)) return false;

    FenFields bare = fields;
    bare.castling.clear();
    bare.en_passant = SQ_NONE;
    set_from_fen_fields(scratch, bare, chess960, owner);
    if (!material_is_possible(scratch)) return false;

    const Color them = ~scratch.side_to_move;
    if (square_attackers(scratch, king_square(scratch, them), all_pieces(scratch)) &
        pieces_of(scratch, scratch.side_to_move))
        return false;

    fields.castling = possible_castling(scratch, fields.castling);
    if (fields.en_passant != SQ_NONE && !possible_en_passant(scratch, fields.en_passant))
        fields.en_passant = SQ_NONE;
    set_from_fen_fields(scratch, fields, chess960, owner);
    return true;
}

}  // namespace

bool set_from_outside_fen(Board& board, const std::string& fen, bool chess960, SearchThread* owner) {
    Board scratch;
    if (!set_validated(scratch, fen, chess960, owner)) return false;
    copy_board(board, scratch);
    return true;
}

bool fen_is_valid(const std::string& fen) {
    Board scratch;
    return set_validated(scratch, fen, false, nullptr);
}

bool board_is_consistent(const Board& b) {
    // Squares against bitboards, counts, lists and slot indexes.
    Bitboard by_type[PIECE_TYPE_NB] = {}, by_color[COLOR_NB] = {};
    int count[COLOR_NB][PIECE_TYPE_NB] = {};
    for (Square s = SQ_A1; s <= SQ_H8; ++s) {
        const Piece p = b.squares[s];
        if (p == NO_PIECE) continue;
        const Color c = color_of(p);
        const PieceType t = type_of(p);
        if (t == NO_PIECE_TYPE || t > KING || (p & ~15)) return false;
        by_type[0] |= SquareBit[s];
        by_type[t] |= SquareBit[s];
        by_color[c] |= SquareBit[s];
        const int slot = b.list_index[s];
        if (slot < 0 || slot >= 16 || b.piece_list[c][t][slot] != s) return false;
        ++count[c][t];
        ++count[c][0];
    }
    if (std::memcmp(by_type, b.pieces_by_type, sizeof by_type) != 0) return false;
    if (std::memcmp(by_color, b.pieces_by_color, sizeof by_color) != 0) return false;
    if (std::memcmp(count, b.piece_count, sizeof count) != 0) return false;
    if (by_color[WHITE] & by_color[BLACK]) return false;
    for (Color c : {WHITE, BLACK}) {
        if (count[c][KING] != 1) return false;
        for (int t = 0; t < PIECE_TYPE_NB; ++t)
            for (int slot = count[c][t]; slot < 16; ++slot)
                if (b.piece_list[c][t][slot] != SQ_NONE) return false;
    }
    if (b.side_to_move != WHITE && b.side_to_move != BLACK) return false;

    // The incremental state against the same state computed from scratch.
    const StateRecord& st = *b.state;
    StateRecord fresh = st;
    recompute_state(b, fresh);
    if (fresh.position_key != st.position_key || fresh.pawn_key != st.pawn_key ||
        fresh.material_key != st.material_key || fresh.non_pawn_material[WHITE] != st.non_pawn_material[WHITE] ||
        fresh.non_pawn_material[BLACK] != st.non_pawn_material[BLACK] || !(fresh.psq_score == st.psq_score) ||
        fresh.checkers != st.checkers)
        return false;

    // The side that just moved cannot be in check.
    const Color them = ~b.side_to_move;
    if (square_attackers(b, king_square(b, them), all_pieces(b)) & pieces_of(b, b.side_to_move)) return false;

    // Castling rights only with their king and rook in place.
    for (int bit = 1; bit <= 8; bit <<= 1) {
        if (!(st.castling_rights & bit)) continue;
        const Color c = bit >= BLACK_KING_SIDE ? BLACK : WHITE;
        const Square r = b.castling_rook_square[bit];
        if (r >= SQUARE_NB || b.squares[r] != make_piece(c, ROOK)) return false;
        if (!(b.castling_mask[king_square(b, c)] & bit) || !(b.castling_mask[r] & bit)) return false;
    }
    if (st.castling_rights & ~ALL_CASTLING) return false;

    // An en-passant square only where a pawn of the side to move can take.
    if (const Square ep = st.en_passant_square; ep != SQ_NONE) {
        if (ep >= SQUARE_NB || relative_rank(b.side_to_move, ep) != 5) return false;
        if (!(LeaperAttacks[make_piece(them, PAWN)][ep] & pieces_of(b, b.side_to_move, PAWN))) return false;
    }
    return true;
}
