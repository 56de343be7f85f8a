// Capturing what the engine writes to standard output inside a unit test,
// and filling the placeholders of an expected text.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

// Captures standard output (or the stream given) for its lifetime.
class CapturedOutput {
public:
    explicit CapturedOutput(std::ostream& stream = std::cout) : stream_(stream), saved_(stream.rdbuf(text_.rdbuf())) {}
    ~CapturedOutput() { stream_.rdbuf(saved_); }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;
    std::string text() const { return text_.str(); }

private:
    std::ostringstream text_;
    std::ostream& stream_;
    std::streambuf* saved_;
};

// Every occurrence of `from` replaced by `to`.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}
