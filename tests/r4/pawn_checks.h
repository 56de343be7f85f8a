// Checks on the pawn cache that release 4 and the releases keeping its
// pawn functions share: squares by hand and mirrored by rank, and the
// cached king shelter of a probed entry on a board and its colour-flipped
// twin.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "core/bitboard.h"
#include "core/fen_check.h"
#include "eval/r4/pawns.h"
#include "tests/r4/endgame_support.h"

inline Bitboard mirrored(Bitboard b) { return __builtin_bswap64(b); }

inline Bitboard squares_of(std::initializer_list<Square> list) {
    Bitboard b = 0;
    for (Square s : list) b |= SquareBit[s];
    return b;
}

// The entry of a fresh cache for the board as given and for its
// colour-flipped twin: keyed and filled, the score (negated on the twin),
// the passed pawns of each colour (mirrored and swapped on the twin), no
// cached shelter, and the pawn facts every other term reads, recomputed
// from the board. same_as_given(entry, colour, bitboard) turns a set given
// for the board as written into the one expected for that colour of the
// board probed; extra(entry, same_as_given) checks what a release adds.
template <class Extra>
void expect_pawn_entry(const char* what, const char* fen, ScorePair score, const Bitboard (&passed)[COLOR_NB],
                       Extra extra) {
    ASSERT_TRUE(fen_is_valid(fen)) << what;
    Board board = r4_board(fen);
    for (int flipped = 0; flipped < 2; ++flipped) {
        SCOPED_TRACE(std::string(what) + (flipped ? " (flipped)" : ""));
        auto same_as_given = [flipped](const Bitboard (&given)[COLOR_NB], Color col) {
            return flipped ? mirrored(given[~col]) : given[col];
        };
        auto cache = std::make_unique<PawnCache>();
        const PawnCacheEntry& e = probe_pawns(board, *cache);
        EXPECT_TRUE(e.filled);
        EXPECT_EQ(e.key, board.state->pawn_key);
        EXPECT_EQ(e.score, flipped ? -score : score);
        for (Color col : {WHITE, BLACK}) {
            EXPECT_EQ(e.passed_pawns[col], same_as_given(passed, col)) << col;
            EXPECT_EQ(e.king_squares[col], SQ_NONE);

            const Bitboard own = pieces_of(board, col, PAWN);
            Bitboard attacks = 0, files = 0;
            int dark = 0;
            for (Bitboard b = own; b;) {
                const Square s = pop_lowest_bit(b);
                attacks |= LeaperAttacks[make_piece(col, PAWN)][s];
                files |= Bitboard(1) << file_of(s);
                dark += is_dark_square(s);
            }
            EXPECT_EQ(e.pawn_attacks[col], attacks) << col;
            EXPECT_EQ(e.semi_open_files[col], int(0xFF & ~files)) << col;
            EXPECT_EQ(e.pawns_on_colour[col][1], dark) << col;
            EXPECT_EQ(e.pawns_on_colour[col][0], popcount(own) - dark) << col;
        }
        extra(e, same_as_given);
        flip_board(board);
    }
}

// pawn_king_safety of the king of the side to move's colour (white on the
// board as given, black on the flipped one) is expected, and the entry
// records its square, rights, distance and result, which it then serves
// while square and rights stay.
inline void expect_pawn_king_safety(const char* what, const char* fen, ScorePair expected) {
    ASSERT_TRUE(fen_is_valid(fen)) << what;
    Board board = r4_board(fen);
    for (int flipped = 0; flipped < 2; ++flipped) {
        SCOPED_TRACE(std::string(what) + (flipped ? " (flipped)" : ""));
        const Color us = flipped ? BLACK : WHITE;
        auto cache = std::make_unique<PawnCache>();
        PawnCacheEntry& e = probe_pawns(board, *cache);
        const Square ksq = king_square(board, us);
        EXPECT_EQ(pawn_king_safety(board, e, us, ksq), expected);
        EXPECT_EQ(e.king_squares[us], ksq);
        EXPECT_EQ(e.castling_rights[us], board.state->castling_rights & castling_rights_of(us));
        EXPECT_EQ(e.king_safety[us], expected);
        EXPECT_EQ(e.min_king_pawn_distance[us], -eg_value(expected) / 16);
        // A stale value shows that the cache is read, not recomputed.
        e.king_safety[us] = make_score(1, 1);
        EXPECT_EQ(us == WHITE ? king_shelter<WHITE>(board, e) : king_shelter<BLACK>(board, e), make_score(1, 1));
        flip_board(board);
    }
}

// shelter_storm of a white king on king, and of the black king on the
// mirrored square of the flipped board.
inline void expect_shelter_storm(const char* what, const char* fen, Square king, int expected) {
    ASSERT_TRUE(fen_is_valid(fen)) << what;
    Board board = r4_board(fen);
    EXPECT_EQ(shelter_storm(board, WHITE, king), expected) << what;
    flip_board(board);
    EXPECT_EQ(shelter_storm(board, BLACK, Square(king ^ 56)), expected) << what << " (flipped)";
}

