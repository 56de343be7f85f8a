// Release 4's score column and line wrapping of the search log.
#include <string>

#include "book/search_log.h"
#include "core/r4/scales.h"

namespace {

// The width a log line keeps to; a move that would pass it starts a new
// text line under the first move.
constexpr std::size_t LOG_LINE_WIDTH = 80;

}  // namespace

std::string log_score_text(Value value) { return log_score_column(value, MATE_VALUE, MATE_BOUND, PAWN_VALUE_MG); }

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
