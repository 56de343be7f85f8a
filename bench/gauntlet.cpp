// quarnel_gauntlet: a round robin between engine programs under a sudden-
// death clock, every game refereed with release 6's move generator
// (tests/game_referee.h). It measures what a tournament manager would see:
// losses on time, how far past the clock a late answer came, illegal
// answers. A measuring tool, not a test: nothing runs it but a person.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iomanip>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "protocol/coordinate_text.h"
#include "protocol/uci.h"
#include "tests/game_referee.h"
#include "tests/session_support.h"

namespace {

// The defaults quoted here repeat the initial values in Settings, so the two must be changed
// together. The text goes to standard output for --help and to standard error when the programs or
// counts do not fit.
const char USAGE[] =
    "usage: quarnel_gauntlet [options] PROGRAM PROGRAM...\n"
    "Plays a round robin between the programs (two or more paths) with a clock\n"
    "for the whole game and reports, per program and clock, the games, the score,\n"
    "the losses on time and the largest overrun of the clock.\n"
    "  --time MS[,MS...]    each side's clock for the game, one round robin per\n"
    "                       value (default 1000)\n"
    "  --inc MS             increment per move (default 0)\n"
    "  --games N            games per pairing, even: N/2 openings, each played\n"
    "                       with both colours (default 12)\n"
    "  --parallel N         games played at a time (default 4)\n"
    "  --plies N            plies after the opening before a draw is adjudicated\n"
    "                       (default 600)\n"
    "  --opening N          random legal plies of each opening (default 6)\n"
    "  --seed N             seed of the openings (default 1)\n"
    "  --option NAME=VALUE  \"setoption\" for every program, may repeat (Threads\n"
    "                       is 1 unless given)\n"
    "  --verbose            one line per game\n"
    "Exit status: 0, or 3 when any game was lost on time, without an answer or\n"
    "by an illegal move; 2 on a bad command line.\n"
    "Example: quarnel_gauntlet --time 1000,2000 build/quarnel build/quarnel-4\n";

// Filled by read_settings before a worker starts and only read from then on, which is why the
// workers share it without a lock.
struct Settings {
    std::vector<int64_t> times{1000};
    int64_t increment = 0;
    int games = 12;
    int parallel = 4;
    int plies = 600;
    int opening_plies = 6;
    uint64_t seed = 1;
    std::vector<std::pair<std::string, std::string>> options;
    bool verbose = false;
    std::vector<std::string> programs;
};

// A whole number of at most 18 digits, which 64 bits always hold.
bool read_number(const std::string& text, int64_t& value) {
    // The length is tested before std::stoll runs, because stoll throws on a number that does not
    // fit. On false, value keeps what it held.
    if (!is_number_word(text, false) || text.size() > 18) return false;
    value = std::stoll(text);
    return true;
}

// The whole-number setting an option word names, or none.
int* count_setting(Settings& s, const std::string& word) {
    // Handing back the field's address lets one branch of read_settings parse and cap all of these
    // options. A null result sends the word on to the next branches.
    const std::pair<const char*, int*> counts[] = {
        {"--games", &s.games}, {"--parallel", &s.parallel}, {"--plies", &s.plies}, {"--opening", &s.opening_plies}};
    for (const auto& [name, field] : counts)
        if (word == name) return field;
    return nullptr;
}

// False with a message on a bad command line.
bool read_settings(int argc, char** argv, Settings& s) {
    bool has_threads = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // Reads the argument after the option. The index moves on only when that argument is a
        // number, so the loop's own increment then lands on the next option.
        auto value = [&](int64_t& into) {
            if (i + 1 < argc && read_number(argv[i + 1], into)) {
                ++i;
                return true;
            }
            std::cerr << "quarnel_gauntlet: " << word << " needs a number\n";
            return false;
        };
        int64_t n = 0;
        if (word == "--help" || word == "-h") {
            std::cout << USAGE;
            std::exit(0);
        } else if (word == "--time" && i + 1 < argc) {
            // The list replaces the default clock, and a later --time replaces an earlier one
            // instead of adding to it.
            s.times.clear();
            std::istringstream list(argv[++i]);
            for (std::string item; std::getline(list, item, ',');) {
                if (!read_number(item, n) || n <= 0) {
                    std::cerr << "quarnel_gauntlet: bad clock " << item << "\n";
                    return false;
                }
                s.times.push_back(n);
            }
        } else if (word == "--inc") {
            if (!value(s.increment)) return false;
        } else if (int* count = count_setting(s, word)) {
            // The number is read in 64 bits and capped before it is narrowed: --games 5000000000
            // becomes 100000, not a wrapped int.
            if (!value(n)) return false;
            *count = int(std::min<int64_t>(n, 100000));
        } else if (word == "--seed") {
            if (!value(n)) return false;
            s.seed = uint64_t(n);
        } else if (word == "--option" && i + 1 < argc) {
            const std::string setting = argv[++i];
            const std::size_t equals = setting.find('=');
            if (equals == std::string::npos) {
                std::cerr << "quarnel_gauntlet: --option wants NAME=VALUE\n";
                return false;
            }
            // The split is at the first equals sign, so a value may contain more of them: A=b=c
            // gives the name A and the value b=c.
            s.options.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
            has_threads = has_threads || setting.substr(0, equals) == "Threads";
        } else if (word == "--verbose") {
            s.verbose = true;
        } else if (!word.empty() && word[0] == '-') {
            // Also reached by --time or --option as the last word, since their branches ask for a
            // following argument.
            std::cerr << "quarnel_gauntlet: unknown option " << word << "\n";
            return false;
        } else if (access(word.c_str(), X_OK) != 0) {
            std::cerr << "quarnel_gauntlet: " << word << " is not a program\n";
            return false;
        } else {
            s.programs.push_back(word);
        }
    }
    // An odd number of games is refused because each opening is played twice, once with each
    // colour.
    if (s.programs.size() < 2 || s.games < 2 || s.games % 2 != 0 || s.parallel < 1) {
        std::cerr << USAGE;
        return false;
    }
    // Goes in front, so it is sent before the options from the command line. The name has to be
    // spelled exactly Threads to count as given.
    if (!has_threads) s.options.insert(s.options.begin(), {"Threads", "1"});
    return true;
}

