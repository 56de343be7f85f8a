// The record that carries facts from one evaluation term to the next, and
// the pawn-shelter functions, shared by the evaluation and its report.
#pragma once

#include "core/board.h"
#include "core/types.h"
#include "eval/material.h"
#include "eval/pawns.h"

struct EvalContext {
    MaterialCacheEntry* material_entry;
    PawnCacheEntry* pawn_entry;
    // [colour][0]: every square the colour attacks; [colour][pt]: by type.
    Bitboard attacked_by[COLOR_NB][8];
    // By the colour of the king; empty when the attacker is too weak.
    Bitboard king_ring[COLOR_NB];
    // By the attacking colour.
    int king_attacker_count[COLOR_NB];
    int king_attacker_weight[COLOR_NB];
    int king_adjacent_attack_count[COLOR_NB];
    Bitboard pinned[COLOR_NB];
};

// Shelter minus storm of a king of colour c on ksq, in middle-game units.
int shelter_storm(const Board& board, Color c, Square ksq);
// (best shelter, -16 * distance to the nearest own pawn); records the king
// square, castling rights and distance in the entry.
ScorePair pawn_king_safety(const Board& board, PawnCacheEntry& entry, Color c, Square ksq);

// The evaluation in both forms; the traced one also fills the report's
// trace. Defined with evaluate.
template <bool Traced>
Value evaluate_board(const Board& board);
