// Release 4's weight set-up compiled into release 5 (eval/r4/init_evaluation.cpp)
// reads this release's internal weights.
#pragma once

#include "eval/eval_tables.h"
