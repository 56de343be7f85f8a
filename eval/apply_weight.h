// The weight operation every release's evaluation applies to its terms.
#pragma once

#include "core/types.h"

// (mg * weight.mg / 256, eg * weight.eg / 256), each truncated toward zero.
constexpr ScorePair apply_weight(ScorePair score, ScorePair weight) {
    return make_score(mg_value(score) * mg_value(weight) / 256,
                      eg_value(score) * eg_value(weight) / 256);
}
