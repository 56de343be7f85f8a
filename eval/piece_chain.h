// The attack set-up and the chain of piece terms that releases 6 and 5
// compute alike, over a small release policy that brings the values they
// weigh differently, and the passed-pawn sum both start from.
//
// A policy P provides:
//   static bool attacks_king(const Board&, Color us)  whether us's pieces
//       count against the enemy king ring at all;
//   static constexpr int KING_ATTACK_WEIGHT[PIECE_TYPE_NB];
//   static constexpr ScorePair THREATENED_BY_PAWN[PIECE_TYPE_NB];
//   static constexpr ScorePair outpost(int v)  the score of outpost value v;
//   static constexpr ScorePair ROOK_ON_PAWN, TRAPPED_ROOK;
//   static constexpr int TRAPPED_ROOK_STEP  the trapped-rook penalty
//       shrinks by this per square of mobility;
//   static constexpr bool OWN_BLOCKER_BONUS  a passed pawn blocked by an
//       own piece keeps a small bonus.
#pragma once

#include <cassert>

#include "core/attacks.h"
#include "core/bitboard.h"
#include "core/board.h"
#include "core/slider_lookup.h"
#include "core/types.h"
#include "eval/apply_weight.h"
#include "eval/eval_report.h"
#include "eval/eval_terms_common.h"
#include "eval/piece_tables.h"
#include "eval/traced_twin.h"

// Us's part of the context: pinned pieces, the enemy king's squares, the
// pawn attacks, and the king-ring counters when Us's pieces attack it.
template <class P, Color Us, class Context>
inline void init_eval_context(const Board& board, Context& ctx) {
    constexpr Color Them = ~Us;
    constexpr int Down = Us == WHITE ? -8 : 8;

    ctx.pinned[Us] = slider_blockers(board, Us, Us);

    const Bitboard b = LeaperAttacks[W_KING][king_square(board, Them)];
    ctx.attacked_by[Them][KING] = b;
    ctx.attacked_by[Us][PAWN] = ctx.attacked_by[Us][0] = ctx.pawn_entry->pawn_attacks[Us];

    if (P::attacks_king(board, Us)) {
        ctx.king_ring[Them] = b | shift_bits<Down>(b);
        ctx.king_attacker_count[Us] = popcount(b & ctx.attacked_by[Us][PAWN]);
    } else {
        ctx.king_ring[Them] = 0;
        ctx.king_attacker_count[Us] = 0;
    }
    ctx.king_attacker_weight[Us] = 0;
    ctx.king_adjacent_attack_count[Us] = 0;
}

// One link of the piece chain: knights, bishops, rooks, queens, each white
// then black. Returns this link's score minus the rest of the chain, so the
// head gives white's pieces minus black's.
template <class P, PieceType Pt, Color Us, bool Traced, class Context>
ScorePair evaluate_piece_chain(const Board& board, Context& ctx, ScorePair mobility[COLOR_NB],
                               const Bitboard mobility_area[COLOR_NB]) {
    constexpr Color Them = ~Us;
    constexpr int Up = Us == WHITE ? 8 : -8;

    ScorePair score;
    ctx.attacked_by[Us][Pt] = 0;
    const Square ksq = king_square(board, Us);
    const Square* list = board.piece_list[Us][Pt];
    const auto& pe = *ctx.pawn_entry;

    for (int i = 0; i < board.piece_count[Us][Pt]; ++i) {
        const Square s = list[i];

        Bitboard b;
        if constexpr (Pt == KNIGHT)
            b = LeaperAttacks[W_KNIGHT][s];
        else if constexpr (Pt == BISHOP)
            b = bishop_attacks(s, all_pieces(board) ^ pieces_of(board, Us, QUEEN));
        else if constexpr (Pt == ROOK)
            b = rook_attacks(s, all_pieces(board) ^ pieces_of(board, Us, ROOK, QUEEN));
        else
            b = queen_attacks(s, all_pieces(board));

        if (ctx.pinned[Us] & SquareBit[s]) b &= LineThrough[ksq][s];

        ctx.attacked_by[Us][Pt] |= b;
        ctx.attacked_by[Us][0] |= b;

        if (b & ctx.king_ring[Them]) {
            ctx.king_attacker_count[Us]++;
            ctx.king_attacker_weight[Us] += P::KING_ATTACK_WEIGHT[Pt];
            const Bitboard adjacent = b & ctx.attacked_by[Them][KING];
            if (adjacent) ctx.king_adjacent_attack_count[Us] += popcount(adjacent);
        }

        Bitboard area = mobility_area[Us];
        if constexpr (Pt == QUEEN)
            area &= ~(ctx.attacked_by[Them][KNIGHT] | ctx.attacked_by[Them][BISHOP] |
                      ctx.attacked_by[Them][ROOK]);
        const int mob = popcount(b & area);
        mobility[Us] += MobilityBonus[Pt][mob];

        if (ctx.attacked_by[Them][PAWN] & SquareBit[s]) score -= P::THREATENED_BY_PAWN[Pt];

        if constexpr (Pt == KNIGHT || Pt == BISHOP) {
            if (!(pieces_of(board, Them, PAWN) & PawnSpanAhead[Us][s]))
                score += P::outpost(outpost_value<Us, Pt>(board, ctx.attacked_by[Us][PAWN], s));
            if (relative_rank(Us, s) < 4 && (pieces_of(board, PAWN) & SquareBit[s + Up]))
                score += MINOR_BEHIND_PAWN;
        }

        if constexpr (Pt == BISHOP) {
            score -= BISHOP_PAWNS * pe.pawns_on_colour[Us][is_dark_square(s) ? 1 : 0];
            score -= TRAPPED_BISHOP_A1H1 * trapped_bishop_count<Us>(board, s);
        }

        if constexpr (Pt == ROOK) {
            if (relative_rank(Us, s) >= 4)
                score += P::ROOK_ON_PAWN * popcount(pieces_of(board, Them, PAWN) & EmptyBoardAttacks[ROOK][s]);

            const int rf = file_of(s);
            if ((pe.semi_open_files[Us] >> rf) & 1) {
                score += ((pe.semi_open_files[Them] >> rf) & 1) ? ROOK_ON_OPEN_FILE : ROOK_ON_SEMI_OPEN_FILE;
            } else if (mob <= 3 && rook_boxed_in<Us>(s, ksq, pe.semi_open_files[Us])) {
                score -= (P::TRAPPED_ROOK - make_score(P::TRAPPED_ROOK_STEP * mob, 0)) * trapped_rook_factor<Us>(board);
            }
        }
    }

    trace<Traced>(EvalTerm(Pt), Us, score);

    if constexpr (Pt == QUEEN && Us == BLACK) {
        return score;
    } else {
        constexpr PieceType NextPt = Us == WHITE ? Pt : PieceType(Pt + 1);
        return score - evaluate_piece_chain<P, NextPt, Them, Traced>(board, ctx, mobility, mobility_area);
    }
}

