// Tessel's start-up tables: release 4's order, with the connected-pawn
// bonuses built after the search tables and before the evaluation weights.
#include "core/bitboard.h"
#include "core/keys.h"
#include "eval/kpk_bitbase.h"
#include "eval/r4/weights.h"
#include "protocol/r4/uci.h"
#include "releases/tessel/eval/pawns_rules.h"
#include "search/r4/search_state.h"

void build_start_up_tables() {
    build_bitboard_tables();
    init_board_tables();
    build_kpk_bitbase();
    init_search_tables();
    init_pawns();
    init_evaluation();
}
