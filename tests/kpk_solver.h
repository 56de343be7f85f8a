// An independent retrograde analysis of king and pawn against king, for
// the tests of every release's KPK bitbase.
//
// The solver knows nothing of the bitbase's index layout or building
// rules: it generates real king and pawn moves from file/rank arithmetic,
// plays promotion to queen and rook out (the lone king may take an
// undefended new piece; a lone king left without moves is mated in check
// and stalemated otherwise) and computes the least fixed point of "the pawn
// side can force a win". Positions: the pawn side is white and its pawn on
// files a-d, ranks 2-7.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace kpk_solver {

inline int sq(int file, int rank) { return rank * 8 + file; }
inline int fl(int s) { return s & 7; }
inline int rk(int s) { return s >> 3; }
inline int dist(int a, int b) { return std::max(std::abs(fl(a) - fl(b)), std::abs(rk(a) - rk(b))); }

struct Targets {
    int count = 0;
    int square[8];
    const int* begin() const { return square; }
    const int* end() const { return square + count; }
};

inline const Targets& king_targets(int s) {
    static const auto table = [] {
        std::vector<Targets> t(64);
        for (int from = 0; from < 64; ++from)
            for (int df = -1; df <= 1; ++df)
                for (int dr = -1; dr <= 1; ++dr) {
                    int f = fl(from) + df, r = rk(from) + dr;
                    if ((df || dr) && f >= 0 && f < 8 && r >= 0 && r < 8) t[from].square[t[from].count++] = sq(f, r);
                }
        return t;
    }();
    return table[s];
}

inline bool pawn_attacks(int p, int s) { return rk(s) == rk(p) + 1 && std::abs(fl(s) - fl(p)) == 1; }

// Does a white queen or rook on q attack s, with the white king on wk as the
// only blocker (the lone king never blocks the squares it steps to)?
inline bool slider_attacks(bool queen, int q, int wk, int s) {
    if (s == q) return false;
    int df = fl(s) - fl(q), dr = rk(s) - rk(q);
    bool straight = df == 0 || dr == 0;
    bool diagonal = std::abs(df) == std::abs(dr);
    if (!straight && !(queen && diagonal)) return false;
    int sf = (df > 0) - (df < 0), sr = (dr > 0) - (dr < 0);
    for (int t = sq(fl(q) + sf, rk(q) + sr); t != s; t = sq(fl(t) + sf, rk(t) + sr))
        if (t == wk) return false;
    return true;
}

// Lone king to move after a promotion to queen or rook on q: won unless the
// new piece can be taken or the lone king is stalemated.
inline bool promotion_wins(bool queen, int q, int wk, int bk) {
    bool any_move = false;
    for (int t : king_targets(bk)) {
        if (dist(t, wk) <= 1) continue;
        if (t == q) return false;  // undefended (the king test above failed)
        if (slider_attacks(queen, q, wk, t)) continue;
        any_move = true;
    }
    if (any_move) return true;  // KQK and KRK win when nothing is lost at once
    return slider_attacks(queen, q, wk, bk);  // mate, or stalemate
}

struct Solver {
    // won[stm][wk][bk][pawn square]; pawn on files a-d, ranks 2-7.
    std::vector<char> legal, won;

    static int index(int stm, int wk, int bk, int p) { return ((stm * 64 + wk) * 64 + bk) * 64 + p; }

    static bool is_legal(int stm, int wk, int bk, int p) {
        if (dist(wk, bk) <= 1 || wk == p || bk == p) return false;
        if (stm == 0 && pawn_attacks(p, bk)) return false;
        return true;
    }

    Solver() : legal(2 * 64 * 64 * 64, 0), won(2 * 64 * 64 * 64, 0) {
        for (int stm = 0; stm < 2; ++stm)
            for (int wk = 0; wk < 64; ++wk)
                for (int bk = 0; bk < 64; ++bk)
                    for (int f = 0; f < 4; ++f)
                        for (int r = 1; r <= 6; ++r)
                            legal[index(stm, wk, bk, sq(f, r))] = is_legal(stm, wk, bk, sq(f, r));
        bool changed = true;
        while (changed) {
            changed = false;
            for (int i = 0; i < int(won.size()); ++i) {
                if (!legal[i] || won[i]) continue;
                int p = i & 63, bk = (i >> 6) & 63, wk = (i >> 12) & 63, stm = i >> 18;
                if (stm == 0 ? white_wins(wk, bk, p) : black_loses(wk, bk, p)) {
                    won[i] = 1;
                    changed = true;
                }
            }
        }
    }

    bool white_wins(int wk, int bk, int p) const {
        for (int t : king_targets(wk))
            if (t != p && dist(t, bk) > 1 && won[index(1, t, bk, p)]) return true;
        int front = p + 8;
        if (front == wk || front == bk) return false;
        if (rk(front) == 7) return promotion_wins(true, front, wk, bk) || promotion_wins(false, front, wk, bk);
        if (won[index(1, wk, bk, front)]) return true;
        if (rk(p) == 1 && front + 8 != wk && front + 8 != bk && won[index(1, wk, bk, front + 8)]) return true;
        return false;
    }

    bool black_loses(int wk, int bk, int p) const {
        bool any_move = false;
        for (int t : king_targets(bk)) {
            if (dist(t, wk) <= 1 || pawn_attacks(p, t)) continue;
            if (t == p) return false;  // the undefended pawn falls
            any_move = true;
            if (!won[index(0, wk, t, p)]) return false;
        }
        // No move: mated when the pawn gives check, else stalemate.
        return any_move || pawn_attacks(p, bk);
    }
};

// Calls visit(side to move, pawn side's king, lone king, pawn) for every
// square combination of the bitbase's orientation, legal or not.
template <class Visit>
void for_each_kpk_position(Visit visit) {
    for (int stm = 0; stm < 2; ++stm)
        for (int wk = 0; wk < 64; ++wk)
            for (int bk = 0; bk < 64; ++bk)
                for (int f = 0; f < 4; ++f)
                    for (int r = 1; r <= 6; ++r) visit(stm, wk, bk, sq(f, r));
}

// The solver takes a few tenths of a second; one serves every test.
inline const Solver& solver() {
    static const Solver instance;
    return instance;
}

}  // namespace kpk_solver