// Openings of random legal plies, the same for every pairing; one whose
// last position has no move left is drawn again.
std::vector<std::vector<std::string>> random_openings(int count, int plies, uint64_t seed) {
    // The C++ standard fixes the output of this generator, so a seed repeats its openings as long
    // as the move generator lists moves in the same order.
    std::mt19937_64 random(seed);
    std::vector<std::vector<std::string>> openings;
    // A rejected opening does not reseed the generator, so the next attempt continues with fresh
    // numbers.
    while (int(openings.size()) < count) {
        Board board;
        set_from_fen(board, START_FEN, false, nullptr);
        // The board goes on using the records of the moves made, so they must not move in memory.
        // A deque leaves its elements in place when it grows at the end; a vector could relocate
        // them.
        std::deque<StateRecord> states;
        std::vector<std::string> moves;
        bool over = false;
        for (int p = 0; p < plies && !over; ++p) {
            const LegalMoveArray legal(board);
            // The remainder never divides by zero: the start position has legal moves, and the
            // loop ends as soon as a position has none.
            const Move move = legal.begin()[random() % legal.size()].move;
            moves.push_back(move_text(move, false));
            states.emplace_back();
            make_move_checked(board, move, states.back());
            // Tested after every ply, the last included, so a mate or stalemate at the end of the
            // opening is caught too.
            over = LegalMoveArray(board).size() == 0;
        }
        if (!over) openings.push_back(moves);
    }
    return openings;
}

// One game to play. The players and the opening are indexes into Settings::programs and the list
// of openings, so both must keep their order while jobs are pending.
struct Job {
    int64_t time;
    int white, black;  // program indexes
    int opening;
};

// Games finish in any order, so each result carries its job; report picks out the games of one
// clock by it.
struct Finished {
    Job job;
    RefereedGame game;
};

