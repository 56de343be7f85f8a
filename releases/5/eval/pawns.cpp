// Release 5's pawn structure over Tessel's pawn rules: a pawn without an
// own pawn beside and behind it pays, a doubled pawn pays less the farther
// the pawn in front, and pawns spread over many files gain in the end game.
#include "eval/pawns.h"

#include "core/bitboard.h"
#include "search/threads.h"

namespace {

template <Color Us>
ScorePair pawn_score(Bitboard ours, Square s, int f, int r, const PawnShape& p) {
    constexpr int Up = Us == WHITE ? 8 : -8;
    ScorePair score;
    if (p.isolated) score -= IsolatedPenalty[p.opposed][f];
    else if (!(ours & NeighbourFiles[f] & shift_bits<-Up>(RankSet[rank_of(s)]))) score -= UNSUPPORTED_PAWN;
    if (p.doubled) {
        // The nearest own pawn in front on the file.
        const Bitboard front = ours & FileAhead[Us][s];
        const Square nearest = Us == WHITE ? lowest_bit(front) : highest_bit(front);
        const int d = Us == WHITE ? rank_of(nearest) - rank_of(s) : rank_of(s) - rank_of(nearest);
        score -= make_score(mg_value(DoubledPenalty[f]) / d, eg_value(DoubledPenalty[f]) / d);
    }
    if (p.backward) score -= BackwardPenalty[p.opposed][f];
    if (p.connected) score += ConnectedBonus[f][r];
    if (p.candidate) score += CandidatePassedBonus[r];
    return score;
}

}  // namespace

template <Color Us>
ScorePair evaluate_pawns(const Board& board, PawnCacheEntry& entry) {
    const Bitboard ours = pieces_of(board, Us, PAWN);
    ScorePair score = evaluate_pawns_with<Us>(board, entry, [ours](Square s, int f, int r, const PawnShape& p) {
        return pawn_score<Us>(ours, s, f, r, p);
    });
    if (board.piece_count[Us][PAWN] > 1) {
        const Bitboard files = Bitboard(entry.semi_open_files[Us] ^ 0xFF);
        score += PAWN_FILE_SPAN * (int(highest_bit(files)) - int(lowest_bit(files)));
    }
    return score;
}

template ScorePair evaluate_pawns<WHITE>(const Board&, PawnCacheEntry&);
template ScorePair evaluate_pawns<BLACK>(const Board&, PawnCacheEntry&);

PawnCacheEntry& probe_pawns(const Board& board) { return probe_pawns(board, board.owner_thread->pawn_cache); }
