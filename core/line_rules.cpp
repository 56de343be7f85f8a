// Release 6's line test reads the LineThrough table.
#include "core/check_rules.h"

namespace {

struct LineThroughTable {
    static bool aligned(Square a, Square b, Square c) { return LineThrough[a][b] & SquareBit[c]; }
    // A piece that stays on its line with the king keeps shielding it: e2 to e4 before a king on
    // e1 uncovers nothing, while e2 to d3 does.
    static bool uncovers_check(PieceType, Square from, Square to, Square king) { return !aligned(from, to, king); }
};

}  // namespace

bool move_gives_check(const Board& board, Move m, const CheckData& ci) {
    return gives_check_by<LineThroughTable>(board, m, ci);
}

bool move_is_legal(const Board& board, Move m, Bitboard pinned) { return is_legal_by<LineThroughTable>(board, m, pinned); }