// The part after the last slash: build/quarnel-4 gives quarnel-4, and a path without a slash comes
// back whole.
std::string program_name(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The second word of the last line: "bestmove e2e4 ponder e7e5" gives e2e4, and a line of one word
// gives an empty string. There must be at least one line.
std::string best_move_word(const std::vector<std::string>& lines) {
    std::istringstream words(lines.back());
    std::string word, move;
    words >> word >> move;
    return move;
}

// Starts a program, sets the options and waits until it is ready for a
// new game; false when it does not answer.
bool prepare(Session& engine, const Settings& s) {
    // Everything goes out in one message with isready last. A UCI engine answers readyok after it
    // has dealt with the input before it, so the answer covers the options as well.
    std::string setup;
    for (const auto& [name, value] : s.options) setup += "setoption name " + name + " value " + value + "\n";
    engine.send(setup + "ucinewgame\nisready\n");
    return !engine.until_line("readyok", 60000).empty();
}

// Runs on a worker thread. Both sessions belong to this call, so games played in parallel share
// only the settings and openings, which they just read.
RefereedGame play_job(const Job& job, const Settings& s, const std::vector<std::vector<std::string>>& openings) {
    Session white(s.programs[std::size_t(job.white)]);
    Session black(s.programs[std::size_t(job.black)]);
    // Indexed by Color, so white has to come first.
    Session* sides[COLOR_NB] = {&white, &black};
    GameRules rules;
    rules.base_ms = job.time;
    rules.increment_ms = s.increment;
    rules.max_plies = s.plies;
    rules.opening = openings[std::size_t(job.opening)];
    RefereedGame game;
    if (!prepare(white, s) || !prepare(black, s)) {
        game.end = GameEnd::NO_ANSWER;
        game.detail = "not ready";
    } else {
        game = referee_game(sides, rules, best_move_word);
    }
    // Reached whether or not the game was played, so both engines are told to quit in either case.
    white.quit();
    black.quit();
    return game;
}

// What one program did under one clock. Points are counted double to keep draws whole: a win is 2,
// a draw 1. least_left starts at the largest value so that the first game replaces it.
struct Tally {
    int games = 0, points_twice = 0, time_losses = 0, no_answers = 0, illegal = 0;
    int64_t largest_overrun = -1;   // -1: no time loss
    int64_t least_left = INT64_MAX;
    int64_t longest_answer = 0;
};

// Goes through all finished games but counts those of one clock, and books each game for both of
// its players. It takes no lock, so the workers must have ended.
void report(int64_t time, const Settings& s, const std::vector<Finished>& done) {
    std::vector<Tally> tallies(s.programs.size());
    int games = 0, longest_game = 0;
    std::map<GameEnd, int> ends;
    for (const Finished& f : done) {
        if (f.job.time != time) continue;
        ++games;
        longest_game = std::max(longest_game, f.game.plies);
        ++ends[f.game.end];
        const int sides[COLOR_NB] = {f.job.white, f.job.black};
        for (Color c : {WHITE, BLACK}) {
            Tally& t = tallies[std::size_t(sides[c])];
            ++t.games;
            const int white_points = f.game.white_points_twice();
            // The two sides share 2 points per game: if white has 2, black gets 0, and a draw
            // leaves 1 for each.
            t.points_twice += c == WHITE ? white_points : 2 - white_points;
            t.least_left = std::min(t.least_left, f.game.least_left_ms[c]);
            t.longest_answer = std::max(t.longest_answer, f.game.longest_answer_ms[c]);
            // Faults are charged to the side the game names as its mover; the opponent stops here,
            // so one fault is not counted twice.
            if (f.game.mover != c) continue;
            if (f.game.end == GameEnd::TIME_LOSS || f.game.end == GameEnd::NO_ANSWER) {
                ++(f.game.end == GameEnd::TIME_LOSS ? t.time_losses : t.no_answers);
                // A missing answer feeds the overrun column too, not just a time loss.
                t.largest_overrun = std::max(t.largest_overrun, f.game.overrun_ms);
            }
            if (f.game.end == GameEnd::ILLEGAL_MOVE) ++t.illegal;
        }
    }

    std::cout << "\nclock " << time << " ms + " << s.increment << " ms, " << games << " games, longest "
              << longest_game << " plies after the opening\n";
    std::cout << std::left << std::setw(18) << "program" << std::right << std::setw(6) << "games" << std::setw(8)
              << "score" << std::setw(12) << "time losses" << std::setw(11) << "no answer" << std::setw(14)
              << "overrun ms" << std::setw(9) << "illegal" << std::setw(14) << "least left ms" << std::setw(16)
              << "longest move ms" << "\n";
    for (std::size_t p = 0; p < s.programs.size(); ++p) {
        const Tally& t = tallies[p];
        std::ostringstream score, overrun;
        // Halves the doubled points for print: 7 becomes 3.5 and 6 becomes 3.
        score << t.points_twice / 2 << (t.points_twice % 2 ? ".5" : "");
        if (t.largest_overrun >= 0) overrun << t.largest_overrun;
        else overrun << "-";
        // A program without games shows 0 as its least time left, not the huge start value.
        std::cout << std::left << std::setw(18) << program_name(s.programs[p]) << std::right << std::setw(6)
                  << t.games << std::setw(8) << score.str() << std::setw(12) << t.time_losses << std::setw(11)
                  << t.no_answers << std::setw(14) << overrun.str() << std::setw(9) << t.illegal << std::setw(14)
                  << (t.games ? t.least_left : 0) << std::setw(16) << t.longest_answer << "\n";
    }
    // The map holds only endings that occurred, so the others are left out of the line.
    std::cout << "ends:";
    for (const auto& [end, count] : ends) std::cout << " " << game_end_text(end) << " " << count << ";";
    std::cout << "\n";
}

}  // namespace

