/*
 * Fills a registry with release 6's endgame functions and writes the placement text from which
 * each code's material key is computed.
 */
#include "eval/endgame_registry.h"

const char* const ENDGAME_VALUE_CODES[8] = {"KPK", "KNNK", "KBNK", "KRKP", "KRKB", "KRKN", "KQKP", "KQKR"};
const char* const ENDGAME_SCALING_CODES[8] = {"KNPK",  "KNPKB", "KRPKR",  "KRPKB",
                                              "KBPKB", "KBPKN", "KBPPKB", "KRPPKRP"};

void init_endgame_registry(EndgameRegistry& registry) {
    // Deletes anything already registered, so a repeated call does not leak the old objects.
    free_endgame_registry(registry);

    register_common_value_codes(registry);
    register_common_scaling_codes<true>(registry);
}

std::string endgame_code_fen(const std::string& code, Color strong) {
    const EndgameCodeParts parts = endgame_code_parts(code, strong);
    // Each side fits on one rank; an empty remainder needs no digit.
    auto rank_text = [](const std::string& pieces) {
        std::string text = pieces;
        // "KPK" with white strong becomes "k7/8/8/8/8/8/8/KP6".
        if (pieces.size() < 8) text += char('0' + (8 - int(pieces.size())));
        return text;
    };
    return rank_text(parts.weak_part) + "/8/8/8/8/8/8/" + rank_text(parts.strong_part) + " w - - 0 10";
}
