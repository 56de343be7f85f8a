/*
 * Supplies the parts of a benchmark run that do not depend on how a position is worked on. Words
 * from the command become arguments and then option values, a source name becomes a list of FEN
 * texts, and the list is played through a callback whose results are summed. The caller must fetch
 * the list before running it, because the run overwrites the board that the "current" source is
 * read from. Progress, notes and totals go to standard error, apart from what the callback prints
 * on standard output.
 */
#include "protocol/benchmark_driver.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "core/board.h"
#include "core/fen_check.h"
#include "protocol/options.h"
#include "search/sync.h"

// Changing, adding or removing a text changes the node total of a default run, so totals compare
// only between equal lists. The declared count must match the entries: a larger one would leave
// null pointers at the end, and a smaller one does not compile.
const char* const BENCHMARK_FEN_TEXTS[BENCHMARK_FEN_TEXT_COUNT] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 10",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 11",
    "4rrk1/pp1n3p/3q2pQ/2p1pb2/2PP4/2P3N1/P2B2PP/4RRK1 b - - 7 19",
    "rq3rk1/ppp2ppp/1bnpb3/3N2B1/3NP3/7P/PPPQ1PP1/2KR3R w - - 7 14",
    "r1bq1r1k/1pp1n1pp/1p1p4/4p2Q/4Pp2/1BNP4/PPP2PPP/3R1RK1 w - - 2 14",
    "r3r1k1/2p2ppp/p1p1bn2/8/1q2P3/2NPQN2/PPP3PP/R4RK1 b - - 2 15",
    "r1bbk1nr/pp3p1p/2n5/1N4p1/2Np1B2/8/PPP2PPP/2KR1B1R w kq - 0 13",
    "r1bq1rk1/ppp1nppp/4n3/3p3Q/3P4/1BP1B3/PP1N2PP/R4RK1 w - - 1 16",
    "4r1k1/r1q2ppp/ppp2n2/4P3/5Rb1/1N1BQ3/PPP3PP/R5K1 w - - 1 17",
    "2rqkb1r/ppp2p2/2npb1p1/1N1Nn2p/2P1PP2/8/PP2B1PP/R1BQK2R b KQ - 0 11",
    "r1bq1r1k/b1p1npp1/p2p3p/1p6/3PP3/1B2NN2/PP3PPP/R2Q1RK1 w - - 1 16",
    "3r1rk1/p5pp/bpp1pp2/8/q1PP1P2/b3P3/P2NQRPP/1R2B1K1 b - - 6 22",
    "r1q2rk1/2p1bppp/2Pp4/p6b/Q1PNp3/4B3/PP1R1PPP/2K4R w - - 2 18",
    "4k2r/1pb2ppp/1p2p3/1R1p4/3P4/2r1PN2/P4PPP/1R4K1 b - - 3 22",
    "3q2k1/pb3p1p/4pbp1/2r5/PpN2N2/1P2P2P/5PP1/Q2R2K1 b - - 4 26",
    "6k1/6p1/6Pp/ppp5/3pn2P/1P3K2/1PP2P2/3N4 b - - 0 1",
    "3b4/5kp1/1p1p1p1p/pP1PpP1P/P1P1P3/3KN3/8/8 w - - 0 1",
    "2K5/p7/7P/5pR1/8/5k2/r7/8 w - - 0 1",
    "8/6pk/1p6/8/PP3p1p/5P2/4KP1q/3Q4 w - - 0 1",
    "7k/3p2pp/4q3/8/4Q3/5Kp1/P6b/8 w - - 0 1",
    "8/2p5/8/2kPKp1p/2p4P/2P5/3P4/8 w - - 0 1",
    "8/1p3pp1/7p/5P1P/2k3P1/8/2K2P2/8 w - - 0 1",
    "8/pp2r1k1/2p1p3/3pP2p/1P1P1P1P/P5KR/8/8 w - - 0 1",
    "8/3p4/p1bk3p/Pp6/1Kp1PpPp/2P2P1P/2P5/5B2 b - - 0 1",
    "5k2/7R/4P2p/5K2/p1r2P1p/8/8/8 b - - 0 1",
    "6k1/6p1/P6p/r1N5/5p2/7P/1b3PP1/4R1K1 w - - 0 1",
    "1r3k2/4q3/2Pp3b/3Bp3/2Q2p2/1p1P2P1/1P2KP2/3N4 w - - 0 1",
    "6k1/4pp1p/3p2p1/P1pPb3/R7/1r2P1PP/3B1P2/6K1 w - - 0 1",
    "8/3p3B/5p2/5P2/p7/PP5b/k7/6K1 w - - 0 1",
    "8/8/8/8/5kp1/P7/8/1K1N4 w - - 0 1",
    "8/8/8/5N2/8/p7/8/2NK3k w - - 0 1",
    "8/3k4/8/8/8/4B3/4KB2/2B5 w - - 0 1",
    "8/8/1P6/5pr1/8/4R3/7k/2K5 w - - 0 1",
    "8/2p4P/8/kr6/6R1/8/8/1K6 w - - 0 1",
    "8/8/3P3k/8/1p6/8/1P6/1K3n2 b - - 0 1",
    "8/R7/2q5/8/6k1/8/1P5p/K6R w - - 0 124",
};

