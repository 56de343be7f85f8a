// Release 5's option table as "uci" lists it, for the option and session
// tests: every row in registration order, and the whole "uci" reply.
#pragma once

#include <string>

#include "tests/option_rows.h"

// Holds the expected option rows as plain data, which the option test compares with the table that
// register_options fills, and from which the expected "uci" reply is built. Defaults are kept as
// text even for numbers, and the two numbers after them are the lowest and highest value of a spin
// row; the other kinds carry 0, 0. For "Hash" that is 1 to 16384, so the option test sees 48
// accepted but 0 and 16385 refused.
inline const OptionRow R5_OPTIONS[] = {
    {"Write Debug Log", "check", "false", 0, 0, true},
    {"Write Search Log", "check", "false", 0, 0, false},
    {"Search Log Filename", "string", "SearchLog.txt", 0, 0, false},
    {"Book File", "string", "book.bin", 0, 0, false},
    {"Best Book Move", "check", "false", 0, 0, false},
    {"Contempt Factor", "spin", "0", -50, 50, false},
    {"Mobility (Midgame)", "spin", "100", 0, 200, true},
    {"Mobility (Endgame)", "spin", "100", 0, 200, true},
    {"Pawn Structure (Midgame)", "spin", "100", 0, 200, true},
    {"Pawn Structure (Endgame)", "spin", "100", 0, 200, true},
    {"Passed Pawns (Midgame)", "spin", "100", 0, 200, true},
    {"Passed Pawns (Endgame)", "spin", "100", 0, 200, true},
    {"Space", "spin", "100", 0, 200, true},
    {"Aggressiveness", "spin", "100", 0, 200, true},
    {"Cowardice", "spin", "100", 0, 200, true},
    {"Min Split Depth", "spin", "0", 0, 12, true},
    {"Threads", "spin", "1", 1, 128, true},
    {"Hash", "spin", "32", 1, 16384, true},
    {"Clear Hash", "button", "", 0, 0, true},
    {"Ponder", "check", "true", 0, 0, false},
    {"OwnBook", "check", "false", 0, 0, false},
    {"MultiPV", "spin", "1", 1, 500, false},
    {"Skill Level", "spin", "20", 0, 20, false},
    {"Emergency Move Horizon", "spin", "40", 0, 50, false},
    {"Emergency Base Time", "spin", "60", 0, 30000, false},
    {"Emergency Move Time", "spin", "30", 0, 5000, false},
    {"Minimum Thinking Time", "spin", "20", 0, 5000, false},
    {"Slow Mover", "spin", "80", 10, 1000, false},
    {"UCI_Chess960", "check", "false", 0, 0, false},
};

// Built from the same rows as the table check, so an edited row changes both expectations
// together.
inline std::string r5_uci_reply() { return uci_reply_text("5", R5_OPTIONS); }
