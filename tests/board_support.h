// Helpers shared by the board tests: start-up tables, board snapshots and a
// small deterministic move picker.
#pragma once

#include "core/bitboard.h"
#include "core/board.h"
#include "core/keys.h"
#include "tests/board_snapshot.h"
#include "tests/engine_tables.h"

inline void ensure_core_tables() { ensure_engine_tables(); }
