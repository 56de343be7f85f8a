// The parts of the evaluation terms that releases 6 and 4 compute alike:
// the outpost value, the space count, the Chess960 corner bishop, the rook
// boxed in by its king, the squares around a king an attacker can use, the
// king distances of a passed pawn, and the opposite-bishop test. Each
// release weights and combines them in its own terms.
#pragma once

#include <algorithm>

#include "core/bitboard.h"
#include "core/board.h"
#include "core/slider_lookup.h"
#include "core/types.h"

// [0 knight, 1 bishop][square from white's side].
inline constexpr int OutpostBonus[2][SQUARE_NB] = {
    {0, 0, 0,  0,  0,  0,  0, 0,
     0, 0, 0,  0,  0,  0,  0, 0,
     0, 0, 4,  8,  8,  4,  0, 0,
     0, 4, 17, 26, 26, 17, 4, 0,
     0, 8, 26, 35, 35, 26, 8, 0,
     0, 4, 17, 17, 17, 17, 4, 0,
     0, 0, 0,  0,  0,  0,  0, 0,
     0, 0, 0,  0,  0,  0,  0, 0},
    {0, 0,  0,  0,  0,  0,  0,  0,
     0, 0,  0,  0,  0,  0,  0,  0,
     0, 0,  5,  5,  5,  5,  0,  0,
     0, 5,  10, 10, 10, 10, 5,  0,
     0, 10, 21, 21, 21, 21, 10, 0,
     0, 5,  8,  8,  8,  8,  5,  0,
     0, 0,  0,  0,  0,  0,  0,  0,
     0, 0,  0,  0,  0,  0,  0,  0},
};

// Files c to f on ranks 2-4 (white) and 5-7 (black).
inline constexpr Bitboard SpaceMask[COLOR_NB] = {
    0x000000003C3C3C00ULL,
    0x003C3C3C00000000ULL,
};

// a1 is dark.
constexpr Bitboard DARK_SQUARES = 0xAA55AA55AA55AA55ULL;

// The outpost value of Us's knight (Pt KNIGHT) or bishop on s: the table
// value, half as much again when an own pawn defends it, and two and a half
// times when moreover no enemy minor can ever challenge it.
template <Color Us, PieceType Pt>
inline int outpost_value(const Board& board, Bitboard own_pawn_attacks, Square s) {
    constexpr Color Them = ~Us;
    int v = OutpostBonus[Pt == BISHOP][relative_square(Us, s)];
    if (v && (own_pawn_attacks & SquareBit[s])) {
        const Bitboard same_colour = is_dark_square(s) ? DARK_SQUARES : ~DARK_SQUARES;
        if (!pieces_of(board, Them, KNIGHT) && !(pieces_of(board, Them, BISHOP) & same_colour))
            v += v + v / 2;
        else
            v += v / 2;
    }
    return v;
}

// Safe central squares of Us, those behind an own pawn counted twice.
// attacked_by: [colour][0 all, piece type] as the evaluation context holds it.
template <Color Us>
inline int space_count(const Board& board, const Bitboard (*attacked_by)[8]) {
    constexpr Color Them = ~Us;
    constexpr int Down = Us == WHITE ? -8 : 8;
    constexpr int Down2 = Us == WHITE ? -16 : 16;

    const Bitboard own_pawns = pieces_of(board, Us, PAWN);
    const Bitboard safe = SpaceMask[Us] & ~own_pawns & ~attacked_by[Them][PAWN] &
                          (attacked_by[Us][0] | ~attacked_by[Them][0]);

    // The pawns and up to three squares behind each.
    Bitboard behind = own_pawns;
    behind |= shift_bits<Down>(behind);
    behind |= shift_bits<Down2>(behind);

    return popcount(safe) + popcount(safe & behind);
}

