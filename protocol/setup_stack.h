// The state records of the moves "position" played, kept for the search
// that the next "go" starts: its repetition test walks back through them.
#pragma once

#include <deque>
#include <memory>

#include "core/board.h"

// The records in play order. Records are linked by address, so they never
// move once pushed.
struct SetupStack {
    std::deque<StateRecord> records;

    // A zero-filled record at the top of the stack.
    StateRecord& push() {
        records.emplace_back();
        StateRecord& record = records.back();
        record = StateRecord{};
        return record;
    }
};

// Owns the setup stack between "position" and the "go" that hands it over;
// may be empty.
using SetupStackHolder = std::unique_ptr<SetupStack>;