// Us's passed pawns before their weight: the rank bonus, the king
// distances to the square in front, and the free, safe and defended path
// to the last rank; a quarter more in the end game for the side with fewer
// pawns.
template <class P, Color Us, class Context>
ScorePair passed_pawn_sum(const Board& board, const Context& ctx) {
    constexpr Color Them = ~Us;
    constexpr int Up = Us == WHITE ? 8 : -8;
    const bool fewer_pawns = board.piece_count[Us][PAWN] < board.piece_count[Them][PAWN];
    ScorePair score;

    Bitboard passed = ctx.pawn_entry->passed_pawns[Us];
    while (passed) {
        const Square s = pop_lowest_bit(passed);
        assert(relative_rank(Us, s) < 7);  // the pawn entry records none on the last rank
        auto [r, rr, mg, eg] = passed_pawn_base<Us>(s);

        if (rr) {
            const Square block = s + Up;
            eg += passed_pawn_king_term<Us>(board, block, rr);

            if (piece_on(board, block) == NO_PIECE) {
                const Bitboard path = FileAhead[Us][s];
                const Bitboard behind = sliders_behind<Us>(board, s);
                const Bitboard defended_path =
                    (behind & pieces_of(board, Us)) ? path : path & ctx.attacked_by[Us][0];
                const Bitboard unsafe_path =
                    (behind & pieces_of(board, Them)) ? path
                                                      : path & (ctx.attacked_by[Them][0] | pieces_of(board, Them));

                int k = !unsafe_path ? 15 : !(unsafe_path & SquareBit[block]) ? 9 : 0;
                if (defended_path == path)
                    k += 6;
                else if (defended_path & SquareBit[block])
                    k += 4;
                mg += k * rr;
                eg += k * rr;
            } else if (P::OWN_BLOCKER_BONUS && (pieces_of(board, Us) & SquareBit[block])) {
                mg += 3 * rr + 2 * r + 3;
                eg += rr + 2 * r;
            }
        }

        if (fewer_pawns) eg += eg / 4;
        score += make_score(mg, eg);
    }
    return score;
}

// The terms between the pawn structure and space, in their order: the
// context of both colours (each colour's king attacks then join all its
// attacks), the piece chain over the mobility areas (no square of the
// colour's own pawns or king, none an enemy pawn attacks), the weighted
// mobility, then king safety, threats and passed pawns, white's instance of
// each before black's. Beside the piece-chain policy, T provides
// mobility_weight() and the templates king_safety, threats and
// passed_pawns<Us, Traced>(board, ctx). mobility receives each colour's
// unweighted mobility.
template <class T, bool Traced, class Context>
ScorePair middle_terms(const Board& board, Context& ctx, ScorePair mobility[COLOR_NB]) {
    init_eval_context<T, WHITE>(board, ctx);
    init_eval_context<T, BLACK>(board, ctx);
    ctx.attacked_by[WHITE][0] |= ctx.attacked_by[WHITE][KING];
    ctx.attacked_by[BLACK][0] |= ctx.attacked_by[BLACK][KING];

    const Bitboard mobility_area[COLOR_NB] = {
        ~(pieces_of(board, WHITE, PAWN, KING) | ctx.attacked_by[BLACK][PAWN]),
        ~(pieces_of(board, BLACK, PAWN, KING) | ctx.attacked_by[WHITE][PAWN]),
    };
    mobility[WHITE] = mobility[BLACK] = ScorePair();

    ScorePair score = evaluate_piece_chain<T, KNIGHT, WHITE, Traced>(board, ctx, mobility, mobility_area);
    score += apply_weight(mobility[WHITE] - mobility[BLACK], T::mobility_weight());

    const ScorePair white_king = T::template king_safety<WHITE, Traced>(board, ctx);
    score += white_king - T::template king_safety<BLACK, Traced>(board, ctx);
    const ScorePair white_threats = T::template threats<WHITE, Traced>(board, ctx);
    score += white_threats - T::template threats<BLACK, Traced>(board, ctx);
    const ScorePair white_passed = T::template passed_pawns<WHITE, Traced>(board, ctx);
    score += white_passed - T::template passed_pawns<BLACK, Traced>(board, ctx);
    return score;
}
