// Move literals and generator runs shared by the move-generation tests of
// every release.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/movegen.h"
#include "tests/board_snapshot.h"

// Turns short texts into squares and move words, runs a move generator on a board, and compares
// its output with what a case expects. Literals go through `mv`, which reads its two squares with
// `sq`; generator output goes through `run`, which returns the moves alone. Both checkers set up a
// fresh board for each case: the castling one looks for a single move in the legal list, the order
// one compares the whole output as text built by `names`.
inline Square sq(const std::string& name) { return make_square(name[0] - 'a', name[1] - '1'); }

// "e2e4" normal, "e7e8q" promotion, "e5d6e" en passant, "e1h1c" castling
// (king takes own rook).
inline Move mv(const std::string& text) {
    const Square from = sq(text.substr(0, 2)), to = sq(text.substr(2, 2));
    // Four characters give a normal move; a longer text is decided by its fifth character alone,
    // and a letter outside the list falls through to MOVE_NONE.
    if (text.size() == 4) return make_move_word(from, to);
    switch (text[4]) {
    case 'q': return make_move_word(PROMOTION, from, to, QUEEN);
    case 'r': return make_move_word(PROMOTION, from, to, ROOK);
    case 'b': return make_move_word(PROMOTION, from, to, BISHOP);
    case 'n': return make_move_word(PROMOTION, from, to, KNIGHT);
    case 'e': return make_move_word(EN_PASSANT, from, to);
    case 'c': return make_move_word(CASTLING, from, to);
    }
    return MOVE_NONE;
}

inline std::vector<Move> mvs(std::initializer_list<const char*> texts) {
    std::vector<Move> out;
    for (const char* t : texts) out.push_back(mv(t));
    return out;
}

// `move_name` writes castling as king square then rook square and en passant like a plain capture,
// so the added marks keep "e1h1" as castling apart from a normal king move between the same
// squares when texts are compared.
inline std::string names(const std::vector<Move>& moves) {
    std::string text;
    for (Move m : moves) {
        text += move_name(m);
        if (move_kind(m) == EN_PASSANT) text += "(ep)";
        if (move_kind(m) == CASTLING) text += "(castle)";
        text += ' ';
    }
    return text;
}

using Generator = ScoredMove* (*)(const Board&, ScoredMove*);

inline std::vector<Move> run(Generator generator, const Board& board) {
    ScoredMove list[MOVE_LIST_CAPACITY];
    // Filling the list with a recognisable word means a slot the generator counts but never writes
    // shows up as a wrong move, not as leftover stack contents.
    for (ScoredMove& e : list) e = {Move(0xFFFF), 12345};
    ScoredMove* last = generator(board, list);
    std::vector<Move> out;
    for (ScoredMove* p = list; p != last; ++p) out.push_back(p->move);
    return out;
}

// A set drops both order and repeats, so a move generated twice goes unnoticed unless the sizes
// are compared too.
inline std::set<Move> as_set(const std::vector<Move>& v) { return std::set<Move>(v.begin(), v.end()); }

// Castling refused or granted, the same in every release: the legal list
// holds the move exactly when `generated`.
struct CastlingCase {
    const char* what;
    const char* fen;
    bool chess960;
    // Written for `mv`: king square, rook square, then 'c', as in "d1b1c".
    const char* castle;
    bool generated;
};

// In the first case the king goes from d1 to c1 and the b1 rook leaves its square, which opens the
// line from the a1 queen to c1, so castling is refused. With the queen on a8 the same move stands.
inline const CastlingCase CASTLING_CASES[] = {
    {"rook gone, the queen behind it would see c1", "k7/8/8/8/8/8/8/qR1K4 w B - 0 1", true, "d1b1c", false},
    {"queen elsewhere, castling allowed", "q6k/8/8/8/8/8/8/1R1K4 w B - 0 1", true, "d1b1c", true},
    {"king on b1: c1 only is tested, d1 may be attacked", "3rk3/8/8/8/8/8/8/RK6 w Q - 0 1", false, "b1a1c", true},
    {"king on b1: attacked c1 refuses", "2r1k3/8/8/8/8/8/8/RK6 w Q - 0 1", false, "b1a1c", false},
    {"king already on its target square", "4k3/8/8/8/8/8/8/6KR w H - 0 1", true, "g1h1c", true},
    {"queen side from g1 with the rook on f1", "4k3/8/8/8/8/8/8/5RK1 w F - 0 1", true, "g1f1c", true},
    {"attacked square on the king's path", "4k3/8/8/8/8/8/5r2/4K2R w K - 0 1", false, "e1h1c", false},
    {"b1 attacked does not matter for the queen side", "1r2k3/8/8/8/8/8/8/R3K3 w Q - 0 1", false, "e1a1c", true},
    {"b1 occupied blocks the queen side", "4k3/8/8/8/8/8/8/RN2K3 w Q - 0 1", false, "e1a1c", false},
    {"right not held", "4k3/8/8/8/8/8/8/R3K2R w K - 0 1", false, "e1a1c", false},
    {"the castling rook standing on the king's path", "4k3/8/8/8/8/8/8/1K3R2 w F - 0 1", true, "b1f1c", true},
};

// Each case's position set up, its legal list searched for the castling
// move.
inline void check_castling_cases(std::span<const CastlingCase> cases) {
    for (const CastlingCase& c : cases) {
        Board board;
        set_from_fen(board, c.fen, c.chess960, nullptr);
        const std::vector<Move> legal = run(generate_legal, board);
        // The whole move word is compared, so a normal king move with the same two squares does
        // not count as castling.
        const bool found = std::find(legal.begin(), legal.end(), mv(c.castle)) != legal.end();
        EXPECT_EQ(found, c.generated) << c.what << ": " << names(legal);
    }
}

// A generator's exact output for a position: the order is part of the
// engine's behaviour (root move order, move-path listing).
struct OrderCase {
    const char* what;
    const char* fen;
    bool chess960;
    Generator generator;
    std::vector<Move> expected;
};

inline void check_orders(std::initializer_list<OrderCase> cases) {
    for (const OrderCase& c : cases) {
        Board board;
        set_from_fen(board, c.fen, c.chess960, nullptr);
        // Comparing text keeps order, repeats and move kind in the check, and a failure prints
        // both lists in readable form.
        EXPECT_EQ(names(run(c.generator, board)), names(c.expected)) << c.what;
    }
}
