#include "core/keys.h"

#include "core/bitboard.h"

HashKey PieceSquareKeys[COLOR_NB][PIECE_TYPE_NB][SQUARE_NB];
HashKey EnPassantKeys[8];
HashKey CastlingKeys[16];
HashKey SideToMoveKey;
HashKey ExcludedMoveKey;

Value PieceValueTable[2][PIECE_NB] = {
    {0, PAWN_VALUE_MG, KNIGHT_VALUE_MG, BISHOP_VALUE_MG, ROOK_VALUE_MG, QUEEN_VALUE_MG, 0},
    {0, PAWN_VALUE_EG, KNIGHT_VALUE_EG, BISHOP_VALUE_EG, ROOK_VALUE_EG, QUEEN_VALUE_EG, 0},
};

ScorePair PieceSquareBonus[7][SQUARE_NB];
ScorePair PieceSquareScore[PIECE_NB][SQUARE_NB];

namespace {

// White's view, rank 1 first; each row gives the files a/h, b/g, c/f, d/e as
// (middle game, end game) pairs, the tables being symmetric between files.
constexpr int BONUS_HALVES[7][8][4][2] = {
    {},
    {   // pawn
        {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{-20, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{-20, 0}, {0, 0}, {10, 0}, {20, 0}},
        {{-20, 0}, {0, 0}, {20, 0}, {40, 0}},
        {{-20, 0}, {0, 0}, {10, 0}, {20, 0}},
        {{-20, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{-20, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
    },
    {   // knight
        {{-144, -98}, {-109, -83}, {-85, -51}, {-73, -16}},
        {{-88, -68}, {-43, -53}, {-19, -21}, {-7, 14}},
        {{-69, -53}, {-24, -38}, {0, -6}, {12, 29}},
        {{-28, -42}, {17, -27}, {41, 5}, {53, 40}},
        {{-30, -42}, {15, -27}, {39, 5}, {51, 40}},
        {{-10, -53}, {35, -38}, {59, -6}, {71, 29}},
        {{-64, -68}, {-19, -53}, {5, -21}, {17, 14}},
        {{-200, -98}, {-65, -83}, {-41, -51}, {-29, -16}},
    },
    {   // bishop
        {{-54, -65}, {-27, -42}, {-34, -44}, {-43, -26}},
        {{-29, -43}, {8, -20}, {1, -22}, {-8, -4}},
        {{-20, -33}, {17, -10}, {10, -12}, {1, 6}},
        {{-19, -35}, {18, -12}, {11, -14}, {2, 4}},
        {{-22, -35}, {15, -12}, {8, -14}, {-1, 4}},
        {{-28, -33}, {9, -10}, {2, -12}, {-7, 6}},
        {{-32, -43}, {5, -20}, {-2, -22}, {-11, -4}},
        {{-49, -65}, {-22, -42}, {-29, -44}, {-38, -26}},
    },
    {   // rook
        {{-22, 3}, {-17, 3}, {-12, 3}, {-8, 3}},
        {{-22, 3}, {-7, 3}, {-2, 3}, {2, 3}},
        {{-22, 3}, {-7, 3}, {-2, 3}, {2, 3}},
        {{-22, 3}, {-7, 3}, {-2, 3}, {2, 3}},
        {{-22, 3}, {-7, 3}, {-2, 3}, {2, 3}},
        {{-22, 3}, {-7, 3}, {-2, 3}, {2, 3}},
        {{-11, 3}, {4, 3}, {9, 3}, {13, 3}},
        {{-22, 3}, {-17, 3}, {-12, 3}, {-8, 3}},
    },
    {   // queen
        {{-2, -80}, {-2, -54}, {-2, -42}, {-2, -30}},
        {{-2, -54}, {8, -30}, {8, -18}, {8, -6}},
        {{-2, -42}, {8, -18}, {8, -6}, {8, 6}},
        {{-2, -30}, {8, -6}, {8, 6}, {8, 18}},
        {{-2, -30}, {8, -6}, {8, 6}, {8, 18}},
        {{-2, -42}, {8, -18}, {8, -6}, {8, 6}},
        {{-2, -54}, {8, -30}, {8, -18}, {8, -6}},
        {{-2, -80}, {-2, -54}, {-2, -42}, {-2, -30}},
    },
    {   // king
        {{298, 27}, {332, 81}, {273, 108}, {225, 116}},
        {{287, 74}, {321, 128}, {262, 155}, {214, 163}},
        {{224, 111}, {258, 165}, {199, 192}, {151, 200}},
        {{196, 135}, {230, 189}, {171, 216}, {123, 224}},
        {{173, 135}, {207, 189}, {148, 216}, {100, 224}},
        {{146, 111}, {180, 165}, {121, 192}, {73, 200}},
        {{119, 74}, {153, 128}, {94, 155}, {46, 163}},
        {{98, 27}, {132, 81}, {73, 108}, {25, 116}},
    },
};

struct PositionStaticInit {
    PositionStaticInit() { position_static_init(); }
} position_static_init_at_load;

}  // namespace

void position_static_init() {
    for (int t = 0; t < 7; ++t)
        for (int s = 0; s < 64; ++s) {
            const int file = s & 7, column = file < 4 ? file : 7 - file;
            const auto& cell = BONUS_HALVES[t][s >> 3][column];
            PieceSquareBonus[t][s] = make_score(cell[0], cell[1]);
        }
    static const char LETTERS[] = " PNBRQK  pnbrqk";
    for (int i = 0; i < 17; ++i) PieceLetters[i] = i < int(sizeof LETTERS) ? LETTERS[i] : '\0';
}

void init_board_tables() {
    ShiftMultiplyRandom rng(1070372);

    for (int c = WHITE; c <= BLACK; ++c)
        for (int t = PAWN; t <= KING; ++t)
            for (int s = 0; s < 64; ++s) PieceSquareKeys[c][t][s] = rng.draw();

    for (HashKey& key : EnPassantKeys) key = rng.draw();

    for (int cr = 0; cr < 16; ++cr) {
        CastlingKeys[cr] = 0;
        for (int rights = cr; rights; rights &= rights - 1) {
            const int single = rights & -rights;
            HashKey k = CastlingKeys[single];
            CastlingKeys[cr] ^= k ? k : rng.draw();
        }
    }

    SideToMoveKey = rng.draw();
    ExcludedMoveKey = rng.draw();

    for (int t = PAWN; t <= KING; ++t) {
        PieceValueTable[0][t + 8] = PieceValueTable[0][t];
        PieceValueTable[1][t + 8] = PieceValueTable[1][t];
        const ScorePair v = make_score(PieceValueTable[0][t], PieceValueTable[1][t]);
        for (int s = 0; s < 64; ++s) {
            PieceSquareScore[t][s] = v + PieceSquareBonus[t][s];
            PieceSquareScore[t + 8][s ^ 56] = -PieceSquareScore[t][s];
        }
    }
}

HashKey excluded_move_key(const Board& board) { return board.state->position_key ^ ExcludedMoveKey; }

HashKey predicted_key(const Board& board, Move move) {
    const Square from = move_from(move), to = move_to(move);
    const Color us = board.side_to_move;
    const PieceType pt = type_of(board.squares[from]);
    HashKey key = board.state->position_key ^ SideToMoveKey ^ PieceSquareKeys[us][pt][from] ^
                  PieceSquareKeys[us][pt][to];
    if (const Piece captured = board.squares[to]; captured != NO_PIECE)
        key ^= PieceSquareKeys[~us][type_of(captured)][to];
    return key;
}
