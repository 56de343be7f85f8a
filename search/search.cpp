// Node search and quiescence search.
//
// The order of every step that touches shared state (the transposition
// table, the statistics tables, the killers of a frame) fixes the node
// counts of a one-thread search, so the steps below keep a strict order.
// Several steps re-enter the search on the node's own frame (razoring, the
// null-move verification, internal deepening, the singular test); the
// nested node rewrites that frame's per-node fields, and the outer node
// reads them afterwards as they were left.
//
// Release 5 searches with these same steps over its own NodeRules (its
// search/search_rules.h shadows release 6's): depths count ONE_PLY units,
// so every depth test and every margin per depth below is written per ply.
#include "search/search.h"

#include <algorithm>
#include <cstddef>
#include <iostream>

#include "core/attacks.h"
#include "core/board.h"
#include "core/keys.h"
#include "core/make_move.h"
#include "core/scales.h"
#include "eval/evaluate.h"
#include "protocol/move_text.h"
#include "protocol/output.h"
#include "search/eval_prefetch.h"
#include "search/gain_learning.h"
#include "search/hash_table.h"
#include "search/move_orderer.h"
#include "search/move_terms.h"
#include "search/node_terms.h"
#include "search/search_rules.h"
#include "search/search_state.h"
#include "search/split.h"
#include "search/sync.h"
#include "search/threads.h"

// Builds a parent's line as the move followed by the child's line. The child must end with
// MOVE_NONE, and the destination needs room for the child's moves plus two; a null child gives a
// line of one move.
void splice_pv(Move* destination, Move move, const Move* child) {
    *destination++ = move;
    if (child)
        while (*child != MOVE_NONE) *destination++ = *child++;
    *destination = MOVE_NONE;
}

// The board is after m, so q is the piece that moved (for castling whatever
// stands on the rook's former square, possibly nothing).
int late_move_reduction(const Board& board, Move m, bool pv_class, bool improving, Depth depth, int move_count,
                        bool cut_node, const MovePair& counter_moves) {
    // The table value is adjusted in a fixed order, and the two lowering steps stop at zero. A
    // table reduction of 2 plies becomes 3 at a cut node and falls back to 2 if m is one of the
    // counter moves.
    int r = reduction_of(pv_class, improving, depth, move_count);
    const Square to = move_to(m);
    const Piece q = piece_on(board, to);
    // A node expected to fail high reduces a ply more, else a move with a
    // bad history one unit more (the same in whole plies).
    const bool bad_history = HistoryTable[q][to] < 0;
    if (!pv_class && cut_node)
        r += ONE_PLY;
    else if (bad_history)
        r += 1;
    if (m == counter_moves[0] || m == counter_moves[1]) r = std::max(r - ONE_PLY, 0);
    // The move is already on the board, so the exchange is asked for the way back to the former
    // square. A negative result means that going back would lose material, a sign that the piece
    // has just escaped an attack, and such a move is reduced less. Pawns cannot go back, and after
    // castling q need not be the piece that moved, so both are left out.
    if constexpr (NodeRules::EXCHANGE_LOSS_REDUCES_LESS) {
        if (r > 0 && move_kind(m) == NORMAL && type_of(q) != PAWN &&
            static_exchange(board, make_move_word(to, move_from(m))) < 0)
            r = std::max(r - 1, 0);
    }
    return r;
}

