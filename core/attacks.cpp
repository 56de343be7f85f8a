#include "core/attacks.h"

#include <algorithm>

#include "core/bitboard.h"
#include "core/keys.h"
#include "core/movegen.h"
#include "core/scales.h"
#include "core/slider_lookup.h"

Bitboard square_attackers(const Board& board, Square s, Bitboard occupied) {
    return (LeaperAttacks[B_PAWN][s] & pieces_of(board, WHITE, PAWN)) |
           (LeaperAttacks[W_PAWN][s] & pieces_of(board, BLACK, PAWN)) |
           (LeaperAttacks[W_KNIGHT][s] & pieces_of(board, KNIGHT)) |
           (rook_attacks(s, occupied) & pieces_of(board, ROOK, QUEEN)) |
           (bishop_attacks(s, occupied) & pieces_of(board, BISHOP, QUEEN)) |
           (LeaperAttacks[W_KING][s] & pieces_of(board, KING));
}

Bitboard slider_blockers(const Board& board, Color c, Color king_color) {
    const Square ksq = king_square(board, king_color);
    const Color enemy = ~king_color;
    Bitboard snipers = (pieces_of(board, enemy, ROOK, QUEEN) & EmptyBoardAttacks[ROOK][ksq]) |
                       (pieces_of(board, enemy, BISHOP, QUEEN) & EmptyBoardAttacks[BISHOP][ksq]);
    Bitboard result = 0;
    while (snipers) {
        const Square sniper = lowest_bit(snipers);
        snipers &= snipers - 1;
        const Bitboard between = SquaresBetween[ksq][sniper] & all_pieces(board);
        if (!(between & (between - 1))) result |= between & pieces_of(board, c);
    }
    return result;
}

void init_check_data(CheckData& ci, const Board& board) {
    const Color us = board.side_to_move, them = ~us;
    const Square ksq = king_square(board, them);
    ci.enemy_king_square = ksq;
    ci.pinned = slider_blockers(board, us, us);
    ci.discovered_check_candidates = slider_blockers(board, us, them);
    ci.check_squares[NO_PIECE_TYPE] = 0;
    ci.check_squares[PAWN] = LeaperAttacks[make_piece(them, PAWN)][ksq];
    ci.check_squares[KNIGHT] = LeaperAttacks[W_KNIGHT][ksq];
    ci.check_squares[BISHOP] = bishop_attacks(ksq, all_pieces(board));
    ci.check_squares[ROOK] = rook_attacks(ksq, all_pieces(board));
    ci.check_squares[QUEEN] = ci.check_squares[BISHOP] | ci.check_squares[ROOK];
    ci.check_squares[KING] = 0;
    ci.check_squares[7] = 0;
}

