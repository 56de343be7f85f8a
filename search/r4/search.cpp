// Node search and quiescence search of release 4 and of the releases that
// search as it does. Depths are half plies. What a release does differently
// is its SearchRules (search/r4/search_rules.h, which a release shadows with
// its own): the reduction and pruning tables, the cut-node flag and the
// counter moves, the evaluation's margin and the frame fields that carry it,
// the depths of the pruning steps, and a few steps it takes in another order
// or not at all.
//
// The order of every step that touches shared state (the transposition
// table, the statistics tables, the killers of a frame) fixes the node
// counts of a one-thread search, so the steps below keep a strict order.
// Several steps re-enter the search on the node's own frame (razoring, the
// null-move verification, internal deepening, the singular test); the
// nested node rewrites that frame's per-node fields, and the outer node
// reads them afterwards as they were left.
//
// The per-move searches of a move just made (search_made_move) and the
// shallow pruning are their own functions, templated on the node kind like
// the node search itself, so that the move loops of a split point can run
// the very same steps.
#include "search/r4/search.h"

#include <algorithm>
#include <cstddef>
#include <iostream>

#include "core/attacks.h"
#include "core/bitboard.h"
#include "core/board.h"
#include "core/keys.h"
#include "core/make_move.h"
#include "core/r4/attacks.h"
#include "core/r4/scales.h"
#include "protocol/coordinate_text.h"
#include "protocol/output.h"
#include "search/r4/hash_table.h"
#include "search/r4/move_orderer.h"
#include "search/r4/driver_rules.h"
#include "search/r4/search_driver.h"
#include "search/r4/search_rules.h"
#include "search/r4/search_state.h"
#include "search/r4/split.h"
#include "search/r4/threads.h"
#include "search/gain_learning.h"
#include "search/move_terms.h"
#include "search/sync.h"

Value futility_margin(Depth depth, int move_count) { return SearchRules::futility_margin(depth, move_count); }