namespace {

// Quiet moves beyond this number are still searched, but no longer listed for the statistics
// update after a cut-off.
constexpr int QUIET_LIST_SIZE = 64;
constexpr Value FUTILITY_LIMIT = 9999;  // just below KNOWN_WIN_VALUE
constexpr int PROGRESS_DELAY_MS = 3000;

using Probe = NodeRules::Probe;

// Values near mate are left alone by the pruning rules that compare with beta.
inline bool is_ordinary_value(Value v) { return v > -MATE_BOUND && v < MATE_BOUND; }

// A table value answers a zero-window probe when its bound points the
// right way, an open-window probe only when it is exact.
template <bool PV>
inline bool table_value_answers(const HashEntry& entry, Value tt_value, Value beta) {
    // With beta at 50, a stored 60 answers a zero-window probe only if its bound includes the
    // lower side, and a stored 40 only if it includes the upper side.
    if constexpr (PV)
        return entry_bound(entry) == HASH_EXACT;
    else
        return bound_contains(entry_bound(entry), tt_value >= beta ? HASH_LOWER_BOUND : HASH_UPPER_BOUND);
}

// The static evaluation sharpened by a table value whose bound lies on the
// right side of it.
inline Value bounded_eval(const HashEntry& entry, Value tt_value, Value eval) {
    // An entry may carry a static evaluation without a search value, so NO_VALUE is ruled out
    // first. With an evaluation of 30, a stored 80 replaces it only as a lower bound and a stored
    // 10 only as an upper bound.
    if (tt_value != NO_VALUE &&
        bound_contains(entry_bound(entry), tt_value > eval ? HASH_LOWER_BOUND : HASH_UPPER_BOUND))
        return tt_value;
    return eval;
}

// ---------------------------------------------------------------------------
// Quiescence search
// ---------------------------------------------------------------------------

template <bool PV, bool IN_CHECK>
Value quiesce(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth) {
    // Only open-window nodes hand a line buffer to their children.
    Move line[PV ? NodeRules::LINE_BUFFER_SIZE : 1];
    StateRecord state;
    CheckData check_data;
    MoveOrderer orderer;

    if constexpr (!IN_CHECK) prefetch_eval_entries(board);
    // Kept because alpha may rise below; the bound stored at the end must be judged against the
    // window the node was given.
    const Value old_alpha = alpha;
    if constexpr (PV) {
        NodeRules::lend_line(frame + 1, line);
        NodeRules::clear_line(frame);
    }

    // The ply comes from the frame before, so a quiescence search started on a node's own frame,
    // as razoring does, gets the same ply as that node.
    const int ply = (frame - 1)->ply + 1;
    frame->ply = ply;
    frame->current_move = MOVE_NONE;

    if constexpr (IN_CHECK) {
        // In check there is no static evaluation to fall back on, so the ply limit scores like a
        // draw here, while the other branch evaluates the position at the limit.
        if (is_drawn(board) || ply >= NodeRules::PLY_LIMIT) return draw_score(board);
    } else {
        if (ply >= NodeRules::PLY_LIMIT) return evaluate(board);
        if (is_drawn(board)) return draw_score(board);
    }

    // The depth keeps falling from ply to ply, but the table sees only two quiescence depths: one
    // for nodes in check or early enough to try checks, one for the rest. This way entries from
    // different quiescence plies can answer each other.
    const Depth tt_depth = (IN_CHECK || depth >= QS_DEPTH_CHECKS) ? QS_DEPTH_CHECKS : QS_DEPTH_NO_CHECKS;

    const HashKey key = board.state->position_key;
    const Probe probe = NodeRules::probe(key);
    const bool found = NodeRules::found(probe);
    const Move tt_move = found ? entry_move(NodeRules::entry(probe)) : MOVE_NONE;
    const Value tt_value = found ? score_from_hash(entry_value(NodeRules::entry(probe)), ply) : NO_VALUE;

    if constexpr (!PV || NodeRules::PV_TABLE_CUTOFF) {
        if (found && entry_depth(NodeRules::entry(probe)) >= tt_depth && tt_value != NO_VALUE &&
            table_value_answers<PV>(NodeRules::entry(probe), tt_value, beta)) {
            frame->current_move = tt_move;
            return tt_value;
        }
    }

    Value best_value;
    Value futility_base = 0;
    if constexpr (IN_CHECK) {
        best_value = -INFINITE_VALUE;
        frame->static_eval = NO_VALUE;
    } else {
        if (found) {
            const Value stored = entry_static_eval(NodeRules::entry(probe));
            frame->static_eval = stored == NO_VALUE ? evaluate(board) : stored;
            best_value = bounded_eval(NodeRules::entry(probe), tt_value, frame->static_eval);
        } else {
            best_value = frame->static_eval = NodeRules::fresh_eval(board, frame);
        }

        // The side to move need not capture, so its evaluation alone can refute the node. A fresh
        // evaluation is stored with the lowest depth so that a later visit can reuse it; an entry
        // that was found is left as it is.
        if (best_value >= beta) {
            if (!found)
                NodeRules::store(probe, key, score_to_hash(best_value, ply), HASH_LOWER_BOUND, HASH_DEPTH_NONE,
                                 MOVE_NONE, frame->static_eval);
            return best_value;
        }
        // Needed with an open window only: in a zero window a value below beta is never above
        // alpha.
        if constexpr (PV) alpha = std::max(alpha, best_value);
        if constexpr (!PV || NodeRules::QS_PV_PRUNING) futility_base = best_value + 128;
    }

    // Set in open-window nodes only. In a zero window a move that beats alpha also reaches beta
    // and returns at once, so the final store there has no best move.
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

        // A table move the release spares is searched whatever it costs.
        const bool spared = NodeRules::QS_SPARES_TT_MOVE && m == tt_move;
        if constexpr (!IN_CHECK && (!PV || NodeRules::QS_PV_PRUNING)) {
            // Drops a capture that cannot reach alpha even with a margin. If best_value is 0, the
            // base is 128; with alpha at 1200 a victim worth 800 brings 928, so the move is
            // skipped and best_value becomes 928. Raising it keeps the returned value an
            // optimistic estimate instead of hiding what was left out.
            if (!gives_check && !spared && futility_base >= -FUTILITY_LIMIT && !is_advanced_pawn_move(board, m)) {
                const Value futility_value = futility_base + PieceValueTable[1][piece_on(board, move_to(m))];
                if (futility_value <= alpha) {
                    best_value = std::max(best_value, futility_value);
                    continue;
                }
                // Here the victim might lift the value above alpha, but the exchange wins nothing,
                // so the base alone is the best to hope for. With a base of 128 and alpha at 200
                // an even trade is skipped.
                if (futility_base <= alpha && static_exchange(board, m) <= 0) {
                    best_value = std::max(best_value, futility_base);
                    continue;
                }
            }
            if (!spared && move_kind(m) != PROMOTION && static_exchange_sign(board, m) < 0) continue;
        }
        if constexpr (IN_CHECK && (!PV || NodeRules::QS_PV_PRUNING)) {
            // A losing evasion may be dropped only after another one has avoided mate. Without the
            // first test every evasion could be dropped, best_value would stay at -INFINITE_VALUE,
            // and the node would report a mate that is not on the board.
            if (best_value > -MATE_BOUND && !is_evasion_capture(board, m) && !holds_castling_right(board) &&
                !spared && move_kind(m) != PROMOTION && static_exchange_sign(board, m) < 0)
                continue;
        }

        // Tested after the pruning, so that a pruned move does not pay for the legality test.
        if (!move_is_legal(board, m, check_data.pinned)) continue;

        frame->current_move = m;
        make_move(board, m, state, check_data, gives_check);
        // The window is negated and swapped for the opponent. The check flag found before the move
        // picks the child's variant, so the child need not work out again whether it is in check.
        const Value v = gives_check ? -quiesce<PV, true>(board, frame + 1, -beta, -alpha, depth - ONE_PLY)
                                    : -quiesce<PV, false>(board, frame + 1, -beta, -alpha, depth - ONE_PLY);
        unmake_move(board, m);

        if (v > best_value) {
            best_value = v;
            if (v > alpha) {
                if constexpr (PV) NodeRules::splice_line(frame, m, frame + 1);
                if (v >= beta) {
                    NodeRules::store(probe, key, score_to_hash(v, ply), HASH_LOWER_BOUND, tt_depth, m,
                                     frame->static_eval);
                    return v;
                }
                if constexpr (PV) {
                    alpha = v;
                    best_move = m;
                }
            }
        }
    }

