// Release 6's static exchange: a king recapture that could be answered is
// dropped from the list, and the sign test short-cuts with KNOWN_WIN_VALUE.
#include "core/attacks.h"
#include "core/keys.h"
#include "core/scales.h"

Value static_exchange(const Board& board, Move m) {
    if (move_kind(m) == CASTLING) return 0;
    Value gain[EXCHANGE_LIST_SIZE];
    bool king_answered;
    const int n = exchange_gains(board, m, gain, king_answered);
    return fold_exchange_gains(gain, n);
}

Value static_exchange_sign(const Board& board, Move m) {
    if (PieceValueTable[0][board.squares[move_from(m)]] <= PieceValueTable[0][board.squares[move_to(m)]])
        return KNOWN_WIN_VALUE;
    return static_exchange(board, m);
}
