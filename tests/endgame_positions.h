// Positions of an endgame code's material for the tests of every
// release's registry.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>

#include "core/bitboard.h"
#include "core/fen_check.h"
#include "core/types.h"

// A real position with the code's material that the validating FEN front
// accepts: the strong side's pieces from b2 along ranks 2-3, the weak side's
// from b7 along ranks 7-6, the kings on the first free pair of outer squares
// where neither stands in check.
inline std::string real_position(const std::string& code, Color strong) {
    const std::size_t split = code.find('K', 1);
    const std::string strong_pieces = code.substr(1, split - 1), weak_pieces = code.substr(split + 1);
    char board[64];
    for (char& c : board) c = ' ';
    auto place = [&](const std::string& pieces, Color c, int first_rank, int step) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const int file = 1 + int(i % 6), rank = first_rank + step * int(i / 6);
            board[rank * 8 + file] = c == WHITE ? pieces[i] : char(std::tolower(pieces[i]));
        }
    };
    place(strong_pieces, strong, strong == WHITE ? 1 : 6, strong == WHITE ? 1 : -1);
    place(weak_pieces, ~strong, strong == WHITE ? 6 : 1, strong == WHITE ? -1 : 1);

    auto fen_of = [&](Square white_king, Square black_king) {
        char b[64];
        std::copy(board, board + 64, b);
        b[white_king] = 'K';
        b[black_king] = 'k';
        std::string fen;
        for (int rank = 7; rank >= 0; --rank) {
            int empty = 0;
            for (int file = 0; file < 8; ++file) {
                const char c = b[rank * 8 + file];
                if (c == ' ') {
                    ++empty;
                    continue;
                }
                if (empty) fen += char('0' + empty);
                empty = 0;
                fen += c;
            }
            if (empty) fen += char('0' + empty);
            if (rank) fen += '/';
        }
        return fen + " w - - 0 1";
    };
    const Square outer[] = {SQ_A1, SQ_H1, SQ_A4, SQ_H4, SQ_A5, SQ_H5, SQ_A8, SQ_H8, SQ_D4, SQ_E5};
    for (Square wk : outer)
        for (Square bk : outer)
            if (KingStepDistance[wk][bk] > 1 && fen_is_valid(fen_of(wk, bk))) return fen_of(wk, bk);
    return std::string();
}