    if constexpr (IN_CHECK) {
        // Evasions are pruned only once one has a value, so an untouched best_value means that no
        // legal move exists.
        if (best_value == -INFINITE_VALUE) return mated_at(ply);
    }

    // A value at or above beta has returned before this point, so a zero-window node can only hold
    // an upper bound. An open-window node is exact even if the evaluation alone, and no move,
    // raised alpha.
    const HashBound bound = PV && best_value > old_alpha ? HASH_EXACT : HASH_UPPER_BOUND;
    NodeRules::store(probe, key, score_to_hash(best_value, ply), bound, tt_depth, best_move, frame->static_eval);
    return best_value;
}

// The quiescence search below a node's last ply.
template <bool PV>
inline Value quiesce_child(Board& board, SearchFrame* child, Value alpha, Value beta, bool gives_check) {
    return gives_check ? quiesce<PV, true>(board, child, alpha, beta, 0) : quiesce<PV, false>(board, child, alpha, beta, 0);
}

// ---------------------------------------------------------------------------
// Node search
// ---------------------------------------------------------------------------

template <NodeKind KIND>
Value search_node(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node);

// The per-node fields a node clears in its own frame and the two after it.
inline void reset_frames(SearchFrame* frame) {
    (frame + 1)->excluded_move = MOVE_NONE;
    // The node's own excluded_move and skip_early_pruning are not touched: the searches nested on
    // the same frame receive their orders through these two fields. The killers two frames on are
    // cleared so that they are shared among this node's grandchildren but not carried over from
    // another part of the tree.
    frame->tt_move = frame->current_move = MOVE_NONE;
    (frame + 1)->skip_early_pruning = false;
    (frame + 1)->reduction = 0;
    (frame + 2)->killers[0] = (frame + 2)->killers[1] = MOVE_NONE;
}

// The root entry of m after its search: the first move and every move that
// beats alpha get their score and line, the others are marked unsearched.
void update_root_entry(Board& board, Move m, Value v, Value alpha, int move_count, const SearchFrame* child) {
    // The move must be among the root entries; a result of -1 would turn into an index far outside
    // the vector.
    RootEntry& e = root_entries[std::size_t(find_root_entry(root_entries, m))];
    if (move_count == 1 || v > alpha) {
        e.score = v;
        NodeRules::set_root_line(e, board, m, child);
        // Counts the times a later move took the lead, not the first move's own score.
        if (move_count > 1) best_move_changes += 1.0;
    } else {
        // Moves without a score of their own all get the same lowest one, so a stable sort by
        // score puts them behind the scored moves in their former order.
        e.score = -INFINITE_VALUE;
    }
}

// The root's first-move flag and, once the search has run a while, its
// progress line.
inline void announce_root_move(const Board& board, Depth depth, Move m, int move_count) {
    // The number printed below counts across the lines already finished: with line_index 2 the
    // first move of this line is shown as move 3.
    set_flag(stop_flags.first_root_move, move_count == 1);
    if (is_main_thread(board) && now_ms() - search_start_time > PROGRESS_DELAY_MS)
        print_progress_line(board, depth, m, move_count + line_index);
}

// SKIP drops a move and leaves best_value alone. FUTILE drops it after raising best_value, which
// the loop at a split point must then copy into the shared record.
enum class Pruning { KEEP, SKIP, FUTILE };

// Pruning of a quiet, harmless move at shallow depth in a node not in check.
// A futile move raises best_value to its futility value.
template <bool PV_CLASS>
Pruning prune_at_shallow_depth(const Board& board, const SearchFrame* frame, Move m, Depth depth, Depth new_depth,
                               int move_count, bool improving, Value alpha, Value& best_value) {
    // The cheapest test comes first and the static exchange last. Late in the order a quiet move
    // is dropped by its number alone, and the limit depends on whether the node is improving.
    if (depth < MOVE_COUNT_DEPTHS && move_count >= NodeRules::move_count_limit(improving, depth))
        return Pruning::SKIP;

    const Depth predicted_depth = new_depth - reduction_of(PV_CLASS, improving, depth, move_count);
    if (predicted_depth < 7 * ONE_PLY) {
        // The margin is 200 per ply of the depth left after the likely reduction, plus 128 and the
        // gain recorded for this piece and square. With a static evaluation of 0, 2 plies left and
        // no gain the value is 528, so the move is futile when alpha is 600.
        const Value futility_value = frame->static_eval + 200 / ONE_PLY * predicted_depth + 128 +
                                     GainTable[piece_on(board, move_from(m))][move_to(m)];
        if (futility_value <= alpha) {
            best_value = std::max(best_value, futility_value);
            return Pruning::FUTILE;
        }
    }
    if (predicted_depth < 4 * ONE_PLY && static_exchange_sign(board, m) < 0) return Pruning::SKIP;
    return Pruning::KEEP;
}

