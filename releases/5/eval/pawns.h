// The pawn cache of release 5: Tessel's pawn rules and entry (candidate
// pawns beside the passed ones, releases/5/eval/r4/pawn_entry.h) with this
// release's scoring of a pawn, its file-span bonus and its shelter, kept
// per search thread in release 4's direct-mapped cache keyed by the pawn
// key (eval/r4/pawns.h: the probe, the shelter functions per colour, the
// king shelter cached by king square and castling rights).
#pragma once

#include "core/board.h"
#include "core/types.h"
#include "eval/r4/pawns.h"
#include "releases/tessel/eval/pawns_rules.h"  // ConnectedBonus, init_pawns

// The entry of the board's pawn configuration in the cache of the thread
// that owns the board.
PawnCacheEntry& probe_pawns(const Board& board);

inline constexpr ScorePair UNSUPPORTED_PAWN = make_score(20, 10);
inline constexpr ScorePair PAWN_FILE_SPAN = make_score(0, 15);
constexpr int SHELTER_BASE = 263;
// [relative rank of the rearmost own pawn on the file, 0 none].
inline constexpr int ShelterWeakness[8] = {100, 0, 27, 73, 92, 101, 101, 0};
// [0 no own pawn, 1 own pawn, 2 enemy pawn just in front of it][relative
// rank of the enemy pawn nearest the king's side, 0 none].
inline constexpr int StormDanger[3][8] = {
    {0, 64, 128, 51, 26, 0, 0, 0},
    {26, 32, 96, 38, 20, 0, 0, 0},
    {0, 0, 160, 25, 13, 0, 0, 0},
};
// Deducted instead of a file's shelter and storm when an enemy pawn stands
// right in front of a king in its corner (a2, a3, h2 or h3 from the king's
// side): the pawn shields the king more than it threatens it.
constexpr int CORNER_PAWN_SHIELD = -200;
