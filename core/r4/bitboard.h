// Release 4's additions to the square sets: the sparse multiplier
// candidates drawn from its generator (core/small_fast_random.h) and the
// per-rank boosters of the slider multiplier search. Everything else is
// core/bitboard.h.
#pragma once

#include <bit>
#include <cstdint>

#include "core/bitboard.h"
#include "core/slider_lookup.h"
#include "core/small_fast_random.h"

// One 12-bit booster per rank, rank 1 first: the low 6 bits are the first
// rotation of sparse_random, the next 6 bits the second.
extern const int BoosterTable[8];

// A candidate multiplier with few set bits: three draws r1, r2, r3 give
// rotr(rotr(r1, k1) & r2, k2) & r3 with k1, k2 taken from the booster.
inline uint64_t sparse_random(SmallFastRandom& random, int booster) {
    const uint64_t r1 = random.draw();
    const uint64_t r2 = random.draw();
    const uint64_t r3 = random.draw();
    // std::rotr is defined for a count of 0 (the value comes back unchanged).
    return std::rotr(std::rotr(r1, booster & 63) & r2, (booster >> 6) & 63) & r3;
}

// The steps of release 4's build_bitboard_tables after the shared square
// tables, in its order; a release built on release 4 runs them in its own
// build. The rook lookup, then the bishop lookup, each with its own
// SparseCandidates:
void build_sparse_slider_lookups();
// SquaresBetween for every pair aligned on an empty board (after
// EmptyBoardAttacks), by stepping from the first square to the second:
void build_squares_between_by_steps();

// Release 4's multiplier candidates: one generator for a whole lookup build
// (never restarted between squares), each candidate a sparse_random draw
// with the booster of the square's rank.
class SparseCandidates final : public MultiplierCandidates {
public:
    void start_square(Square s) override { booster_ = BoosterTable[rank_of(s)]; }
    uint64_t next() override { return sparse_random(random_, booster_); }

private:
    SmallFastRandom random_{KEY_RANDOM_DISCARD};
    int booster_ = 0;
};
