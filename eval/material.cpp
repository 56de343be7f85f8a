#include "eval/material.h"

#include <optional>

#include "core/attacks.h"
#include "core/bitboard.h"
#include "eval/endgame.h"
#include "eval/endgame_registry.h"
#include "search/threads.h"

namespace {

// Rows and columns: bishop pair, pawn, knight, bishop, rook, queen; only the
// lower triangle is read.
constexpr int ImbalanceOwnWeights[6][6] = {
    {0},
    {39, 2},
    {35, 271, -4},
    {0, 105, 4, 0},
    {-27, -2, 46, 100, -141},
    {-177, 25, 129, 142, -137, 0},
};

constexpr int ImbalanceEnemyWeights[6][6] = {
    {0},
    {37, 0},
    {10, 62, 0},
    {57, 64, 39, 0},
    {50, 40, 23, -22, 0},
    {98, 105, -39, 141, 274, 0},
};

constexpr int ImbalanceLinearWeights[6] = {1852, -162, -1122, -183, 249, -154};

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

std::optional<GenericEndgames> Generic;

// Built when the program is loaded, before any thread exists.
const bool GenericBuilt = (init_material_endgames(), true);

}  // namespace

void init_material_endgames() {
    if (!Generic) Generic.emplace();
}

int material_imbalance(const MaterialCounts& counts, Color us) {
    const int* own = counts[us];
    const int* opp = counts[~us];
    int sum = 0;
    for (int i = 0; i < 6; ++i) {
        if (!own[i]) continue;
        int v = ImbalanceLinearWeights[i];
        for (int j = 0; j <= i; ++j)
            v += ImbalanceOwnWeights[i][j] * own[j] + ImbalanceEnemyWeights[i][j] * opp[j];
        sum += own[i] * v;
    }
    return sum;
}

bool is_lone_king_ending(const Board& board, Color us) {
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

ScaleFactor scale_factor_of(const MaterialCacheEntry& entry, const Board& board, Color c) {
    if (const ScalingFunction* f = entry.scaling_function[c]) {
        const ScaleFactor sf = f->scale(board);
        if (sf != SCALE_NONE) return sf;
    }
    return ScaleFactor(entry.scale_factor[c]);
}

MaterialCacheEntry& probe_material(const Board& board, MaterialCache& cache,
                                   const EndgameRegistry* registry) {
    const HashKey key = board.state->material_key;
    MaterialCacheEntry& e = material_cache_slot(cache, key);
    if (e.filled && e.key == key) return e;

    e = MaterialCacheEntry();
    e.key = key;
    e.filled = true;
    e.scale_factor[WHITE] = e.scale_factor[BLACK] = SCALE_NORMAL;
    e.game_phase = material_phase(board);

    if (registry) {
        if (const EndgameFunction* f = lookup_value_function(*registry, key)) {
            e.value_function = f;
            return e;
        }
    }
    if (is_lone_king_ending(board, WHITE)) {
        e.value_function = &Generic->lone_king[WHITE];
        return e;
    }
    if (is_lone_king_ending(board, BLACK)) {
        e.value_function = &Generic->lone_king[BLACK];
        return e;
    }
    if (registry) {
        if (const ScalingFunction* f = lookup_scaling_function(*registry, key)) {
            e.scaling_function[f->strong_side()] = f;
            return e;
        }
    }

    if (is_bishop_pawns_ending(board, WHITE))
        e.scaling_function[WHITE] = &Generic->bishop_rook_pawns[WHITE];
    if (is_bishop_pawns_ending(board, BLACK))
        e.scaling_function[BLACK] = &Generic->bishop_rook_pawns[BLACK];

    if (is_queen_vs_rook_pawns_ending(board, WHITE))
        e.scaling_function[WHITE] = &Generic->queen_vs_rook_pawns[WHITE];
    else if (is_queen_vs_rook_pawns_ending(board, BLACK))
        e.scaling_function[BLACK] = &Generic->queen_vs_rook_pawns[BLACK];

    const Value w = board.state->non_pawn_material[WHITE];
    const Value b = board.state->non_pawn_material[BLACK];
    const int white_pawns = board.piece_count[WHITE][PAWN];
    const int black_pawns = board.piece_count[BLACK][PAWN];

    if (w + b == 0 && pieces_of(board, PAWN)) {
        if (!black_pawns) {
            e.scaling_function[WHITE] = &Generic->pawns_vs_king[WHITE];
        } else if (!white_pawns) {
            e.scaling_function[BLACK] = &Generic->pawns_vs_king[BLACK];
        } else if (white_pawns == 1 && black_pawns == 1) {
            e.scaling_function[WHITE] = &Generic->pawn_vs_pawn[WHITE];
            e.scaling_function[BLACK] = &Generic->pawn_vs_pawn[BLACK];
        }
    }

    // Without pawns a side needs a clear surplus of material to win.
    if (!white_pawns && w - b <= BISHOP_VALUE_MG)
        e.scale_factor[WHITE] = w < ROOK_VALUE_MG ? SCALE_DRAW : b <= BISHOP_VALUE_MG ? 4 : 12;
    if (!black_pawns && b - w <= BISHOP_VALUE_MG)
        e.scale_factor[BLACK] = b < ROOK_VALUE_MG ? SCALE_DRAW : w <= BISHOP_VALUE_MG ? 4 : 12;

    if (white_pawns == 1 && w - b <= BISHOP_VALUE_MG) e.scale_factor[WHITE] = SCALE_ONE_PAWN;
    if (black_pawns == 1 && b - w <= BISHOP_VALUE_MG) e.scale_factor[BLACK] = SCALE_ONE_PAWN;

    MaterialCounts counts;
    for (Color c : {WHITE, BLACK}) {
        counts[c][0] = board.piece_count[c][BISHOP] > 1 ? 1 : 0;
        for (int pt = PAWN; pt <= QUEEN; ++pt) counts[c][pt] = board.piece_count[c][pt];
    }
    e.imbalance = int16_t((material_imbalance(counts, WHITE) - material_imbalance(counts, BLACK)) / 16);
    return e;
}

MaterialCacheEntry& probe_material(const Board& board) {
    SearchThread* owner = board.owner_thread;
    return probe_material(board, owner->material_cache, &owner->endgame_registry);
}
