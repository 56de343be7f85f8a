/*
 * Rebuilds a registry with release 4's value and scaling functions, its own draw and KBBKN classes
 * by name and the rest through the shared registration helpers.
 */
#include "eval/r4/endgame_registry.h"

const char* const ENDGAME_VALUE_CODES[12] = {"KK",   "KBK",  "KNK",  "KPK",  "KNNK", "KBNK",
                                             "KRKP", "KRKB", "KRKN", "KQKP", "KQKR", "KBBKN"};
const char* const ENDGAME_SCALING_CODES[7] = {"KNPK", "KNPKB", "KRPKR", "KBPKB", "KBPKN", "KBPPKB", "KRPPKRP"};

void init_endgame_registry(EndgameRegistry& registry) {
    // Clearing first lets a registry that is already filled be set up again without keeping old
    // entries.
    free_endgame_registry(registry);

    // "KK" has one key for both colours: black's object replaces white's.
    register_endgame<EndgameKk>(registry, "KK");
    register_endgame<EndgameKbk>(registry, "KBK");
    register_endgame<EndgameKnk>(registry, "KNK");
    register_common_value_codes(registry);
    register_endgame<EndgameKbbkn>(registry, "KBBKN");
    register_common_scaling_codes<false>(registry);
}
