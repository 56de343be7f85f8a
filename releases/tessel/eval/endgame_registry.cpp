/*
 * Empties the given registry, then registers the value codes followed by the scaling codes.
 */
#include "eval/r4/endgame_registry.h"

const char* const ENDGAME_VALUE_CODES[9] = {"KPK",  "KNNK", "KBNK", "KRKP", "KRKB",
                                            "KRKN", "KQKP", "KQKR", "KBBKN"};
const char* const ENDGAME_SCALING_CODES[8] = {"KNPK",  "KNPKB", "KRPKR",  "KRPKB",
                                              "KBPKB", "KBPKN", "KBPPKB", "KRPPKRP"};

void init_endgame_registry(EndgameRegistry& registry) {
    free_endgame_registry(registry);

    register_common_value_codes(registry);
    // KBBKN is registered after the common value codes, matching its last place in
    // ENDGAME_VALUE_CODES.
    register_endgame<EndgameKbbkn>(registry, "KBBKN");
    register_common_scaling_codes<true>(registry);
}
