// Retrograde classification of king and pawn against king.
//
// Every position starts with a first classification from its own squares
// (impossible, won by promotion, drawn by stalemate or by losing the pawn,
// or undecided); passes over all positions then decide undecided ones from
// their successors until a pass changes nothing. Whatever is still
// undecided at the end counts as not won.
#include "eval/kpk_bitbase.h"

#include <cassert>
#include <memory>

#include "core/bitboard.h"

uint32_t KpkBitbase[KPK_WORD_COUNT];

namespace {

constexpr int PAWN_SIDE = 0;
constexpr int KING_SIDE = 1;

Bitboard king_steps(int s) { return LeaperAttacks[W_KING][s]; }
Bitboard pawn_captures(int s) { return LeaperAttacks[W_PAWN][s]; }

// Folds OR-ed successor results into one result: `good` wins for the side
// to move when any successor has it; otherwise undecided while any successor
// is undecided; otherwise `bad`.
int fold_results(int successors, int good, int bad) {
    if (successors & good) return good;
    if (successors & KPK_UNDECIDED) return KPK_UNDECIDED;
    return bad;
}

}  // namespace

unsigned kpk_index(int side_to_move, Square black_king, Square white_king, Square pawn) {
    assert(file_of(pawn) <= 3 && rank_of(pawn) >= 1 && rank_of(pawn) <= 6);
    return unsigned(white_king) | (unsigned(black_king) << 6) | (unsigned(side_to_move) << 12) |
           (unsigned(file_of(pawn)) << 13) | (unsigned(6 - rank_of(pawn)) << 15);
}

bool kpk_lookup(Square white_king, Square pawn, Square black_king, int side_to_move) {
    unsigned index = kpk_index(side_to_move, black_king, white_king, pawn);
    return (KpkBitbase[index >> 5] >> (index & 31)) & 1;
}

void init_kpk_entry(KpkEntry& entry, unsigned index) {
    const int wk = int(index & 63);
    const int bk = int((index >> 6) & 63);
    const int side = int((index >> 12) & 1);
    const int p = int((index >> 13) & 3) + 8 * (6 - int((index >> 15) & 7));

    entry.side_to_move = side;
    entry.black_king = bk;
    entry.white_king = wk;
    entry.pawn = p;

    if (KingStepDistance[wk][bk] <= 1 || wk == p || bk == p) {
        entry.result = KPK_IMPOSSIBLE;
        return;
    }

    if (side == PAWN_SIDE) {
        if (pawn_captures(p) & SquareBit[bk]) {
            // The lone king would stand in check with the pawn side to move.
            entry.result = KPK_IMPOSSIBLE;
            return;
        }
        const int q = p + 8;
        if (rank_of(Square(p)) == 6 && q != wk &&
            (KingStepDistance[bk][q] >= 2 || (king_steps(wk) & SquareBit[q]))) {
            entry.result = KPK_WON;  // promotes and the queen cannot be taken
            return;
        }
        entry.result = KPK_UNDECIDED;
        return;
    }

    const Bitboard guarded = king_steps(wk) | pawn_captures(p);
    const bool stalemate = (king_steps(bk) & ~guarded) == 0;
    const bool takes_pawn = (king_steps(bk) & SquareBit[p]) && !(king_steps(wk) & SquareBit[p]);
    entry.result = (stalemate || takes_pawn) ? KPK_DRAWN : KPK_UNDECIDED;
}

int kpk_reclassify_white(KpkEntry& entry, const KpkEntry* entries) {
    const Square wk = Square(entry.white_king);
    const Square bk = Square(entry.black_king);
    const Square p = Square(entry.pawn);
    int successors = 0;

    // A step onto the pawn or next to the other king reaches an impossible
    // entry, which adds nothing.
    for (Bitboard steps = king_steps(wk); steps; steps &= steps - 1)
        successors |= entries[kpk_index(KING_SIDE, bk, lowest_bit(steps), p)].result;

    // A pawn on rank 7 is judged by the first classification alone.
    if (rank_of(p) < 6) {
        successors |= entries[kpk_index(KING_SIDE, bk, wk, p + 8)].result;
        if (rank_of(p) == 1 && p + 8 != wk && p + 8 != bk)
            successors |= entries[kpk_index(KING_SIDE, bk, wk, p + 16)].result;
    }

    return entry.result = fold_results(successors, KPK_WON, KPK_DRAWN);
}

int kpk_reclassify_black(KpkEntry& entry, const KpkEntry* entries) {
    const Square wk = Square(entry.white_king);
    const Square bk = Square(entry.black_king);
    const Square p = Square(entry.pawn);
    int successors = 0;

    for (Bitboard steps = king_steps(bk); steps; steps &= steps - 1)
        successors |= entries[kpk_index(PAWN_SIDE, lowest_bit(steps), wk, p)].result;

    return entry.result = fold_results(successors, KPK_DRAWN, KPK_WON);
}

void build_kpk_bitbase() {
    std::unique_ptr<KpkEntry[]> entries(new KpkEntry[KPK_INDEX_COUNT]);

    for (unsigned i = 0; i < unsigned(KPK_INDEX_COUNT); ++i) init_kpk_entry(entries[i], i);

    // Results are stored at once, so later entries of a pass already see them.
    bool changed = true;
    while (changed) {
        changed = false;
        for (unsigned i = 0; i < unsigned(KPK_INDEX_COUNT); ++i) {
            KpkEntry& entry = entries[i];
            if (entry.result != KPK_UNDECIDED) continue;
            const int result = entry.side_to_move == PAWN_SIDE ? kpk_reclassify_white(entry, entries.get())
                                                               : kpk_reclassify_black(entry, entries.get());
            if (result != KPK_UNDECIDED) changed = true;
        }
    }

    for (uint32_t& word : KpkBitbase) word = 0;
    for (unsigned i = 0; i < unsigned(KPK_INDEX_COUNT); ++i)
        if (entries[i].result == KPK_WON) KpkBitbase[i >> 5] |= uint32_t(1) << (i & 31);
}
