#include "eval/r4/weights.h"

#include <cstdint>

#include "eval/apply_weight.h"
#include "protocol/options.h"

ScorePair EvalWeights[WEIGHT_COUNT];
ScorePair KingDanger[2][128];
std::atomic<Color> root_color{WHITE};

namespace {

// A percentage in 256ths: 100 gives 256, so the defaults leave a weight as
// it is. The options' range keeps the value small; the wide product only
// guards a value that did not come through it.
int percent_in_256ths(const char* option) {
    return int(int64_t(option_as_int(option)) * 256 / 100);
}

}  // namespace

ScorePair weight_from_options(const char* mg_option, const char* eg_option, ScorePair w) {
    return apply_weight(make_score(percent_in_256ths(mg_option), percent_in_256ths(eg_option)), w);
}