namespace {

constexpr int QUIET_LIST_SIZE = 64;
constexpr int PROGRESS_DELAY_MS = 3000;
// Values inside this range are no mate scores.
constexpr Value NON_MATE_LIMIT = MATE_BOUND - 1;
// Evaluations inside this range are no known wins.
constexpr Value NON_WIN_LIMIT = KNOWN_WIN_VALUE - 1;
// A quiet check in a zero-window quiescence node whose evaluation is this
// far below beta must be forcing to be searched (a quarter pawn).
constexpr Value QUIET_CHECK_MARGIN = PAWN_VALUE_MG / 4;

inline bool halted() { return flag_is_set(stop_flags.halt); }

inline bool result_is_void(const Board& board) {
    return halted() || split_chain_cut_off(board.owner_thread);
}

inline Value draw_score(const Board& board) { return DrawValueTable[board.side_to_move]; }

inline Value mated_at(int ply) { return ply - MATE_VALUE; }

inline bool inside(Value v, Value limit) { return v >= -limit && v <= limit; }

// A pawn move to a square no enemy pawn can stop it from.
inline bool is_passed_pawn_push(const Board& board, Move m) {
    const Color us = board.side_to_move;
    return type_of(piece_on(board, move_from(m))) == PAWN &&
           (PasserZone[us][move_to(m)] & pieces_of(board, ~us, PAWN)) == 0;
}

inline bool is_dangerous(const Board& board, Move m, bool gives_check, bool capture) {
    return gives_check || move_kind(m) == CASTLING || is_passed_pawn_push(board, m) ||
           SearchRules::capture_is_dangerous(board, m, capture);
}

inline bool is_main_thread(const Board& board) {
    return board.owner_thread && board.owner_thread->pool_index == 0;
}

inline Value end_game_value(Piece p) { return PieceValueTable[1][p]; }

void print_progress_line(const Board& board, Depth depth, Move m, int number) {
    std::cout << OUTPUT_LOCK << "info depth " << depth / ONE_PLY << " currmove " << move_text(m, board.chess960)
              << " currmovenumber " << number << std::endl
              << OUTPUT_UNLOCK;
}

inline void prefetch_child(const Board& board, Move m) {
    hash_prefetch(transposition_table, predicted_key(board, m));
}

inline void store(HashKey key, Value value, HashBound bound, Depth depth, Move move, const SearchFrame* frame) {
    SearchRules::store(key, value, bound, depth, move, frame);
}

// The evaluation tightened by the entry's value where its bound says the
// true value lies on that side.
inline Value tightened_by_entry(Value eval, const HashEntry& entry, Value tt_value) {
    if (tt_value != NO_VALUE && ((bound_contains(entry_bound(entry), HASH_LOWER_BOUND) && tt_value > eval) ||
                                 (bound_contains(entry_bound(entry), HASH_UPPER_BOUND) && tt_value < eval)))
        return tt_value;
    return eval;
}

// The killers of a frame after a quiet cut-off move.
inline void record_killer(SearchFrame* frame, Move m) {
    if (frame->killers[0] != m) {
        frame->killers[1] = frame->killers[0];
        frame->killers[0] = m;
    }
}

// ---------------------------------------------------------------------------
// Quiescence search
// ---------------------------------------------------------------------------

template <bool PV, bool IN_CHECK>
Value quiesce(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth) {
    StateRecord state;
    CheckData check_data;
    MoveOrderer orderer;

    const Value old_alpha = alpha;
    const int ply = (frame - 1)->ply + 1;
    frame->ply = ply;
    frame->current_move = MOVE_NONE;

    if (is_drawn(board) || ply > MAX_PLY) return draw_score(board);

    const Depth tt_depth = (IN_CHECK || depth >= QS_DEPTH_CHECKS) ? QS_DEPTH_CHECKS : QS_DEPTH_NO_CHECKS;

    const HashKey key = board.state->position_key;
    HashEntry* const entry = hash_lookup(transposition_table, key);
    const Move tt_move = entry ? entry_move(*entry) : MOVE_NONE;
    const Value tt_value = entry ? score_from_hash(entry_value(*entry), ply) : NO_VALUE;

    if (entry && entry_depth(*entry) >= tt_depth && tt_value != NO_VALUE &&
        (PV ? entry_bound(*entry) == HASH_EXACT
            : bound_contains(entry_bound(*entry), tt_value >= beta ? HASH_LOWER_BOUND : HASH_UPPER_BOUND))) {
        frame->current_move = tt_move;
        return tt_value;
    }

    Value best_value;
    Value futility_base = 0;
    bool futility_allowed = false;
    if constexpr (IN_CHECK) {
        best_value = -INFINITE_VALUE;
        SearchRules::clear_eval(frame);
    } else {
        SearchRules::evaluate_into(board, entry, frame);
        best_value = frame->static_eval;
        if constexpr (SearchRules::QS_TIGHTENS_STAND_PAT) {
            if (entry) best_value = tightened_by_entry(best_value, *entry, tt_value);
        }
        if (best_value >= beta) {
            if (!entry)
                store(key, score_to_hash(best_value, ply), HASH_LOWER_BOUND, HASH_DEPTH_NONE, MOVE_NONE, frame);
            return best_value;
        }
        if constexpr (PV) alpha = std::max(alpha, best_value);
        futility_base = best_value + SearchRules::eval_margin(frame) + 128;
        futility_allowed =
            SearchRules::quiesce_futility_allowed(board) && SearchRules::quiesce_futility_base_allowed(futility_base);
    }

    Move best_move = MOVE_NONE;
    orderer_init_quiescence(orderer, board, tt_move, depth, HistoryTable, move_to((frame - 1)->current_move));
    init_check_data(check_data, board);

    Move m;
    while ((m = orderer_next_move(orderer)) != MOVE_NONE) {
        // Ask for the child's bucket as early as possible: the tests below
        // take long enough to hide part of the memory latency, and a wasted
        // request for a pruned move costs next to nothing.
        prefetch_child(board, m);
        const bool gives_check = move_gives_check(board, m, check_data);

        if constexpr (!PV && !IN_CHECK) {
            if (!gives_check && futility_allowed && m != tt_move && move_kind(m) != PROMOTION &&
                !is_passed_pawn_push(board, m)) {
                const Value futility_value = futility_base + end_game_value(piece_on(board, move_to(m))) +
                                             (move_kind(m) == EN_PASSANT ? PAWN_VALUE_EG : 0);
                if (futility_value < beta) {
                    best_value = std::max(best_value, futility_value);
                    continue;
                }
                if (SearchRules::exchange_futility_at(depth) && futility_base < beta &&
                    static_exchange(board, m, beta - futility_base) <= 0) {
                    best_value = std::max(best_value, futility_base);
                    continue;
                }
            }
            if (m != tt_move && move_kind(m) != PROMOTION && static_exchange_sign(board, m) < 0) continue;
            if (gives_check && m != tt_move && !is_capture_or_promotion(board, m) &&
                frame->static_eval + QUIET_CHECK_MARGIN < beta &&
                SearchRules::idle_quiet_check(board, m, futility_base, beta))
                continue;
        }
        if constexpr (!PV && IN_CHECK) {
            if (best_value > -MATE_BOUND && m != tt_move && !is_evasion_capture(board, m) &&
                !holds_castling_right(board) && move_kind(m) != PROMOTION && static_exchange_sign(board, m) < 0)
                continue;
        }

        if (!move_is_legal(board, m, check_data.pinned)) continue;

        frame->current_move = m;
        make_move(board, m, state, check_data, gives_check);
        const Value v = gives_check ? -quiesce<PV, true>(board, frame + 1, -beta, -alpha, depth - ONE_PLY)
                                    : -quiesce<PV, false>(board, frame + 1, -beta, -alpha, depth - ONE_PLY);
        unmake_move(board, m);

        if (v > best_value) {
            best_value = v;
            if (v > alpha) {
                if (!PV || v >= beta) {
                    store(key, score_to_hash(v, ply), HASH_LOWER_BOUND, tt_depth, m, frame);
                    return v;
                }
                alpha = v;
                best_move = m;
            }
        }
    }

    if constexpr (IN_CHECK) {
        if (best_value == -INFINITE_VALUE) return mated_at(ply);
    }

    const HashBound bound = PV && best_value > old_alpha ? HASH_EXACT : HASH_UPPER_BOUND;
    store(key, score_to_hash(best_value, ply), bound, tt_depth, best_move, frame);
    return best_value;
}

// ---------------------------------------------------------------------------
// Node search
// ---------------------------------------------------------------------------

template <NodeKind KIND>
Value search_node(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node);

// The per-node fields of the child's frame and the grandchild's killers.
inline void reset_frames_ahead(SearchFrame* frame) {
    (frame + 1)->excluded_move = MOVE_NONE;
    (frame + 1)->skip_early_pruning = 0;
    (frame + 1)->reduction = 0;
    (frame + 2)->killers[0] = (frame + 2)->killers[1] = MOVE_NONE;
}

// Root moves of earlier lines are not searched again in a later line.
inline bool is_current_root_move(Move m) {
    for (std::size_t i = std::size_t(line_index); i < root_entries.size(); ++i)
        if (root_entries[i].line[0] == m) return true;
    return false;
}

// A root move handed out as number `move_count` of this line: whether it is
// the first, and after three seconds the progress line of the main thread.
inline void announce_root_move(const Board& board, Depth depth, Move m, int move_count) {
    set_flag(stop_flags.first_root_move, move_count == 1);
    if (is_main_thread(board) && now_ms() - search_start_time > PROGRESS_DELAY_MS)
        print_progress_line(board, depth, m, move_count + line_index);
}

// The root entry of m after its search: the first move and every move that
// beats alpha get their score and a line rebuilt from the table, the others
// are marked unsearched.
void update_root_entry(Board& board, Move m, Value v, Value alpha, int move_count) {
    RootEntry& e = root_entries[std::size_t(find_root_entry(root_entries, m))];
    if (move_count == 1 || v > alpha) {
        e.score = v;
        read_pv_from_hash(e, board);
        if (move_count > 1) DriverRules::count_best_move_change();
    } else {
        e.score = -INFINITE_VALUE;
    }
}

enum class Pruning { KEEP, SKIP, FUTILE };

// Pruning of a quiet, harmless move at shallow depth in a zero-window node
// not in check. A futile move raises best_value to its futility value; a
// move that passes sets the frame's futility move count (where the release
// keeps one).
Pruning prune_at_shallow_depth(Board& board, SearchFrame* frame, Move m, Depth depth, Depth new_depth,
                               int move_count, bool improving, Move threat_move, Value beta, Value& best_value) {
    if (SearchRules::move_count_prunes(depth, move_count, improving) &&
        (threat_move == MOVE_NONE || !move_meets_threat(board, m, threat_move)))
        return Pruning::SKIP;

    const Depth predicted_depth = new_depth - SearchRules::reduction(false, improving, depth, move_count);
    if (predicted_depth < SearchRules::FUTILITY_DEPTH) {
        const Value futility_value = frame->static_eval + SearchRules::eval_margin(frame) +
                                     SearchRules::futility_margin(predicted_depth, move_count) +
                                     GainTable[piece_on(board, move_from(m))][move_to(m)];
        if (futility_value < beta) {
            best_value = std::max(best_value, futility_value);
            return Pruning::FUTILE;
        }
    }
    if (predicted_depth < 8 && static_exchange_sign(board, m) < 0) return Pruning::SKIP;
    SearchRules::set_futility_move_count(frame, move_count);
    return Pruning::KEEP;
}

// The searches of a move just made: the reduced zero-window search of a
// late quiet move, the full-depth zero-window search when needed, and in PV
// and root nodes the open-window search. At a split point alpha is re-read
// from the record before each zero-window search.
template <NodeKind KIND>
Value search_made_move(Board& board, SearchFrame* frame, Move m, Value& alpha, Value beta, Depth depth,
                       Depth new_depth, int move_count, bool reducible, bool gives_check, bool improving,
                       bool cut_node, const SearchRules::MoveHints& hints, const SplitRecord* split) {
    constexpr bool ROOT = KIND == NODE_ROOT;
    constexpr bool PV = KIND != NODE_NON_PV;

    Value v = -INFINITE_VALUE;
    bool full_search_needed;
    if (depth >= SearchRules::REDUCTION_DEPTH && reducible && m != frame->killers[0] && m != frame->killers[1] &&
        (!PV || move_count > 1)) {
        const int r = SearchRules::late_move_reduction(board, PV, improving, cut_node, depth, move_count, m, hints);
        frame->reduction = r;
        if (split) alpha = split->alpha.load(std::memory_order_relaxed);
        v = -search_node<NODE_NON_PV>(board, frame + 1, -alpha - 1, -alpha, std::max(new_depth - r, ONE_PLY), true);
        full_search_needed = v > alpha && r != 0;
        frame->reduction = 0;
    } else {
        full_search_needed = PV ? move_count > 1 : true;
    }

    if (full_search_needed) {
        if (split) alpha = split->alpha.load(std::memory_order_relaxed);
        if (new_depth >= ONE_PLY)
            v = -search_node<NODE_NON_PV>(board, frame + 1, -alpha - 1, -alpha, new_depth, !cut_node);
        else
            v = gives_check ? -quiesce<false, true>(board, frame + 1, -alpha - 1, -alpha, 0)
                            : -quiesce<false, false>(board, frame + 1, -alpha - 1, -alpha, 0);
    }

    if constexpr (PV) {
        if (move_count == 1 || (v > alpha && (ROOT || v < beta))) {
            if (new_depth >= ONE_PLY)
                v = -search_node<NODE_PV>(board, frame + 1, -beta, -alpha, new_depth, false);
            else
                v = gives_check ? -quiesce<true, true>(board, frame + 1, -beta, -alpha, 0)
                                : -quiesce<true, false>(board, frame + 1, -beta, -alpha, 0);
        }
    }
    return v;
}

// Killers, history and the release's reply statistics after a quiet best
// move at or above beta, in a node not in check.
void update_statistics(const Board& board, SearchFrame* frame, Move best_move, Depth depth, const Move* quiet_moves,
                       int quiet_count) {
    record_killer(frame, best_move);
    update_history(board, best_move, depth, quiet_moves, std::max(quiet_count - 1, 0));
    SearchRules::record_reply(board, frame, best_move);
}

template <NodeKind KIND>
Value search_node(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node) {
    constexpr bool ROOT = KIND == NODE_ROOT;
    constexpr bool PV = KIND != NODE_NON_PV;

    SearchThread* const thread = board.owner_thread;
    Move quiet_moves[QUIET_LIST_SIZE];
    StateRecord state;
    CheckData check_data;
    MoveOrderer orderer;

    // Entry.
    const int ply = (frame - 1)->ply + 1;
    frame->ply = ply;
    if constexpr (SearchRules::RESETS_AT_ENTRY) {
        frame->current_move = MOVE_NONE;
        reset_frames_ahead(frame);
    }
    if constexpr (PV) raise_deepest_ply(thread, ply);
    SearchRules::set_futility_move_count(frame, 0);
    if constexpr (SearchRules::RESETS_BEFORE_MATE_BOUNDS) frame->current_move = MOVE_NONE;
    Value best_value = -INFINITE_VALUE;
    Move best_move = MOVE_NONE;
    Move threat_move = MOVE_NONE;
    const bool in_check_now = in_check(board);

    // Halt, draw and ply limit. Unless the release resets at entry (its
    // frame arrays have a frame more of room), the frames ahead are reset
    // only inside the ply limit: a node beyond it touches no frame but its
    // own, which keeps every frame array (the driver's and a helper's copy)
    // large enough.
    if constexpr (!ROOT) {
        if (halted() || is_drawn(board) || ply > MAX_PLY) return draw_score(board);
    }
    if constexpr (SearchRules::RESETS_BEFORE_MATE_BOUNDS) reset_frames_ahead(frame);

    // Mate-distance bounds.
    if constexpr (!ROOT) {
        alpha = std::max(alpha, mated_at(ply));
        beta = std::min(beta, MATE_VALUE - 1 - ply);
        if (alpha >= beta) return alpha;
    }

    // Resets.
    if constexpr (!SearchRules::RESETS_BEFORE_MATE_BOUNDS && !SearchRules::RESETS_AT_ENTRY) {
        frame->current_move = MOVE_NONE;
        reset_frames_ahead(frame);
    }

    // Table probe.
    const Move excluded_move = frame->excluded_move;
    const HashKey key = excluded_move != MOVE_NONE ? excluded_move_key(board) : board.state->position_key;
    HashEntry* entry = hash_lookup(transposition_table, key);
    Move tt_move;
    Value tt_value;
    if constexpr (ROOT) {
        tt_move = root_entries[std::size_t(line_index)].line[0];
        tt_value = NO_VALUE;
    } else {
        tt_move = entry ? entry_move(*entry) : MOVE_NONE;
        tt_value = entry ? score_from_hash(entry_value(*entry), ply) : NO_VALUE;
    }

    // Table cut-off: zero-window nodes on a bound that settles the window,
    // PV nodes only on an exact value.
    if constexpr (!ROOT) {
        if (entry && entry_depth(*entry) >= depth && tt_value != NO_VALUE &&
            (PV ? entry_bound(*entry) == HASH_EXACT
                : bound_contains(entry_bound(*entry), tt_value >= beta ? HASH_LOWER_BOUND : HASH_UPPER_BOUND))) {
            refresh_entry_generation(entry);
            frame->current_move = tt_move;
            if (tt_value >= beta && tt_move != MOVE_NONE && !is_capture_or_promotion(board, tt_move))
                record_killer(frame, tt_move);
            return tt_value;
        }
    }

    // Static evaluation.
    Value eval = NO_VALUE;
    bool check_data_ready = false;  // probe-cut fills it for this very position
    if (in_check_now) {
        SearchRules::clear_eval(frame);
    } else {
        SearchRules::evaluate_into(board, entry, frame);
        eval = frame->static_eval;
        if (entry) {
            if constexpr (KIND == NODE_NON_PV) eval = tightened_by_entry(eval, *entry, tt_value);
        } else {
            store(key, NO_VALUE, HASH_NO_BOUND, HASH_DEPTH_NONE, MOVE_NONE, frame);
        }

        if constexpr (!ROOT) {
            const Color us = board.side_to_move;

            learn_gain(board, frame);

            if constexpr (!PV) {
                // Razoring.
                if (depth < 8 && eval + 512 + 16 * depth < beta && tt_move == MOVE_NONE &&
                    inside(beta, NON_MATE_LIMIT) && !has_pawn_on_seventh(board)) {
                    const Value r = beta - (512 + 16 * depth);
                    const Value v = quiesce<false, false>(board, frame, r - 1, r, 0);
                    if (v < r) return v;
                }

                // Static null-move pruning.
                if (!frame->skip_early_pruning && depth < SearchRules::STATIC_NULL_DEPTH &&
                    inside(beta, NON_MATE_LIMIT) && inside(eval, NON_WIN_LIMIT) &&
                    board.state->non_pawn_material[us] != 0) {
                    const Value margin = SearchRules::static_null_margin(depth, frame);
                    if (eval - margin >= beta) return eval - margin;
                }

                // Null move.
                if (!frame->skip_early_pruning && depth >= SearchRules::NULL_MOVE_DEPTH && eval >= beta &&
                    inside(beta, NON_MATE_LIMIT) && board.state->non_pawn_material[us] != 0) {
                    frame->current_move = MOVE_NULL;
                    const Depth R = depth / 4 + (eval - PAWN_VALUE_MG > beta ? 8 : 6);

                    make_null_move(board, state);
                    (frame + 1)->skip_early_pruning = 1;
                    Value null_value = depth - R < ONE_PLY
                                           ? -quiesce<false, false>(board, frame + 1, -beta, -alpha, 0)
                                           : -search_node<NODE_NON_PV>(board, frame + 1, -beta, -alpha, depth - R,
                                                                       !cut_node);
                    (frame + 1)->skip_early_pruning = 0;
                    unmake_null_move(board);

                    if (null_value >= beta) {
                        if (null_value >= MATE_BOUND) null_value = beta;
                        if (depth < 24) return null_value;

                        frame->skip_early_pruning = 1;
                        const Value v = search_node<NODE_NON_PV>(board, frame, alpha, beta, depth - R, false);
                        frame->skip_early_pruning = 0;
                        if (v >= beta) return null_value;
                    } else {
                        // The reply that refuted the null move: the opponent's threat.
                        threat_move = (frame + 1)->current_move;
                        if (depth < 10 && threat_move != MOVE_NONE && (frame - 1)->reduction != 0 &&
                            move_enables_threat(board, (frame - 1)->current_move, threat_move))
                            return alpha;
                    }
                }

                // Probe-cut.
                if (!frame->skip_early_pruning && depth >= 10 && inside(beta, NON_MATE_LIMIT) &&
                    (SearchRules::PROBCUT_IN_SINGULAR_TEST || excluded_move == MOVE_NONE)) {
                    const Value rbeta = beta + 200;
                    orderer_init_probcut(orderer, board, tt_move, HistoryTable, board.state->captured_type);
                    init_check_data(check_data, board);
                    check_data_ready = true;
                    Move m;
                    while ((m = orderer_next_move(orderer)) != MOVE_NONE) {
                        if (!move_is_legal(board, m, check_data.pinned)) continue;
                        frame->current_move = m;
                        make_move(board, m, state, check_data, move_gives_check(board, m, check_data));
                        const Value v = -search_node<NODE_NON_PV>(board, frame + 1, -rbeta, -rbeta + 1, depth - 8,
                                                                  !cut_node);
                        unmake_move(board, m);
                        if (v >= rbeta) return v;
                    }
                }
            }
        }
    }

    // Internal deepening.
    if constexpr (!ROOT) {
        if (tt_move == MOVE_NONE && (!in_check_now || (PV && SearchRules::PV_DEEPENING_IN_CHECK))) {
            bool searched = false;
            if constexpr (PV) {
                if (depth >= 10) {
                    frame->skip_early_pruning = 1;
                    search_node<NODE_PV>(board, frame, alpha, beta, depth - 4, true);
                    frame->skip_early_pruning = 0;
                    searched = true;
                }
            } else {
                if (depth >= 16 && frame->static_eval + 256 >= beta) {
                    frame->skip_early_pruning = 1;
                    search_node<NODE_NON_PV>(board, frame, alpha, beta, depth - 4 - depth / 4, true);
                    frame->skip_early_pruning = 0;
                    searched = true;
                }
            }
            if (searched) {
                entry = hash_lookup(transposition_table, key);
                if (entry) tt_move = entry_move(*entry);
            }
        }
    }

    // Move loop set-up.
    SearchRules::MoveHints hints;
    SearchRules::take_hints(board, frame, hints);
    SearchRules::init_main_orderer(orderer, board, tt_move, depth, frame, PV ? -INFINITE_VALUE : beta, hints);
    if (!check_data_ready) init_check_data(check_data, board);
    const bool improving = SearchRules::improving(frame);
    bool singular_node = false;
    if constexpr (!ROOT) {
        singular_node = depth >= (PV ? SearchRules::SINGULAR_DEPTH_PV : SearchRules::SINGULAR_DEPTH_NON_PV) &&
                        tt_move != MOVE_NONE && excluded_move == MOVE_NONE && entry &&
                        bound_contains(entry_bound(*entry), HASH_LOWER_BOUND) &&
                        entry_depth(*entry) >= depth - 6;
    }
    int move_count = 0;
    int quiet_count = 0;

    // Moves.
    Move m;
    while ((m = orderer_next_move(orderer)) != MOVE_NONE) {
        if (m == excluded_move) continue;
        if constexpr (ROOT) {
            if (!is_current_root_move(m)) continue;
        }

        move_count += 1;
        prefetch_child(board, m);  // early, as in the quiescence search
        if constexpr (ROOT) announce_root_move(board, depth, m, move_count);

        const bool capture = is_capture_or_promotion(board, m);
        const bool gives_check = move_gives_check(board, m, check_data);
        const bool dangerous = is_dangerous(board, m, gives_check, capture);
        int extension = SearchRules::extension<PV>(board, m, dangerous, gives_check);

        if constexpr (!ROOT) {
            // Singular extension.
            if (singular_node && m == tt_move && extension == 0 && move_is_legal(board, m, check_data.pinned) &&
                inside(tt_value, NON_WIN_LIMIT)) {
                const Value rbeta = tt_value - depth;
                frame->excluded_move = m;
                frame->skip_early_pruning = 1;
                const Value v = search_node<NODE_NON_PV>(board, frame, rbeta - 1, rbeta, depth / 2, cut_node);
                frame->skip_early_pruning = 0;
                frame->excluded_move = MOVE_NONE;
                if (v < rbeta) extension = 2;
            }
        }

        const Depth new_depth = depth - ONE_PLY + extension;

        // Pruning at shallow depth, in zero-window nodes only; pruned moves
        // stay counted.
        SearchRules::set_futility_move_count(frame, 0);
        if constexpr (!PV) {
            if (!capture && !dangerous && !in_check_now && best_value > -MATE_BOUND &&
                prune_at_shallow_depth(board, frame, m, depth, new_depth, move_count, improving, threat_move, beta,
                                       best_value) != Pruning::KEEP)
                continue;
        }

        if constexpr (!ROOT) {
            if (!move_is_legal(board, m, check_data.pinned)) {
                move_count -= 1;
                continue;
            }
        }

        frame->current_move = m;
        if (!capture && quiet_count < QUIET_LIST_SIZE) quiet_moves[quiet_count++] = m;
        make_move(board, m, state, check_data, gives_check);

        const bool reducible = !capture && (SearchRules::REDUCES_DANGEROUS_MOVES || !dangerous) && m != tt_move;
        const Value v = search_made_move<KIND>(board, frame, m, alpha, beta, depth, new_depth, move_count, reducible,
                                               gives_check, improving, cut_node, hints, nullptr);

        unmake_move(board, m);
        if (result_is_void(board)) return v;

        if constexpr (ROOT) update_root_entry(board, m, v, alpha, move_count);

        if (v > best_value) {
            best_value = v;
            if (v > alpha) {
                best_move = m;
                if (v >= beta) break;
                alpha = v;
            }
        }

        // Share the rest of the move loop with idle threads.
        if (depth >= ThreadPool.min_split_depth &&
            thread->split_count.load(std::memory_order_relaxed) < MAX_SPLIT_RECORDS && find_idle_thread(thread)) {
            SearchRules::split(thread, board, frame, alpha, beta, &best_value, &best_move, depth,
                               PV ? MOVE_NONE : threat_move, move_count, &orderer, KIND, cut_node);
            // A halt or a cut-off above ends the shares early: what they
            // found must not be stored or counted as the node's result.
            if (result_is_void(board)) return best_value;
            if (best_value >= beta) break;
        }
    }

    // After the loop.
    if (move_count == 0) return excluded_move != MOVE_NONE ? alpha : in_check_now ? mated_at(ply) : draw_score(board);
    if constexpr (SearchRules::PRUNED_LOOP_SCORES_ALPHA) {
        if (best_value == -INFINITE_VALUE) best_value = alpha;
    }

    HashBound bound;
    if (best_value >= beta)
        bound = HASH_LOWER_BOUND;
    else if (PV && best_move != MOVE_NONE)
        bound = HASH_EXACT;
    else
        bound = HASH_UPPER_BOUND;
    store(key, score_to_hash(best_value, ply), bound, depth, best_move, frame);

    if (best_value >= beta && best_move != MOVE_NONE && !is_capture_or_promotion(board, best_move) && !in_check_now)
        update_statistics(board, frame, best_move, depth, quiet_moves, quiet_count);
    return best_value;
}

// ---------------------------------------------------------------------------
// Move loops at a split point. Each thread runs one on its own copy of the
// board and of the frames around the node; moves come from the split node's
// orderer and are tested and counted under the record's lock, results go
// back into the record under it. The lock is released while a move is made,
// searched and unmade. Each move gets the node search's own per-move rules,
// without the singular extension and the tt-move exception.
// ---------------------------------------------------------------------------

template <NodeKind KIND>
Value search_at_split(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node) {
    constexpr bool ROOT = KIND == NODE_ROOT;
    constexpr bool PV = KIND != NODE_NON_PV;

    SplitRecord& split = *frame->split_record;
    StateRecord state;
    CheckData check_data;

    Value best_value = split.best_value;
    // The zero-window loop reads alpha from the record only.
    if constexpr (!PV) alpha = split.alpha.load(std::memory_order_relaxed);
    SearchRules::MoveHints hints;
    SearchRules::take_hints(board, frame, hints);
    init_check_data(check_data, board);
    const bool improving = SearchRules::improving(frame);
    const bool in_check_now = in_check(board);
    const Move threat_move = split.threat_move;
    // A split inside the singular test shares the orderer of a node that
    // must leave the tested move out.
    const Move excluded_move = frame->excluded_move;

    Move m;
    while ((m = orderer_next_move_at_split(split)) != MOVE_NONE) {
        if (m == excluded_move) continue;
        if constexpr (ROOT) {
            if (!is_current_root_move(m)) continue;
        }
        // Tested before it is counted: an illegal move never counts here.
        if (!move_is_legal(board, m, check_data.pinned)) continue;

        const int move_count = ++split.move_count;
        split.lock.unlock();
        prefetch_child(board, m);
        if constexpr (ROOT) announce_root_move(board, depth, m, move_count);

        const bool capture = is_capture_or_promotion(board, m);
        const bool gives_check = move_gives_check(board, m, check_data);
        const bool dangerous = is_dangerous(board, m, gives_check, capture);
        const Depth new_depth =
            depth - ONE_PLY + SearchRules::extension<PV>(board, m, dangerous, gives_check);

        SearchRules::set_futility_move_count(frame, 0);
        if constexpr (!PV) {
            if (!capture && !dangerous && !in_check_now && best_value > -MATE_BOUND) {
                const Pruning pruning = prune_at_shallow_depth(board, frame, m, depth, new_depth, move_count,
                                                               improving, threat_move, beta, best_value);
                if (pruning != Pruning::KEEP) {
                    split.lock.lock();
                    if (pruning == Pruning::FUTILE) split.best_value = std::max(split.best_value, best_value);
                    continue;
                }
            }
        }

        frame->current_move = m;
        make_move(board, m, state, check_data, gives_check);
        const Value v = search_made_move<KIND>(board, frame, m, alpha, beta, depth, new_depth, move_count,
                                               !capture && (SearchRules::REDUCES_DANGEROUS_MOVES || !dangerous),
                                               gives_check, improving, cut_node, hints,
                                               &split);
        unmake_move(board, m);

        split.lock.lock();
        best_value = split.best_value;
        alpha = split.alpha.load(std::memory_order_relaxed);
        if (result_is_void(board)) return v;

        if constexpr (ROOT) update_root_entry(board, m, v, alpha, move_count);

        if (v > best_value) {
            split.best_value = best_value = v;
            if (v > alpha) {
                split.best_move = m;
                if (!PV || v >= beta) {
                    split.cut_off.store(true, std::memory_order_relaxed);
                    return v;
                }
                alpha = v;
                split.alpha.store(v, std::memory_order_relaxed);
            }
        }
    }
    return best_value;
}

}  // namespace

#include "search/node_entry_points.h"
