// Release 4's static exchange. A king recapture that the other side could
// answer stays in the list, followed by the capture of the king itself
// (EXCHANGE_SENTINEL), so the fold never lets the king make it. With a
// threshold, the moving side's entries below it count as a lost king.
#include "core/keys.h"
#include "core/r4/attacks.h"

Value static_exchange(const Board& board, Move m, Value threshold) {
    if (move_kind(m) == CASTLING) return 0;
    Value gain[EXCHANGE_LIST_SIZE];
    bool king_answered;
    int n = exchange_gains(board, m, gain, king_answered);
    // Nothing recaptures: the captured value stands, whatever the threshold.
    if (n == 1 && !king_answered) return gain[0];
    if (king_answered) {
        gain[n + 1] = EXCHANGE_SENTINEL;
        n += 2;
    }
    if (threshold != 0)
        for (int i = 0; i < n; i += 2)
            if (gain[i] < threshold) gain[i] = -EXCHANGE_SENTINEL;
    return fold_exchange_gains(gain, n);
}

Value static_exchange_sign(const Board& board, Move m) {
    if (PieceValueTable[0][board.squares[move_to(m)]] >= PieceValueTable[0][board.squares[move_from(m)]]) return 1;
    return static_exchange(board, m, 0);
}
