// The stage machine of the staged move orderer, shared by the releases.
//
// Include this only from a release's move_orderer.cpp, after that release's
// board, move generation and exchange headers: the templates below call
// generate_captures, generate_quiets, generate_evasions,
// generate_quiet_checks, move_is_pseudo_legal, static_exchange_sign,
// in_check and piece_value_mg, which every release declares under these
// names. The orderer type O is the release's MoveOrderer; it brings
//   O::KILLER_SLOTS      the number of killer-like slots,
//   O::QUIET_SORT_DEPTH  the depth from which the remaining quiets are sorted,
//   O::EVASION_BIAS      the score shift of capturing and losing evasions,
//   O::QCHECKS_DEPTH     quiescence from this depth up also tries quiet checks,
//   O::QUIESCE_DEPTH     from this depth down to QCHECKS_DEPTH captures only,
//                        below it only recaptures,
//   O::fill_killers(o)   the killer stage's fill,
//   O::quiesce_tt_move   the TT move a captures-only quiescence node keeps,
//   O::exchange_value    the exchange a probe-cut capture must beat the threshold with.
#pragma once

#include <utility>

#include "search/move_orderer_base.h"
#include "search/move_terms.h"

namespace order_stages {

inline Move validated_tt_move(const Board& board, Move tt_move) {
    return tt_move != MOVE_NONE && move_is_pseudo_legal(board, tt_move) ? tt_move : MOVE_NONE;
}

// The part every set-up shares.
template <class O>
void init_common(O& o, const Board& board, const PieceSquareStats& history, Depth depth) {
    o.board = &board;
    o.history = &history;
    o.frames = nullptr;
    o.counter_moves[0] = o.counter_moves[1] = MOVE_NONE;
    o.depth = depth;
    o.tt_move = MOVE_NONE;
    o.recapture_square = SQ_NONE;
    o.threshold = 0;
    o.cursor = o.end = o.moves;
    o.end_quiets = o.moves;
    o.end_bad_captures = o.moves + (MOVE_LIST_CAPACITY - 1);
}

// A TT move makes one entry pending, so the first call hands it out without
// generating anything.
template <class O>
void set_tt_move(O& o, Move tt_move) {
    o.tt_move = tt_move;
    if (tt_move != MOVE_NONE) ++o.end;
}

// Exchanges the first entry of highest score (the earliest on ties) to the
// cursor, and takes it.
// The main and split searches' set-up; the caller adds its release's
// extra killer-like moves.
template <class O>
void init_main(O& o, const Board& board, Move tt_move, Depth depth, const PieceSquareStats& history,
               const Move* counter_moves, const SearchFrame* frame) {
    init_common(o, board, history, depth);
    o.frames = frame;
    o.counter_moves[0] = counter_moves[0];
    o.counter_moves[1] = counter_moves[1];
    o.stage = in_check(board) ? ORDER_EVASION_TT : ORDER_MAIN_TT;
    set_tt_move(o, validated_tt_move(board, tt_move));
}

template <class O>
void init_quiescence(O& o, const Board& board, Move tt_move, Depth depth, const PieceSquareStats& history,
                     Square recapture_square) {
    init_common(o, board, history, depth);
    if (in_check(board))
        o.stage = ORDER_EVASION_TT;
    else if (depth >= O::QCHECKS_DEPTH)
        o.stage = ORDER_QCHECKS_TT;
    else if (depth >= O::QUIESCE_DEPTH) {
        o.stage = ORDER_QUIESCE_TT;
        tt_move = O::quiesce_tt_move(board, tt_move);
    } else {
        // Deep in quiescence only recaptures are tried, so long capture
        // sequences elsewhere on the board end here.
        o.stage = ORDER_RECAPTURE_START;
        o.recapture_square = recapture_square;
        return;
    }
    set_tt_move(o, validated_tt_move(board, tt_move));
}

template <class O>
void init_probcut(O& o, const Board& board, Move tt_move, const PieceSquareStats& history, PieceType captured) {
    init_common(o, board, history, 0);
    o.stage = ORDER_PROBCUT_TT;
    o.threshold = piece_value_mg(Piece(captured));
    if (tt_move != MOVE_NONE && move_is_pseudo_legal(board, tt_move) && is_capture(board, tt_move) &&
        O::exchange_value(board, tt_move) > o.threshold)
        set_tt_move(o, tt_move);
}

// The start of every release's killer stage: the killer pair of the node's
// frame, then each counter move that differs from both; the other slots
// stay MOVE_NONE.
template <class O>
void fill_killers_and_counters(O& o) {
    ScoredMove* const k = o.killers;
    for (int i = 0; i < O::KILLER_SLOTS; ++i) k[i].move = MOVE_NONE;
    k[0].move = o.frames->killers[0];
    k[1].move = o.frames->killers[1];
    o.cursor = k;
    o.end = k + 2;
    for (Move m : o.counter_moves)
        if (m != k[0].move && m != k[1].move) (o.end++)->move = m;
}

template <class O>
Move pick_best(O& o) {
    ScoredMove* best = o.cursor;
    for (ScoredMove* p = o.cursor + 1; p < o.end; ++p)
        if (p->score > best->score) best = p;
    std::swap(*o.cursor, *best);
    return (o.cursor++)->move;
}

// Positive entries to the front. The exchange order is fixed because the
// stable sort that follows keeps the order of equal scores.
inline ScoredMove* partition_positive(ScoredMove* first, ScoredMove* last) {
    for (;;) {
        while (first != last && score_is_positive(*first)) ++first;
        if (first == last) return first;
        do {
            --last;
            if (first == last) return first;
        } while (!score_is_positive(*last));
        std::swap(*first, *last);
        ++first;
    }
}

template <class O>
void score_captures(O& o) {
    // Most valuable victim first, then least valuable attacker.
    const Board& board = *o.board;
    for (ScoredMove* p = o.moves; p < o.end; ++p) {
        const Move m = p->move;
        int score = piece_value_mg(piece_on(board, move_to(m))) - type_of(piece_on(board, move_from(m)));
        if (move_kind(m) == EN_PASSANT)
            score += PAWN_VALUE_MG;
        else if (move_kind(m) == PROMOTION)
            score += piece_value_mg(Piece(promotion_type(m))) - PAWN_VALUE_MG;
        p->score = score;
    }
}

template <class O>
void score_evasions(O& o) {
    // Losing evasions last, captures before quiet moves.
    const Board& board = *o.board;
    const PieceSquareStats& history = *o.history;
    for (ScoredMove* p = o.moves; p < o.end; ++p) {
        const Move m = p->move;
        const Value exchange = static_exchange_sign(board, m);
        const Piece mover = piece_on(board, move_from(m));
        if (exchange < 0)
            p->score = exchange - O::EVASION_BIAS;
        else if (is_capture(board, m))
            p->score = piece_value_mg(piece_on(board, move_to(m))) - type_of(mover) + O::EVASION_BIAS;
        else
            p->score = history[mover][move_to(m)];
    }
}

template <class O>
void next_stage(O& o) {
    const Board& board = *o.board;
    ScoredMove* const positive_end = o.end;

    o.stage = OrderStage(o.stage + 1);
    o.cursor = o.moves;

    switch (o.stage) {
    case ORDER_GOOD_CAPTURES:
    case ORDER_QCHECKS_CAPTURES:
    case ORDER_QUIESCE_CAPTURES:
    case ORDER_PROBCUT_CAPTURES:
    case ORDER_RECAPTURES:
        o.end = generate_captures(board, o.moves);
        score_captures(o);
        return;

    case ORDER_KILLERS:
        O::fill_killers(o);
        return;

    case ORDER_GOOD_QUIETS: {
        o.end_quiets = generate_quiets(board, o.moves);
        const PieceSquareStats& history = *o.history;
        for (ScoredMove* p = o.moves; p < o.end_quiets; ++p)
            p->score = history[piece_on(board, move_from(p->move))][move_to(p->move)];
        o.end = partition_positive(o.moves, o.end_quiets);
        sort_scored_moves(o.moves, o.end);
        return;
    }

    case ORDER_OTHER_QUIETS:
        // Sorting the rest pays only where the subtree is large.
        o.cursor = positive_end;
        o.end = o.end_quiets;
        if (o.depth >= O::QUIET_SORT_DEPTH) sort_scored_moves(o.cursor, o.end);
        return;

    case ORDER_BAD_CAPTURES:
        // Walked downward: the captures come back in the order they were set aside.
        o.cursor = o.moves + (MOVE_LIST_CAPACITY - 1);
        o.end = o.end_bad_captures;
        return;

    case ORDER_EVASIONS:
        o.end = generate_evasions(board, o.moves);
        if (o.end - o.moves > 1) score_evasions(o);
        return;

    case ORDER_QUIET_CHECKS:
        o.end = generate_quiet_checks(board, o.moves);
        return;

    case ORDER_EVASION_TT:
    case ORDER_QCHECKS_TT:
    case ORDER_QUIESCE_TT:
    case ORDER_PROBCUT_TT:
    case ORDER_RECAPTURE_START:
        // The next sequence begins: this one is exhausted.
        o.stage = ORDER_DONE;
        [[fallthrough]];
    case ORDER_DONE:
    default:
        o.stage = ORDER_DONE;
        o.end = o.cursor + 1;
        return;
    }
}

template <class O>
Move next_move(O& o) {
    const Board& board = *o.board;
    for (;;) {
        while (o.cursor == o.end) next_stage(o);

        switch (o.stage) {
        case ORDER_MAIN_TT:
        case ORDER_EVASION_TT:
        case ORDER_QCHECKS_TT:
        case ORDER_QUIESCE_TT:
        case ORDER_PROBCUT_TT:
            ++o.cursor;
            return o.tt_move;

        case ORDER_GOOD_CAPTURES: {
            const Move m = pick_best(o);
            if (m == o.tt_move) break;
            if (static_exchange_sign(board, m) >= o.threshold) return m;
            (o.end_bad_captures--)->move = m;
            break;
        }

        case ORDER_KILLERS: {
            const Move m = (o.cursor++)->move;
            if (m != MOVE_NONE && m != o.tt_move && move_is_pseudo_legal(board, m) && !is_capture(board, m))
                return m;
            break;
        }

        case ORDER_GOOD_QUIETS:
        case ORDER_OTHER_QUIETS: {
            const Move m = (o.cursor++)->move;
            if (m == o.tt_move) break;
            bool killer = false;
            for (const ScoredMove& k : o.killers) killer |= k.move == m;
            if (!killer) return m;
            break;
        }

        case ORDER_BAD_CAPTURES:
            return (o.cursor--)->move;

        case ORDER_EVASIONS:
        case ORDER_QCHECKS_CAPTURES:
        case ORDER_QUIESCE_CAPTURES: {
            const Move m = pick_best(o);
            if (m != o.tt_move) return m;
            break;
        }

        case ORDER_PROBCUT_CAPTURES: {
            const Move m = pick_best(o);
            if (m != o.tt_move && O::exchange_value(board, m) > o.threshold) return m;
            break;
        }

        case ORDER_RECAPTURES: {
            const Move m = pick_best(o);
            if (move_to(m) == o.recapture_square) return m;
            break;
        }

        case ORDER_QUIET_CHECKS: {
            const Move m = (o.cursor++)->move;
            if (m != o.tt_move) return m;
            break;
        }

        case ORDER_RECAPTURE_START:
        case ORDER_DONE:
        default:
            return MOVE_NONE;
        }
    }
}

}  // namespace order_stages
