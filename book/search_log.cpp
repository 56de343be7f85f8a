/*
 * Turns the progress and result of a search into text and appends it to a log file. The text
 * builders work apart from the file: the line and footer writers pass their output to
 * append_to_search_log, which opens the file anew for each piece. Moves are written in a notation
 * that depends on the position, so the builders play them on the caller's board and take them
 * back. The board must therefore not be used by others during a call.
 */
#include "book/search_log.h"

#include <algorithm>
#include <atomic>
#include <iomanip>
#include <sstream>

#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "protocol/options.h"
#include "protocol/r4/move_text.h"

// Append mode keeps what earlier searches wrote.
SearchLog::SearchLog(const std::string& file_name) : stream(file_name, std::ios::out | std::ios::app) {}

SearchLog::~SearchLog() {
    if (stream.is_open()) stream.close();
}

// Mate scores become moves, others pawns with a sign. With a mate value of 30000, 29997 gives
// (30001 - 29997) / 2 = #2 and -29998 gives -#1; with a pawn unit of 100, 35 gives +0.35.
std::string log_score_column(Value value, Value mate_value, Value mate_bound, int pawn_unit) {
    std::ostringstream text;
    if (value >= mate_bound)
        text << '#' << (mate_value + 1 - value) / 2;
    else if (value <= -mate_bound)
        text << "-#" << (value + mate_value) / 2;
    else
        text << std::showpos << std::fixed << std::setprecision(2) << double(value) / pawn_unit;
    return text.str();
}

// Negative times count as 0 and parts of a second are dropped. 3725000 ms gives 1:02:05; below one
// hour the hours are left out, as in 00:59.
std::string log_time_text(int64_t milliseconds) {
    const int64_t ms = std::max<int64_t>(milliseconds, 0);
    const int64_t hours = ms / 3600000;
    const int64_t minutes = (ms % 3600000) / 60000;
    const int64_t seconds = (ms % 3600000 % 60000) / 1000;
    std::ostringstream text;
    if (hours != 0) text << hours << ':';
    text << std::setfill('0') << std::setw(2) << minutes << ':' << std::setw(2) << seconds;
    return text.str();
}

std::string log_line_head(int depth, Value value, int64_t milliseconds, uint64_t nodes) {
    std::ostringstream text;
    text << std::setw(2) << depth << std::setw(8) << log_score_text(value) << std::setw(8)
         << log_time_text(milliseconds);
    // All three forms fill ten columns, so the moves after them line up: 1234567 nodes are shown
    // as 1234K.
    if (nodes < 1000000)
        text << std::setw(8) << nodes << "  ";
    else if (nodes < 1000000000)
        text << std::setw(7) << nodes / 1000 << "K  ";
    else
        text << std::setw(7) << nodes / 1000000 << "M  ";
    return text.str();
}

namespace {

// Writing the log plays the line through on the search's own board, and
// every move made counts a node there; the count is put back so that the
// log leaves the board exactly as it was and the search reports the same
// numbers whether the log is on or off.
class NodeCountKeeper {
public:
    explicit NodeCountKeeper(Board& board) : board_(board), nodes_(node_count(board)) {}
    ~NodeCountKeeper() { std::atomic_ref<uint64_t>(board_.nodes).store(nodes_, std::memory_order_relaxed); }
    // A copy would write the old count back a second time, at the end of its own life.
    NodeCountKeeper(const NodeCountKeeper&) = delete;
    NodeCountKeeper& operator=(const NodeCountKeeper&) = delete;

private:
    Board& board_;
    uint64_t nodes_;
};

bool is_legal_here(const Board& board, Move m) {
    if (m == MOVE_NONE || m == MOVE_NULL) return false;
    return LegalMoveArray(board).contains(m);
}

}  // namespace

// Stops at the first move that is not legal where it stands: if the third of five moves fails, two
// texts come back.
std::vector<std::string> log_move_texts(Board& board, std::span<const Move> line) {
    NodeCountKeeper keeper(board);
    std::vector<std::string> texts;
    // One record per move, all in place until the last move is taken back.
    std::vector<StateRecord> records(line.size());
    std::size_t made = 0;
    for (; made < line.size() && is_legal_here(board, line[made]); ++made) {
        // The text is made before the move, because it describes the move from the position it is
        // played in.
        texts.push_back(san_text(board, line[made]));
        make_move_checked(board, line[made], records[made]);
    }
    // Moves are taken back last first, while their records still exist.
    while (made > 0) {
        --made;
        unmake_move(board, line[made]);
    }
    return texts;
}

std::string log_pv_line(Board& board, int depth, Value value, int64_t milliseconds, std::span<const Move> line) {
    // The head is built first, so it shows the node count from before the line is played through.
    const std::string head = log_line_head(depth, value, milliseconds, node_count(board));
    return wrap_log_moves(head, log_move_texts(board, line));
}

std::string log_header_text(const Board& board, int infinite, int ponder, int time, int increment, int moves_to_go) {
    std::ostringstream text;
    text << "\nSearching: " << fen_text(board) << "\ninfinite: " << infinite << " ponder: " << ponder
         << " time: " << time << " increment: " << increment << " moves to go: " << moves_to_go << '\n';
    return text.str();
}

std::string log_footer_text(Board& board, std::span<const Move> line, int64_t elapsed_ms) {
    NodeCountKeeper keeper(board);
    const uint64_t nodes = node_count(board);
    // The added millisecond avoids a division by zero: 50000 nodes in 999 ms give 50000 * 1000 /
    // 1000 = 50000 per second.
    const uint64_t elapsed = uint64_t(std::max<int64_t>(elapsed_ms, 0)) + 1;
    const Move best = line.size() > 0 ? line[0] : MOVE_NONE;
    const Move ponder = line.size() > 1 ? line[1] : MOVE_NONE;

    std::ostringstream text;
    text << "Nodes: " << nodes << "\nNodes/second: " << nodes * 1000 / elapsed << "\nBest move: ";
    // Without a legal best move there is no position in which to check the ponder move, so both
    // are written as no move. An empty line ends here too.
    if (!is_legal_here(board, best)) {
        text << san_text(board, MOVE_NONE) << "\nPonder move: " << san_text(board, MOVE_NONE) << '\n';
        return text.str();
    }
    text << san_text(board, best);
    StateRecord record;
    make_move_checked(board, best, record);
    // The ponder move is the reply, so it is checked and written with the best move already on the
    // board.
    text << "\nPonder move: " << san_text(board, is_legal_here(board, ponder) ? ponder : MOVE_NONE) << '\n';
    unmake_move(board, best);
    return text.str();
}

void append_to_search_log(const std::string& text) {
    if (!search_log_enabled()) return;
    // The file name is read at each call, so a changed option takes effect with the next text. The
    // file closes when log goes out of scope.
    SearchLog log(option_as_text("Search Log Filename"));
    log.stream << text;
    log.stream.flush();
}

void write_search_log_line(Board& board, int depth, Value value, int64_t elapsed_ms, std::span<const Move> line) {
    // append_to_search_log tests this as well, but testing here spares a search without a log the
    // work of playing the line through.
    if (!search_log_enabled()) return;
    append_to_search_log(log_pv_line(board, depth, value, elapsed_ms, line) + "\n");
}

void write_search_log_footer(Board& board, std::span<const Move> line, int64_t elapsed_ms) {
    if (!search_log_enabled()) return;
    append_to_search_log(log_footer_text(board, line, elapsed_ms));
}