BenchmarkArguments read_benchmark_arguments(std::istream& words, BenchmarkArguments defaults) {
    BenchmarkArguments arguments = defaults;
    // Extraction at the end of the input leaves its string untouched, so missing trailing words
    // keep their defaults. With "32 4" the table size and thread count change while limit, source
    // and kind stay as given in defaults. Words are positional: to set the kind, the four before
    // it must be written out.
    words >> arguments.hash_megabytes >> arguments.threads >> arguments.limit >> arguments.source >>
        arguments.limit_kind;
    return arguments;
}

void assign_benchmark_options(const BenchmarkArguments& arguments) {
    // The values are not put back after the run, so later searches use them too.
    assign_option_value(Options["Hash"], arguments.hash_megabytes);
    assign_option_value(Options["Threads"], arguments.threads);
}

namespace {

// The positions of a file, one FEN text per line; empty lines are skipped,
// and so are lines the board could not be set up from (with a note).
bool read_position_file(const std::string& name, std::vector<std::string>& positions) {
    // A directory opens on this system but reads nothing: it is no file of
    // positions either.
    std::error_code no_throw;
    // The error_code overload reports a failure instead of throwing, so a name that does not exist
    // gives false here and is turned down by the is_open test.
    if (std::filesystem::is_directory(name, no_throw)) return false;
    std::ifstream file(name);
    if (!file.is_open()) return false;
    for (std::string line; std::getline(file, line);) {
        // getline removes only the line feed, so a file with CR LF endings keeps a carriage
        // return. Dropping it first also lets a line holding nothing else count as empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (!fen_is_valid(line)) {
            std::cerr << "Skipping invalid FEN in " << name << ": " << line << std::endl;
            continue;
        }
        positions.push_back(line);
    }
    // True means the file could be read, not that it held positions: with no valid line the list
    // stays empty and the run covers nothing.
    return true;
}

}  // namespace

bool benchmark_positions(const std::string& source, const Board& board, const char* const* builtin,
                         std::size_t builtin_count, std::vector<std::string>& positions) {
    if (source == "default") {
        positions.assign(builtin, builtin + builtin_count);
    } else if (source == "current") {
        // The text is taken now, before the run sets other positions up on this board.
        positions.push_back(fen_text(board));
    } else if (!read_position_file(source, positions)) {
        std::cerr << "Unable to open file " << source << std::endl;
        return false;
    }
    return true;
}

BenchmarkTotals run_benchmark_positions(Board& board, const std::vector<std::string>& positions,
                                        SearchThread* owner, const std::function<uint64_t(Board&)>& run_one) {
    bool chess960 = option_as_int("UCI_Chess960") != 0;
    // The clock covers setting up the positions and the callback's own output as well as the work
    // being measured.
    int64_t start = now_ms();
    BenchmarkTotals totals;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Every text goes through the validating set-up: a file line that
        // passed the check must also lose the castling letters and en-passant
        // squares that the check would have dropped.
        if (!set_from_outside_fen(board, positions[i], chess960, owner)) continue;
        // The number is the place in the list, so a text that failed to set up leaves a gap: if
        // the second of three fails, 1/3 is followed by 3/3.
        std::cerr << "\nPosition: " << i + 1 << "/" << positions.size() << std::endl;
        totals.nodes += run_one(board);
    }
    // The extra millisecond keeps the divisor in print_benchmark_totals above zero when a run ends
    // within the clock's resolution.
    totals.elapsed_ms = uint64_t(now_ms() - start) + 1;
    return totals;
}

void print_benchmark_totals(const BenchmarkTotals& totals) {
    // The rate is multiplied by 1000 before the integer division: 300 nodes in 400 ms give 750,
    // whereas dividing first would give 0. elapsed_ms must not be zero.
    std::cerr << "\n==========================="
              << "\nTotal time (ms) : " << totals.elapsed_ms
              << "\nNodes searched  : " << totals.nodes
              << "\nNodes/second    : " << 1000 * totals.nodes / totals.elapsed_ms << std::endl;
}
