#include "eval/r4/material.h"

#include <algorithm>
#include <optional>

#include "core/attacks.h"
#include "core/bitboard.h"
#include "eval/material_common.h"
#include "eval/r4/endgame.h"
#include "eval/r4/endgame_registry.h"

namespace {

// The factor of a pawnless stronger side by its bishops (0, 1, 2 or more).
constexpr int NoPawnFactor[3] = {6, 12, 32};

// Non-pawn material from which the space term counts.
constexpr Value SPACE_MATERIAL_THRESHOLD = 11756;

// The generic endgame objects, white strong first; shared read-only by all
// threads and destroyed at exit in the reverse order of construction.
struct GenericEndgames {
    EndgameMinorDraw minor_draw[COLOR_NB] = {EndgameMinorDraw(WHITE), EndgameMinorDraw(BLACK)};
    EndgameLoneKing lone_king[COLOR_NB] = {EndgameLoneKing(WHITE), EndgameLoneKing(BLACK)};
    ScalingBishopRookPawns bishop_rook_pawns[COLOR_NB] = {ScalingBishopRookPawns(WHITE),
                                                          ScalingBishopRookPawns(BLACK)};
    ScalingQueenVsRookPawns queen_vs_rook_pawns[COLOR_NB] = {ScalingQueenVsRookPawns(WHITE),
                                                             ScalingQueenVsRookPawns(BLACK)};
    ScalingPawnsVsKing pawns_vs_king[COLOR_NB] = {ScalingPawnsVsKing(WHITE), ScalingPawnsVsKing(BLACK)};
    ScalingPawnVsPawn pawn_vs_pawn[COLOR_NB] = {ScalingPawnVsPawn(WHITE), ScalingPawnVsPawn(BLACK)};
};

std::optional<GenericEndgames> Generic;

// Built when the program is loaded, before any thread exists.
const bool GenericBuilt = (init_material_endgames(), true);

int minor_count(const Board& board, Color c) {
    return board.piece_count[c][KNIGHT] + board.piece_count[c][BISHOP];
}

}  // namespace

void init_material_endgames() {
    if (!Generic) Generic.emplace();
}

ScaleFactor scale_factor_of(const MaterialCacheEntry& entry, const Board& board, Color c) {
    return entry_scale_factor(entry, board, c);
}

MaterialCacheEntry& probe_material(const Board& board, MaterialCache& cache, const EndgameRegistry* registry) {
    bool hit;
    MaterialCacheEntry& e = claim_material_slot(board, cache, hit);
    if (hit || install_value_function(e, board, registry, Generic->lone_king)) return e;
    if (!pieces_of(board, PAWN) && !pieces_of(board, ROOK, QUEEN) && minor_count(board, WHITE) <= 2 &&
        minor_count(board, BLACK) <= 2) {
        e.value_function = &Generic->minor_draw[board.side_to_move];
        return e;
    }
    if (install_registry_scaling(e, registry)) return e;
    install_piece_scalings(e, board, Generic->bishop_rook_pawns, Generic->queen_vs_rook_pawns);
    install_pawn_scalings(e, board, Generic->pawns_vs_king, Generic->pawn_vs_pawn);

    const Value w = board.state->non_pawn_material[WHITE];
    const Value b = board.state->non_pawn_material[BLACK];
    const int white_pawns = board.piece_count[WHITE][PAWN];
    const int black_pawns = board.piece_count[BLACK][PAWN];

    // Without pawns a side needs a clear surplus of material to win; equal
    // pieces are a draw.
    if (!white_pawns && w - b <= BISHOP_VALUE_MG)
        e.scale_factor[WHITE] = w >= ROOK_VALUE_MG && w != b
                                    ? NoPawnFactor[std::min(2, board.piece_count[WHITE][BISHOP])]
                                    : SCALE_DRAW;
    if (!black_pawns && b - w <= BISHOP_VALUE_MG)
        e.scale_factor[BLACK] = b >= ROOK_VALUE_MG && b != w
                                    ? NoPawnFactor[std::min(2, board.piece_count[BLACK][BISHOP])]
                                    : SCALE_DRAW;

    if (w + b >= SPACE_MATERIAL_THRESHOLD) {
        const int m = minor_count(board, WHITE) + minor_count(board, BLACK);
        e.space_weight = make_score(m * m, 0);
    }

    MaterialCounts counts;
    material_counts(board, counts);
    e.imbalance = int16_t((material_imbalance(counts, WHITE) - material_imbalance(counts, BLACK)) / 16);
    return e;
}
