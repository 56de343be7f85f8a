// Checks of a release's endgame registry for the tests of every release:
// the codes it lists and the one function each material key finds.
// Include after the release's endgame_registry.h (its code lists).
#pragma once

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "eval/endgame_registry_common.h"

// The release's value codes, then its scaling codes, in registration order.
inline std::vector<std::string> registered_endgame_codes() {
    std::vector<std::string> codes(std::begin(ENDGAME_VALUE_CODES), std::end(ENDGAME_VALUE_CODES));
    codes.insert(codes.end(), std::begin(ENDGAME_SCALING_CODES), std::end(ENDGAME_SCALING_CODES));
    return codes;
}

// `key` finds exactly one function, a value or a scaling one, of the class
// `classes` names for the code and made for the strong side `owner`.
inline void expect_registered_function(const EndgameRegistry& registry, HashKey key, const std::string& code,
                                       Color strong, Color owner,
                                       const std::map<std::string, std::type_index>& classes) {
    const EndgameFunction* value = lookup_value_function(registry, key);
    const ScalingFunction* scaling = lookup_scaling_function(registry, key);
    ASSERT_TRUE((value != nullptr) != (scaling != nullptr)) << code << " " << strong;
    if (value) {
        EXPECT_EQ(value->strong_side(), owner) << code;
        EXPECT_EQ(std::type_index(typeid(*value)), classes.at(code)) << code;
    } else {
        EXPECT_EQ(scaling->strong_side(), owner) << code;
        EXPECT_EQ(std::type_index(typeid(*scaling)), classes.at(code)) << code;
    }
}
