// How Tessel weighs the entries of one position: with "Best Book Move" the
// entry of the largest weight wins (the last of several alike) and no
// chance is drawn; without it only the weighted draw decides.
#include <algorithm>

#include "book/opening_book.h"

void weigh_book_entry(BookChoice& choice, const BookEntry& entry, bool best, SmallFastRandom& rng) {
    choice.best_count = std::max<uint32_t>(choice.best_count, entry.count);
    choice.sum += entry.count;
    if (best) {
        if (entry.count == choice.best_count) choice.chosen = entry.move;
        return;
    }
    // Replacing the choice with chance count / sum keeps every entry's final
    // chance in proportion to its weight; entries before the first weighted
    // one draw nothing, and a weight of 0 is never chosen.
    if (choice.sum == 0) return;
    const uint32_t r = uint32_t(rng.draw());
    if (r % choice.sum < entry.count) choice.chosen = entry.move;
}
