// Mirroring through the FEN text, as releases 6 and 4 do it: the ranks in
// reverse order, the side and the letter case swapped, the en-passant rank
// exchanged, and the text set again with the same Chess960 flag and owner
// (so the move counters come back from the text).
#include <algorithm>
#include <sstream>
#include <string>

#include "core/board.h"

void flip_board(Board& board) {
    std::istringstream in(fen_text(board));
    std::string flipped, token;
    for (int i = 0; i < 8; ++i) {
        std::getline(in, token, i < 7 ? '/' : ' ');
        flipped.insert(0, token + (flipped.empty() ? " " : "/"));
    }
    in >> token;
    flipped += token == "w" ? "B " : "W ";
    in >> token;
    flipped += token + " ";
    std::transform(flipped.begin(), flipped.end(), flipped.begin(), swap_letter_case);
    in >> token;
    if (token != "-" && token.size() >= 2) token[1] = token[1] == '3' ? '6' : '3';
    flipped += token;
    std::getline(in, token);
    flipped += token;
    set_from_fen(board, flipped, board.chess960, board.owner_thread);
}
