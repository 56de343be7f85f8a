// How release 4 weighs the entries of one position: every entry with a
// weight takes a chance draw, and "Best Book Move" only adds a second way
// in for an entry that matches the largest weight seen so far.
#include <algorithm>

#include "book/opening_book.h"

void weigh_book_entry(BookChoice& choice, const BookEntry& entry, bool best, SmallFastRandom& rng) {
    choice.best_count = std::max<uint32_t>(choice.best_count, entry.count);
    choice.sum += entry.count;
    // Replacing the choice with chance count / sum keeps every entry's
    // final chance in proportion to its weight; the first weighted entry
    // always gets in (count / count).
    if (choice.sum > 0) {
        const uint32_t r = uint32_t(rng.draw());
        if (r % choice.sum < entry.count) {
            choice.chosen = entry.move;
            return;
        }
    }
    if (best && entry.count == choice.best_count) choice.chosen = entry.move;
}
