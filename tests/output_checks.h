// The identification and debug-counter output every release's command
// loop shares (protocol/output.h), for the output tests of each release.
#pragma once

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "protocol/output.h"
#include "tests/output_capture.h"

// Both forms of the identification: the start-up line and the "uci" reply's
// name and author lines, for the release's version text.
inline void expect_identification_lines(const std::string& version) {
    EXPECT_EQ(identification_line(false), "Quarnel " + version + " by the Quarnel developers");
    EXPECT_EQ(identification_line(true), "Quarnel " + version + "\nid author the Quarnel developers");
}

// What print_debug_counters writes to standard error.
inline std::string debug_counter_text() {
    CapturedOutput captured(std::cerr);
    print_debug_counters();
    return captured.text();
}
