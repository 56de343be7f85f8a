/*
 * Storage for the three shared ordering tables, zeroed at program start.
 */
#include "search/move_orderer_base.h"

PieceSquareStats HistoryTable;
PieceSquareStats GainTable;
MovePairStats CounterMoveTable;
