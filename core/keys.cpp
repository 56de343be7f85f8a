/*
 * Holds the hash keys and piece-value tables and builds the combined score table from them.
 * store_position_statics must run before build_piece_square_scores, which adds the bonuses it
 * expands to the piece values. The two key functions only read the board and derive another key
 * from the current position key.
 */
#include "core/keys.h"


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

void store_position_statics(const BonusHalves& halves) {
    for (int t = 0; t < 7; ++t)
        for (int s = 0; s < 64; ++s) {
            // Files e to h fold onto d to a: file 6 reads column 7 - 6 = 1, the same cell as file
            // 1.
            const int file = s & 7, column = file < 4 ? file : 7 - file;
            const auto& cell = halves[t][s >> 3][column];
            PieceSquareBonus[t][s] = make_score(cell[0], cell[1]);
        }
    static const char LETTERS[] = " PNBRQK  pnbrqk";
    // LETTERS is 16 bytes long with its terminator, so entry 16 lies past its end and gets an
    // explicit zero.
    for (int i = 0; i < 17; ++i) PieceLetters[i] = i < int(sizeof LETTERS) ? LETTERS[i] : '\0';
}

void build_piece_square_scores() {
    for (int t = PAWN; t <= KING; ++t) {
        PieceValueTable[0][t + 8] = PieceValueTable[0][t];
        PieceValueTable[1][t + 8] = PieceValueTable[1][t];
        const ScorePair v = make_score(PieceValueTable[0][t], PieceValueTable[1][t]);
        for (int s = 0; s < 64; ++s) {
            PieceSquareScore[t][s] = v + PieceSquareBonus[t][s];
            // s ^ 56 mirrors the rank and keeps the file: 12 (e2) becomes 52 (e7).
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
