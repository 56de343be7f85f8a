// One game between two engine processes under a clock, refereed with the
// move generator of the program that includes it: every answer must be a
// legal move that arrives before the mover's clock runs out, timed from
// sending "go" to receiving "bestmove" as a tournament manager times it.
// Mate, stalemate, the fifty-move rule, threefold repetition and dead
// material end a game; a ply cap adjudicates a draw. No test framework:
// the refereed-game test and the gauntlet tool both play through it. The
// caller builds the tables the board code needs first.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "core/attacks.h"
#include "core/bitboard.h"
#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "protocol/coordinate_text.h"
#include "tests/session_support.h"

// How long an answer may be late before the engine counts as silent: the
// game is lost on time either way, the grace only tells a slow answer from
// none.
constexpr int64_t SILENT_AFTER_MS = 5000;

struct GameRules {
    int64_t base_ms = 1000;       // each side's clock at the start
    int64_t increment_ms = 0;     // added after each move
    int max_plies = 600;          // a draw once this many plies are played
    std::vector<std::string> opening;  // moves played before the clocks start
};

enum class GameEnd {
    CHECKMATE,
    STALEMATE,
    FIFTY_MOVES,
    REPETITION,
    DEAD_MATERIAL,
    PLY_CAP,
    TIME_LOSS,     // an answer at or after the end of the mover's clock
    NO_ANSWER,     // nothing within the clock and the grace
    ILLEGAL_MOVE,  // an answer that is not a legal move
    BAD_OPENING,   // the opening itself holds an illegal move
};

inline const char* game_end_text(GameEnd end) {
    switch (end) {
        case GameEnd::CHECKMATE: return "checkmate";
        case GameEnd::STALEMATE: return "stalemate";
        case GameEnd::FIFTY_MOVES: return "fifty moves";
        case GameEnd::REPETITION: return "threefold repetition";
        case GameEnd::DEAD_MATERIAL: return "dead material";
        case GameEnd::PLY_CAP: return "ply cap";
        case GameEnd::TIME_LOSS: return "time loss";
        case GameEnd::NO_ANSWER: return "no answer";
        case GameEnd::ILLEGAL_MOVE: return "illegal move";
        case GameEnd::BAD_OPENING: return "bad opening";
    }
    return "?";
}

// Ends where the mover lost by the referee's rules, not on the board: late,
// silent or wrong.
inline bool broke_the_rules(GameEnd end) {
    return end == GameEnd::TIME_LOSS || end == GameEnd::NO_ANSWER || end == GameEnd::ILLEGAL_MOVE;
}

// Ends where the side that was to move lost: mated, or by the rules.
inline bool mover_lost(GameEnd end) { return end == GameEnd::CHECKMATE || broke_the_rules(end); }

struct RefereedGame {
    GameEnd end = GameEnd::PLY_CAP;
    Color mover = WHITE;      // the side to move when the game ended
    int plies = 0;            // plies played under the clock, the opening not counted
    std::string moves;        // every move of the game from the start position, opening included
    std::string detail;       // what the referee saw at a loss by rule: the answer, the position
    int64_t overrun_ms = 0;   // at a time loss: how far past the clock the answer came
    int64_t least_left_ms[COLOR_NB] = {0, 0};  // the smallest clock each side kept after a move
    int64_t longest_answer_ms[COLOR_NB] = {0, 0};

    // White's score: 1, 0.5 or 0 (twice it, to stay in integers).
    int white_points_twice() const {
        if (!mover_lost(end)) return 1;
        return mover == WHITE ? 0 : 2;
    }
};

