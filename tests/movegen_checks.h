// The cross-check of the generators against each other and against the
// board's own attack and check tests over positions of random games, for
// the move-generation tests of every release. The caller builds the
// tables first.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/attacks.h"
#include "core/bitboard.h"
#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "tests/board_snapshot.h"
#include "tests/move_support.h"

// Every legal move is found by making each pseudo-legal one; captures and
// quiets split the non-evasions; quiet checks are exactly the quiet moves
// that check (knight promotions only, a discovered-check king never onto a
// queen line through the enemy king).
inline void check_generators_over_random_games() {
    const char* starts[][2] = {
        {START_FEN, "0"},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", "0"},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", "0"},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", "0"},
        {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", "0"},
        {"bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9", "1"},
        {"1nbbnrkr/p1p1ppp1/3p4/1p3P1p/3Pq2P/8/PPP1P1P1/QNBBNRKR w HFhf - 0 9", "1"},
    };
    TestRandom random(7);
    int positions = 0, with_quiet_checks = 0, checked_positions = 0;
    for (auto& start : starts) {
        for (int game = 0; game < 8; ++game) {
            Board board;
            set_from_fen(board, start[0], start[1][0] == '1', nullptr);
            std::vector<StateRecord> records(120);
            std::vector<Move> played;
            for (int ply = 0; ply < 100; ++ply) {
                ++positions;
                const Color us = board.side_to_move;
                const std::vector<Move> legal = run(generate_legal, board);
                ASSERT_EQ(as_set(legal).size(), legal.size()) << fen_text(board);

                // Pseudo-legal superset, filtered by making each move.
                const std::vector<Move> pseudo =
                    in_check(board) ? run(generate_evasions, board) : run(generate_non_evasions, board);
                ASSERT_EQ(as_set(pseudo).size(), pseudo.size()) << fen_text(board);
                std::set<Move> by_making;
                for (Move m : pseudo) {
                    StateRecord st;
                    make_move_checked(board, m, st);
                    const Bitboard attackers =
                        square_attackers(board, king_square(board, us), all_pieces(board)) & pieces_of(board, ~us);
                    unmake_move(board, m);
                    if (!attackers) by_making.insert(m);
                }
                ASSERT_EQ(as_set(legal), by_making) << fen_text(board);

                if (in_check(board)) {
                    ++checked_positions;
                } else {
                    // Captures and quiets split the non-evasions.
                    const std::vector<Move> captures = run(generate_captures, board);
                    const std::vector<Move> quiets = run(generate_quiets, board);
                    std::set<Move> both = as_set(captures);
                    both.insert(quiets.begin(), quiets.end());
                    ASSERT_EQ(captures.size() + quiets.size(), pseudo.size()) << fen_text(board);
                    ASSERT_EQ(both, as_set(pseudo)) << fen_text(board);
                    for (Move m : captures)
                        ASSERT_TRUE(piece_on(board, move_to(m)) != NO_PIECE || move_kind(m) == EN_PASSANT ||
                                    (move_kind(m) == PROMOTION && promotion_type(m) == QUEEN))
                            << fen_text(board) << " " << move_name(m);

                    // Quiet checks: the quiet moves that check; among the
                    // promotions only knights that check directly; a king
                    // uncovering a check never steps onto a queen line
                    // through the enemy king.
                    CheckData ci;
                    init_check_data(ci, board);
                    std::set<Move> expected;
                    for (Move m : quiets) {
                        if (move_kind(m) == PROMOTION) {
                            if (promotion_type(m) == KNIGHT &&
                                (LeaperAttacks[W_KNIGHT][move_to(m)] & SquareBit[ci.enemy_king_square]))
                                expected.insert(m);
                            continue;
                        }
                        if (move_from(m) == king_square(board, us) && move_kind(m) != CASTLING &&
                            (EmptyBoardAttacks[QUEEN][ci.enemy_king_square] & SquareBit[move_to(m)]))
                            continue;
                        if (move_gives_check(board, m, ci)) expected.insert(m);
                    }
                    const std::vector<Move> checks = run(generate_quiet_checks, board);
                    ASSERT_EQ(as_set(checks).size(), checks.size()) << fen_text(board);
                    ASSERT_EQ(as_set(checks), expected) << fen_text(board) << ": " << names(checks);
                    if (!checks.empty()) ++with_quiet_checks;
                }

                if (legal.empty() || board.state->rule50 > 60) break;
                const Move m = legal[random.next(uint32_t(legal.size()))];
                make_move_checked(board, m, records[played.size()]);
                played.push_back(m);
            }
            while (!played.empty()) {
                unmake_move(board, played.back());
                played.pop_back();
            }
        }
    }
    EXPECT_GT(positions, 1000);
    EXPECT_GT(checked_positions, 20);
    EXPECT_GT(with_quiet_checks, 100);
}
