// One game between two processes of the program under test at a fast
// clock, refereed with the move generator of the release under test
// (tests/game_referee.h): every answer must be a legal move and arrive
// before the mover's clock runs out. The caller builds the release's
// tables first and says how its "bestmove" line names the move.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game_referee.h"
#include "tests/session_support.h"

// Returns the number of plies played. `move_of` reads the move of a
// "bestmove" line: std::string(const std::vector<std::string>& lines).
template <class BestMoveText>
int play_refereed_game(int base_ms, int increment_ms, int max_plies, BestMoveText move_of) {
    Session engines[COLOR_NB];
    for (Session& engine : engines) engine.send("ucinewgame\n");
    Session* sides[COLOR_NB] = {&engines[WHITE], &engines[BLACK]};
    GameRules rules;
    rules.base_ms = base_ms;
    rules.increment_ms = increment_ms;
    rules.max_plies = max_plies;

    const RefereedGame game = referee_game(sides, rules, move_of);
    EXPECT_FALSE(broke_the_rules(game.end)) << game_end_text(game.end) << " at ply " << game.plies << ": " << game.detail
                               << "\nmoves: " << game.moves;
    for (Session& engine : engines) EXPECT_EQ(engine.quit().exit_code, 0);
    return game.plies;
}
