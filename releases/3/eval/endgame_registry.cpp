// Release 3's endgame codes: release 4's classes without the bare-king and
// single-minor draws, for which the material cache's minor-piece draw
// answers; "KNNK" and the scalings of knight or bishop and pawn against a
// minor piece are the ones every release shares.
#include "eval/endgame_registry_common.h"
#include "eval/r4/endgame.h"

void init_endgame_registry(EndgameRegistry& registry) {
    free_endgame_registry(registry);

    register_endgame<EndgameKpk>(registry, "KPK");
    register_endgame<EndgameKnnk>(registry, "KNNK");
    register_endgame<EndgameKbnk>(registry, "KBNK");
    register_endgame<EndgameKrkp>(registry, "KRKP");
    register_endgame<EndgameKrkb>(registry, "KRKB");
    register_endgame<EndgameKrkn>(registry, "KRKN");
    register_endgame<EndgameKqkp>(registry, "KQKP");
    register_endgame<EndgameKqkr>(registry, "KQKR");
    register_endgame<EndgameKbbkn>(registry, "KBBKN");

    register_endgame<ScalingKnpk>(registry, "KNPK");
    register_endgame<ScalingKnpkb>(registry, "KNPKB");
    register_endgame<ScalingKrpkr>(registry, "KRPKR");
    register_endgame<ScalingKbpkb>(registry, "KBPKB");
    register_endgame<ScalingKbpkn>(registry, "KBPKN");
    register_endgame<ScalingKbppkb>(registry, "KBPPKB");
    register_endgame<ScalingKrppkrp>(registry, "KRPPKRP");
}
