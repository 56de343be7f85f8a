/*
 * Supplies the piece counts, the weighted imbalance sum and the ending tests from which a material
 * probe fills its entry. material_counts must fill the array before imbalance_sum reads it, while
 * the tests look at the board directly.
 */
#include "eval/material_common.h"

#include "core/bitboard.h"

void material_counts(const Board& board, MaterialCounts& counts) {
    for (Color c : {WHITE, BLACK}) {
        // Any two bishops count as a pair; their square colours are not compared.
        counts[c][0] = board.piece_count[c][BISHOP] > 1 ? 1 : 0;
        for (int pt = PAWN; pt <= QUEEN; ++pt) counts[c][pt] = board.piece_count[c][pt];
    }
}

int imbalance_sum(const ImbalanceTables& tables, const MaterialCounts& counts, Color us, int start) {
    const int* own = counts[us];
    const int* opp = counts[~us];
    int sum = start;
    for (int i = 0; i < 6; ++i) {
        if (!own[i]) continue;
        int v = tables.linear[i];
        // Stopping at j = i takes each pair of kinds once. With the tables in material.cpp, two
        // knights against a bare king give 2 * (-1122 - 4 * 2) = -2260.
        for (int j = 0; j <= i; ++j) v += tables.own[i][j] * own[j] + tables.enemy[i][j] * opp[j];
        sum += own[i] * v;
    }
    return sum;
}

bool is_lone_king_ending(const Board& board, Color us) {
    // A king is always present, so not more than one piece means a bare king.
    return !more_than_one(pieces_of(board, ~us)) &&
           board.state->non_pawn_material[us] >= ROOK_VALUE_MG;
}

bool is_bishop_pawns_ending(const Board& board, Color us) {
    return board.state->non_pawn_material[us] == BISHOP_VALUE_MG &&
           board.piece_count[us][BISHOP] == 1 && board.piece_count[us][PAWN] >= 1;
}

bool is_queen_vs_rook_pawns_ending(const Board& board, Color us) {
    return board.piece_count[us][PAWN] == 0 &&
           board.state->non_pawn_material[us] == QUEEN_VALUE_MG &&
           board.piece_count[us][QUEEN] == 1 && board.piece_count[~us][ROOK] == 1 &&
           board.piece_count[~us][PAWN] >= 1;
}
