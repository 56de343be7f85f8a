// Release 4's score column and line wrapping of the search log.
#include <iomanip>
#include <sstream>

#include "book/search_log.h"
#include "core/r4/scales.h"

namespace {

// The width a log line keeps to; a move that would pass it starts a new
// text line under the first move.
constexpr std::size_t LOG_LINE_WIDTH = 80;

}  // namespace

std::string log_score_text(Value value) {
    std::ostringstream text;
    if (value >= MATE_BOUND)
        text << '#' << (MATE_VALUE + 1 - value) / 2;
    else if (value <= -MATE_BOUND)
        text << "-#" << (value + MATE_VALUE) / 2;
    else
        text << std::showpos << std::fixed << std::setprecision(2) << double(value) / PAWN_VALUE_MG;
    return text.str();
}

std::string wrap_log_moves(const std::string& head, const std::vector<std::string>& moves) {
    const std::string indent(head.size(), ' ');
    std::string text = head;
    std::size_t length = head.size();
    for (const std::string& move : moves) {
        if (length + move.size() > LOG_LINE_WIDTH) {
            text += '\n';
            text += indent;
            length = indent.size();
        }
        text += move;
        text += ' ';
        length += move.size() + 1;
    }
    return text;
}
