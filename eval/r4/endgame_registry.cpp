#include "eval/r4/endgame_registry.h"

const char* const ENDGAME_VALUE_CODES[12] = {"KK",   "KPK",  "KBK",  "KNK",  "KNNK", "KBNK",
                                             "KRKP", "KRKB", "KRKN", "KQKP", "KQKR", "KBBKN"};
const char* const ENDGAME_SCALING_CODES[7] = {"KNPK", "KNPKB", "KRPKR", "KBPKB", "KBPKN", "KBPPKB", "KRPPKRP"};

void init_endgame_registry(EndgameRegistry& registry) {
    free_endgame_registry(registry);

    // "KK" has one key for both colours: black's object replaces white's.
    register_endgame<EndgameKk>(registry, "KK");
    register_endgame<EndgameKpk>(registry, "KPK");
    register_endgame<EndgameKbk>(registry, "KBK");
    register_endgame<EndgameKnk>(registry, "KNK");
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
