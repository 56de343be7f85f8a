// Process-wide services of the protocol: the identification line, the lock
// that keeps output lines whole, the I/O log and the debug counters.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

// Version text of the program's release, shown by the identification line
// (each release's version.cpp holds it).
extern const char* const VERSION_TEXT;
// The earlier releases print the debug counters' mean in single precision,
// the sum read as unsigned (each release's version.cpp holds it).
extern const bool DEBUG_MEAN_IN_SINGLE_PRECISION;
// One fixed author line, used in both forms of the identification line.
extern const char* const AUTHOR_TEXT;

// "Quarnel 6 RC3 by ..." (start-up form) or "Quarnel 6 RC3\nid author ..."
// (the form that follows "id name " in the "uci" reply).
std::string identification_line(bool protocol_form);

// A reply is written as
//   std::cout << OUTPUT_LOCK << text << std::endl << OUTPUT_UNLOCK;
// so that lines of several threads never mix. Any other step value does
// nothing.
enum OutputLockStep : int { OUTPUT_LOCK = 0, OUTPUT_UNLOCK = 1 };

std::ostream& lock_output(std::ostream& out, OutputLockStep step);
inline std::ostream& operator<<(std::ostream& out, OutputLockStep step) { return lock_output(out, step); }

// Instrumentation counters; printed to standard error when not all zero.
void debug_hit(bool hit);
void debug_hit_if(bool condition, bool hit);
void debug_mean(int64_t value);
void print_debug_counters();

// The I/O log "io_log.txt": a copy of all console traffic, input lines
// marked ">> " and output lines "<< ". Switch it while holding the output
// lock (the option's change action does).
void set_io_log(bool on);
void switch_io_log(bool on);
void destroy_io_logger();

// Cache hint for the search's hot path; has no effect on results.
inline void prefetch_address(const void* address) { __builtin_prefetch(address); }

// Ends the process after an unrecoverable failure: writes the message and a
// line end to standard error, flushes both console streams and exits with
// code 1 without running static destructors (threads may still be alive).
[[noreturn]] void fatal_exit(const std::string& message);
