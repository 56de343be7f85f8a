// Release 4's 32 options and their change actions, shared with the releases
// that keep its names, kinds, ranges, order and actions and differ only in
// the defaults of three time-manager options.
#pragma once

#include "protocol/options.h"

struct TimeOptionDefaults {
    int emergency_base_time;  // "Emergency Base Time"
    int emergency_move_time;  // "Emergency Move Time"
    int slow_mover;           // "Slow Mover"
};

// Fills the table in listing order; no change action runs.
void register_release4_options(OptionTable& table, const TimeOptionDefaults& defaults);
