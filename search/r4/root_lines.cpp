// What every release built on release 4's search driver shares: the
// "info" lines and the weakened-play pick. (The lines into and from the
// table, the draw scores and the clock check are in root_table_lines.cpp,
// which a release with its own forms of them replaces.)
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "core/board.h"
#include "core/small_fast_random.h"
#include "core/r4/scales.h"
#include "protocol/coordinate_text.h"
#include "protocol/options.h"
#include "protocol/r4/move_text.h"
#include "search/r4/search_driver.h"
#include "search/r4/search_state.h"
#include "search/r4/threads.h"
#include "search/sync.h"

namespace {

int selective_depth() {
    int deepest = 0;
    for (const SearchThread* thread : ThreadPool.threads)
        deepest = std::max(deepest, thread->deepest_ply.load(std::memory_order_relaxed));
    return deepest;
}

}  // namespace

int64_t search_elapsed_ms() { return now_ms() - search_start_time; }

std::string print_info_lines(const Board& board, int depth, Value alpha, Value beta) {
    const int64_t elapsed = search_elapsed_ms() + 1;
    const std::size_t count = std::min(std::size_t(std::max(option_as_int("MultiPV"), 1)), root_entries.size());
    const int seldepth = selective_depth();
    // The clock thread may read the counter at the same time.
    const uint64_t nodes = node_count(board);

    std::ostringstream text;
    bool first = true;
    for (std::size_t i = 0; i < count; ++i) {
        const RootEntry& entry = root_entries[i];
        const bool updated = int(i) <= line_index;
        if (depth == 1 && !updated) continue;
        const int shown = updated ? depth : depth - 1;
        const Value v = updated ? entry.score : entry.previous_score;
        const bool current = int(i) == line_index;

        if (!first) text << '\n';
        first = false;
        text << "info depth " << shown << " seldepth " << seldepth << " score "
             << score_text(v, current ? alpha : -INFINITE_VALUE, current ? beta : INFINITE_VALUE) << " nodes "
             << nodes << " nps " << nodes * 1000 / uint64_t(elapsed) << " time " << elapsed << " multipv " << i + 1
             << " pv";
        for (Move m : entry.line) {
            if (m == MOVE_NONE) break;
            text << ' ' << move_text(m, board.chess960);
        }
    }
    return text.str();
}

Move pick_weakened_move(WeakenedPlay& play) {
    // One generator for the life of the process; the clock decides how far
    // it runs before each pick, so that weakened play differs from game to game.
    static std::unique_ptr<SmallFastRandom> generator;
    if (!generator) generator = std::make_unique<SmallFastRandom>(KEY_RANDOM_DISCARD);
    for (int64_t skip = wall_clock_ms() % 50; skip > 0; --skip) generator->draw();

    const std::size_t candidates = std::min<std::size_t>(line_count, root_entries.size());
    play.picked_move = MOVE_NONE;
    if (candidates == 0) return MOVE_NONE;

    const int64_t top = root_entries[0].score;
    const int64_t variance = std::min<int64_t>(top - root_entries[candidates - 1].score, PAWN_VALUE_MG);
    const uint32_t weakness = uint32_t(120 - 2 * std::clamp(play.level, 0, 20));
    int64_t best_score = -INFINITE_VALUE;

    for (std::size_t i = 0; i < candidates; ++i) {
        const int64_t s = root_entries[i].score;
        if (i > 0 && root_entries[i - 1].score > s + 2 * PAWN_VALUE_MG) break;
        const uint32_t u = uint32_t(generator->draw());
        const int64_t push = (int64_t(weakness) * (top - s) + variance * int64_t(u % weakness)) / 128;
        if (s + push > best_score) {
            best_score = s + push;
            play.picked_move = root_entries[i].line[0];
        }
    }
    return play.picked_move;
}
