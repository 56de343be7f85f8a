// Tessel's imbalance: no start term for several rooks and queens; the
// material cache around it is release 4's.
#include "releases/tessel/eval/material_imbalance.h"

#include "eval/r4/material.h"

int material_imbalance(const MaterialCounts& counts, Color us) {
    return tessel_imbalance_sum(TesselImbalance, counts, us);
}