// How many times the corner-bishop penalty applies to Us's bishop on s
// (0, 1, 2 or 4): a bishop shut in its corner by its own pawn only arises in
// Chess960, where bishops may start there.
template <Color Us>
inline int trapped_bishop_count(const Board& board, Square s) {
    constexpr int Up = Us == WHITE ? 8 : -8;
    if (!board.chess960 || (s != relative_square(Us, SQ_A1) && s != relative_square(Us, SQ_H1))) return 0;
    const int d = Up + (file_of(s) == 0 ? 1 : -1);
    const Piece own_pawn = make_piece(Us, PAWN);
    if (piece_on(board, s + d) != own_pawn) return 0;
    if (piece_on(board, s + d + Up) != NO_PIECE) return 4;
    return piece_on(board, s + 2 * d) == own_pawn ? 2 : 1;
}

// A rook with an own pawn on its file boxed in between its king (on ksq)
// and the nearer edge, every file beyond the king on that side holding an
// own pawn. own_semi_open_files: bit f set when file f has no own pawn.
template <Color Us>
inline bool rook_boxed_in(Square s, Square ksq, int own_semi_open_files) {
    const int kf = file_of(ksq);
    const int rf = file_of(s);
    const bool rook_side = kf <= 3 ? rf < kf : rf >= kf;
    const bool king_rank = rank_of(ksq) == rank_of(s) || relative_rank(Us, ksq) == 0;
    const int beyond = rf < kf ? (1 << kf) - 1 : 0xFF & ~((2 << kf) - 1);
    return rook_side && king_rank && !(own_semi_open_files & beyond);
}

// The trapped-rook penalty counts once while Us keeps a castling right,
// twice without.
template <Color Us>
inline int trapped_rook_factor(const Board& board) {
    constexpr int rights = Us == WHITE ? WHITE_KING_SIDE | WHITE_QUEEN_SIDE : BLACK_KING_SIDE | BLACK_QUEEN_SIDE;
    return (board.state->castling_rights & rights) ? 1 : 2;
}

// The squares next to Us's king that an attacker can use, and those from
// which the attacker's pieces give check.
struct KingAttackSquares {
    Bitboard undefended;     // attacked by Them, guarded by Us's king alone
    Bitboard queen_contact;  // undefended, a queen of Them reaches, backed by another piece
    Bitboard rook_contact;   // the same for a rook on the king's lines
    Bitboard queen_checks;   // safe squares a queen of Them checks from
    Bitboard rook_checks;
    Bitboard bishop_checks;
    Bitboard knight_checks;
};

template <Color Us>
inline KingAttackSquares king_attack_squares(const Board& board, const Bitboard (*attacked_by)[8], Square ksq) {
    constexpr Color Them = ~Us;
    const Bitboard* us_att = attacked_by[Us];
    const Bitboard* them_att = attacked_by[Them];
    const Bitboard them_pieces = pieces_of(board, Them);
    KingAttackSquares k;

    k.undefended = them_att[0] & us_att[KING] &
                   ~(us_att[PAWN] | us_att[KNIGHT] | us_att[BISHOP] | us_att[ROOK] | us_att[QUEEN]);

    // Contact checks on squares only the king guards, backed by another attacker.
    k.queen_contact = k.undefended & them_att[QUEEN] & ~them_pieces &
                      (them_att[PAWN] | them_att[KNIGHT] | them_att[BISHOP] | them_att[ROOK]);
    k.rook_contact = k.undefended & them_att[ROOK] & ~them_pieces & EmptyBoardAttacks[ROOK][ksq] &
                     (them_att[PAWN] | them_att[KNIGHT] | them_att[BISHOP] | them_att[QUEEN]);

    // Checks from a distance on squares we do not guard.
    const Bitboard safe = ~(us_att[0] | them_pieces);
    const Bitboard r = rook_attacks(ksq, all_pieces(board)) & safe;
    const Bitboard i = bishop_attacks(ksq, all_pieces(board)) & safe;
    k.queen_checks = (r | i) & them_att[QUEEN];
    k.rook_checks = r & them_att[ROOK];
    k.bishop_checks = i & them_att[BISHOP];
    k.knight_checks = LeaperAttacks[W_KNIGHT][ksq] & safe & them_att[KNIGHT];
    return k;
}

