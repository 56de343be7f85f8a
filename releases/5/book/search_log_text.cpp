// Release 5's score column and line wrapping of the search log: the score
// in end-game pawns of its own scale, and a new text line whenever a move
// would reach or cross a multiple of 80 characters of the whole text.
#include <string>

#include "book/search_log.h"
#include "core/scales.h"

namespace {

constexpr std::size_t LOG_LINE_WIDTH = 80;

}  // namespace

std::string log_score_text(Value value) { return log_score_column(value, MATE_VALUE, MATE_BOUND, PAWN_VALUE_EG); }

std::string wrap_log_moves(const std::string& head, const std::vector<std::string>& moves) {
    const std::string indent(head.size(), ' ');
    std::string text = head;
    for (const std::string& move : moves) {
        const std::size_t length = move.size() + 1;  // with its blank
        // The whole text is counted, line ends and indents included, so the
        // lines after the first are not cut at the same width as the first.
        if ((text.size() + length) % LOG_LINE_WIDTH <= length) {
            text += '\n';
            text += indent;
        }
        text += move;
        text += ' ';
    }
    return text;
}
