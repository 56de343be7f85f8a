// Release 3's endgame codes: release 4's classes without the bare-king and
// single-minor draws, for which the material cache's minor-piece draw
// answers; "KNNK" and the scalings of knight or bishop and pawn against a
// minor piece are the ones every release shares.
#include "eval/endgame_registry_common.h"
#include "eval/r4/endgame.h"

void init_endgame_registry(EndgameRegistry& registry) {
    free_endgame_registry(registry);

    register_common_value_codes(registry);
    register_endgame<EndgameKbbkn>(registry, "KBBKN");
    register_common_scaling_codes<false>(registry);
}
