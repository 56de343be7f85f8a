// An engine process driven line by line for end-to-end "go" sessions, and
// the small text helpers the session tests of every release share.
#pragma once

#include <chrono>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine_process.h"

using SessionClock = std::chrono::steady_clock;

inline int64_t ms_since(SessionClock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(SessionClock::now() - start).count();
}

inline bool starts_with(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

inline int count_prefix(const std::vector<std::string>& lines, const std::string& prefix) {
    int n = 0;
    for (const std::string& line : lines) n += starts_with(line, prefix);
    return n;
}

// A move in coordinate notation: "e2e4", "e7e8q".
inline bool is_move_word(const std::string& w) {
    if (w.size() != 4 && w.size() != 5) return false;
    if (w[0] < 'a' || w[0] > 'h' || w[1] < '1' || w[1] > '8' || w[2] < 'a' || w[2] > 'h' || w[3] < '1' || w[3] > '8')
        return false;
    return w.size() == 4 || std::string("nbrq").find(w[4]) != std::string::npos;
}

inline bool is_number_word(const std::string& w, bool allow_sign) {
    std::size_t i = allow_sign && !w.empty() && w[0] == '-' ? 1 : 0;
    if (i == w.size()) return false;
    for (; i < w.size(); ++i)
        if (w[i] < '0' || w[i] > '9') return false;
    return true;
}

// An engine process driven line by line.
class Session {
public:
    // The identification line is printed before the tables are built; the
    // session starts once the engine answers "isready", so timed steps of a
    // test do not count the start-up (slow under the sanitizers).
    explicit Session(const std::string& program = QUARNEL_PROGRAM) : engine_({}, "", program) {
        until_line("Quarnel ");
        send("isready\n");
        until_line("readyok", 60000);
    }

    void send(const std::string& text) { engine_.send(text); }

    // Sends the text, waits for the next "bestmove" line and returns every
    // line written since the previous call up to and including it (empty
    // on time-out).
    std::vector<std::string> until_bestmove(const std::string& text, int timeout_ms = 10000) {
        engine_.send(text);
        if (!engine_.wait_for_line("bestmove", timeout_ms)) return {};
        return take_through("bestmove");
    }

    // Waits for the next line with the prefix; the lines before it and the
    // line itself are consumed.
    std::vector<std::string> until_line(const std::string& prefix, int timeout_ms = 10000) {
        if (!engine_.wait_for_line(prefix, timeout_ms)) return {};
        return take_through(prefix);
    }

    // The complete lines that arrived and were not consumed yet, without
    // consuming them.
    std::vector<std::string> unread_lines() const {
        const std::string& out = engine_.so_far().out;
        std::size_t last = out.rfind('\n');
        if (last == std::string::npos || last < consumed_) return {};
        return lines_of(out.substr(consumed_, last + 1 - consumed_));
    }

    // A short wait during which output keeps arriving.
    void pause(int ms) { engine_.wait_for_line("\x01never", ms); }

    EngineResult quit(int timeout_ms = 5000) {
        engine_.send("quit\n");
        return engine_.finish(timeout_ms);
    }

private:
    std::vector<std::string> take_through(const std::string& prefix) {
        const std::string& out = engine_.so_far().out;
        std::vector<std::string> lines;
        std::size_t end;
        while ((end = out.find('\n', consumed_)) != std::string::npos) {
            std::string line = out.substr(consumed_, end - consumed_);
            consumed_ = end + 1;
            lines.push_back(line);
            if (starts_with(line, prefix)) break;
        }
        return lines;
    }

    EngineProcess engine_;
    std::size_t consumed_ = 0;
};

// The "Nodes searched  : " count of the benchmark's closing block number
// `which` (0: the first) on standard error; 0 when there is none.
inline uint64_t bench_nodes_searched(const std::string& err, int which = 0) {
    const std::string label = "Nodes searched  : ";
    int seen = 0;
    for (const std::string& line : lines_of(err))
        if (starts_with(line, label) && seen++ == which) return std::stoull(line.substr(label.size()));
    return 0;
}

// One line of "info depth ..." taken apart.
struct InfoLine {
    int depth = 0;
    int multipv = 0;
    std::string score;  // "cp 12", "mate -3"
    std::string bound;  // "", "lowerbound" or "upperbound"
    uint64_t nodes = 0;
    int64_t time = 0;
    std::vector<std::string> pv;
};

// Reads "info" and then the fields named in `order` in exactly that order
// (each release has its own): "score" is followed by "cp" or "mate", a value
// and an optional bound word, "pv" by at least one move up to the end, every
// other field by a number. False for any other shape.
inline bool parse_info_fields(const std::string& line, const std::vector<std::string>& order, InfoLine& info) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string word; in >> word;) w.push_back(word);
    std::size_t i = 0;
    if (w.empty() || w[i++] != "info") return false;
    InfoLine read;
    for (const std::string& field : order) {
        if (i >= w.size() || w[i++] != field) return false;
        if (field == "score") {
            if (i + 1 >= w.size() || (w[i] != "cp" && w[i] != "mate") || !is_number_word(w[i + 1], true)) return false;
            read.score = w[i] + " " + w[i + 1];
            i += 2;
            if (i < w.size() && (w[i] == "lowerbound" || w[i] == "upperbound")) read.bound = w[i++];
        } else if (field == "pv") {
            if (i == w.size()) return false;
            for (; i < w.size(); ++i) {
                if (!is_move_word(w[i])) return false;
                read.pv.push_back(w[i]);
            }
        } else {
            if (i >= w.size() || !is_number_word(w[i], false)) return false;
            const std::string& number = w[i++];
            if (field == "depth") read.depth = std::stoi(number);
            if (field == "multipv") read.multipv = std::stoi(number);
            if (field == "nodes") read.nodes = std::stoull(number);
            if (field == "time") read.time = std::stoll(number);
        }
    }
    if (i != w.size()) return false;
    info = read;
    return true;
}

inline bool is_info_depth_line(const std::string& line) {
    return starts_with(line, "info depth ") && line.find(" currmove ") == std::string::npos;
}
