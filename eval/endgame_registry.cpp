#include "eval/endgame_registry.h"

const char* const ENDGAME_VALUE_CODES[8] = {"KPK", "KNNK", "KBNK", "KRKP", "KRKB", "KRKN", "KQKP", "KQKR"};
const char* const ENDGAME_SCALING_CODES[8] = {"KNPK",  "KNPKB", "KRPKR",  "KRPKB",
                                              "KBPKB", "KBPKN", "KBPPKB", "KRPPKRP"};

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

    register_endgame<ScalingKnpk>(registry, "KNPK");
    register_endgame<ScalingKnpkb>(registry, "KNPKB");
    register_endgame<ScalingKrpkr>(registry, "KRPKR");
    register_endgame<ScalingKrpkb>(registry, "KRPKB");
    register_endgame<ScalingKbpkb>(registry, "KBPKB");
    register_endgame<ScalingKbpkn>(registry, "KBPKN");
    register_endgame<ScalingKbppkb>(registry, "KBPPKB");
    register_endgame<ScalingKrppkrp>(registry, "KRPPKRP");
}

std::string endgame_code_fen(const std::string& code, Color strong) {
    const EndgameCodeParts parts = endgame_code_parts(code, strong);
    // Each side fits on one rank; an empty remainder needs no digit.
    auto rank_text = [](const std::string& pieces) {
        std::string text = pieces;
        if (pieces.size() < 8) text += char('0' + (8 - int(pieces.size())));
        return text;
    };
    return rank_text(parts.weak_part) + "/8/8/8/8/8/8/" + rank_text(parts.strong_part) + " w - - 0 10";
}
