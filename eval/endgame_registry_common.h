// Per-thread map from material key to the endgame value function or scaling
// function registered for that material: the machinery every release
// shares. Each release brings its own list of codes (init_endgame_registry)
// and its own placement text for a code (endgame_code_fen), in
// eval/endgame_registry.cpp or eval/r4/endgame_registry.cpp.
//
// Every search thread (and the command loop's evaluation owner) holds one
// registry as a plain member, built with the thread object and destroyed
// with it; it is read only by its own thread and never changes in between,
// so no lock guards it. Objects of different registries are distinct.
//
// How the material probe uses it on a cache miss:
//   if (const EndgameFunction* f = lookup_value_function(registry, key))
//       entry.value_function = f;           // evaluation returns f->evaluate(board)
//   ... lone-king test ...
//   if (const ScalingFunction* s = lookup_scaling_function(registry, key))
//       entry.scaling_function[s->strong_side()] = s;
// Both lookups return nullptr when no function is registered for the key.
// The pointers stay valid for the registry's lifetime.
#pragma once

#include <map>
#include <string>

#include "core/types.h"
#include "eval/endgame.h"

class EndgameRegistry {
public:
    EndgameRegistry();   // registers every code for both colours
    ~EndgameRegistry();  // deletes the value objects in key order, then the scaling ones
    EndgameRegistry(const EndgameRegistry&) = delete;
    EndgameRegistry& operator=(const EndgameRegistry&) = delete;

    // Owned objects, ordered by material key.
    std::map<HashKey, EndgameFunction*> value_map;
    std::map<HashKey, ScalingFunction*> scaling_map;
};

// Constructor and destructor bodies. init_endgame_registry empties the maps
// and registers the release's codes in its order.
void init_endgame_registry(EndgameRegistry& registry);
void free_endgame_registry(EndgameRegistry& registry);

// The placement text whose piece counts are those of the code, with the
// given colour as the strong side (pawns may stand on ranks 1 and 8). Only
// the counts matter; where the pieces stand is the release's own choice.
std::string endgame_code_fen(const std::string& code, Color strong);
// A code split at its second "K" into the strong side's letters (before
// it) and the weak side's, each in the case of its colour: upper case for
// white, lower case for black.
struct EndgameCodeParts {
    std::string strong_part, weak_part;
};
EndgameCodeParts endgame_code_parts(const std::string& code, Color strong);
// The material key of the code with the given colour as the strong side:
// the key of a board set up from endgame_code_fen.
HashKey endgame_code_key(const std::string& code, Color strong);

namespace endgame_detail {
// Stores the object under the key, releasing any object it replaces.
template <class Base>
void store(std::map<HashKey, Base*>& map, HashKey key, Base* object) {
    auto [it, inserted] = map.try_emplace(key, object);
    if (!inserted) {
        delete it->second;
        it->second = object;
    }
}
inline void store_in(EndgameRegistry& r, HashKey key, EndgameFunction* f) { store(r.value_map, key, f); }
inline void store_in(EndgameRegistry& r, HashKey key, ScalingFunction* f) { store(r.scaling_map, key, f); }
}  // namespace endgame_detail

// Creates the object of class T for white and then for black as the strong
// side and stores each under its code's key in the map of T's base class.
template <class T>
void register_endgame(EndgameRegistry& registry, const std::string& code) {
    for (Color strong : {WHITE, BLACK})
        endgame_detail::store_in(registry, endgame_code_key(code, strong), new T(strong));
}

// The registration steps the releases' code lists share. The maps are
// ordered by key, so the order of registration shows only where two codes
// have one key.
//
// Release 6's eight value codes, which releases 4, Tessel and 3 register too.
inline void register_common_value_codes(EndgameRegistry& registry) {
    register_endgame<EndgameKpk>(registry, "KPK");
    register_endgame<EndgameKnnk>(registry, "KNNK");
    register_endgame<EndgameKbnk>(registry, "KBNK");
    register_endgame<EndgameKrkp>(registry, "KRKP");
    register_endgame<EndgameKrkb>(registry, "KRKB");
    register_endgame<EndgameKrkn>(registry, "KRKN");
    register_endgame<EndgameKqkp>(registry, "KQKP");
    register_endgame<EndgameKqkr>(registry, "KQKR");
}

// Release 6's eight scaling codes; releases 4 and 3 have no "KRPKB" rule
// (nor its function in their programs).
template <bool WithKrpkb>
void register_common_scaling_codes(EndgameRegistry& registry) {
    register_endgame<ScalingKnpk>(registry, "KNPK");
    register_endgame<ScalingKnpkb>(registry, "KNPKB");
    register_endgame<ScalingKrpkr>(registry, "KRPKR");
    if constexpr (WithKrpkb) register_endgame<ScalingKrpkb>(registry, "KRPKB");
    register_endgame<ScalingKbpkb>(registry, "KBPKB");
    register_endgame<ScalingKbpkn>(registry, "KBPKN");
    register_endgame<ScalingKbppkb>(registry, "KBPPKB");
    register_endgame<ScalingKrppkrp>(registry, "KRPPKRP");
}

// nullptr when nothing is registered under the key.
const EndgameFunction* lookup_value_function(const EndgameRegistry& registry, HashKey material_key);
const ScalingFunction* lookup_scaling_function(const EndgameRegistry& registry, HashKey material_key);
