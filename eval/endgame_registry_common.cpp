#include "eval/endgame_registry_common.h"

#include <cctype>

#include "core/board.h"

EndgameRegistry::EndgameRegistry() { init_endgame_registry(*this); }
EndgameRegistry::~EndgameRegistry() { free_endgame_registry(*this); }

void free_endgame_registry(EndgameRegistry& registry) {
    // Map iteration is in key order.
    for (auto& entry : registry.value_map) delete entry.second;
    for (auto& entry : registry.scaling_map) delete entry.second;
    registry.value_map.clear();
    registry.scaling_map.clear();
}

EndgameCodeParts endgame_code_parts(const std::string& code, Color strong) {
    // A code without a second king reads as all strong pieces against a bare king.
    std::size_t split = code.find('K', 1);
    if (split == std::string::npos) split = code.size();
    EndgameCodeParts parts{code.substr(0, split), split < code.size() ? code.substr(split) : "K"};

    std::string& black_part = strong == WHITE ? parts.weak_part : parts.strong_part;
    for (char& c : black_part) c = char(std::tolower(static_cast<unsigned char>(c)));
    return parts;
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