// The tables are built before the openings are drawn and before threads start, since both need the
// move generator. Reports wait until all workers are joined.
int main(int argc, char** argv) {
    Settings s;
    if (!read_settings(argc, argv, s)) return 2;
    build_start_up_tables();

    // Half as many openings as games: 12 games per pairing need 6 openings.
    const std::vector<std::vector<std::string>> openings = random_openings(s.games / 2, s.opening_plies, s.seed);
    std::vector<Job> jobs;
    for (int64_t time : s.times)
        for (int a = 0; a < int(s.programs.size()); ++a)
            for (int b = a + 1; b < int(s.programs.size()); ++b)
                for (int o = 0; o < int(openings.size()); ++o) {
                    // Each opening gives two jobs with the colours swapped. Three programs, two
                    // clocks and 12 games make 3 pairs * 2 clocks * 12 = 72 jobs.
                    jobs.push_back({time, a, b, o});
                    jobs.push_back({time, b, a, o});
                }

    std::vector<Finished> done;
    // Guards both the result list and the progress lines on standard output.
    std::mutex done_lock;
    // Each fetch_add hands out an index once, so no job is played twice. A worker stops when its
    // index is past the end of the list, which no longer changes by then.
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            const Job& job = jobs[i];
            const RefereedGame game = play_job(job, s, openings);
            // Taken after the game is over, so the workers wait for each other only while a result
            // is stored and printed.
            std::lock_guard<std::mutex> guard(done_lock);
            done.push_back({job, game});
            if (s.verbose || broke_the_rules(game.end)) {
                std::cout << done.size() << "/" << jobs.size() << " " << job.time << " ms: "
                          << program_name(s.programs[std::size_t(job.white)]) << " - "
                          << program_name(s.programs[std::size_t(job.black)]) << ", opening " << job.opening
                          << ": " << game_end_text(game.end) << " after " << game.plies << " plies, "
                          << (game.mover == WHITE ? "white" : "black") << " to move";
                // Rule-breaking games get a line even without --verbose.
                if (!game.detail.empty()) std::cout << " (" << game.detail << ")";
                std::cout << std::endl;
            }
        }
    };
    std::vector<std::thread> workers;
    // Never more threads than jobs.
    for (int w = 0; w < std::min<int>(s.parallel, int(jobs.size())); ++w) workers.emplace_back(worker);
    // After the joins, the list of results can be read without the lock.
    for (std::thread& t : workers) t.join();

    for (int64_t time : s.times) report(time, s, done);
    for (const Finished& f : done)
        if (broke_the_rules(f.game.end)) return 3;
    return 0;
}
