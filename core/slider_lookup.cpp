/*
 * Each square gets a mask, a shift and a block holding one attack set per blocker subset.
 * Candidate multipliers are then tried until no two different attack sets share an entry. Blocks
 * lie back to back, so each square's start depends on the one before.
 */
#include "core/slider_lookup.h"

#include <bit>
#include <vector>

#include "core/bitboard.h"

SliderLookup RookLookup;
SliderLookup BishopLookup;
Bitboard RookAttackStore[ROOK_STORE_SIZE];
Bitboard BishopAttackStore[BISHOP_STORE_SIZE];

void init_slider_lookup(Bitboard store[], SliderLookup& lookup, const int deltas[4],
                        LookupIndexFunction index, MultiplierCandidates& candidates) {
    // Start-up only: the scratch lists live on the heap rather than taking
    // 64 KB of stack.
    std::vector<Bitboard> occupancy(4096), reference(4096);

    lookup.store[0] = store;
    for (int sq = 0; sq < SQUARE_NB; ++sq) {
        const Square s = Square(sq);
        // A rook on a1 keeps a2-a7 and b1-g1: 12 squares, shift 20, 4096 subsets, which just fills
        // the scratch lists.
        const Bitboard edges = ((RankSet[0] | RankSet[7]) & ~RankSet[rank_of(s)]) |
                               ((FileSet[0] | FileSet[7]) & ~FileSet[file_of(s)]);
        const Bitboard mask = ray_attacks(deltas, s, 0) & ~edges;
        lookup.mask[s] = mask;
        lookup.shift[s] = 32 - std::popcount(mask);

        // Every subset of the mask, empty set first (carry-rippler walk).
        int n = 0;
        Bitboard b = 0;
        do {
            occupancy[n] = b;
            reference[n] = ray_attacks(deltas, s, b);
            ++n;
            // Mask 0b101 gives 0, 1, 4, 5, then 0 again.
            b = (b - mask) & mask;
        } while (b != 0);

        if (sq < SQUARE_NB - 1) lookup.store[sq + 1] = lookup.store[sq] + n;

        candidates.start_square(s);
        for (;;) {
            uint64_t m;
            do m = candidates.next();
            while (std::popcount((m * mask) >> 56) < 6);

            // Stored before verifying, because the index function reads it from the lookup.
            lookup.multiplier[s] = m;
            Bitboard* block = lookup.store[s];
            for (int i = 0; i < n; ++i) block[i] = 0;

            bool placed = true;
            for (int i = 0; i < n && placed; ++i) {
                Bitboard& entry = block[index(s, uint32_t(occupancy[i]), uint32_t(occupancy[i] >> 32))];
                // Zero marks a free entry; subsets with equal attack sets may share one.
                if (entry == 0) entry = reference[i];
                else if (entry != reference[i]) placed = false;
            }
            if (placed) break;
        }
    }
}
