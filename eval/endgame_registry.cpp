#include "eval/endgame_registry.h"

#include <cctype>

#include "core/board.h"

const char* const ENDGAME_VALUE_CODES[8] = {"KPK", "KNNK", "KBNK", "KRKP", "KRKB", "KRKN", "KQKP", "KQKR"};
const char* const ENDGAME_SCALING_CODES[8] = {"KNPK",  "KNPKB", "KRPKR",  "KRPKB",
                                              "KBPKB", "KBPKN", "KBPPKB", "KRPPKRP"};

EndgameRegistry::EndgameRegistry() { init_endgame_registry(*this); }
EndgameRegistry::~EndgameRegistry() { free_endgame_registry(*this); }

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

void free_endgame_registry(EndgameRegistry& registry) {
    // Map iteration is in key order.
    for (auto& entry : registry.value_map) delete entry.second;
    for (auto& entry : registry.scaling_map) delete entry.second;
    registry.value_map.clear();
    registry.scaling_map.clear();
}

std::string endgame_code_fen(const std::string& code, Color strong) {
    const std::size_t split = code.find('K', 1);
    std::string weak_part = code.substr(split);
    std::string strong_part = code.substr(0, split);

    std::string& black_part = strong == WHITE ? weak_part : strong_part;
    for (char& c : black_part) c = char(std::tolower(static_cast<unsigned char>(c)));

    // Each side fits on one rank; an empty remainder needs no digit.
    auto rank_text = [](const std::string& pieces) {
        std::string text = pieces;
        if (pieces.size() < 8) text += char('0' + (8 - int(pieces.size())));
        return text;
    };
    return rank_text(weak_part) + "/8/8/8/8/8/8/" + rank_text(strong_part) + " w - - 0 10";
}

HashKey endgame_code_key(const std::string& code, Color strong) {
    // The text only carries the piece counts: pawns may stand on the back
    // ranks, so it is set up directly, without the checks for outside input.
    Board board;
    set_from_fen(board, endgame_code_fen(code, strong), false, nullptr);
    return board.state->material_key;
}

const EndgameFunction* lookup_value_function(const EndgameRegistry& registry, HashKey material_key) {
    auto it = registry.value_map.find(material_key);
    return it == registry.value_map.end() ? nullptr : it->second;
}

const ScalingFunction* lookup_scaling_function(const EndgameRegistry& registry, HashKey material_key) {
    auto it = registry.scaling_map.find(material_key);
    return it == registry.scaling_map.end() ? nullptr : it->second;
}