// The searches of a move just made: the reduced zero-window search of a
// late quiet move, the full-depth zero-window search when needed, and in PV
// and root nodes the open-window search. At a split point alpha is re-read
// from the record before each zero-window search.
template <NodeKind KIND>
Value search_made_move(Board& board, SearchFrame* frame, Move m, Value& alpha, Value beta, Depth depth,
                       Depth new_depth, int move_count, bool capture, bool gives_check, bool improving,
                       bool cut_node, Move tt_move, const MovePair& counter_moves, Move* line,
                       const SplitRecord* split) {
    // Works in up to three stages, each needed only if the one before did not settle the move. A
    // late move that fails low in the reduced search costs nothing more; one that beats alpha is
    // searched again at full depth, and in PV nodes again with the open window if it still lies
    // inside it.
    constexpr bool ROOT = KIND == NODE_ROOT;
    constexpr bool PV = KIND != NODE_NON_PV;

    Value v = -INFINITE_VALUE;
    bool full_search_needed;
    if (NodeRules::late_move_candidate<PV>(frame, m, depth, move_count, capture, tt_move)) {
        const int r = late_move_reduction(board, m, PV, improving, depth, move_count, cut_node, counter_moves);
        frame->reduction = r;
        // Another thread may have raised alpha since this move was handed out. The value is read
        // without the lock: an older one is merely lower and costs extra searching. Since alpha is
        // a reference, the caller's copy follows.
        if (split) alpha = split->alpha.load(std::memory_order_relaxed);
        // The depth never drops below one ply, so a reduced move does not fall into the quiescence
        // search: with 3 plies left and a reduction of 4 it is searched at 1 ply.
        v = -search_node<NODE_NON_PV>(board, frame + 1, -alpha - 1, -alpha, std::max(new_depth - r, ONE_PLY), true);
        // After a very large reduction a surprising result is first checked 2 plies short of full
        // depth, which is cheaper than going straight to the full search and often refutes it.
        if (v > alpha && r >= 4 * ONE_PLY)
            v = -search_node<NODE_NON_PV>(board, frame + 1, -alpha - 1, -alpha,
                                          std::max(new_depth - 2 * ONE_PLY, ONE_PLY), true);
        // With r at 0 the search above already had the full depth, so a second one would only
        // repeat it.
        full_search_needed = v > alpha && r != 0;
        frame->reduction = 0;
    } else {
        // The first move of a PV or root node goes straight to the open-window search below; in a
        // zero-window node this is the only search the move gets.
        full_search_needed = PV ? move_count > 1 : true;
    }

    if (full_search_needed) {
        // Read again, because alpha may have risen during the reduced searches.
        if (split) alpha = split->alpha.load(std::memory_order_relaxed);
        if (new_depth >= ONE_PLY)
            v = -search_node<NODE_NON_PV>(board, frame + 1, -alpha - 1, -alpha, new_depth, !cut_node);
        else
            v = -quiesce_child<false>(board, frame + 1, -alpha - 1, -alpha, gives_check);
    }

    if constexpr (PV) {
        // With alpha 20 and beta 60, a zero-window result of 25 calls for the exact value, while
        // 70 already refutes an inner node. The root searches again even then, because it needs a
        // score and a line for its entry.
        if (move_count == 1 || (v > alpha && (ROOT || v < beta))) {
            NodeRules::lend_line(frame + 1, line);
            // The child may return from a draw, halt or table test before it writes a line. The
            // empty buffer then ends the parent's line after its own move instead of leaving old
            // moves in it.
            line[0] = MOVE_NONE;
            if (new_depth >= ONE_PLY)
                v = -search_node<NODE_PV>(board, frame + 1, -beta, -alpha, new_depth, false);
            else
                v = -quiesce_child<true>(board, frame + 1, -beta, -alpha, gives_check);
        }
    }
    return v;
}