namespace referee_detail {

// Neither side can ever mate: bare kings, a single minor piece, or bishops
// alone that all stand on squares of one colour.
inline bool dead_material(const Board& board) {
    for (PieceType pt : {PAWN, ROOK, QUEEN})
        if (board.pieces_by_type[pt]) return false;
    const Bitboard minors = board.pieces_by_type[KNIGHT] | board.pieces_by_type[BISHOP];
    if (!(minors & (minors - 1))) return true;
    if (board.pieces_by_type[KNIGHT]) return false;
    bool dark = false, light = false;
    for (Bitboard b = board.pieces_by_type[BISHOP]; b;) (is_dark_square(pop_lowest_bit(b)) ? dark : light) = true;
    return !(dark && light);
}

// The current position stood twice before since the last capture or pawn
// move. `keys` holds the key of every position of the game, this one last.
inline bool third_occurrence(const std::vector<HashKey>& keys, int rule50) {
    const std::size_t now = keys.size() - 1;
    int seen = 0;
    for (std::size_t back = 2; back <= std::size_t(rule50) && back <= now; back += 2)
        seen += keys[now - back] == keys[now];
    return seen >= 2;
}

}  // namespace referee_detail

// Plays one game, engines[WHITE] against engines[BLACK], each already
// started and told of a new game. `move_of` reads the move of a "bestmove"
// answer: std::string(const std::vector<std::string>& lines).
template <class BestMoveText>
RefereedGame referee_game(Session* engines[COLOR_NB], const GameRules& rules, BestMoveText move_of) {
    RefereedGame game;
    Board board;
    set_from_fen(board, START_FEN, false, nullptr);
    std::deque<StateRecord> states;
    std::vector<HashKey> keys{board.state->position_key};
    int64_t clock[COLOR_NB] = {rules.base_ms, rules.base_ms};
    game.least_left_ms[WHITE] = game.least_left_ms[BLACK] = rules.base_ms;

    auto play = [&](Move move, const std::string& text) {
        states.emplace_back();
        make_move_checked(board, move, states.back());
        keys.push_back(board.state->position_key);
        game.moves += (game.moves.empty() ? "" : " ") + text;
    };
    auto finish = [&](GameEnd end, const std::string& detail = "") {
        game.end = end;
        game.mover = board.side_to_move;
        game.detail = detail;
        return game;
    };

    for (const std::string& text : rules.opening) {
        const Move move = parse_move_text(board, text);
        if (move == MOVE_NONE) return finish(GameEnd::BAD_OPENING, text);
        play(move, text);
    }

    for (;;) {
        const LegalMoveArray legal(board);
        if (legal.size() == 0) return finish(board.state->checkers ? GameEnd::CHECKMATE : GameEnd::STALEMATE);
        if (fifty_move_draw(board)) return finish(GameEnd::FIFTY_MOVES);
        if (referee_detail::third_occurrence(keys, board.state->rule50)) return finish(GameEnd::REPETITION);
        if (referee_detail::dead_material(board)) return finish(GameEnd::DEAD_MATERIAL);
        if (game.plies >= rules.max_plies) return finish(GameEnd::PLY_CAP);

        const Color us = board.side_to_move;
        std::ostringstream go;
        go << "position startpos" << (game.moves.empty() ? "" : " moves " + game.moves) << "\ngo wtime "
           << clock[WHITE] << " btime " << clock[BLACK] << " winc " << rules.increment_ms << " binc "
           << rules.increment_ms << "\n";
        const auto start = SessionClock::now();
        const std::vector<std::string> lines =
            engines[us]->until_bestmove(go.str(), int(std::max<int64_t>(clock[us], 0) + SILENT_AFTER_MS));
        const int64_t used = ms_since(start);
        game.longest_answer_ms[us] = std::max(game.longest_answer_ms[us], used);
        if (lines.empty()) {
            game.overrun_ms = used - clock[us];
            return finish(GameEnd::NO_ANSWER, "after " + std::to_string(used) + " ms");
        }
        clock[us] -= used;
        if (clock[us] <= 0) {
            game.overrun_ms = -clock[us];
            return finish(GameEnd::TIME_LOSS, "answered after " + std::to_string(used) + " ms");
        }
        game.least_left_ms[us] = std::min(game.least_left_ms[us], clock[us]);
        clock[us] += rules.increment_ms;

        const std::string text = move_of(lines);
        const Move move = parse_move_text(board, text);
        if (move == MOVE_NONE) return finish(GameEnd::ILLEGAL_MOVE, "\"" + text + "\" in " + fen_text(board));
        play(move, text);
        ++game.plies;
    }
}
