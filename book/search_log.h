// The search log: a readable record of each search appended to the file
// named by "Search Log Filename" while "Write Search Log" is on. A header
// with the position and the limits, one line per finished iteration, a
// footer with the totals and the best and ponder moves in standard
// algebraic notation. The file is opened for each write and closed after;
// a file that cannot be opened loses that write and nothing else.
//
// The score text and the wrapping of the moves (log_score_text,
// wrap_log_moves) and the option that switches the log on
// (search_log_enabled) are the parts a release may have its own way;
// everything else here is shared.
#pragma once

#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/types.h"

// One write: the file opened for appending, closed when the object goes.
// A file that cannot be opened leaves the stream failed, and what is
// written to it is dropped.
struct SearchLog {
    std::ofstream stream;
    explicit SearchLog(const std::string& file_name);
    ~SearchLog();
};

// "#N" and "-#N" for mate scores, else the score in pawns with a sign and
// two decimals ("+1.00", "-0.50").
std::string log_score_text(Value value);
// The same column for a release's scale: "#" and (mate_value + 1 - value) / 2
// from mate_bound on, "-#" and (value + mate_value) / 2 from -mate_bound
// down, else value / pawn_unit with a sign and two decimals.
std::string log_score_column(Value value, Value mate_value, Value mate_bound, int pawn_unit);
// "mm:ss", or "h:mm:ss" from one hour on.
std::string log_time_text(int64_t milliseconds);

// The head of an iteration line: depth (2 columns), score (8), time (8),
// the node count (8 columns and two blanks; from a million on thousands
// with "K  ", from a billion on millions with "M  ").
std::string log_line_head(int depth, Value value, int64_t milliseconds, uint64_t nodes);
// The standard algebraic texts of the line's moves from the board's
// position, up to the first MOVE_NONE or the first move that is not legal
// where it stands; the board is changed and restored.
std::vector<std::string> log_move_texts(Board& board, std::span<const Move> line);
// The head followed by the move texts, each with one blank after it, new
// text lines indented by the head's width.
std::string wrap_log_moves(const std::string& head, const std::vector<std::string>& moves);
// One iteration line (without its line end), the node count taken from the
// board; the board is changed and restored.
std::string log_pv_line(Board& board, int depth, Value value, int64_t milliseconds, std::span<const Move> line);

// The texts of the header and the footer, each ending with a line end.
// The header: "\nSearching: " FEN "\ninfinite: " ... " moves to go: " N.
std::string log_header_text(const Board& board, int infinite, int ponder, int time, int increment, int moves_to_go);
// The footer: nodes, nodes per second over elapsed_ms + 1, the best move
// and the ponder move (the line's first two moves). The board is changed
// and restored.
std::string log_footer_text(Board& board, std::span<const Move> line, int64_t elapsed_ms);

// Whether the release's log option ("Write Search Log") is on now.
bool search_log_enabled();
// Appends the text to "Search Log Filename" and flushes; nothing while the
// log is off.
void append_to_search_log(const std::string& text);

// What the search driver writes. Each one reads the log option and
// "Search Log Filename" anew and does nothing while the log is off, so the
// driver may call them unconditionally. Times are milliseconds since the
// search started.
//
// The header for the root board and a release's limits record (its
// infinite, ponder, time[], increment[] and moves_to_go fields; the clock
// of the side to move is written).
template <class Limits>
void write_search_log_header(const Board& board, const Limits& limits) {
    if (!search_log_enabled()) return;
    const Color us = board.side_to_move;
    append_to_search_log(log_header_text(board, int(limits.infinite), int(limits.ponder), int(limits.time[us]),
                                         int(limits.increment[us]), int(limits.moves_to_go)));
}
// The line of one finished iteration (depth in plies).
void write_search_log_line(Board& board, int depth, Value value, int64_t elapsed_ms, std::span<const Move> line);
void write_search_log_footer(Board& board, std::span<const Move> line, int64_t elapsed_ms);
