// Release 3's whole "uci" reply, for the option-table and session tests:
// every option in listing order with the thread defaults of a machine.
#pragma once

#include <string>

// Builds one string from three fixed stretches of text with two numbers set between them, so an
// equality check against it pins each option's name, type, default, range and place at once. The
// text takes the depth before the thread count, the reverse of the parameter order; both are int,
// so swapped arguments would compile and show only as a wrong reply. Neither number is checked
// against the range printed after it: threads 4 and depth 7 give "default 7 min 4 max 12" and
// "default 4 min 1 max 64".
inline std::string expected_uci_reply(int threads, int min_split_depth) {
    // Neighbouring literals are joined before any + applies, so each + has a std::string on one
    // side. The blank line after the author and the newline after uciok are part of the reply.
    return "id name Quarnel 3\n"
           "id author the Quarnel developers\n"
           "\n"
           "option name Use Debug Log type check default false\n"
           "option name Use Search Log type check default false\n"
           "option name Search Log Filename type string default SearchLog.txt\n"
           "option name Book File type string default book.bin\n"
           "option name Best Book Move type check default false\n"
           "option name Contempt Factor type spin default 0 min -50 max 50\n"
           "option name Mobility (Middle Game) type spin default 100 min 0 max 200\n"
           "option name Mobility (Endgame) type spin default 100 min 0 max 200\n"
           "option name Passed Pawns (Middle Game) type spin default 100 min 0 max 200\n"
           "option name Passed Pawns (Endgame) type spin default 100 min 0 max 200\n"
           "option name Space type spin default 100 min 0 max 200\n"
           "option name Aggressiveness type spin default 100 min 0 max 200\n"
           "option name Cowardice type spin default 100 min 0 max 200\n"
           "option name Min Split Depth type spin default " +
           std::to_string(min_split_depth) +
           " min 4 max 12\n"
           "option name Max Threads per Split Point type spin default 5 min 4 max 8\n"
           "option name Threads type spin default " +
           std::to_string(threads) +
           " min 1 max 64\n"
           "option name Use Sleeping Threads type check default false\n"
           "option name Hash type spin default 32 min 1 max 8192\n"
           "option name Clear Hash type button\n"
           "option name Ponder type check default true\n"
           "option name OwnBook type check default false\n"
           "option name MultiPV type spin default 1 min 1 max 500\n"
           "option name Skill Level type spin default 20 min 0 max 20\n"
           "option name Emergency Move Horizon type spin default 40 min 0 max 50\n"
           "option name Emergency Base Time type spin default 200 min 0 max 30000\n"
           "option name Emergency Move Time type spin default 70 min 0 max 5000\n"
           "option name Minimum Thinking Time type spin default 20 min 0 max 5000\n"
           "option name Slow Mover type spin default 100 min 10 max 1000\n"
           "option name UCI_Chess960 type check default false\n"
           "option name UCI_AnalyseMode type check default false\n"
           "uciok\n";
}
