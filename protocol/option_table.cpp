/*
 * Holds the option table and decides which new values it accepts. The make functions build a
 * record, append_option files it under its name with a listing index, and assign_option_value
 * checks a text by the option's kind, stores it and then runs the change action. Values stay text
 * and become numbers at each read, through leading_integer. Adding an entry takes no lock, so the
 * table must be filled before other threads look options up.
 */
#include "protocol/options.h"

#include <cctype>
#include <cstdint>
#include <iostream>
#include <limits>
#include <mutex>

#include "protocol/output.h"

OptionTable Options;

namespace {
// Search threads read options by name at the start of a search while the
// command loop may assign one: values are stored and read under this lock.
// Change actions run outside it, since they read options themselves.
std::mutex option_values_lock;
}  // namespace

bool option_name_char_less(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) < std::tolower(static_cast<unsigned char>(b));
}

bool option_name_less(const std::string& a, const std::string& b) {
    std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        if (option_name_char_less(a[i], b[i])) return true;
        // Testing the other direction ends the comparison at the first differing letter. Without
        // it "ba" would sort before "ab" because of its second letter.
        if (option_name_char_less(b[i], a[i])) return false;
    }
    return a.size() < b.size();
}

// A button has no value: it reads as 0 and as empty text, and assigning it just runs its action.
EngineOption make_button_option(OptionChangeAction on_change) {
    EngineOption option;
    option.kind = "button";
    option.on_change = on_change;
    return option;
}

EngineOption make_check_option(bool flag, OptionChangeAction on_change) {
    EngineOption option;
    option.kind = "check";
    option.current_value = flag ? "true" : "false";
    option.default_value = option.current_value;
    option.on_change = on_change;
    return option;
}

EngineOption make_string_option(const std::string& text, OptionChangeAction on_change) {
    EngineOption option;
    option.kind = "string";
    option.current_value = text;
    option.default_value = text;
    option.on_change = on_change;
    return option;
}

EngineOption make_spin_option(int32_t value, int32_t lowest, int32_t highest, OptionChangeAction on_change) {
    EngineOption option;
    option.kind = "spin";
    option.current_value = std::to_string(value);
    option.default_value = option.current_value;
    option.min = lowest;
    option.max = highest;
    option.on_change = on_change;
    return option;
}

EngineOption& OptionTable::operator[](const std::string& name) {
    auto entry = entries.find(name);
    if (entry == entries.end()) entry = entries.emplace(name, make_button_option()).first;
    return entry->second;
}

void append_option(OptionTable& table, const std::string& name, const EngineOption& option) {
    EngineOption& entry = table[name];
    // This copies the whole record, index included, so the listing index must be set afterwards.
    entry = option;
    // A name must be appended only once: a repeat would use up a further index, and print_options,
    // which counts up to the number of entries, would miss the last option.
    entry.index = table.next_index++;
}

int64_t leading_integer(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    // One sign at most is read: "-5" gives -5, while "+-5" has no digit after its sign and gives
    // 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Accumulate as a negative number so that the lowest value fits too.
    constexpr int64_t LOWEST = std::numeric_limits<int64_t>::min();
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        int digit = text[i] - '0';
        // The division rounds toward zero, which makes the test exact: at -922337203685477580 a
        // further digit 8 still fits and gives the lowest value, a 9 saturates. Digits after that
        // meet the same test and leave the value at the limit.
        if (value < (LOWEST + digit) / 10) {
            value = LOWEST;  // saturate
            continue;
        }
        value = value * 10 - digit;
    }
    if (negative) return value;
    // The lowest value has no positive counterpart, so 9223372036854775808 and anything above it
    // reads as the highest int64_t.
    return value == LOWEST ? std::numeric_limits<int64_t>::max() : -value;
}

namespace {

// A whole number as an int, saturating at the int bounds.
int clamp_to_int(int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(value);
}

}  // namespace

EngineOption& assign_option_value(EngineOption& option, const std::string& text) {
    if (option.kind != "button" && text.empty()) return option;
    // The match is exact, so "True" is refused.
    if (option.kind == "check" && text != "true" && text != "false") return option;
    if (option.kind == "spin") {
        // Just the leading number is tested against the bounds, which are themselves allowed, but
        // the text is stored as given: "64 MB" passes as 64 and reads back as 64.
        int64_t value = leading_integer(text);
        if (value < option.min || value > option.max) return option;
    }
    if (option.kind != "button") {
        std::lock_guard<std::mutex> hold(option_values_lock);
        option.current_value = text;
    }
    // The action comes after the store because it may read the new value from the option, as
    // on_change_hash_size does.
    if (option.on_change) option.on_change(option);
    return option;
}

int option_as_int(const EngineOption& option) {
    if (option.kind == "spin") return clamp_to_int(leading_integer(option.current_value));
    return option.current_value == "true" ? 1 : 0;
}

std::string option_as_text(const EngineOption& option) { return option.current_value; }

// An absent name reads as an empty button; the table itself is not changed,
// so these are safe beside the command loop.
int option_as_int(const std::string& name) {
    std::lock_guard<std::mutex> hold(option_values_lock);
    auto entry = Options.entries.find(name);
    return entry == Options.entries.end() ? 0 : option_as_int(entry->second);
}

std::string option_as_text(const std::string& name) {
    std::lock_guard<std::mutex> hold(option_values_lock);
    auto entry = Options.entries.find(name);
    // The returned text is copied before the lock is released, so a later assignment cannot change
    // it under the caller.
    return entry == Options.entries.end() ? std::string() : option_as_text(entry->second);
}

std::ostream& print_options(std::ostream& out, const OptionTable& table) {
    // The map is sorted by name, so each index is searched for in turn: "Clear Hash" sorts before
    // "Contempt" but has index 5 and is listed sixth.
    for (unsigned i = 0; i < table.size(); ++i) {
        for (const auto& [name, option] : table.entries) {
            if (option.index != i) continue;
            out << "\noption name " << name << " type " << option.kind;
            if (option.kind != "button") out << " default " << option.default_value;
            if (option.kind == "spin") out << " min " << option.min << " max " << option.max;
            break;
        }
    }
    return out;
}

void on_change_io_log(const EngineOption& option) {
    // The console stream buffers are swapped: no other thread may print
    // meanwhile.
    lock_output(std::cout, OUTPUT_LOCK);
    set_io_log(option_as_int(option) != 0);
    lock_output(std::cout, OUTPUT_UNLOCK);
}
