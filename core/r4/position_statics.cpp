// Release 4's position statics: its piece-square bonus values and the
// piece letters, stored before main runs.
#include "core/keys.h"
#include "core/r4/board_tables.h"

namespace {

struct PositionStaticInit {
    PositionStaticInit() { position_static_init(); }
} position_static_init_at_load;

}  // namespace

void position_static_init() { store_position_statics(PieceSquareBonusHalves); }
