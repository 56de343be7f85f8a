// One game between two engine processes at a fast clock, refereed with the
// move generator of the release under test: every answer must be a legal
// move and arrive before the mover's clock runs out. The caller builds the
// release's tables first and says how its "bestmove" line names the move.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "core/attacks.h"
#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "protocol/coordinate_text.h"
#include "tests/session_support.h"

// Returns the number of plies played. `move_of` reads the move of a
// "bestmove" line: std::string(const std::vector<std::string>& lines).
template <class BestMoveText>
int play_refereed_game(int base_ms, int increment_ms, int max_plies, BestMoveText move_of) {
    Session engines[2];
    for (Session& engine : engines) engine.send("ucinewgame\n");

    Board board;
    set_from_fen(board, START_FEN, false, nullptr);
    std::deque<StateRecord> states;
    std::string moves;
    int64_t clock[2] = {base_ms, base_ms};

    int ply = 0;
    for (; ply < max_plies; ++ply) {
        LegalMoveArray legal(board);
        if (legal.size() == 0 || is_drawn(board)) break;
        const Color us = board.side_to_move;
        std::ostringstream go;
        go << "position startpos" << (moves.empty() ? "" : " moves" + moves) << "\ngo wtime " << clock[WHITE]
           << " btime " << clock[BLACK] << " winc " << increment_ms << " binc " << increment_ms << "\n";
        const auto start = SessionClock::now();
        std::vector<std::string> lines = engines[us].until_bestmove(go.str(), int(clock[us]) + 2000);
        const int64_t used = ms_since(start);
        EXPECT_FALSE(lines.empty()) << "no answer at ply " << ply;
        if (lines.empty()) break;
        clock[us] -= used;
        EXPECT_GT(clock[us], 0) << "lost on time at ply " << ply;
        clock[us] += increment_ms;

        const std::string text = move_of(lines);
        const Move move = parse_move_text(board, text);
        EXPECT_NE(move, MOVE_NONE) << "illegal move " << text << " at ply " << ply << " in " << fen_text(board);
        if (move == MOVE_NONE) break;
        states.emplace_back();
        make_move_checked(board, move, states.back());
        moves += " " + text;
    }
    for (Session& engine : engines) EXPECT_EQ(engine.quit().exit_code, 0);
    return ply;
}