// Searches one node in a fixed order: entry tests, table probe, static evaluation, early pruning,
// move loop, statistics and store. The frames from two before to two after the node must exist,
// since the ply and the earlier moves are read behind it and fields are cleared ahead of it. A
// call on the same frame keeps the ply, so a node can search itself at a smaller depth.
template <NodeKind KIND>
Value search_node(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node) {
    constexpr bool ROOT = KIND == NODE_ROOT;
    constexpr bool PV = KIND != NODE_NON_PV;

    SearchThread* const thread = board.owner_thread;
    Move quiet_moves[QUIET_LIST_SIZE];
    Move line[PV ? NodeRules::LINE_BUFFER_SIZE : 1];  // zero-window nodes keep no line
    StateRecord state;
    CheckData check_data;
    MoveOrderer orderer;

    // Entry.
    const int ply = (frame - 1)->ply + 1;
    frame->ply = ply;
    if constexpr (PV) raise_deepest_ply(thread, ply);
    Value best_value = -INFINITE_VALUE;
    Move best_move = MOVE_NONE;
    const bool in_check_now = in_check(board);
    if (!in_check_now) prefetch_eval_entries(board);

    // A node that returns from the entry tests either has or has not cleared the frames after it,
    // as the release says. Later nodes read those frames, so moving this call changes the node
    // counts.
    if constexpr (NodeRules::RESETS_BEFORE_ENTRY_TESTS) reset_frames(frame);

    // The root skips these tests, as it has to search its moves even from a position that counts
    // as drawn.
    if constexpr (!ROOT) {
        // Halt, draw and ply limit.
        if (halted() || is_drawn(board) || ply >= NodeRules::PLY_LIMIT)
            return ply >= NodeRules::PLY_LIMIT && !in_check_now ? evaluate(board) : draw_score(board);

        // Mate-distance bounds.
        alpha = std::max(alpha, mated_at(ply));
        // The best result left is mate on the next move. At ply 4 that is MATE_VALUE - 5, so if
        // alpha already stands there from a shorter mate elsewhere, nothing in this node can
        // improve on it.
        beta = std::min(beta, MATE_VALUE - 1 - ply);
        if (alpha >= beta) return alpha;
    }

    if constexpr (!NodeRules::RESETS_BEFORE_ENTRY_TESTS) reset_frames(frame);

    // Table probe.
    const Move excluded_move = frame->excluded_move;
    // A node that leaves a move out uses a key of its own. Under the normal key its result would
    // be taken for that of the whole position, and the position's entry would answer the test at
    // once.
    const HashKey key = excluded_move != MOVE_NONE ? excluded_move_key(board) : board.state->position_key;
    Probe probe = NodeRules::probe(key);
    bool found = NodeRules::found(probe);
    Move tt_move;
    Value tt_value;
    if constexpr (ROOT) {
        // The root takes its move from the line being searched rather than from the table, so the
        // move fits line_index when several lines are searched.
        tt_move = root_entries[std::size_t(line_index)].line[0];
        if constexpr (NodeRules::ROOT_TABLE_VALUE)
            tt_value = found ? score_from_hash(entry_value(NodeRules::entry(probe)), ply) : NO_VALUE;
        else
            tt_value = NO_VALUE;
    } else {
        tt_move = found ? entry_move(NodeRules::entry(probe)) : MOVE_NONE;
        tt_value = found ? score_from_hash(entry_value(NodeRules::entry(probe)), ply) : NO_VALUE;
    }
    frame->tt_move = tt_move;

    // Table cut-off.
    if constexpr (!ROOT && (!PV || NodeRules::PV_TABLE_CUTOFF)) {
        // The entry must come from a search at least as deep as this one, and its bound must
        // answer the window.
        if (found && entry_depth(NodeRules::entry(probe)) >= depth && tt_value != NO_VALUE &&
            table_value_answers<PV>(NodeRules::entry(probe), tt_value, beta)) {
            frame->current_move = tt_move;
            // A quiet table move that refutes the node is credited as if it had been searched
            // here. No other quiet move was tried, so the list of failed ones is empty.
            if (tt_value >= beta && tt_move != MOVE_NONE && !is_capture_or_promotion(board, tt_move) &&
                !in_check_now)
                record_cutoff_move(board, frame, tt_move, depth, nullptr, 0);
            return tt_value;
        }
    }

    // Static evaluation.
    Value eval = NO_VALUE;
    bool check_data_ready = false;  // probe-cut fills it for this very position
    if (in_check_now) {
        // The early pruning steps lie in the other branch: they compare an evaluation with the
        // window, and in check there is none. NO_VALUE tells later readers of the frame so.
        frame->static_eval = NO_VALUE;
    } else {
        if (found) {
            const Value stored = entry_static_eval(NodeRules::entry(probe));
            frame->static_eval = stored == NO_VALUE ? evaluate(board) : stored;
            // From here eval may be a table value, while the frame keeps the plain static
            // evaluation, which the margins in the move loop start from.
            eval = bounded_eval(NodeRules::entry(probe), tt_value, frame->static_eval);
        } else {
            eval = frame->static_eval = NodeRules::fresh_eval(board, frame);
            // Saves the evaluation at once, so that another visit, including the searches nested
            // below, can find it. Without a bound or a value the entry cannot cut anything off.
            NodeRules::store(probe, key, NO_VALUE, HASH_NO_BOUND, HASH_DEPTH_NONE, MOVE_NONE, eval);
        }

        // Early pruning.
        const bool skip_early = frame->skip_early_pruning;
        // The decision rests on the local copy of the flag, because the nested searches below set
        // and clear the frame's own flag before this node is done with its early steps.
        const bool early_steps = !ROOT && !skip_early;
        if (NodeRules::GAIN_AT_EVERY_NODE || early_steps) learn_gain(board, frame);

        if constexpr (!ROOT) {
            const Color us = board.side_to_move;

            // Razoring.
            if constexpr (!PV) {
                // The margin is 512 plus 32 per ply, so at 3 plies the evaluation must lie at
                // least 608 below alpha. A table move or a pawn about to promote speaks against
                // giving up so early.
                if ((NodeRules::RAZORING_WHEN_SKIPPED || !skip_early) && depth < 4 * ONE_PLY &&
                    eval + 512 + 32 / ONE_PLY * depth <= alpha && tt_move == MOVE_NONE &&
                    NodeRules::beta_allows_pruning(beta) && !has_pawn_on_seventh(board)) {
                    if (depth <= ONE_PLY && eval + 608 <= alpha) return quiesce<false, false>(board, frame, alpha, beta, 0);
                    // Checks the verdict with captures against a lowered window: with alpha 100
                    // and 2 plies left the bound is 100 - 576 = -476. Only a value that stays at
                    // or below it ends the node; otherwise the normal search goes on.
                    const Value r_alpha = alpha - (512 + 32 / ONE_PLY * depth);
                    const Value v = quiesce<false, false>(board, frame, r_alpha, r_alpha + 1, 0);
                    if (v <= r_alpha) return v;
                }
            }

            // Static null-move pruning.
            if constexpr (!PV || NodeRules::PV_STATIC_NULL) {
                // An evaluation this far above beta is expected to hold without a search. At 3
                // plies the margin is 600, so with beta 50 an evaluation of 650 returns 50. Pieces
                // besides pawns are required, because with pawns alone having to move can itself
                // be a disadvantage.
                if (!skip_early && depth < 7 * ONE_PLY && eval - 200 / ONE_PLY * depth >= beta &&
                    NodeRules::beta_allows_pruning(beta) && NodeRules::static_null_eval_allowed(eval) &&
                    board.state->non_pawn_material[us] != 0)
                    return eval - 200 / ONE_PLY * depth;
            }

            if constexpr (!PV) {
                // Null move.
                if (!skip_early && depth >= 2 * ONE_PLY && eval >= beta && NodeRules::beta_allows_pruning(beta) &&
                    board.state->non_pawn_material[us] != 0) {
                    // If the side to move can pass and still reach beta, a real move should do so
                    // as well. This fails where every move harms the mover, hence the demand for
                    // pieces above and the verification below.
                    frame->current_move = MOVE_NULL;
                    const Depth R = NodeRules::null_move_reduction(depth, eval, beta);

                    // The child's flag is raised after this node's reset and lowered again after
                    // the search. It keeps the opponent from passing in reply, which would only
                    // bring back the same position at a smaller depth.
                    make_null_move(board, state);
                    (frame + 1)->skip_early_pruning = true;
                    Value null_value = depth - R < ONE_PLY
                                           ? -quiesce<false, false>(board, frame + 1, -beta, -beta + 1, 0)
                                           : -search_node<NODE_NON_PV>(board, frame + 1, -beta, -beta + 1,
                                                                       depth - R, !cut_node);
                    (frame + 1)->skip_early_pruning = false;
                    unmake_null_move(board);

                    if (null_value >= beta) {
                        // A mate found after a pass is not proven for real play, so only beta is
                        // claimed.
                        if (null_value >= MATE_BOUND) null_value = beta;
                        if (NodeRules::null_cutoff_unverified(depth, beta)) return null_value;

                        // Verifies the cut-off with the same side to move at the same reduced
                        // depth. The raised flag switches off the null move in the nested node,
                        // which would otherwise repeat the question under test. If the
                        // verification fails, the node carries on as if no null move had been
                        // tried.
                        frame->skip_early_pruning = true;
                        const Value v = depth - R < ONE_PLY
                                            ? quiesce<false, false>(board, frame, beta - 1, beta, 0)
                                            : search_node<NODE_NON_PV>(board, frame, beta - 1, beta, depth - R,
                                                                       false);
                        frame->skip_early_pruning = false;
                        if (v >= beta) return null_value;
                    }
                }

                // Probe-cut.
                if (!skip_early && depth >= 5 * ONE_PLY && is_ordinary_value(beta)) {
                    // A capture that beats beta by 200 at 4 plies less is taken as proof that the
                    // full search would beat beta: with beta 100 it must reach 300. Mate values
                    // are kept out beforehand, and the cap keeps the window within the valid
                    // range.
                    const Value r_beta = std::min(beta + 200, INFINITE_VALUE);
                    orderer_init_probcut(orderer, board, tt_move, HistoryTable, board.state->captured_type);
                    init_check_data(check_data, board);
                    // Each trial move is unmade before the next, so the data still fits the
                    // position when the move loop starts.
                    check_data_ready = true;
                    Move m;
                    while ((m = orderer_next_move(orderer)) != MOVE_NONE) {
                        if (!move_is_legal(board, m, check_data.pinned)) continue;
                        frame->current_move = m;
                        make_move(board, m, state, check_data, move_gives_check(board, m, check_data));
                        const Value v = -search_node<NODE_NON_PV>(board, frame + 1, -r_beta, -r_beta + 1,
                                                                  depth - 4 * ONE_PLY, !cut_node);
                        unmake_move(board, m);
                        // Returns without a store or a statistics update; if no capture gets this
                        // far, the orderer is set up afresh for the move loop.
                        if (v >= r_beta) return v;
                    }
                }
            }

            // Internal deepening.
            if ((NodeRules::DEEPENING_WHEN_SKIPPED || !skip_early) && tt_move == MOVE_NONE) {
                bool searched = false;
                if constexpr (PV) {
                    if (depth >= 5 * ONE_PLY) {
                        // Without a table move the main loop would start with a poor guess, so a
                        // shallower search of the same node fills the table first. Its value is
                        // dropped; the raised flag steers it past most early cut-offs, which would
                        // leave no best move behind.
                        frame->skip_early_pruning = true;
                        search_node<NODE_PV>(board, frame, alpha, beta, depth - 2 * ONE_PLY, true);
                        frame->skip_early_pruning = false;
                        searched = true;
                    }
                } else {
                    // A zero-window node pays for this only when a cut-off is within reach: with
                    // beta 100 the static evaluation must be at least -156.
                    if (depth >= 8 * ONE_PLY && frame->static_eval + 256 >= beta) {
                        frame->skip_early_pruning = true;
                        search_node<NODE_NON_PV>(board, frame, alpha, beta, NodeRules::deepening_depth(depth), true);
                        frame->skip_early_pruning = false;
                        searched = true;
                    }
                }
                if (searched) {
                    // The nested search stored its result under the same key, so a second probe
                    // fetches its move. Only the move is taken over; tt_value stays that of the
                    // first probe.
                    probe = NodeRules::probe(key);
                    found = NodeRules::found(probe);
                    if (found) tt_move = entry_move(NodeRules::entry(probe));
                }
            }
        }
    }
    // Move loop set-up.
    const Square s2 = move_to((frame - 2)->current_move);
    const MovePair counter_moves = counter_moves_at(board, frame);
    // Looks up replies that go with the mover's own previous move, two frames back, by its target
    // square and the piece that stands there now.
    const Move* const followup_moves = FollowupTable[piece_on(board, s2)][s2];
    orderer_init_main(orderer, board, tt_move, depth, HistoryTable, counter_moves.data(), followup_moves, frame);
    if (!check_data_ready) init_check_data(check_data, board);
    const bool improving = is_improving(frame);
    bool singular_node = false;
    if constexpr (!ROOT) {
        // Decides once, before the loop, whether the table move deserves the singular test. The
        // entry must be a lower bound at most 3 plies shallower than this node, with a value away
        // from mate. A node that already leaves a move out does not start another test, so tests
        // do not nest on one frame.
        singular_node = depth >= 8 * ONE_PLY && tt_move != MOVE_NONE && tt_value >= -FUTILITY_LIMIT &&
                        tt_value <= FUTILITY_LIMIT && excluded_move == MOVE_NONE && NodeRules::has_slot(probe) &&
                        bound_contains(entry_bound(NodeRules::entry(probe)), HASH_LOWER_BOUND) &&
                        entry_depth(NodeRules::entry(probe)) >= depth - 3 * ONE_PLY;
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

        // Counted before the pruning tests, because they judge a move by its number.
        move_count += 1;
        prefetch_child(board, m);  // early, as in the quiescence search
        if constexpr (ROOT) announce_root_move(board, depth, m, move_count);
        if constexpr (PV) NodeRules::drop_line(frame + 1);

        const bool capture = is_capture_or_promotion(board, m);
        const bool gives_check = move_gives_check(board, m, check_data);
        // A check is extended by a ply unless it simply loses material.
        int extension = gives_check && static_exchange_sign(board, m) >= 0 ? ONE_PLY : 0;

        if constexpr (!ROOT) {
            // Singular extension.
            if (singular_node && m == tt_move && extension == 0 && move_is_legal(board, m, check_data.pinned)) {
                // At 8 plies and a table value of 60 the bound is 60 - 16 = 44. The other moves
                // are searched at half depth, and if none reaches 44, the table move stands alone
                // and gets an extra ply. If no other legal move exists, the nested node returns
                // its alpha of 43, which extends too.
                const Value r_beta = tt_value - 2 / ONE_PLY * depth;
                frame->excluded_move = m;
                frame->skip_early_pruning = true;
                const Value v = search_node<NODE_NON_PV>(board, frame, r_beta - 1, r_beta, depth / 2, cut_node);
                frame->skip_early_pruning = false;
                // Must be cleared before the move is made: a split point opened later at this node
                // reads the field and would leave this move out.
                frame->excluded_move = MOVE_NONE;
                if (v < r_beta) extension = ONE_PLY;
            }
        }
        const Depth new_depth = depth - ONE_PLY + extension;

        // Nothing is pruned until some move has avoided mate, so a node cannot return a mate score
        // merely because its defences were left out. The root searches every move it accepts.
        if constexpr (!ROOT && (!PV || NodeRules::PV_SHALLOW_PRUNING)) {
            // Pruning at shallow depth; pruned moves stay counted.
            if (!capture && !in_check_now && !is_dangerous(board, m, gives_check) && best_value > -MATE_BOUND &&
                prune_at_shallow_depth<PV>(board, frame, m, depth, new_depth, move_count, improving, alpha,
                                           best_value) != Pruning::KEEP)
                continue;
        }
        if constexpr (!ROOT) {
            if (!move_is_legal(board, m, check_data.pinned)) {
                // An illegal move gives its number back, so that a count of 0 after the loop means
                // mate or stalemate, or that only the excluded move was there.
                move_count -= 1;
                continue;
            }
        }

        frame->current_move = m;
        // Only moves that are really searched are listed, so a pruned quiet move is not marked
        // down as one that failed.
        if (!capture && quiet_count < QUIET_LIST_SIZE) quiet_moves[quiet_count++] = m;
        make_move(board, m, state, check_data, gives_check);

        const Value v = search_made_move<KIND>(board, frame, m, alpha, beta, depth, new_depth, move_count, capture,
                                               gives_check, improving, cut_node, tt_move, counter_moves, line,
                                               nullptr);

        unmake_move(board, m);
        // Comes after the unmake, so the board is restored on the way out. A void value must not
        // reach the root entries, the table or the statistics; the 0 has no meaning.
        if (result_is_void(board)) return 0;

        // Runs before alpha rises, because the entry is judged by whether the move beat the old
        // alpha.
        if constexpr (ROOT) update_root_entry(board, m, v, alpha, move_count, frame + 1);

        if (v > best_value) {
            best_value = v;
            // A move that improves best_value but not alpha is not kept as best move: its value is
            // only an upper bound and says little about which move is best.
            if (v > alpha) {
                best_move = m;
                if constexpr (PV && !ROOT) NodeRules::splice_line(frame, m, frame + 1);
                if (v >= beta) break;
                alpha = v;
            }
        }

        // Share the rest of the move loop with idle threads.
        const ShareOutcome shared = share_move_loop(thread, board, frame, alpha, beta, &best_value, &best_move, depth,
                                                    move_count, &orderer, KIND, cut_node);
        // Sharing is tried only after a move has been searched here, so helpers start with a real
        // bound. A void result leaves without a store, just like the one after unmake_move.
        if (shared == ShareOutcome::VOID_RESULT) return 0;
        if (shared == ShareOutcome::CUT_OFF) break;
    }

    // After the loop.
    if (move_count == 0) {
        // If only the excluded move was legal, alpha is returned, which the singular test reads as
        // a failure of the alternatives. Otherwise the side to move is mated or stalemated.
        best_value = excluded_move != MOVE_NONE ? alpha : in_check_now ? mated_at(ply) : draw_score(board);
    } else if (best_value >= beta && best_move != MOVE_NONE && !is_capture_or_promotion(board, best_move) &&
               !in_check_now) {
        // When this loop found the cut-off, the last listed move is the best move itself and is
        // not among the failed ones. A cut-off found at a split point can come with an empty list,
        // hence the lower limit of 0.
        record_cutoff_move(board, frame, best_move, depth, quiet_moves, std::max(quiet_count - 1, 0));
    }

    const HashBound bound = node_bound(PV, best_value, beta, best_move);
    NodeRules::store(probe, key, score_to_hash(best_value, ply), bound, depth, best_move, frame->static_eval);
    return best_value;
}