// The attack units of the checks an attacker can give the king, as
// releases 5 and Tessel count them: contact checks by a queen (24) or a
// rook (16), double when the attacker is to move, and checks from a
// distance by a queen (12), rook (8), bishop (2) or knight (3).
inline int check_units(const KingAttackSquares& k, bool attacker_to_move) {
    const int contact = attacker_to_move ? 2 : 1;
    return 24 * contact * popcount(k.queen_contact) + 16 * contact * popcount(k.rook_contact) +
           12 * popcount(k.queen_checks) + 8 * popcount(k.rook_checks) + 2 * popcount(k.bishop_checks) +
           3 * popcount(k.knight_checks);
}

// The base bonus of Us's passed pawn on s: r counts its ranks from the
// second (0) to the seventh (5), rr = r (r - 1) weighs the advanced ones.
struct PassedPawnBase {
    int r, rr, mg, eg;
};

template <Color Us>
constexpr PassedPawnBase passed_pawn_base(Square s) {
    const int r = relative_rank(Us, s) - 1;
    const int rr = r * (r - 1);
    return {r, rr, 17 * rr, 7 * (rr + r + 1)};
}

// The end-game king-distance term of Us's passed pawn with block square
// block and rank factor rr: the enemy king far from the block square, the
// own king near it and near the square after it.
template <Color Us>
inline int passed_pawn_king_term(const Board& board, Square block, int rr) {
    constexpr int Up = Us == WHITE ? 8 : -8;
    const Square our_king = king_square(board, Us);
    const Square their_king = king_square(board, ~Us);
    int eg = rr * (5 * KingStepDistance[their_king][block] - 2 * KingStepDistance[our_king][block]);
    if (relative_rank(Us, block) != 7) eg -= rr * KingStepDistance[our_king][block + Up];
    return eg;
}

// The end-game bonus eg of Us's passed pawn on s, r1 ranks past its
// second, with the support of the own pawns (20 per rank for one beside it
// on its rank, else 12 per rank for one a rank behind) and, on a rook
// file, a quarter more against no more than a knight's worth of pieces
// (the defender can hardly stop it) or a quarter less against a rook or
// queen.
template <Color Us>
inline int passed_pawn_support_and_rook_file(const Board& board, Square s, int r1, int eg) {
    constexpr Color Them = ~Us;
    constexpr int Up = Us == WHITE ? 8 : -8;
    constexpr Bitboard rook_files = 0x8181818181818181ULL;
    const Bitboard neighbours = pieces_of(board, Us, PAWN) & NeighbourFiles[file_of(s)];
    const Bitboard rank = RankSet[rank_of(s)];
    if (neighbours & rank)
        eg += 20 * r1;
    else if (neighbours & shift_bits<-Up>(rank))
        eg += 12 * r1;

    if (SquareBit[s] & rook_files) {
        if (board.state->non_pawn_material[Them] <= KNIGHT_VALUE_MG)
            eg += eg / 4;
        else if (pieces_of(board, Them, ROOK, QUEEN))
            eg -= eg / 4;
    }
    return eg;
}

// Rooks and queens of either colour behind Us's pawn on s that see it.
template <Color Us>
inline Bitboard sliders_behind(const Board& board, Square s) {
    return FileAhead[~Us][s] & pieces_of(board, ROOK, QUEEN) & rook_attacks(s, all_pieces(board));
}

// One bishop each, on squares of different colour.
inline bool opposite_coloured_bishops(const Board& board) {
    if (board.piece_count[WHITE][BISHOP] != 1 || board.piece_count[BLACK][BISHOP] != 1) return false;
    const int s1 = board.piece_list[WHITE][BISHOP][0];
    const int s2 = board.piece_list[BLACK][BISHOP][0];
    return ((s1 ^ s2) ^ ((s1 ^ s2) >> 3)) & 1;
}
