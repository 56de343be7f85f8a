// Release 4's "d" diagram: a picture with dotted dark squares, the FEN, key
// and checker lines, and the legal moves in standard algebraic notation.
#include <string>

#include "core/bitboard.h"
#include "core/r4/board.h"
#include "protocol/san_text.h"

namespace {

// Four pairs of light-first and dark-first rows under their rules, rank 8
// first, and the closing rule: 17 lines of 34 characters.
std::string empty_picture() {
    const std::string rule = "\n+---+---+---+---+---+---+---+---+";
    const std::string light_first = "\n|   | . |   | . |   | . |   | . |";
    const std::string dark_first = "\n| . |   | . |   | . |   | . |   |";
    std::string picture;
    for (int pair = 0; pair < 4; ++pair) picture += rule + light_first + rule + dark_first;
    return picture + rule;
}

}  // namespace

std::string board_diagram(const Board& board) {
    std::string text = empty_picture();
    for (Bitboard b = all_pieces(board); b;) {
        const Square s = pop_lowest_bit(b);
        // The middle character of the square's cell.
        text[513 - 68 * rank_of(s) + 4 * file_of(s)] = PieceLetters[board.squares[s]];
    }
    return text + diagram_state_lines(board) + legal_moves_line(board);
}
