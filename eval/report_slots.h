// The fifteen trace slots per colour of an "eval" report without an
// unstoppable-pawn row: the slots of releases 6 RC3, Tessel and 5.
#pragma once

enum EvalTerm : int {
    TERM_PAWN = 1,
    TERM_KNIGHT = 2,
    TERM_BISHOP = 3,
    TERM_ROOK = 4,
    TERM_QUEEN = 5,
    TERM_KING = 6,
    TERM_MATERIAL = 8,
    TERM_IMBALANCE = 9,
    TERM_MOBILITY = 10,
    TERM_THREAT = 11,
    TERM_PASSED = 12,
    TERM_SPACE = 13,
    TERM_TOTAL = 14,
    TERM_COUNT = 15
};
