/*
 * Answers questions about a position from its bitboards: which pieces attack a square, which are
 * pinned, whether a move fits the board, what a series of captures wins and whether the game is
 * drawn. The board is only read. square_attackers serves both the king test in
 * move_is_pseudo_legal and the swap list, while lone_blockers supplies the pins and discovered
 * checks of init_check_data. exchange_gains writes the list that fold_exchange_gains then reduces
 * in place to one value. The square and slider tables must be built before the attack queries run.
 */
#include "core/attacks.h"

#include <algorithm>

#include "core/bitboard.h"
#include "core/keys.h"
#include "core/movegen.h"
#include "core/slider_lookup.h"

Bitboard square_attackers(const Board& board, Square s, Bitboard occupied) {
    // The pawn lookups run backwards: a white pawn attacks s exactly when a black pawn on s would
    // attack that pawn's square, so the colours are crossed.
    return (LeaperAttacks[B_PAWN][s] & pieces_of(board, WHITE, PAWN)) |
           (LeaperAttacks[W_PAWN][s] & pieces_of(board, BLACK, PAWN)) |
           (LeaperAttacks[W_KNIGHT][s] & pieces_of(board, KNIGHT)) |
           (rook_attacks(s, occupied) & pieces_of(board, ROOK, QUEEN)) |
           (bishop_attacks(s, occupied) & pieces_of(board, BISHOP, QUEEN)) |
           (LeaperAttacks[W_KING][s] & pieces_of(board, KING));
}

Bitboard lone_blockers(const Board& board, Square king, Color slider_color, Color blocker_color) {
    Bitboard snipers = (pieces_of(board, slider_color, ROOK, QUEEN) & EmptyBoardAttacks[ROOK][king]) |
                       (pieces_of(board, slider_color, BISHOP, QUEEN) & EmptyBoardAttacks[BISHOP][king]);
    Bitboard result = 0;
    while (snipers) {
        const Square sniper = pop_lowest_bit(snipers);
        const Bitboard between = SquaresBetween[king][sniper] & all_pieces(board);
        // An empty between adds nothing, so a slider already giving check yields no blocker. With
        // two or more pieces in the way, moving one opens no line.
        if (!more_than_one(between)) result |= between & pieces_of(board, blocker_color);
    }
    return result;
}

Bitboard slider_blockers(const Board& board, Color c, Color king_color) {
    return lone_blockers(board, king_square(board, king_color), ~king_color, c);
}

void init_check_data(CheckData& ci, const Board& board) {
    const Color us = board.side_to_move, them = ~us;
    const Square ksq = king_square(board, them);
    ci.enemy_king_square = ksq;
    ci.pinned = slider_blockers(board, us, us);
    ci.discovered_check_candidates = slider_blockers(board, us, them);
    ci.check_squares[NO_PIECE_TYPE] = 0;
    // Seen from their king, the captures of a pawn of their colour are the squares from which our
    // pawn would check.
    ci.check_squares[PAWN] = LeaperAttacks[make_piece(them, PAWN)][ksq];
    ci.check_squares[KNIGHT] = LeaperAttacks[W_KNIGHT][ksq];
    ci.check_squares[BISHOP] = bishop_attacks(ksq, all_pieces(board));
    ci.check_squares[ROOK] = rook_attacks(ksq, all_pieces(board));
    ci.check_squares[QUEEN] = ci.check_squares[BISHOP] | ci.check_squares[ROOK];
    ci.check_squares[KING] = 0;
    ci.check_squares[7] = 0;
}

bool move_is_pseudo_legal(const Board& board, Move m) {
    const Color us = board.side_to_move, them = ~us;
    const Square from = move_from(m), to = move_to(m);
    const Piece pc = board.squares[from];

    // The tests further down cover normal moves alone, so any other kind passes only when the
    // generator produces the identical move.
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
        // A white pawn going from e2 (12) to e4 (28) needs 28 == 12 + 16, its start rank, and both
        // 20 and 28 empty.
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
        // The king is lifted from the occupancy, or it would shield the squares behind it from the
        // slider checking it. Out of check this test is not reached, so a king step onto an
        // attacked square still counts as pseudo-legal.
        if (pt == KING)
            return !(square_attackers(board, to, all_pieces(board) ^ SquareBit[from]) & pieces_of(board, them));
        if (checkers & (checkers - 1)) return false;
        const Square checker = lowest_bit(checkers);
        if (!((SquaresBetween[checker][king_square(board, us)] | checkers) & SquareBit[to])) return false;
    }
    return true;
}

int exchange_gains(const Board& board, Move m, Value gain[], bool& king_answered) {
    king_answered = false;
    const Square from = move_from(m), to = move_to(m);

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
    if (!side_attackers) return 1;

    PieceType captured = type_of(board.squares[from]);
    int n = 1;
    do {
        // With gain[0] at 100 and a capturing piece worth 500, the recapture stands at 500 - 100 =
        // 400.
        gain[n] = PieceValueTable[0][captured] - gain[n - 1];

        PieceType pt = PAWN;
        while (!(side_attackers & pieces_of(board, pt))) pt = PieceType(pt + 1);

        if (pt != KING) {
            const Bitboard bit = side_attackers & pieces_of(board, pt);
            occupied ^= bit & (0 - bit);
            // Lifting a piece can uncover a slider behind it on the same line; a knight never
            // stands on a line with its target, so it needs no lookup. The new lookups can find
            // spent pieces again, which is why the mask with occupied follows.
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

        // n is already past the king's entry, so n - 1 leaves it out: a king may not capture on a
        // square that is still attacked.
        if (pt == KING && side_attackers) {
            king_answered = true;
            return n - 1;
        }
    } while (side_attackers);
    return n;
}

Value fold_exchange_gains(Value gain[], int n) {
    while (n - 1 > 0) {
        --n;
        // Entries 100 and 400 fold to min(-400, 100) = -400. A list of one entry comes back
        // unchanged.
        gain[n - 1] = std::min(-gain[n], gain[n - 1]);
    }
    return gain[0];
}

bool bare_material_draw(const Board& board) {
    const StateRecord& st = *board.state;
    return !pieces_of(board, PAWN) && st.non_pawn_material[WHITE] + st.non_pawn_material[BLACK] <= BISHOP_VALUE_MG;
}

bool fifty_move_draw(const Board& board) {
    if (board.state->rule50 <= 99) return false;
    if (!board.state->checkers) return true;
    ScoredMove list[MOVE_LIST_CAPACITY];
    return generate_legal(board, list) != list;
}

bool position_repeated(const Board& board, int first_distance) {
    const StateRecord* st = board.state;
    const int e = std::min(st->rule50, st->plies_from_null);
    const StateRecord* back = st;
    // Two plies at a time keep the same side to move. With first_distance 4, the pass for 2 only
    // moves the pointer and the pass for 4 makes the first comparison.
    for (int i = 2; i <= e; i += 2) {
        back = back->previous->previous;
        if (i >= first_distance && back->position_key == st->position_key) return true;
    }
    return false;
}

int material_phase(const Board& board) {
    const Value npm = std::clamp(board.state->non_pawn_material[WHITE] + board.state->non_pawn_material[BLACK],
                                 ENDGAME_MATERIAL_LIMIT, MIDGAME_MATERIAL_LIMIT);
    // Multiplying before the integer division keeps the fraction: 9790 gives 5792 * 128 / 11583 =
    // 64, where dividing first would give 0.
    return (npm - ENDGAME_MATERIAL_LIMIT) * 128 / (MIDGAME_MATERIAL_LIMIT - ENDGAME_MATERIAL_LIMIT);
}