bool move_gives_check(const Board& board, Move m, const CheckData& ci) {
    const Square from = move_from(m), to = move_to(m);
    const PieceType pt = type_of(board.squares[from]);
    const Color us = board.side_to_move;
    const Square ksq = ci.enemy_king_square;

    if (ci.check_squares[pt] & SquareBit[to]) return true;
    if ((ci.discovered_check_candidates & SquareBit[from]) && !(LineThrough[from][to] & SquareBit[ksq]))
        return true;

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

bool move_is_legal(const Board& board, Move m, Bitboard pinned) {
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

    return !pinned || !(pinned & SquareBit[from]) || (LineThrough[from][to] & SquareBit[ksq]);
}

bool move_is_pseudo_legal(const Board& board, Move m) {
    const Color us = board.side_to_move, them = ~us;
    const Square from = move_from(m), to = move_to(m);
    const Piece pc = board.squares[from];

    if (move_kind(m) != NORMAL) {
        ScoredMove list[MOVE_LIST_CAPACITY];
        const ScoredMove* end = generate_legal(board, list);
        for (const ScoredMove* it = list; it != end; ++it)
            if (it->move == m) return true;
        return false;
    }
    if (m & 0x3000) return false;
    if (pc == NO_PIECE || color_of(pc) != us) return false;
    if (pieces_of(board, us) & SquareBit[to]) return false;

    const PieceType pt = type_of(pc);
    if (pt == PAWN) {
        if (relative_rank(us, to) == 7) return false;
        const int up = us == WHITE ? 8 : -8;
        const bool capture =
            (LeaperAttacks[make_piece(us, PAWN)][from] & SquareBit[to]) && (pieces_of(board, them) & SquareBit[to]);
        const bool single = int(to) == int(from) + up && board.squares[to] == NO_PIECE;
        const bool twice = int(to) == int(from) + 2 * up && relative_rank(us, from) == 1 &&
                           board.squares[to] == NO_PIECE && board.squares[from + up] == NO_PIECE;
        if (!capture && !single && !twice) return false;
    } else {
        Bitboard attacks;
        switch (pt) {
        case BISHOP: attacks = bishop_attacks(from, all_pieces(board)); break;
        case ROOK: attacks = rook_attacks(from, all_pieces(board)); break;
        case QUEEN:
            attacks = bishop_attacks(from, all_pieces(board)) | rook_attacks(from, all_pieces(board));
            break;
        default: attacks = LeaperAttacks[pc][from]; break;
        }
        if (!(attacks & SquareBit[to])) return false;
    }

    if (const Bitboard checkers = board.state->checkers) {
        if (pt == KING)
            return !(square_attackers(board, to, all_pieces(board) ^ SquareBit[from]) & pieces_of(board, them));
        if (checkers & (checkers - 1)) return false;
        const Square checker = lowest_bit(checkers);
        if (!((SquaresBetween[checker][king_square(board, us)] | checkers) & SquareBit[to])) return false;
    }
    return true;
}

Value static_exchange(const Board& board, Move m) {
    if (move_kind(m) == CASTLING) return 0;
    const Square from = move_from(m), to = move_to(m);
    // 32 entries suffice for a game position; the extra room covers any
    // set-up, since a square has at most 35 potential attackers.
    Value gain[64];

    Bitboard occupied = all_pieces(board) ^ SquareBit[from];
    gain[0] = PieceValueTable[0][board.squares[to]];
    if (move_kind(m) == EN_PASSANT) {
        const Square captured = color_of(board.squares[from]) == WHITE ? to - 8 : to + 8;
        occupied ^= SquareBit[captured];
        gain[0] = PieceValueTable[0][PAWN];
    }

    Bitboard attackers = square_attackers(board, to, occupied) & occupied;
    Color side = ~color_of(board.squares[from]);
    Bitboard side_attackers = attackers & pieces_of(board, side);
    if (!side_attackers) return gain[0];

    PieceType captured = type_of(board.squares[from]);
    int n = 1;
    do {
        gain[n] = PieceValueTable[0][captured] - gain[n - 1];

        PieceType pt = PAWN;
        while (!(side_attackers & pieces_of(board, pt))) pt = PieceType(pt + 1);

        if (pt != KING) {
            const Bitboard bit = side_attackers & pieces_of(board, pt);
            occupied ^= bit & (0 - bit);
            if (pt == PAWN || pt == BISHOP || pt == QUEEN)
                attackers |= bishop_attacks(to, occupied) & pieces_of(board, BISHOP, QUEEN);
            if (pt == ROOK || pt == QUEEN)
                attackers |= rook_attacks(to, occupied) & pieces_of(board, ROOK, QUEEN);
            attackers &= occupied;
        }
        captured = pt;
        side = ~side;
        side_attackers = attackers & pieces_of(board, side);
        ++n;

        if (pt == KING && side_attackers) {
            --n;
            break;
        }
    } while (side_attackers);

    while (n - 1 > 0) {
        --n;
        gain[n - 1] = std::min(-gain[n], gain[n - 1]);
    }
    return gain[0];
}

Value static_exchange_sign(const Board& board, Move m) {
    if (PieceValueTable[0][board.squares[move_from(m)]] <= PieceValueTable[0][board.squares[move_to(m)]])
        return KNOWN_WIN_VALUE;
    return static_exchange(board, m);
}

bool is_drawn(const Board& board) {
    const StateRecord* st = board.state;
    if (st->rule50 > 99) {
        if (!st->checkers) return true;
        ScoredMove list[MOVE_LIST_CAPACITY];
        if (generate_legal(board, list) != list) return true;
    }
    const int e = std::min(st->rule50, st->plies_from_null);
    const StateRecord* back = st;
    for (int i = 2; i <= e; i += 2) {
        back = back->previous->previous;
        if (back->position_key == st->position_key) return true;
    }
    return false;
}

int material_phase(const Board& board) {
    const Value npm = std::clamp(board.state->non_pawn_material[WHITE] + board.state->non_pawn_material[BLACK],
                                 ENDGAME_MATERIAL_LIMIT, MIDGAME_MATERIAL_LIMIT);
    return (npm - ENDGAME_MATERIAL_LIMIT) * 128 / (MIDGAME_MATERIAL_LIMIT - ENDGAME_MATERIAL_LIMIT);
}
