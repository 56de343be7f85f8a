// What release 4's search driver (search/r4/search_driver.cpp) takes from
// its release: the aspiration window and how a failed one widens, the
// option that lets idle threads sleep, the search log's line, the early
// stop test's hold on the root frame, and the closing lines. A release
// whose driver differs only in these shadows this header with its own.
// The window and the log's line are AspirationRules
// (search/r4/aspiration_rules.h), the steps release 3 keeps as well
// DriverSteps (search/r4/driver_steps.h).
#pragma once

#include <string>

#include "core/r4/scales.h"
#include "core/types.h"
#include "protocol/coordinate_text.h"
#include "search/r4/aspiration_rules.h"
#include "search/r4/driver_steps.h"
#include "search/r4/search_state.h"

struct DriverRules : DriverSteps, AspirationRules {
    // The option that lets idle helpers sleep during a search.
    static constexpr const char* SLEEPING_OPTION = "Idle Threads Sleep";
    // The early-stop test leaves the root frame as it found it.
    static constexpr bool RESTORES_ROOT_FRAME = true;
    // The closing "info nodes" line before "bestmove".
    static constexpr bool NODES_LINE = true;

    // " ponder " always, with "(none)" for a line of one move.
    static std::string bestmove_text(const RootEntry& best, bool chess960) {
        const Move ponder = best.line.size() > 1 ? best.line[1] : MOVE_NONE;
        return "bestmove " + move_text(best.line[0], chess960) + " ponder " + move_text(ponder, chess960);
    }
};
