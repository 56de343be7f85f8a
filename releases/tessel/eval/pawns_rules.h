// Tessel's pawn rules: the tables of its pawn terms, the start-up table of
// connected-pawn bonuses, its score of a pawn's shape and the walk that
// fills one colour's half of an entry with candidate pawns. The shapes are
// release 4's (eval/r4/pawn_shape.h). Release 5 keeps these rules and
// scores some shapes its own way, so this header reads only the shared
// board and no release's scales; the walk takes any entry record with
// release 4's field names and a candidate_pawns set.
#pragma once

#include "core/bitboard.h"
#include "core/board.h"
#include "core/types.h"
#include "eval/r4/pawn_shape.h"
#include "eval/r4/pawn_tables.h"

// The file's share of the connected bonus, files a to h.
inline constexpr int ConnectedFileSeed[8] = {1, 3, 3, 4, 4, 3, 3, 1};

// [file][relative rank]: (v, v) with v = r(r-1)(r-2) + seed(f) * (r/2 + 1)
// for ranks 0 to 6, rank 7 (0, 0); filled by init_pawns before any search
// thread exists, read-only afterwards.
extern ScorePair ConnectedBonus[8][8];

// Start-up step: fills ConnectedBonus.
void init_pawns();

// Tessel's score of one pawn of that shape on file f, relative rank r.
inline ScorePair tessel_pawn_score(int f, int r, const PawnShape& p) {
    ScorePair score;
    if (p.isolated) score -= IsolatedPenalty[p.opposed][f];
    if (p.doubled) score -= DoubledPenalty[f];
    if (p.backward) score -= BackwardPenalty[p.opposed][f];
    if (p.connected) score += ConnectedBonus[f][r];
    if (p.candidate) score += CandidatePassedBonus[r];
    return score;
}

// One colour's half of an entry: release 4's walk, with the candidate pawns
// that are not doubled recorded beside the passed ones; per_pawn(square,
// file, relative rank, shape) scores each pawn (tessel_pawn_score here).
template <Color Us, class Entry, class PerPawn>
ScorePair evaluate_pawns_with(const Board& board, Entry& entry, PerPawn per_pawn) {
    entry.candidate_pawns[Us] = 0;
    return evaluate_pawn_shapes<Us>(board, entry, [&entry, &per_pawn](Square s, int f, int r, const PawnShape& p) {
        if (p.candidate && !p.doubled) entry.candidate_pawns[Us] |= SquareBit[s];
        return per_pawn(s, f, r, p);
    });
}
