/*
 * Fills a material cache entry on a miss, going from the most specific knowledge to the most
 * general. A value function ends the work first, then a registry scaling; only after both fail are
 * the generic scalings, default factors and imbalance set. Entries hold plain pointers into the
 * generic endgame objects, which must therefore exist before the first probe and stay in place.
 */
#include "eval/material.h"

#include <optional>

#include "core/attacks.h"
#include "core/bitboard.h"
#include "eval/endgame.h"
#include "eval/endgame_registry.h"
#include "search/threads.h"

namespace {

constexpr ImbalanceTables Imbalance = {
    // Own counts; rows and columns: bishop pair, pawn, knight, bishop,
    // rook, queen.
    {
        {0},
        {39, 2},
        {35, 271, -4},
        {0, 105, 4, 0},
        {-27, -2, 46, 100, -141},
        {-177, 25, 129, 142, -137, 0},
    },
    // Enemy counts.
    {
        {0},
        {37, 0},
        {10, 62, 0},
        {57, 64, 39, 0},
        {50, 40, 23, -22, 0},
        {98, 105, -39, 141, 274, 0},
    },
    // Linear.
    {1852, -162, -1122, -183, 249, -154},
};

// The generic endgame objects, white strong first; shared read-only by all
// threads and destroyed at exit in the reverse order of construction.
struct GenericEndgames {
    EndgameLoneKing lone_king[COLOR_NB] = {EndgameLoneKing(WHITE), EndgameLoneKing(BLACK)};
    ScalingBishopRookPawns bishop_rook_pawns[COLOR_NB] = {ScalingBishopRookPawns(WHITE),
                                                          ScalingBishopRookPawns(BLACK)};
    ScalingQueenVsRookPawns queen_vs_rook_pawns[COLOR_NB] = {ScalingQueenVsRookPawns(WHITE),
                                                             ScalingQueenVsRookPawns(BLACK)};
    ScalingPawnsVsKing pawns_vs_king[COLOR_NB] = {ScalingPawnsVsKing(WHITE),
                                                  ScalingPawnsVsKing(BLACK)};
    ScalingPawnVsPawn pawn_vs_pawn[COLOR_NB] = {ScalingPawnVsPawn(WHITE), ScalingPawnVsPawn(BLACK)};
};

// Never emplaced twice: a second construction would destroy the objects that cached entries point
// to.
std::optional<GenericEndgames> Generic;

// Built when the program is loaded, before any thread exists.
const bool GenericBuilt = (init_material_endgames(), true);

}  // namespace

void init_material_endgames() {
    if (!Generic) Generic.emplace();
}

int material_imbalance(const MaterialCounts& counts, Color us) { return imbalance_sum(Imbalance, counts, us, 0); }

ScaleFactor scale_factor_of(const MaterialCacheEntry& entry, const Board& board, Color c) {
    return entry_scale_factor(entry, board, c);
}

MaterialCacheEntry& probe_material(const Board& board, MaterialCache& cache,
                                   const EndgameRegistry* registry) {
    bool hit;
    MaterialCacheEntry& e = claim_material_slot(board, cache, hit);
    // The order of the || matters: a hit must not install anything again. With a value function
    // the imbalance stays 0, and evaluate_board returns that function's value instead.
    if (hit || install_value_function(e, board, registry, Generic->lone_king)) return e;
    // A registry scaling also ends the work here, leaving the imbalance at 0 and both default
    // factors at SCALE_NORMAL.
    if (install_registry_scaling(e, registry)) return e;
    // This call and the next never compete: the first needs pieces on the board, the second needs
    // none.
    install_piece_scalings(e, board, Generic->bishop_rook_pawns, Generic->queen_vs_rook_pawns);
    install_pawn_scalings(e, board, Generic->pawns_vs_king, Generic->pawn_vs_pawn);

    // The factors set below are defaults: entry_scale_factor reads them only when the colour has
    // no scaling function or it answers SCALE_NONE.
    const Value w = board.state->non_pawn_material[WHITE];
    const Value b = board.state->non_pawn_material[BLACK];
    const int white_pawns = board.piece_count[WHITE][PAWN];
    const int black_pawns = board.piece_count[BLACK][PAWN];

    // Without pawns a side needs a clear surplus of material to win.
    if (!white_pawns && w - b <= BISHOP_VALUE_MG)
        e.scale_factor[WHITE] = w < ROOK_VALUE_MG ? SCALE_DRAW : b <= BISHOP_VALUE_MG ? 4 : 12;
    // As for white above: less than a rook is a draw, otherwise the opponent's pieces decide
    // between 4 and 12. Rook against rook gives 12.
    if (!black_pawns && b - w <= BISHOP_VALUE_MG)
        e.scale_factor[BLACK] = b < ROOK_VALUE_MG ? SCALE_DRAW : w <= BISHOP_VALUE_MG ? 4 : 12;

    // evaluation_scale_factor treats this factor like SCALE_NORMAL and may still refine it.
    if (white_pawns == 1 && w - b <= BISHOP_VALUE_MG) e.scale_factor[WHITE] = SCALE_ONE_PAWN;
    if (black_pawns == 1 && b - w <= BISHOP_VALUE_MG) e.scale_factor[BLACK] = SCALE_ONE_PAWN;

    MaterialCounts counts;
    material_counts(board, counts);
    // Positive favours white. Subtracting before the division means rounding only once: a
    // difference of 400 gives 25.
    e.imbalance = int16_t((material_imbalance(counts, WHITE) - material_imbalance(counts, BLACK)) / 16);
    return e;
}

MaterialCacheEntry& probe_material(const Board& board) {
    SearchThread* owner = board.owner_thread;
    return probe_material(board, owner->material_cache, &owner->endgame_registry);
}
