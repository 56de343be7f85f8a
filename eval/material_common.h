// The parts of the material cache that every release computes alike: the
// piece counts the imbalance reads, the imbalance sum over a release's
// tables, the tests that pick the generic endgame functions, and the
// choice between a scaling function and the entry's own factor.
#pragma once

#include <array>
#include <type_traits>

#include "core/attacks.h"
#include "core/board.h"
#include "core/types.h"
#include "eval/endgame.h"
#include "eval/endgame_registry_common.h"

// Number of each kind a colour has: [0] bishop pair (0 or 1), [1] pawns,
// [2] knights, [3] bishops, [4] rooks, [5] queens.
using MaterialCounts = int[COLOR_NB][6];

// The counts of both colours on the board.
void material_counts(const Board& board, MaterialCounts& counts);

// A release's imbalance tables: rows and columns bishop pair, pawn,
// knight, bishop, rook, queen; only the lower triangle is read.
struct ImbalanceTables {
    int own[6][6];
    int enemy[6][6];
    int linear[6];
};

// start + the sum over every kind i the colour has of
// own[i] * (linear[i] + sum over j <= i of own-table[i][j] * own[j] +
// enemy-table[i][j] * opp[j]).
int imbalance_sum(const ImbalanceTables& tables, const MaterialCounts& counts, Color us, int start);

// The other colour has only its king, and this colour at least a rook's
// worth of pieces.
bool is_lone_king_ending(const Board& board, Color us);
// This colour's pieces are exactly one bishop, and it has pawns.
bool is_bishop_pawns_ending(const Board& board, Color us);
// This colour has a lone queen and no pawn; the other exactly one rook and
// at least one pawn.
bool is_queen_vs_rook_pawns_ending(const Board& board, Color us);

// A release's material cache: per search thread, a direct-mapped table of
// its own entries keyed by the material key. Default construction
// zero-fills every slot.
constexpr int MATERIAL_CACHE_SIZE = 8192;
template <class Entry>
using MaterialCacheOf = std::array<Entry, MATERIAL_CACHE_SIZE>;

// The slot of a material key (for a cache or a const cache).
template <class Cache>
inline auto& material_cache_slot(Cache& cache, HashKey key) {
    return cache[key & (MATERIAL_CACHE_SIZE - 1)];
}

// The colour's scaling function when it has one that answers, else the
// entry's default factor of that colour (for any release's entry).
template <class Entry>
inline ScaleFactor entry_scale_factor(const Entry& entry, const Board& board, Color c) {
    if (const ScalingFunction* f = entry.scaling_function[c]) {
        const ScaleFactor sf = f->scale(board);
        if (sf != SCALE_NONE) return sf;
    }
    return ScaleFactor(entry.scale_factor[c]);
}

// The first steps of every release's probe. The slot of the board's
// material key; on a miss (hit false) it is cleared and keyed, with both
// factors SCALE_NORMAL and the game phase set.
template <class Cache>
auto& claim_material_slot(const Board& board, Cache& cache, bool& hit) {
    const HashKey key = board.state->material_key;
    auto& e = cache[key & (cache.size() - 1)];
    hit = e.filled && e.key == key;
    if (!hit) {
        e = std::remove_reference_t<decltype(e)>();
        e.key = key;
        e.filled = true;
        e.scale_factor[WHITE] = e.scale_factor[BLACK] = SCALE_NORMAL;
        e.game_phase = material_phase(board);
    }
    return e;
}

// The registry's value function for the key, else the lone-king function
// of the colour that faces a bare king; true when one was installed.
template <class Entry, class LoneKing>
bool install_value_function(Entry& e, const Board& board, const EndgameRegistry* registry,
                            const LoneKing (&lone_king)[COLOR_NB]) {
    if (registry) {
        if (const EndgameFunction* f = lookup_value_function(*registry, e.key)) {
            e.value_function = f;
            return true;
        }
    }
    for (Color c : {WHITE, BLACK}) {
        if (is_lone_king_ending(board, c)) {
            e.value_function = &lone_king[c];
            return true;
        }
    }
    return false;
}

// The registry's scaling function for the key, in the slot of its strong
// side; true when one was installed.
template <class Entry>
bool install_registry_scaling(Entry& e, const EndgameRegistry* registry) {
    if (!registry) return false;
    const ScalingFunction* f = lookup_scaling_function(*registry, e.key);
    if (f) e.scaling_function[f->strong_side()] = f;
    return f != nullptr;
}

// The generic scalings of a lone bishop with pawns (each colour) and of a
// lone queen against rook and pawns (white first, else black).
template <class Entry, class BishopPawns, class QueenRook>
void install_piece_scalings(Entry& e, const Board& board, const BishopPawns (&bishop_rook_pawns)[COLOR_NB],
                            const QueenRook (&queen_vs_rook_pawns)[COLOR_NB]) {
    for (Color c : {WHITE, BLACK})
        if (is_bishop_pawns_ending(board, c)) e.scaling_function[c] = &bishop_rook_pawns[c];
    if (is_queen_vs_rook_pawns_ending(board, WHITE))
        e.scaling_function[WHITE] = &queen_vs_rook_pawns[WHITE];
    else if (is_queen_vs_rook_pawns_ending(board, BLACK))
        e.scaling_function[BLACK] = &queen_vs_rook_pawns[BLACK];
}

// Pawn endings: pawns against a bare king for the only colour with pawns,
// pawn against pawn for both when each has exactly one.
template <class Entry, class PawnsVsKing, class PawnVsPawn>
void install_pawn_scalings(Entry& e, const Board& board, const PawnsVsKing (&pawns_vs_king)[COLOR_NB],
                           const PawnVsPawn (&pawn_vs_pawn)[COLOR_NB]) {
    if (board.state->non_pawn_material[WHITE] + board.state->non_pawn_material[BLACK] != 0 ||
        !pieces_of(board, PAWN))
        return;
    const int white_pawns = board.piece_count[WHITE][PAWN];
    const int black_pawns = board.piece_count[BLACK][PAWN];
    if (!black_pawns) {
        e.scaling_function[WHITE] = &pawns_vs_king[WHITE];
    } else if (!white_pawns) {
        e.scaling_function[BLACK] = &pawns_vs_king[BLACK];
    } else if (white_pawns == 1 && black_pawns == 1) {
        e.scaling_function[WHITE] = &pawn_vs_pawn[WHITE];
        e.scaling_function[BLACK] = &pawn_vs_pawn[BLACK];
    }
}
