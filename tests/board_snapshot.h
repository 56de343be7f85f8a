// Board snapshots, a small deterministic move picker and square-set and
// move literals for the board tests of every release (they build no
// tables; each test binary brings its own start-up).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "core/bitboard.h"
#include "core/board.h"

// Everything a made and unmade move must give back. Piece lists are kept
// as sorted sets: unmaking may leave their slots in another order.
struct BoardSnapshot {
    Piece squares[SQUARE_NB];
    Bitboard by_type[PIECE_TYPE_NB];
    Bitboard by_color[COLOR_NB];
    int count[COLOR_NB][PIECE_TYPE_NB];
    Square lists[COLOR_NB][PIECE_TYPE_NB][16];
    int castling_mask[SQUARE_NB];
    Square rook_square[16];
    Bitboard path[16];
    int game_ply;
    Color side;
    const StateRecord* state;
    StateRecord record;
    bool chess960;

    explicit BoardSnapshot(const Board& b) {
        std::memcpy(squares, b.squares, sizeof squares);
        std::memcpy(by_type, b.pieces_by_type, sizeof by_type);
        std::memcpy(by_color, b.pieces_by_color, sizeof by_color);
        std::memcpy(count, b.piece_count, sizeof count);
        for (int c = 0; c < COLOR_NB; ++c)
            for (int t = 0; t < PIECE_TYPE_NB; ++t) {
                std::copy(b.piece_list[c][t], b.piece_list[c][t] + 16, lists[c][t]);
                std::sort(lists[c][t], lists[c][t] + 16);
            }
        std::memcpy(castling_mask, b.castling_mask, sizeof castling_mask);
        std::memcpy(rook_square, b.castling_rook_square, sizeof rook_square);
        std::memcpy(path, b.castling_path, sizeof path);
        game_ply = b.game_ply;
        side = b.side_to_move;
        state = b.state;
        std::memcpy(static_cast<void*>(&record), b.state, sizeof record);
        chess960 = b.chess960;
    }

    bool operator==(const BoardSnapshot& o) const {
        return std::memcmp(lists, o.lists, sizeof lists) == 0 && std::memcmp(squares, o.squares, sizeof squares) == 0 &&
               std::memcmp(by_type, o.by_type, sizeof by_type) == 0 &&
               std::memcmp(by_color, o.by_color, sizeof by_color) == 0 &&
               std::memcmp(count, o.count, sizeof count) == 0 &&
               std::memcmp(castling_mask, o.castling_mask, sizeof castling_mask) == 0 &&
               std::memcmp(rook_square, o.rook_square, sizeof rook_square) == 0 &&
               std::memcmp(path, o.path, sizeof path) == 0 && game_ply == o.game_ply && side == o.side &&
               state == o.state && std::memcmp(&record, &o.record, sizeof record) == 0 && chess960 == o.chess960;
    }
};

// Deterministic picks for random walks.
struct TestRandom {
    uint64_t s;
    explicit TestRandom(uint64_t seed) : s(seed * 2654435761u + 1) {}
    uint32_t next(uint32_t n) {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return uint32_t(s >> 33) % n;
    }
};

inline Bitboard squares_of(std::initializer_list<Square> list) {
    Bitboard b = 0;
    for (Square s : list) b |= SquareBit[s];
    return b;
}

// "e2e4" style text, for readable failure messages.
inline std::string move_name(Move m) {
    std::string t = square_name(move_from(m)) + square_name(move_to(m));
    if (move_kind(m) == PROMOTION) t += " nbrq"[promotion_type(m) - 1];
    return t;
}
