#include "protocol/output.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <mutex>
#include <sstream>
#include <streambuf>

const char* const AUTHOR_TEXT = "the Quarnel developers";

namespace {

// DDMMYY of a compiler date text "Mmm dd yyyy".
std::string build_date_digits(const std::string& date_text) {
    static const std::string MONTHS = "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec";
    std::istringstream words(date_text);
    std::string month, day, year;
    words >> month >> day >> year;
    std::size_t position = MONTHS.find(month);
    int month_number = position == std::string::npos ? 0 : int(1 + position / 4);
    std::ostringstream digits;
    digits << std::setfill('0') << std::setw(2) << day << std::setw(2) << month_number
           << (year.size() >= 2 ? year.substr(year.size() - 2) : year);
    return digits.str();
}

}  // namespace

std::string identification_line(bool protocol_form) {
    std::string line = std::string("Quarnel ") + VERSION_TEXT;
    if (VERSION_TEXT[0] == '\0') line += build_date_digits(__DATE__);
    line += protocol_form ? "\nid author " : " by ";
    line += AUTHOR_TEXT;
    return line;
}

namespace {

// Created on first use (during start-up, before any other thread exists)
// and kept to the very end of the process: a thread may still print while
// static objects are destroyed.
std::mutex& output_mutex() {
    static std::mutex* lock = new std::mutex;
    return *lock;
}

}  // namespace

std::ostream& lock_output(std::ostream& out, OutputLockStep step) {
    std::mutex& lock = output_mutex();
    if (step == OUTPUT_LOCK)
        lock.lock();
    else if (step == OUTPUT_UNLOCK)
        lock.unlock();
    return out;
}

namespace {

struct DebugCounters {
    std::atomic<uint64_t> hit_events{0};
    std::atomic<uint64_t> hits{0};
    std::atomic<uint64_t> samples{0};
    std::atomic<int64_t> sample_sum{0};
};

DebugCounters Counters;

}  // namespace

void debug_hit(bool hit) {
    Counters.hit_events.fetch_add(1, std::memory_order_relaxed);
    if (hit) Counters.hits.fetch_add(1, std::memory_order_relaxed);
}

void debug_hit_if(bool condition, bool hit) {
    if (condition) debug_hit(hit);
}

void debug_mean(int64_t value) {
    Counters.samples.fetch_add(1, std::memory_order_relaxed);
    Counters.sample_sum.fetch_add(value, std::memory_order_relaxed);
}

void print_debug_counters() {
    uint64_t events = Counters.hit_events.load(std::memory_order_relaxed);
    uint64_t hits = Counters.hits.load(std::memory_order_relaxed);
    uint64_t samples = Counters.samples.load(std::memory_order_relaxed);
    int64_t sum = Counters.sample_sum.load(std::memory_order_relaxed);
    if (events != 0)
        std::cerr << "Total " << events << " Hits " << hits << " hit rate (%) " << 100 * hits / events
                  << std::endl;
    if (samples == 0) return;
    std::cerr << "Total " << samples << " Mean ";
    // The sum is an unsigned counter like the others: negative samples wrap.
    if (DEBUG_MEAN_IN_SINGLE_PRECISION)
        std::cerr << float(uint64_t(sum)) / float(samples) << std::endl;
    else
        std::cerr << double(uint64_t(sum)) / double(samples) << std::endl;
}

namespace {

// Passes every character between a console stream and its original buffer
// and copies it into the log, starting each line with a direction prefix.
// It has no buffer of its own, so each character reaches uflow/overflow.
class TeeBuffer : public std::streambuf {
public:
    TeeBuffer(std::streambuf* wrapped, std::ofstream& log, std::mutex& log_lock, const char* prefix)
        : wrapped_(wrapped), log_(log), log_lock_(log_lock), prefix_(prefix) {}

    std::streambuf* wrapped() const { return wrapped_; }

protected:
    int sync() override {
        {
            std::lock_guard<std::mutex> guard(log_lock_);
            log_.flush();
        }
        return wrapped_->pubsync();
    }

    int_type underflow() override { return wrapped_->sgetc(); }

    int_type uflow() override {
        int_type c = wrapped_->sbumpc();
        if (traits_type::eq_int_type(c, traits_type::eof())) return c;
        copy_to_log(c);
        return c;
    }

    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return wrapped_->pubsync() == 0 ? traits_type::not_eof(c) : c;
        int_type result = wrapped_->sputc(traits_type::to_char_type(c));
        if (traits_type::eq_int_type(result, traits_type::eof())) return result;
        copy_to_log(c);
        return result;
    }

private:
    void copy_to_log(int_type c) {
        std::lock_guard<std::mutex> guard(log_lock_);
        if (last_character == '\n') log_ << prefix_;
        log_.put(traits_type::to_char_type(c));
        last_character = c;
    }

    // Shared by both directions: a prefix follows whichever side ended the
    // previous line.
    static int last_character;

    std::streambuf* wrapped_;
    std::ofstream& log_;
    std::mutex& log_lock_;
    const char* prefix_;
};

int TeeBuffer::last_character = '\n';

struct IoLogger {
    std::ofstream log;
    // Guards the log file and the shared last character: input is copied by
    // the command loop, output by whichever thread holds the output lock.
    std::mutex log_lock;
    TeeBuffer input_tee;
    TeeBuffer output_tee;

    IoLogger()
        : input_tee(std::cin.rdbuf(), log, log_lock, ">> "), output_tee(std::cout.rdbuf(), log, log_lock, "<< ") {}
};

IoLogger* Logger = nullptr;

}  // namespace

void switch_io_log(bool on) {
    if (!Logger) {
        Logger = new IoLogger;
        std::atexit(destroy_io_logger);
    }
    if (on && !Logger->log.is_open()) {
        {
            std::lock_guard<std::mutex> guard(Logger->log_lock);
            Logger->log.clear();
            Logger->log.open("io_log.txt", std::ios::out | std::ios::app);
        }
        std::cin.rdbuf(&Logger->input_tee);
        std::cout.rdbuf(&Logger->output_tee);
    } else if (!on && Logger->log.is_open()) {
        std::cout.rdbuf(Logger->output_tee.wrapped());
        std::cin.rdbuf(Logger->input_tee.wrapped());
        std::lock_guard<std::mutex> guard(Logger->log_lock);
        Logger->log.close();
    }
}

void set_io_log(bool on) { switch_io_log(on); }

void destroy_io_logger() {
    if (!Logger) return;
    switch_io_log(false);
    // After a failed open the tees are still in place: hand the console its
    // own buffers back before the tees go away.
    std::cout.rdbuf(Logger->output_tee.wrapped());
    std::cin.rdbuf(Logger->input_tee.wrapped());
    delete Logger;
    Logger = nullptr;
}

void fatal_exit(const std::string& message) {
    std::cerr << message << std::endl;
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(1);
}
