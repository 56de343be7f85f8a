// King and pawn against king: a bitbase built once at start-up by
// retrograde classification, one bit per position (set = the pawn side wins).
//
// Every position is held in one orientation: the pawn side is "white",
// moves up the board, and its pawn stands on files a-d, ranks 2-7. Callers
// mirror and flip their squares into that orientation before they ask
// (see normalize_square in eval/endgame.h).
#pragma once

#include <cstdint>

#include "core/types.h"

constexpr int KPK_INDEX_COUNT = 196608;  // 2 sides × 24 pawn squares × 64 × 64
constexpr int KPK_WORD_COUNT = KPK_INDEX_COUNT / 32;

// Results while building, used as bit flags so successors can be OR-ed.
enum KpkResult : int {
    KPK_IMPOSSIBLE = 0,
    KPK_UNDECIDED = 1,
    KPK_DRAWN = 2,
    KPK_WON = 4
};

// Working record of one position during the build.
struct KpkEntry {
    int32_t side_to_move;  // 0 pawn side, 1 lone king
    int32_t black_king;
    int32_t white_king;
    int32_t pawn;
    int32_t result;  // a KpkResult
};

// Bit i & 31 of word i >> 5 is set when index i is won for the pawn side.
// A clear bit means drawn, undecided after the build, or impossible.
// Written only by build_kpk_bitbase; read without locks afterwards.
extern uint32_t KpkBitbase[KPK_WORD_COUNT];

// Index layout: bits 0-5 white king, 6-11 black king, 12 side to move,
// 13-14 pawn file (a-d), 15-17 6 - pawn rank (0 for rank 7 .. 5 for rank 2).
// The pawn must stand on files a-d, ranks 2-7.
unsigned kpk_index(int side_to_move, Square black_king, Square white_king, Square pawn);

// Side to move 0 means the pawn side is to move. Note the argument order
// differs from kpk_index.
bool kpk_lookup(Square white_king, Square pawn, Square black_king, int side_to_move);
inline bool probe_kpk(Square white_king, Square pawn, Square black_king, int side_to_move) {
    return kpk_lookup(white_king, pawn, black_king, side_to_move);
}

// Fills KpkBitbase; called once on the main thread before any search thread
// exists, after the bitboard tables are built.
void build_kpk_bitbase();

// Building blocks of the build, exposed for tests.
void init_kpk_entry(KpkEntry& entry, unsigned index);
int kpk_reclassify_white(KpkEntry& entry, const KpkEntry* entries);
int kpk_reclassify_black(KpkEntry& entry, const KpkEntry* entries);
