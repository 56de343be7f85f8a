// Release 5's additions to the square sets, in place of release 4's: the
// boosters of its slider multiplier search and the candidates drawn with
// them. Its candidates turn left where release 4's turn right, by the
// complementary amounts, so both releases find the same multipliers.
#pragma once

#include <bit>
#include <cstdint>

#include "core/bitboard.h"
#include "core/slider_lookup.h"
#include "core/small_fast_random.h"

// Sixteen 12-bit boosters; entry r is read for the squares of rank r + 1,
// so entries 8 to 15 are stored and never read. The low 6 bits are the
// first left rotation of a candidate, the next 6 bits the second.
constexpr int BOOSTER_TABLE_SIZE = 16;
extern const int BoosterTable[BOOSTER_TABLE_SIZE];

// One generator for a whole lookup build, never restarted between squares:
// three draws x1, x2, x3 give rotl(rotl(x1, k1) & x2, k2) & x3 with k1, k2
// taken from the booster of the square's rank.
class LeftRotatedCandidates final : public MultiplierCandidates {
public:
    void start_square(Square s) override { booster_ = BoosterTable[s >> 3]; }
    uint64_t next() override {
        const uint64_t x1 = random_.draw();
        const uint64_t x2 = random_.draw();
        const uint64_t x3 = random_.draw();
        // std::rotl is defined for a count of 0 (the value comes back unchanged).
        return std::rotl(std::rotl(x1, booster_ & 63) & x2, (booster_ >> 6) & 63) & x3;
    }

private:
    SmallFastRandom random_{KEY_RANDOM_DISCARD};
    int booster_ = 0;
};
