// The move generators, written once for every release over a small policy
// R of what the releases do differently:
//   evasion_no_go(board, king, checkers): squares the king is not even
//     offered when stepping out of check (the legality test removes the
//     rest);
//   exposed_without_rook<Them>(board, king_to, occupied): Chess960 castling
//     is refused when Them hits the king's target square once the castling
//     rook has left (occupied is all pieces but that rook);
//   CASTLING_OWN_CHECK_DATA: the checking castling instances build their own
//     CheckData instead of reading the caller's;
//   pinned(board, king): the pinned pieces of the side to move.
// Each release's movegen.cpp instantiates generate<K> with its policy.
#pragma once

#include "core/attacks.h"
#include "core/bitboard.h"
#include "core/board.h"
#include "core/movegen.h"
#include "core/slider_lookup.h"
#include "core/types.h"

namespace movegen_rules {

inline ScoredMove* write_move(ScoredMove* list, Move m) {
    list->move = m;
    return list + 1;
}

// Writes from -> to for every destination of a set, lowest first.
inline ScoredMove* write_moves_from(ScoredMove* list, Square from, Bitboard destinations) {
    while (destinations) list = write_move(list, make_move_word(from, pop_lowest_bit(destinations)));
    return list;
}

// Writes every destination of a set reached by pawns moved by Delta.
template <int Delta>
inline ScoredMove* write_pawn_moves(ScoredMove* list, Bitboard destinations) {
    while (destinations) {
        const Square to = pop_lowest_bit(destinations);
        list = write_move(list, make_move_word(to - Delta, to));
    }
    return list;
}

template <GenKind K, int Delta>
inline ScoredMove* write_promotions(ScoredMove* list, Bitboard destinations, Square enemy_king) {
    while (destinations) {
        const Square to = pop_lowest_bit(destinations);
        const Square from = to - Delta;
        if constexpr (K == GEN_CAPTURES) {
            list = write_move(list, make_move_word(PROMOTION, from, to, QUEEN));
        } else if constexpr (K == GEN_QUIETS) {
            list = write_move(list, make_move_word(PROMOTION, from, to, ROOK));
            list = write_move(list, make_move_word(PROMOTION, from, to, BISHOP));
            list = write_move(list, make_move_word(PROMOTION, from, to, KNIGHT));
        } else if constexpr (K == GEN_QUIET_CHECKS) {
            if (LeaperAttacks[W_KNIGHT][to] & SquareBit[enemy_king])
                list = write_move(list, make_move_word(PROMOTION, from, to, KNIGHT));
        } else {
            list = write_move(list, make_move_word(PROMOTION, from, to, QUEEN));
            list = write_move(list, make_move_word(PROMOTION, from, to, ROOK));
            list = write_move(list, make_move_word(PROMOTION, from, to, BISHOP));
            list = write_move(list, make_move_word(PROMOTION, from, to, KNIGHT));
        }
    }
    return list;
}

// All pawn moves of one kind at once, by shifting the pawn set. For quiets
// and quiet checks the target is the empty squares; for evasions the squares
// that block the check or take the checker.
template <Color Us, GenKind K>
ScoredMove* generate_pawn_moves(const Board& board, ScoredMove* list, Bitboard target, const CheckData* ci) {
    constexpr Color Them = ~Us;
    constexpr int Up = Us == WHITE ? 8 : -8;
    constexpr int FirstCapture = Us == WHITE ? 9 : -9;
    constexpr int SecondCapture = Us == WHITE ? 7 : -7;
    constexpr Bitboard Rank7 = Us == WHITE ? 0x00FF000000000000ULL : 0x000000000000FF00ULL;
    constexpr Bitboard Rank8 = Us == WHITE ? 0xFF00000000000000ULL : 0x00000000000000FFULL;
    constexpr Bitboard Rank3 = Us == WHITE ? 0x0000000000FF0000ULL : 0x0000FF0000000000ULL;

    const Bitboard pawns = pieces_of(board, Us, PAWN);
    const Bitboard pawns_on_7 = pawns & Rank7;
    const Bitboard pawns_not_on_7 = pawns & ~Rank7;
    const Bitboard enemies = K == GEN_EVASIONS ? pieces_of(board, Them) & target : pieces_of(board, Them);
    const Bitboard empty_squares = ~all_pieces(board);

    // Pushes.
    if constexpr (K != GEN_CAPTURES) {
        const Bitboard empty = (K == GEN_QUIETS || K == GEN_QUIET_CHECKS) ? target : empty_squares;
        Bitboard single = shift_bits<Up>(pawns_not_on_7) & empty;
        Bitboard twice = shift_bits<Up>(single & Rank3) & empty;
        if constexpr (K == GEN_EVASIONS) {
            single &= target;
            twice &= target;
        }
        if constexpr (K == GEN_QUIET_CHECKS) {
            const Bitboard checking = LeaperAttacks[make_piece(Them, PAWN)][ci->enemy_king_square];
            single &= checking;
            twice &= checking;
            const Bitboard candidates = pawns_not_on_7 & ci->discovered_check_candidates;
            if (candidates) {
                const Bitboard uncovering =
                    shift_bits<Up>(candidates) & empty & ~FileSet[file_of(ci->enemy_king_square)];
                single |= uncovering;
                twice |= shift_bits<Up>(uncovering & Rank3) & empty;
            }
        }
        list = write_pawn_moves<Up>(list, single);
        list = write_pawn_moves<Up + Up>(list, twice);
    }

    // Promotions.
    if (pawns_on_7 && (K != GEN_EVASIONS || (target & Rank8))) {
        const Square enemy_king = K == GEN_QUIET_CHECKS ? ci->enemy_king_square : SQ_NONE;
        Bitboard push_squares = empty_squares;
        if constexpr (K == GEN_EVASIONS) push_squares &= target;
        list = write_promotions<K, FirstCapture>(list, shift_bits<FirstCapture>(pawns_on_7) & enemies, enemy_king);
        list = write_promotions<K, SecondCapture>(list, shift_bits<SecondCapture>(pawns_on_7) & enemies, enemy_king);
        list = write_promotions<K, Up>(list, shift_bits<Up>(pawns_on_7) & push_squares, enemy_king);
    }

    // Captures and en passant.
    if constexpr (K == GEN_CAPTURES || K == GEN_EVASIONS || K == GEN_NON_EVASIONS) {
        list = write_pawn_moves<FirstCapture>(list, shift_bits<FirstCapture>(pawns_not_on_7) & enemies);
        list = write_pawn_moves<SecondCapture>(list, shift_bits<SecondCapture>(pawns_not_on_7) & enemies);

        const Square ep = board.state->en_passant_square;
        if (ep != SQ_NONE) {
            // In check, taking en passant helps only against the pawn that just
            // made the double step.
            if (K == GEN_EVASIONS && !(target & SquareBit[ep - Up])) return list;
            Bitboard takers = pawns_not_on_7 & LeaperAttacks[make_piece(Them, PAWN)][ep];
            while (takers) list = write_move(list, make_move_word(EN_PASSANT, pop_lowest_bit(takers), ep));
        }
    }
    return list;
}

template <Color Us, PieceType Pt>
inline Bitboard piece_attacks(Square from, Bitboard occupied) {
    if constexpr (Pt == KNIGHT || Pt == KING) return LeaperAttacks[make_piece(Us, Pt)][from];
    else if constexpr (Pt == BISHOP) return bishop_attacks(from, occupied);
    else if constexpr (Pt == ROOK) return rook_attacks(from, occupied);
    else return queen_attacks(from, occupied);
}

template <Color Us, PieceType Pt>
ScoredMove* generate_piece_moves(const Board& board, ScoredMove* list, Bitboard target) {
    const Bitboard occupied = all_pieces(board);
    const Square* from = board.piece_list[Us][Pt];
    for (int i = 0, n = board.piece_count[Us][Pt]; i < n; ++i)
        list = write_moves_from(list, from[i], piece_attacks<Us, Pt>(from[i], occupied) & target);
    return list;
}

// The moves of one piece type that check the enemy king directly; pieces
// that could uncover a check were handled with the discovered checks.
template <Color Us, PieceType Pt>
ScoredMove* generate_direct_checks(const Board& board, ScoredMove* list, const CheckData& ci, Bitboard empty) {
    const Bitboard occupied = all_pieces(board);
    const Bitboard checks = ci.check_squares[Pt] & empty;
    const Square* from = board.piece_list[Us][Pt];
    for (int i = 0, n = board.piece_count[Us][Pt]; i < n; ++i) {
        const Square s = from[i];
        if (ci.discovered_check_candidates & SquareBit[s]) continue;
        if (Pt != KNIGHT && !(EmptyBoardAttacks[Pt][s] & checks)) continue;
        list = write_moves_from(list, s, piece_attacks<Us, Pt>(s, occupied) & checks);
    }
    return list;
}

template <class R, Color Us, int Right, bool Chess960, bool CheckTest>
ScoredMove* generate_castling(const Board& board, ScoredMove* list, const CheckData* ci) {
    constexpr Color Them = ~Us;
    constexpr bool KingSide = Right == WHITE_KING_SIDE || Right == BLACK_KING_SIDE;
    const Bitboard occupied = all_pieces(board);
    if ((board.castling_path[Right] & occupied) || !(board.state->castling_rights & Right)) return list;

    const Square king = king_square(board, Us);
    const Square king_to = relative_square(Us, KingSide ? SQ_G1 : SQ_C1);
    const Square rook = board.castling_rook_square[Right];
    const Bitboard enemies = pieces_of(board, Them);

    // Every square the king passes over or lands on must be safe.
    const int step = king_to > king ? -1 : 1;
    for (Square s = king_to; s != king; s += step)
        if (square_attackers(board, s, occupied) & enemies) return list;

    // With the castling rook out of the way, a piece behind it could hit the
    // king on its new square.
    if constexpr (Chess960)
        if (R::template exposed_without_rook<Them>(board, king_to, occupied ^ SquareBit[rook])) return list;

    const Move m = make_move_word(CASTLING, king, rook);
    if constexpr (CheckTest) {
        if constexpr (R::CASTLING_OWN_CHECK_DATA) {
            CheckData own;
            init_check_data(own, board);
            if (!move_gives_check(board, m, own)) return list;
        } else if (!move_gives_check(board, m, *ci)) {
            return list;
        }
    }
    return write_move(list, m);
}

template <class R, Color Us, bool CheckTest>
ScoredMove* generate_all_castling(const Board& board, ScoredMove* list, const CheckData* ci) {
    constexpr int KingSide = Us == WHITE ? WHITE_KING_SIDE : BLACK_KING_SIDE;
    constexpr int QueenSide = Us == WHITE ? WHITE_QUEEN_SIDE : BLACK_QUEEN_SIDE;
    if (!(board.state->castling_rights & (KingSide | QueenSide))) return list;
    if (board.chess960) {
        list = generate_castling<R, Us, KingSide, true, CheckTest>(board, list, ci);
        list = generate_castling<R, Us, QueenSide, true, CheckTest>(board, list, ci);
    } else {
        list = generate_castling<R, Us, KingSide, false, CheckTest>(board, list, ci);
        list = generate_castling<R, Us, QueenSide, false, CheckTest>(board, list, ci);
    }
    return list;
}

// Captures, quiets and non-evasions: every piece onto the target, the king
// last, then castling for the kinds that play quiet moves.
template <class R, Color Us, GenKind K>
ScoredMove* generate_all(const Board& board, ScoredMove* list) {
    const Bitboard target = K == GEN_CAPTURES ? pieces_of(board, ~Us)
                          : K == GEN_QUIETS   ? ~all_pieces(board)
                                              : ~pieces_of(board, Us);
    list = generate_pawn_moves<Us, K>(board, list, target, nullptr);
    list = generate_piece_moves<Us, KNIGHT>(board, list, target);
    list = generate_piece_moves<Us, BISHOP>(board, list, target);
    list = generate_piece_moves<Us, ROOK>(board, list, target);
    list = generate_piece_moves<Us, QUEEN>(board, list, target);
    list = write_moves_from(list, king_square(board, Us), LeaperAttacks[make_piece(Us, KING)][king_square(board, Us)] & target);
    if constexpr (K != GEN_CAPTURES) list = generate_all_castling<R, Us, false>(board, list, nullptr);
    return list;
}

template <class R, Color Us>
ScoredMove* generate_quiet_checks_for(const Board& board, ScoredMove* list) {
    CheckData ci;
    init_check_data(ci, board);
    const Bitboard occupied = all_pieces(board);
    const Bitboard empty = ~occupied;

    Bitboard candidates = ci.discovered_check_candidates;
    while (candidates) {
        const Square from = pop_lowest_bit(candidates);
        const PieceType pt = type_of(piece_on(board, from));
        if (pt == PAWN) continue;
        Bitboard moves;
        switch (pt) {
        case KNIGHT: moves = LeaperAttacks[make_piece(Us, KNIGHT)][from]; break;
        case KING:
            moves = LeaperAttacks[make_piece(Us, KING)][from] & ~EmptyBoardAttacks[QUEEN][ci.enemy_king_square];
            break;
        default: moves = slider_attacks(pt, from, occupied); break;
        }
        list = write_moves_from(list, from, moves & empty);
    }

    list = generate_pawn_moves<Us, GEN_QUIET_CHECKS>(board, list, empty, &ci);
    list = generate_direct_checks<Us, KNIGHT>(board, list, ci, empty);
    list = generate_direct_checks<Us, BISHOP>(board, list, ci, empty);
    list = generate_direct_checks<Us, ROOK>(board, list, ci, empty);
    list = generate_direct_checks<Us, QUEEN>(board, list, ci, empty);
    return generate_all_castling<R, Us, true>(board, list, &ci);
}

template <class R, Color Us>
ScoredMove* generate_evasions_for(const Board& board, ScoredMove* list) {
    const Square king = king_square(board, Us);
    const Bitboard checkers = board.state->checkers;

    // King steps first, without those the release rules out before the
    // legality test; capturing a checker stays allowed.
    list = write_moves_from(list, king,
                            LeaperAttacks[make_piece(Us, KING)][king] & ~pieces_of(board, Us) &
                                ~R::evasion_no_go(board, king, checkers));

    if (more_than_one(checkers)) return list;

    const Square checker = lowest_bit(checkers);
    const Bitboard target = SquaresBetween[checker][king] | SquareBit[checker];
    list = generate_pawn_moves<Us, GEN_EVASIONS>(board, list, target, nullptr);
    list = generate_piece_moves<Us, KNIGHT>(board, list, target);
    list = generate_piece_moves<Us, BISHOP>(board, list, target);
    list = generate_piece_moves<Us, ROOK>(board, list, target);
    return generate_piece_moves<Us, QUEEN>(board, list, target);
}

template <class R, Color Us, GenKind K>
ScoredMove* generate_for(const Board& board, ScoredMove* list) {
    if constexpr (K == GEN_QUIET_CHECKS) return generate_quiet_checks_for<R, Us>(board, list);
    else if constexpr (K == GEN_EVASIONS) return generate_evasions_for<R, Us>(board, list);
    else return generate_all<R, Us, K>(board, list);
}

template <class R, GenKind K>
ScoredMove* generate_by_color(const Board& board, ScoredMove* list) {
    return board.side_to_move == WHITE ? generate_for<R, WHITE, K>(board, list) : generate_for<R, BLACK, K>(board, list);
}

// The legal moves: evasions or non-evasions, filtered. Without pins only
// king moves and en passant can be illegal. A removed move's slot takes the
// last move, which is tested in its place.
template <class R>
ScoredMove* generate_legal_moves(const Board& board, ScoredMove* list) {
    const Color us = board.side_to_move;
    const Square king = king_square(board, us);
    const Bitboard pinned = R::pinned(board, king);
    ScoredMove* last = board.state->checkers ? generate_by_color<R, GEN_EVASIONS>(board, list)
                                             : generate_by_color<R, GEN_NON_EVASIONS>(board, list);
    ScoredMove* cur = list;
    while (cur != last) {
        const Move m = cur->move;
        if ((pinned || move_from(m) == king || move_kind(m) == EN_PASSANT) && !move_is_legal(board, m, pinned))
            cur->move = (--last)->move;
        else
            ++cur;
    }
    return last;
}

}  // namespace movegen_rules

// Every generator of a release with rules R, chosen by kind.
template <class R, GenKind K>
ScoredMove* generate_with(const Board& board, ScoredMove* list) {
    if constexpr (K == GEN_LEGAL) return movegen_rules::generate_legal_moves<R>(board, list);
    else return movegen_rules::generate_by_color<R, K>(board, list);
}
