// The tables main builds before the first command, in the order each step
// needs the one before it: the bitboards, the keys, the KPK bitbase, the
// search tables, then the evaluation weights read from the options.
#include "core/bitboard.h"
#include "core/keys.h"
#include "eval/kpk_bitbase.h"
#include "eval/r4/weights.h"
#include "protocol/r4/uci.h"
#include "search/r4/search_state.h"

void build_start_up_tables() {
    build_bitboard_tables();
    init_board_tables();
    build_kpk_bitbase();
    init_search_tables();
    init_evaluation();
}
