// Helpers for end-to-end transcripts of any program: a whole session with
// its identification line checked and dropped, the values after a prefix,
// the benchmark totals on standard error, and scratch directories for the
// files a session writes.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine_process.h"

using TranscriptLines = std::vector<std::string>;

// Runs a session through the program and returns its standard output
// without the first line, which must be `identification`; the program must
// end by itself with exit code 0.
inline TranscriptLines transcript_replies(const std::string& program, const std::string& identification,
                                          const std::string& session, EngineResult* result = nullptr,
                                          const std::string& directory = "", int timeout_ms = 10000) {
    EngineProcess engine({}, directory, program);
    engine.send(session);
    EngineResult r = engine.finish(timeout_ms);
    EXPECT_FALSE(r.timed_out) << session;
    EXPECT_EQ(r.exit_code, 0) << session;
    TranscriptLines lines = r.out_lines();
    if (result) *result = r;
    if (lines.empty()) {
        ADD_FAILURE() << "no identification line: " << session;
        return lines;
    }
    EXPECT_EQ(lines.front(), identification);
    lines.erase(lines.begin());
    return lines;
}

// The text after `prefix` of every line that begins with it.
inline TranscriptLines values_after(const TranscriptLines& lines, const std::string& prefix) {
    TranscriptLines values;
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0) values.push_back(line.substr(prefix.size()));
    return values;
}

// "Nodes searched" of every benchmark summary on standard error.
inline std::vector<long long> benchmark_node_totals(const std::string& err) {
    std::vector<long long> totals;
    for (std::size_t at = err.find("Nodes searched  : "); at != std::string::npos;
         at = err.find("Nodes searched  : ", at + 1))
        totals.push_back(std::atoll(err.c_str() + at + 18));
    return totals;
}

// A fresh, empty working directory, named after the test and the process.
inline std::string fresh_directory(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quarnel-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

inline std::string whole_file(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
