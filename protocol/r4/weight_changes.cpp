#include "protocol/r4/weight_changes.h"

#include "eval/r4/weights.h"
#include "protocol/loop_commands.h"

namespace {

// A weight change not yet built into the tables; command loop's thread only.
bool WeightsWaiting = false;

}  // namespace

void on_change_eval_weights(const EngineOption&) {
    WeightsWaiting = true;
    build_waiting_weights();
}

void build_waiting_weights() {
    if (!WeightsWaiting || search_running()) return;
    WeightsWaiting = false;
    init_evaluation();
}
