#include "eval/eval_tables.h"

#include <cstdint>

#include "protocol/options.h"

ScorePair EvalWeights[WEIGHT_COUNT] = {
    InternalWeights[0], InternalWeights[1], InternalWeights[2],
    InternalWeights[3], InternalWeights[4], InternalWeights[5],
};
ScorePair KingDanger[2][128];
std::atomic<Color> root_color{WHITE};

namespace {

// A percentage of an internal weight half. The options' range keeps the
// product small; the wide product only guards a value that did not come
// through it.
int scaled_half(const char* option, int internal) { return int(int64_t(option_as_int(option)) * internal / 100); }

}  // namespace

// The percentage applies to the internal weight itself (release 4 turns
// it into 256ths first).
ScorePair weight_from_options(const char* mg_option, const char* eg_option, ScorePair w) {
    return make_score(scaled_half(mg_option, mg_value(w)), scaled_half(eg_option, eg_value(w)));
}