// ---------------------------------------------------------------------------
// Move loops at a split point. Each thread runs one on its own copy of the
// board and of the frames around the node; moves come from the split node's
// orderer and results go into the record, under the record's lock. The lock
// is released while a move is made, searched and unmade.
// ---------------------------------------------------------------------------

template <NodeKind KIND>
Value search_at_split(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node) {
    constexpr bool ROOT = KIND == NODE_ROOT;
    constexpr bool PV = KIND != NODE_NON_PV;

    // The record's lock must be held on entry and is held again at every return: the loop asks for
    // a move under the lock and releases it only while it works on that move.
    SplitRecord& split = *frame->split_record;
    SearchThread* const thread = board.owner_thread;
    Move line[NodeRules::LINE_BUFFER_SIZE];
    StateRecord state;
    CheckData check_data;

    Value best_value = split.best_value;
    const MovePair counter_moves = counter_moves_at(board, frame);
    init_check_data(check_data, board);
    const bool improving = is_improving(frame);
    const bool in_check_now = in_check(board);
    // A split inside the singular test shares the orderer of a node that
    // must leave the tested move out.
    const Move excluded_move = frame->excluded_move;
    // The move the node's orderer handed out first (the table move after any
    // internal deepening), which a release may spare from late-move reductions.
    const Move tt_move = split.orderer->tt_move;

    Move m;
    while ((m = orderer_next_move_at_split(split)) != MOVE_NONE) {
        if (m == excluded_move) continue;
        if constexpr (ROOT) {
            if (!is_current_root_move(m)) continue;
        }
        if (!move_is_legal(board, m, check_data.pinned)) continue;

        // Numbered under the lock, so no two threads share a number. Legality has been settled
        // before, since a number could not be given back once others have counted on.
        const int move_count = ++split.move_count;
        split.lock.unlock();

        if constexpr (ROOT) announce_root_move(board, depth, m, move_count);
        if constexpr (PV) NodeRules::drop_line(frame + 1);

        const bool capture = is_capture_or_promotion(board, m);
        const bool gives_check = move_gives_check(board, m, check_data);
        // There is no singular test here: the table move comes first in the order and is dealt
        // with before the rest of the loop is shared.
        const int extension = gives_check && static_exchange_sign(board, m) >= 0 ? ONE_PLY : 0;
        const Depth new_depth = depth - ONE_PLY + extension;

        if constexpr (!ROOT && (!PV || NodeRules::PV_SHALLOW_PRUNING)) {
            // Uses this thread's copies of best_value and alpha from its last hold of the lock.
            // They may lag behind the record, which only makes the pruning more careful.
            if (!capture && !in_check_now && !is_dangerous(board, m, gives_check) && best_value > -MATE_BOUND) {
                const Pruning pruning = prune_at_shallow_depth<PV>(board, frame, m, depth, new_depth, move_count,
                                                                   improving, alpha, best_value);
                if (pruning != Pruning::KEEP) {
                    // Taken back before the next move is requested, as the loop expects. The
                    // maximum matters because another thread may have raised the record's value
                    // above this futility value in the meantime.
                    split.lock.lock();
                    if (pruning == Pruning::FUTILE) split.best_value = std::max(split.best_value, best_value);
                    continue;
                }
            }
        }

        frame->current_move = m;
        make_move(board, m, state, check_data, gives_check);
        const Value v = search_made_move<KIND>(board, frame, m, alpha, beta, depth, new_depth, move_count, capture,
                                               gives_check, improving, cut_node, tt_move, counter_moves, line, &split);
        unmake_move(board, m);

        split.lock.lock();
        // Both copies are refreshed before v is compared, because other threads may have finished
        // better moves during the search.
        best_value = split.best_value;
        alpha = split.alpha.load(std::memory_order_relaxed);
        // After a halt or a cut-off at this record or above, v may come from an abandoned search,
        // so the record is left untouched and the 0 has no meaning.
        if (halted() || split_chain_cut_off(thread)) return 0;

        if constexpr (ROOT) update_root_entry(board, m, v, alpha, move_count, frame + 1);

        if (v > best_value) {
            split.best_value = best_value = v;
            if (v > alpha) {
                split.best_move = m;
                // The line goes into the master's frame, not into this thread's copy, because the
                // master carries on with the node after the split.
                if constexpr (PV && !ROOT) NodeRules::splice_line(split.frames, m, frame + 1);
                // In a zero window beating alpha means reaching beta. The flag makes the other
                // threads below this record give up their searches; the value and the move were
                // already written under the lock.
                if (!PV || v >= beta) {
                    split.cut_off.store(true, std::memory_order_relaxed);
                    return v;
                }
                alpha = v;
                // Written under the lock but read without it by search_made_move, which lets the
                // other threads narrow their next zero-window search.
                split.alpha.store(v, std::memory_order_relaxed);
            }
        }
    }
    return best_value;
}

}  // namespace

#include "search/search_entry_points.h"
