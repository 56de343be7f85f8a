// Bishop and rook attacks for any occupancy with one table read: the
// relevant occupancy, multiplied per square in two 32-bit halves, indexes
// the square's block of precomputed attack sets.
#pragma once

#include <cstdint>

#include "core/bitboard.h"
#include "core/types.h"

struct SliderLookup {
    int shift[SQUARE_NB];            // 32 minus the number of mask squares
    Bitboard* store[SQUARE_NB];      // first entry of the square's block
    uint64_t multiplier[SQUARE_NB];  // low half times low half, high half times high half
    Bitboard mask[SQUARE_NB];        // squares that can block the slider from there
};

constexpr int ROOK_STORE_SIZE = 102400;
constexpr int BISHOP_STORE_SIZE = 5248;

extern SliderLookup RookLookup;
extern SliderLookup BishopLookup;
extern Bitboard RookAttackStore[ROOK_STORE_SIZE];
extern Bitboard BishopAttackStore[BISHOP_STORE_SIZE];

using LookupIndexFunction = uint32_t (*)(Square s, uint32_t low, uint32_t high);

// Where the multiplier candidates of one lookup build come from; each
// release draws them from its own generator. start_square is called once
// per square, in square order, before that square's first candidate; next
// gives candidates until one passes the pre-test and the verification.
class MultiplierCandidates {
public:
    virtual void start_square(Square s) = 0;
    virtual uint64_t next() = 0;

protected:
    ~MultiplierCandidates() = default;
};

// Release 6's candidates: a ShiftMultiplyRandom restarted for every square
// from the seed of its rank, each candidate the AND of three outputs.
extern const uint64_t SliderSeedTable[8];
class RankSeededCandidates final : public MultiplierCandidates {
public:
    void start_square(Square s) override;
    uint64_t next() override;

private:
    ShiftMultiplyRandom random_{1};
};

// Finds every square's multiplier among the candidates and fills its block
// of the store. The attack sets read through the lookup do not depend on
// which multiplier was found, only on the occupancy.
void init_slider_lookup(Bitboard store[], SliderLookup& lookup, const int deltas[4],
                        LookupIndexFunction index, MultiplierCandidates& candidates);

inline uint32_t slider_index(const SliderLookup& lookup, Square s, uint32_t low, uint32_t high) {
    const uint64_t mask = lookup.mask[s];
    const uint64_t mult = lookup.multiplier[s];
    const uint32_t product = ((low & uint32_t(mask)) * uint32_t(mult)) ^
                             ((high & uint32_t(mask >> 32)) * uint32_t(mult >> 32));
    return product >> lookup.shift[s];
}

inline uint32_t rook_lookup_index(Square s, uint32_t low, uint32_t high) {
    return slider_index(RookLookup, s, low, high);
}
inline uint32_t bishop_lookup_index(Square s, uint32_t low, uint32_t high) {
    return slider_index(BishopLookup, s, low, high);
}

inline Bitboard rook_attacks(Square s, Bitboard occupied) {
    return RookLookup.store[s][rook_lookup_index(s, uint32_t(occupied), uint32_t(occupied >> 32))];
}
inline Bitboard bishop_attacks(Square s, Bitboard occupied) {
    return BishopLookup.store[s][bishop_lookup_index(s, uint32_t(occupied), uint32_t(occupied >> 32))];
}
inline Bitboard queen_attacks(Square s, Bitboard occupied) {
    return rook_attacks(s, occupied) | bishop_attacks(s, occupied);
}

// Attacks of a bishop, rook or queen by piece type.
inline Bitboard slider_attacks(PieceType pt, Square s, Bitboard occupied) {
    return pt == BISHOP ? bishop_attacks(s, occupied)
         : pt == ROOK   ? rook_attacks(s, occupied)
                        : queen_attacks(s, occupied);
}
