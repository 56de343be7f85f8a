// When the evaluation weights of the releases that set them by options are
// built again. The search threads read EvalWeights and the king-danger
// tables without locks, so they are never rewritten while a search runs: a
// weight option (or "UCI_AnalyseMode") changed during a search neither
// ends nor waits for it; the change is remembered, and the tables are built
// on the command loop's thread at the first point where no search runs and
// the weights are about to be read there: before the next search starts
// (each search of "bench" too) and before the next "eval". With no search
// running, a change builds them at once.
//
// Everything here runs on the command loop's thread, which alone starts
// searches: once it has seen no search running, none starts until it
// starts one itself, and with the main search thread idle no helper
// evaluates either.
#pragma once

#include "protocol/options.h"

// The change action of every weight option and "UCI_AnalyseMode": the
// weights are built again from the options, also when the value did not
// change; now when no search runs, else before they are next read.
void on_change_eval_weights(const EngineOption& option);

// Builds the weights a change left waiting, unless a search still runs (its
// threads may be reading them). Called before a search is handed over and
// before "eval".
void build_waiting_weights();
