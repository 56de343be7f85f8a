// The engine's options: records, the process-wide table, the assignment
// rules of "setoption" and the "uci" listing, shared by every release.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

struct EngineOption;

// Run after each accepted assignment of an option.
using OptionChangeAction = void (*)(const EngineOption& option);

struct EngineOption {
    std::string default_value;
    std::string current_value;
    std::string kind;  // "button", "check", "spin" or "string"
    int32_t min = 0;
    int32_t max = 0;
    unsigned index = 0;  // place in the listing
    OptionChangeAction on_change = nullptr;
};

// Names compare letter by letter after lower-casing; a proper prefix sorts
// first. Names that differ only in case are one key.
bool option_name_char_less(char a, char b);
bool option_name_less(const std::string& a, const std::string& b);

struct OptionNameLess {
    bool operator()(const std::string& a, const std::string& b) const { return option_name_less(a, b); }
};

struct OptionTable {
    std::map<std::string, EngineOption, OptionNameLess> entries;
    unsigned next_index = 0;

    bool contains(const std::string& name) const { return entries.count(name) != 0; }
    // The entry of a name; an absent name gets an empty button entry.
    EngineOption& operator[](const std::string& name);
    std::size_t size() const { return entries.size(); }
};

// The one table of the process.
extern OptionTable Options;

EngineOption make_button_option(OptionChangeAction on_change = nullptr);
EngineOption make_check_option(bool flag, OptionChangeAction on_change = nullptr);
EngineOption make_string_option(const std::string& text, OptionChangeAction on_change = nullptr);
EngineOption make_spin_option(int32_t value, int32_t lowest, int32_t highest,
                              OptionChangeAction on_change = nullptr);

// Stores the option under its name and gives it the next listing index.
void append_option(OptionTable& table, const std::string& name, const EngineOption& option);

// The assignment of "setoption": refused values change nothing and run no
// action; an accepted one is stored and runs the change action.
EngineOption& assign_option_value(EngineOption& option, const std::string& text);

// "spin": the leading whole number of the value (0 when there is none);
// every other kind: 1 when the value is "true", else 0.
int option_as_int(const EngineOption& option);
std::string option_as_text(const EngineOption& option);

// Convenience look-ups in the process table by name.
int option_as_int(const std::string& name);
std::string option_as_text(const std::string& name);

// The "uci" listing: each option begins with "\noption name "; defaults only.
std::ostream& print_options(std::ostream& out, const OptionTable& table);

// Fills the table with the options of the program's release, in listing
// order (each release has its own table).
void register_options(OptionTable& table);

// The change action of "Write Debug Log", alike in every release: switches
// the I/O log on or off.
void on_change_io_log(const EngineOption& option);

// Reads a leading whole number: blanks skipped, optional sign, digits up to
// the first other character; 0 when there are no digits. Saturates instead
// of overflowing.
int64_t leading_integer(const std::string& text);
