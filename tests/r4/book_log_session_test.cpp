// The opening book and the search log through the built program: book
// files and logs in a scratch directory, "go" sessions piped into
// quarnel-4, and what it prints and writes compared with what the book
// holds and the search reported.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "book/opening_book.h"
#include "core/board.h"
#include "core/make_move.h"
#include "protocol/coordinate_text.h"
#include "protocol/r4/move_text.h"
#include "tests/engine_process.h"
#include "tests/r4/book_support.h"

namespace {

using Lines = std::vector<std::string>;

// Also the exact text the log's "Searching:" line must carry after "position startpos", so all six
// fields have to match what the engine writes, not only the piece placement.
const char* const START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr uint64_t START_KEY = START_BOOK_KEY;
constexpr uint64_t AFTER_E4_KEY = AFTER_E4_BOOK_KEY;
// Sorts below START_KEY, so an entry with it can stand in front of the start position's entry and
// keep the file in ascending key order.
constexpr uint64_t LOW_KEY = 1;
// White mates with Rd8; the book knows only a quiet king move here.
const char* const MATE_IN_ONE = "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1";

// Limit for each single wait: the first readyok, a searched line, a bestmove or the exit.
constexpr int SEARCH_TIMEOUT_MS = 60000;

// compare() clamps the length to the string, so a line shorter than the prefix compares unequal
// instead of throwing.
bool starts_with(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Extraction skips runs of blanks, so padded log columns and a trailing blank produce no empty
// words.
std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// A missing file reads as the empty string. parse_log then returns no searches, and the size check
// in the calling test reports it.
std::string file_text(const std::string& path) { return ScratchDirectory::read(path); }

// A book entry with its move in coordinate text.
BookFileEntry entry(uint64_t key, const std::string& move, uint16_t count) { return {key, book_word(move), count}; }

// ---------------------------------------------------------------------------
// A program driven one search at a time
// ---------------------------------------------------------------------------

class Engine {
public:
    // Waits for the first readyok and marks everything printed so far as consumed, so start-up
    // output cannot appear among the lines of the first search.
    explicit Engine(const std::string& working_directory = "") : process_({}, working_directory) {
        process_.send("isready\n");
        EXPECT_TRUE(process_.wait_for_line("readyok", SEARCH_TIMEOUT_MS));
        consumed_ = process_.so_far().out.size();
    }

    // Returns without waiting for an answer. "go infinite" needs this, because its bestmove comes
    // only after a later "stop".
    void send(const std::string& text) { process_.send(text); }

    // Sends the text and returns the lines printed up to the "bestmove"
    // line (included); empty on time-out.
    Lines search(const std::string& text) {
        // The text may hold several commands, each ending in a newline, but should start one
        // search: only the output up to the first new bestmove is returned.
        process_.send(text);
        return until_bestmove();
    }
    // Leaves consumed_ alone, so the lines waited for here are still part of what the next
    // until_bestmove() returns.
    bool wait_for(const std::string& prefix) { return process_.wait_for_line(prefix, SEARCH_TIMEOUT_MS); }
    // Cuts the unread part of the output at the end of the bestmove line. With consumed_ at 100
    // and that line's newline at 250 it takes 151 characters from 100, and the next call starts at
    // 251.
    Lines until_bestmove() {
        if (!process_.wait_for_line("bestmove", SEARCH_TIMEOUT_MS)) return {};
        const std::string& out = process_.so_far().out;
        // Looking from consumed_ keeps the bestmove of an earlier search from being found a second
        // time.
        const std::size_t end = out.find("bestmove", consumed_);
        const std::size_t line_end = out.find('\n', end);
        Lines lines = lines_of(out.substr(consumed_, line_end + 1 - consumed_));
        consumed_ = line_end + 1;
        return lines;
    }

    // Ends the program and hands back its exit code and error output. Tests that read the finished
    // log call this first.
    EngineResult quit() {
        process_.send("quit\n");
        return process_.finish(SEARCH_TIMEOUT_MS);
    }

private:
    EngineProcess process_;
    // Offset into all output collected so far. What lies before it was printed at start-up or has
    // already been returned, and it sits at the start of a line after each search.
    std::size_t consumed_ = 0;
};

// Also works on lines that went through without_timing(), since that removes only the time and nps
// pairs and keeps the "info depth " prefix.
bool searched(const Lines& lines) {
    for (const std::string& line : lines)
        if (starts_with(line, "info depth ")) return true;
    return false;
}

// Relies on until_bestmove() ending its lines with the bestmove. After a time-out there are no
// lines, and the empty string makes the callers' comparisons fail instead of reading the back of
// an empty vector.
std::string bestmove_line(const Lines& lines) { return lines.empty() ? std::string() : lines.back(); }

// A book move: no "info depth" line, "info nodes 0 time T", then the move
// without a ponder move.
void expect_book_move(const Lines& lines, const std::string& move, const std::string& what) {
    // Guards the index size() - 2 below. A failed ASSERT leaves only this helper, so the calling
    // test goes on to its next check.
    ASSERT_GE(lines.size(), 2u) << what;
    EXPECT_FALSE(searched(lines)) << what;
    // The node line must come directly before the bestmove, and regex_match demands the whole
    // line, so extra fields would fail. Only the time is left open.
    EXPECT_TRUE(std::regex_match(lines[lines.size() - 2], std::regex("info nodes 0 time [0-9]+")))
        << what << ": " << lines[lines.size() - 2];
    EXPECT_EQ(bestmove_line(lines), "bestmove " + move + " ponder (none)") << what;
}

void expect_search(const Lines& lines, const std::string& what) {
    // An empty result means the search timed out, which deserves its own message rather than a
    // failed word count.
    ASSERT_FALSE(lines.empty()) << what << ": no bestmove";
    EXPECT_TRUE(searched(lines)) << what;
    const std::vector<std::string> w = words_of(bestmove_line(lines));
    // The shape is "bestmove X ponder Y", where Y may be "(none)". The moves are not compared,
    // because which one a search prefers is not what these tests are about.
    ASSERT_EQ(w.size(), 4u) << what << ": " << bestmove_line(lines);
    EXPECT_EQ(w[0], "bestmove");
    EXPECT_EQ(w[2], "ponder");
}

// Sends Best Book Move in both cases, so no test depends on its default. Options appended after
// this text can still override it.
std::string book_options(const std::string& file, bool best = false) {
    return "setoption name OwnBook value true\nsetoption name Book File value " + file +
           "\nsetoption name Best Book Move value " + (best ? "true" : "false") + "\n";
}

// ---------------------------------------------------------------------------
// Book sessions
// ---------------------------------------------------------------------------

struct BookSessionCase {
    const char* what;
    // Written to the file in this order, so a case must list its keys in ascending order. In
    // "after 1.e4" the start key 0x46... comes before 0x82...
    std::vector<BookFileEntry> entries;
    std::string options;   // after the book options
    std::string position;  // "position ..." line
    std::string go;        // "go ..." line
    bool best;
    const char* book_move;  // nullptr: a normal search
};

// Computes the key with the engine's own function. Cases using it therefore test the lookup and
// the move, while the key values themselves are checked against published ones in the book tests.
uint64_t key_of_fen(const std::string& fen) { return book_key(BoardFromFen(fen).board); }

TEST(R4BookSession, BookMovesAndNormalSearches) {
    const uint64_t mate_key = key_of_fen(MATE_IN_ONE);
    const std::string startpos = "position startpos\n";
    const std::string depth6 = "go depth 6\n";
    const std::string mate_position = std::string("position fen ") + MATE_IN_ONE + "\n";
    // Rooks and kings are at home with free squares between them. The book entry names the king
    // onto its rook, e1h1, and the program must print the same castling as e1g1.
    const std::string castling_fen = "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1";
    // clang-format off
    const BookSessionCase cases[] = {
        {"single entry", {entry(START_KEY, "e2e4", 1)}, "", startpos, depth6, false, "e2e4"},
        {"after 1.e4", {entry(START_KEY, "d2d4", 1), entry(AFTER_E4_KEY, "e7e5", 1)}, "",
         "position startpos moves e2e4\n", depth6, false, "e7e5"},
        {"weights 0", {entry(START_KEY, "e2e4", 0), entry(START_KEY, "d2d4", 0)}, "",
         startpos, depth6, false, nullptr},
        {"weights 0, best", {entry(START_KEY, "e2e4", 0), entry(START_KEY, "d2d4", 0)}, "",
         startpos, depth6, true, "d2d4"},
        {"ascending weights, best",
         {entry(START_KEY, "c2c4", 1), entry(START_KEY, "e2e4", 5), entry(START_KEY, "g1f3", 9)}, "",
         startpos, depth6, true, "g1f3"},
        {"illegal book move", {entry(START_KEY, "e7e5", 1)}, "", startpos, depth6, false, nullptr},
        {"OwnBook off", {entry(START_KEY, "e2e4", 1)}, "setoption name OwnBook value false\n",
         startpos, depth6, false, nullptr},
        {"castling from the book", {entry(key_of_fen(castling_fen), "e1h1", 1)}, "",
         "position fen " + castling_fen + "\n", depth6, false, "e1g1"},
        {"book move instead of the mate", {entry(mate_key, "g1f1", 1)}, "",
         mate_position, depth6, false, "g1f1"},
        {"go mate 3 asks no book", {entry(mate_key, "g1f1", 1)}, "",
         mate_position, "go mate 3\n", false, nullptr},
    };
    // clang-format on
    for (const BookSessionCase& c : cases) {
        // A new directory and a new process for each case, so neither options nor an open book
        // carry over. The directory name depends only on the test and the process, so the previous
        // one has to be removed before this one is made.
        ScratchDirectory scratch;
        const std::string file = scratch.write("book.bin", book_bytes(c.entries));
        Engine engine;
        // The order matters: the case's own options follow the book options, so "OwnBook value
        // false" wins over the true sent before it, and "go" comes last so that it sees every
        // setting.
        const Lines lines = engine.search(book_options(file, c.best) + c.options + c.position + c.go);
        if (c.book_move)
            expect_book_move(lines, c.book_move, c.what);
        else
            expect_search(lines, c.what);
        EXPECT_EQ(engine.quit().exit_code, 0) << c.what;
    }
}

TEST(R4BookSession, InfiniteAnalysisAsksNoBook) {
    ScratchDirectory scratch;
    const std::string file = scratch.write("book.bin", book_bytes({entry(START_KEY, "e2e4", 1)}));
    Engine engine;
    // Uses send() because no bestmove can be expected until the search is stopped.
    engine.send(book_options(file) + "position startpos\ngo infinite\n");
    // The search goes on until told to stop.
    ASSERT_TRUE(engine.wait_for("info depth 3"));
    // Returns all lines since start-up, including the "info depth" lines awaited above, and these
    // are what lets expect_search() recognise a real search.
    const Lines stopped = engine.search("stop\n");
    expect_search(stopped, "go infinite");
    EXPECT_EQ(engine.quit().exit_code, 0);
}

TEST(R4BookSession, FilesWithoutUsableEntriesSearchNormally) {
    // One entry is 16 bytes: 8 for the key, 2 for the move, 2 for the count and 4 for the learn
    // value. The first 12 bytes thus already hold everything a move needs, and the partial-entry
    // case checks that they still do not count.
    const std::string whole = book_bytes({entry(START_KEY, "e2e4", 1)});
    const std::string other = book_bytes({entry(LOW_KEY, "d2d4", 1)});
    const struct {
        const char* what;
        bool create;
        std::string bytes;
    } cases[] = {
        {"missing file", false, ""},
        {"empty file", true, ""},
        {"15-byte file", true, whole.substr(0, 15)},
        {"trailing partial entry", true, other + whole.substr(0, 12)},
    };
    for (const auto& c : cases) {
        ScratchDirectory scratch;
        // path() only names the file. Without write() nothing exists there, which makes the
        // missing-file case.
        const std::string file = c.create ? scratch.write("book.bin", c.bytes) : scratch.path("book.bin");
        Engine engine;
        expect_search(engine.search(book_options(file) + "position startpos\ngo depth 6\n"), c.what);
        // No position or option is sent again. The second search must cope with whatever state the
        // failed probe left behind.
        expect_search(engine.search("go depth 6\n"), std::string(c.what) + ", second search");
        const EngineResult r = engine.quit();
        EXPECT_EQ(r.exit_code, 0) << c.what;
        // An unusable book must also be silent: nothing may appear on the error output.
        EXPECT_EQ(r.err, "") << c.what;
    }
}

TEST(R4BookSession, EntriesAtTheEndOfTheFileServeEverySearch) {
    ScratchDirectory scratch;
    // The start position's entry is the last one, so the first probe runs into the end of the
    // file, and the second shows that the stream can still be used.
    const std::string file =
        scratch.write("book.bin", book_bytes({entry(LOW_KEY, "d2d4", 1), entry(START_KEY, "e2e4", 1)}));
    Engine engine;
    expect_book_move(engine.search(book_options(file) + "position startpos\ngo depth 6\n"), "e2e4", "first probe");
    expect_book_move(engine.search("go depth 6\n"), "e2e4", "second probe");
    EXPECT_EQ(engine.quit().exit_code, 0);
}

TEST(R4BookSession, SwitchingTheBookFile) {
    ScratchDirectory scratch;
    const std::string a = scratch.write("a.bin", book_bytes({entry(START_KEY, "e2e4", 1)}));
    const std::string b = scratch.write("b.bin", book_bytes({entry(START_KEY, "d2d4", 1)}));
    // Named now but not created until the engine has already failed to open it.
    const std::string missing = scratch.path("later.bin");
    Engine engine;
    expect_book_move(engine.search(book_options(a) + "position startpos\ngo depth 6\n"), "e2e4", "book a");
    expect_book_move(engine.search("setoption name Book File value " + b + "\ngo depth 6\n"), "d2d4", "book b");
    // Going back to the first file shows that its earlier use does not stop it from being opened
    // again.
    expect_book_move(engine.search("setoption name Book File value " + a + "\ngo depth 6\n"), "e2e4", "book a again");
    // A book that cannot be opened yet is tried again at the next search.
    expect_search(engine.search("setoption name Book File value " + missing + "\ngo depth 6\n"), "missing book");
    // The file appears while the engine is running and the option is not sent again, so the search
    // itself has to retry the name it was given.
    scratch.write("later.bin", book_bytes({entry(START_KEY, "g1f3", 1)}));
    expect_book_move(engine.search("go depth 6\n"), "g1f3", "book created later");
    EXPECT_EQ(engine.quit().exit_code, 0);
}

// ---------------------------------------------------------------------------
// Search log sessions
// ---------------------------------------------------------------------------

// The standard notation of a line of coordinate moves from a position.
std::vector<std::string> san_of(const std::string& fen, const std::vector<std::string>& coordinate) {
    BoardFromFen position(fen);
    Board& board = position.board;
    // Sized before the loop and never grown, so each record keeps its address while later moves
    // are made on the board.
    std::vector<StateRecord> records(coordinate.size());
    std::vector<std::string> san;
    for (std::size_t i = 0; i < coordinate.size(); ++i) {
        // Stops at the first text that is no move in the current position, so the result can be
        // shorter than the input: {"e2e4", "(none)"} gives one entry. The footer check uses this
        // for a missing ponder move.
        const Move m = parse_move_text(board, coordinate[i]);
        if (m == MOVE_NONE) break;
        // The notation depends on the position before the move, so the text must be taken before
        // the move is made.
        san.push_back(san_text(board, m));
        make_move_checked(board, m, records[i]);
    }
    return san;
}

// Fields the line does not mention keep these defaults. A multipv of 0 therefore means that none
// was reported, and first_lines_by_depth() skips such a line.
struct InfoLine {
    int depth = 0;
    int multipv = 0;
    std::string score;  // "cp N" or "mate N"
    uint64_t nodes = 0;
    std::vector<std::string> pv;
};

InfoLine parse_info(const std::string& line) {
    InfoLine info;
    const std::vector<std::string> w = words_of(line);
    // Tests each word as a keyword, so the order of the pairs does not matter. Stopping one word
    // early guarantees that a keyword has a value behind it.
    for (std::size_t i = 0; i + 1 < w.size(); ++i) {
        if (w[i] == "depth")
            info.depth = std::stoi(w[i + 1]);
        else if (w[i] == "multipv")
            info.multipv = std::stoi(w[i + 1]);
        else if (w[i] == "nodes")
            info.nodes = std::stoull(w[i + 1]);
        else if (w[i] == "score")
            info.score = w[i + 1] + " " + w[i + 2];
        else if (w[i] == "pv") {
            // Everything after "pv" is a move, so the list takes the rest of the line and the scan
            // ends.
            info.pv.assign(w.begin() + std::ptrdiff_t(i) + 1, w.end());
            break;
        }
    }
    return info;
}

// The last "info depth d ... multipv 1" line of each depth.
std::vector<InfoLine> first_lines_by_depth(const Lines& lines) {
    std::vector<InfoLine> by_depth;
    for (const std::string& line : lines) {
        if (!starts_with(line, "info depth ") || line.find(" pv") == std::string::npos) continue;
        const InfoLine info = parse_info(line);
        if (info.multipv != 1) continue;
        // Depth d is kept at index d - 1, and a repeated depth overwrites its slot. Depths 1, 2,
        // 2, 3 give three entries with the second depth 2 line standing. A depth that was passed
        // over would leave a default entry.
        if (by_depth.size() < std::size_t(info.depth)) by_depth.resize(std::size_t(info.depth));
        by_depth[std::size_t(info.depth) - 1] = info;
    }
    return by_depth;
}

// The depth keeps its padding, as in " 4", so its column can be compared exactly. The other
// columns are stored without their blanks.
struct LogLine {
    std::string depth, score, time, nodes;
    std::vector<std::string> moves;
};

// One iteration line in its columns; false when the columns do not hold.
bool parse_log_line(const std::string& line, LogLine& parsed) {
    // Two characters of depth, three columns of eight and two blanks make the 28 before the moves.
    // " 4   +0.31   00:00     900  e4 e5 " fits. A score may also be "#3" or "-#2", a time may
    // carry hours, and a node count may end in K or M.
    static const std::regex head(
        R"(^([ \d]\d)( *(?:[+-]\d+\.\d\d|#\d+|-#\d+))( *(?:\d+:)?\d\d:\d\d)( *\d+[KM]?)  (.*)$)");
    std::smatch m;
    if (!std::regex_match(line, m, head)) return false;
    // Every column has its width, so the moves start in column 28.
    if (m[2].length() != 8 || m[3].length() != 8 || m[4].length() != 8) return false;
    parsed.depth = m[1];
    parsed.score = words_of(m[2])[0];
    parsed.time = words_of(m[3])[0];
    parsed.nodes = words_of(m[4])[0];
    const std::string moves = m[5];
    if (!moves.empty() && moves.back() != ' ') return false;  // every move has its blank
    parsed.moves = words_of(moves);
    return true;
}

// The log's pawn score and the protocol's centipawns of one value.
bool same_score(const std::string& log_score, const std::string& info_score) {
    const std::vector<std::string> w = words_of(info_score);
    if (w.size() != 2) return false;
    if (w[0] == "mate") {
        // Mate 3 becomes "#3" and mate -2 becomes "-#2": the sign goes in front of the hash, not
        // behind it.
        const int n = std::stoi(w[1]);
        return log_score == (n > 0 ? "#" : "-#") + std::to_string(n > 0 ? n : -n);
    }
    const double pawns = std::stod(log_score);
    const int cp = std::stoi(w[1]);
    // The texts may differ by one centipawn, and the extra 0.01 absorbs floating-point error.
    // "+0.31" agrees with cp 30, since 31 lies below 31.01, but not with cp 29, where the limit is
    // 30.01.
    return pawns * 100 > cp - 1.01 && pawns * 100 < cp + 1.01;
}

// The lines of a log file, and the log read back search by search.
struct LoggedSearch {
    // One block of the log: a blank line, the position, the limits, one line per iteration and
    // four footer lines. The blank line is checked while parsing and not kept.
    std::string searching, limits;
    std::vector<std::string> iterations;
    std::vector<std::string> footer;
};

std::vector<LoggedSearch> parse_log(const std::string& text) {
    std::vector<LoggedSearch> searches;
    const Lines lines = lines_of(text);
    // Each pass consumes one whole block, so i must stand on a blank line here. A block of another
    // length shows up as a failure at the next pass.
    for (std::size_t i = 0; i < lines.size();) {
        EXPECT_EQ(lines[i], "") << "line " << i;
        // The two header lines after the blank are read by index, so a file that ends within them
        // is reported and parsing stops.
        if (i + 2 >= lines.size()) {
            ADD_FAILURE() << "cut-off header at line " << i;
            break;
        }
        LoggedSearch s;
        s.searching = lines[i + 1];
        s.limits = lines[i + 2];
        i += 3;
        while (i < lines.size() && !starts_with(lines[i], "Nodes: ")) s.iterations.push_back(lines[i++]);
        // Starts at the "Nodes: " line that ended the iterations. A log that breaks off gives
        // fewer than four lines, which the callers notice by checking the footer.
        for (int k = 0; k < 4 && i < lines.size(); ++k) s.footer.push_back(lines[i++]);
        searches.push_back(s);
    }
    return searches;
}

// Checks one logged search against the program's output for it.
void expect_logged_search(const LoggedSearch& s, const Lines& output, const std::string& fen, int depth,
                          const std::string& what) {
    EXPECT_EQ(s.searching, "Searching: " + fen) << what;
    // A depth limit is not part of this line, so "go depth 4" logs zeros throughout.
    EXPECT_EQ(s.limits, "infinite: 0 ponder: 0 time: 0 increment: 0 moves to go: 0") << what;
    const std::vector<InfoLine> info = first_lines_by_depth(output);
    ASSERT_EQ(info.size(), std::size_t(depth)) << what;
    ASSERT_EQ(s.iterations.size(), std::size_t(depth)) << what;
    for (int d = 1; d <= depth; ++d) {
        const std::string& text = s.iterations[std::size_t(d) - 1];
        LogLine line;
        ASSERT_TRUE(parse_log_line(text, line)) << what << ": " << text;
        std::ostringstream depth_column;
        // Right-aligned in two characters, so depth 4 is expected as " 4".
        depth_column << std::setw(2) << d;
        EXPECT_EQ(line.depth, depth_column.str()) << text;
        EXPECT_TRUE(same_score(line.score, info[std::size_t(d) - 1].score))
            << text << " against " << info[std::size_t(d) - 1].score;
        // Compared with the plain number, so the depth must stay small enough for the log to write
        // the count without K or M.
        EXPECT_EQ(line.nodes, std::to_string(info[std::size_t(d) - 1].nodes)) << text;
        EXPECT_EQ(line.moves, san_of(fen, info[std::size_t(d) - 1].pv)) << text;
    }
    ASSERT_EQ(s.footer.size(), 4u) << what;
    const std::vector<std::string> best = words_of(bestmove_line(output));
    ASSERT_EQ(best.size(), 4u);
    // The last "info nodes" line wins. Its third word is the total for the whole search, which the
    // footer must repeat.
    std::string nodes_line;
    for (const std::string& line : output)
        if (starts_with(line, "info nodes ")) nodes_line = line;
    EXPECT_EQ(s.footer[0], "Nodes: " + words_of(nodes_line).at(2)) << what;
    // The rate depends on the machine, so only its form can be checked.
    EXPECT_TRUE(std::regex_match(s.footer[1], std::regex("Nodes/second: [0-9]+"))) << s.footer[1];
    // Both moves are played in sequence, because the ponder move is only readable in the position
    // after the best move. With "(none)" the list has one entry.
    const std::vector<std::string> san = san_of(fen, {best[1], best[3]});
    ASSERT_GE(san.size(), 1u);
    EXPECT_EQ(s.footer[2], "Best move: " + san[0]) << what;
    EXPECT_EQ(s.footer[3], "Ponder move: " + (san.size() > 1 ? san[1] : std::string("(none)"))) << what;
}

const char* const LOG_ON = "setoption name Write Search Log value true\n";

TEST(R4SearchLogSession, DepthFourLogAndAppend) {
    ScratchDirectory scratch;
    // The position after the four moves sent below. Its counters "2 3" stand for two knight moves
    // since the last pawn move and for the third full move, so the log must show the reached
    // position and not the starting one.
    const std::string second_fen = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3";
    Engine engine(scratch.dir());
    // The default name, in the working directory.
    const Lines first = engine.search(std::string(LOG_ON) + "position startpos\ngo depth 4\n");
    // Taken between the searches. The final file must begin with exactly these bytes, which an
    // overwriting log would fail.
    const std::string after_first = file_text(scratch.path("SearchLog.txt"));
    const Lines second = engine.search("position startpos moves e2e4 e7e5 g1f3 b8c6\ngo depth 4\n");
    EXPECT_EQ(engine.quit().exit_code, 0);

    const std::string log = file_text(scratch.path("SearchLog.txt"));
    EXPECT_EQ(log.substr(0, after_first.size()), after_first) << "the second search appends";
    const std::vector<LoggedSearch> searches = parse_log(log);
    ASSERT_EQ(searches.size(), 2u) << log;
    expect_logged_search(searches[0], first, START, 4, "first search");
    expect_logged_search(searches[1], second, second_fen, 4, "second search");
}

TEST(R4SearchLogSession, SearchesThatDoNotSearchWriteNothing) {
    ScratchDirectory scratch;
    const std::string book = scratch.write("book.bin", book_bytes({entry(START_KEY, "e2e4", 1)}));
    Engine engine(scratch.dir());
    expect_book_move(engine.search(std::string(LOG_ON) + book_options(book) + "position startpos\ngo depth 4\n"),
                     "e2e4", "book move");
    // In the first position Black is checkmated, in the second stalemated. Neither has a legal
    // move to search.
    for (const char* fen : {"7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"}) {
        const Lines lines = engine.search(std::string("position fen ") + fen + "\ngo depth 4\n");
        EXPECT_EQ(bestmove_line(lines), "bestmove (none) ponder (none)") << fen;
    }
    EXPECT_EQ(engine.quit().exit_code, 0);
    // The log must not even be created, so a file opened early and left empty would fail here.
    EXPECT_FALSE(std::filesystem::exists(scratch.path("SearchLog.txt")));
}

// What a search prints apart from its timing.
Lines without_timing(const Lines& lines) {
    // Turns "info nodes 900 time 12" into "info nodes 900". Scores, node counts and moves stay, so
    // two runs are compared on all of them.
    static const std::regex timing(R"( (time|nps) [0-9]+)");
    Lines out;
    for (const std::string& line : lines) out.push_back(std::regex_replace(line, timing, ""));
    return out;
}

TEST(R4SearchLogSession, TheLogChangesNothingInTheOutput) {
    ScratchDirectory scratch;
    const std::string go = "position startpos moves d2d4 d7d5 c2c4\ngo depth 5\n";
    Lines reference;
    {
        // The reference run has its own process, as each case below does, so nothing remembered
        // from an earlier search can shift the node counts.
        Engine engine(scratch.dir());
        reference = without_timing(engine.search(go));
        engine.quit();
    }
    // A timed-out reference would be empty and would equal another empty result, so the comparison
    // needs a real search first.
    ASSERT_TRUE(searched(reference));
    const struct {
        const char* what;
        std::string options;
    } cases[] = {
        {"unwritable log", std::string(LOG_ON) + "setoption name Search Log Filename value " +
                               scratch.path("no/such/dir/log.txt") + "\n"},
        {"log naming a directory",
         std::string(LOG_ON) + "setoption name Search Log Filename value " + scratch.dir() + "\n"},
        {"written log",
         std::string(LOG_ON) + "setoption name Search Log Filename value " + scratch.path("log.txt") + "\n"},
    };
    for (const auto& c : cases) {
        Engine engine(scratch.dir());
        EXPECT_EQ(without_timing(engine.search(c.options + go)), reference) << c.what;
        EXPECT_EQ(engine.quit().exit_code, 0) << c.what;
    }
    // Shows that the last case really wrote a log, and the next check that the missing directories
    // of the first case were not created.
    EXPECT_TRUE(std::filesystem::exists(scratch.path("log.txt")));
    EXPECT_FALSE(std::filesystem::exists(scratch.path("no")));
}

TEST(R4SearchLogSession, LogOffLeavesAnExistingFileAlone) {
    ScratchDirectory scratch;
    const std::string file = scratch.write("SearchLog.txt", "earlier log\n");
    // Together with the text check at the end, the time stamp catches a rewrite that leaves the
    // same bytes.
    const auto stamp = std::filesystem::last_write_time(file);
    Engine engine(scratch.dir());
    expect_search(engine.search("position startpos\ngo depth 4\n"), "log off");
    // Switched on and off again before the next search: still nothing.
    expect_search(engine.search(std::string(LOG_ON) + "setoption name Write Search Log value false\ngo depth 4\n"),
                  "log switched off");
    EXPECT_EQ(engine.quit().exit_code, 0);
    EXPECT_EQ(file_text(file), "earlier log\n");
    EXPECT_EQ(std::filesystem::last_write_time(file), stamp);
}

// Level 0 picks after the first iteration; every logged line from then on
// is the picked move's, the move the program then plays.
TEST(R4SearchLogSession, WeakenedPlayLogsThePickedLine) {
    // The pick may differ from run to run, so the rule is checked three times, each in a fresh
    // directory that holds a single search.
    for (int run = 0; run < 3; ++run) {
        ScratchDirectory scratch;
        Engine engine(scratch.dir());
        const Lines output =
            engine.search(std::string(LOG_ON) + "setoption name Skill Level value 0\nposition startpos\ngo depth 4\n");
        EXPECT_EQ(engine.quit().exit_code, 0);
        const std::vector<LoggedSearch> searches = parse_log(file_text(scratch.path("SearchLog.txt")));
        ASSERT_EQ(searches.size(), 1u);
        ASSERT_EQ(searches[0].iterations.size(), 4u);
        const std::vector<std::string> best = words_of(bestmove_line(output));
        ASSERT_EQ(best.size(), 4u);
        // The log uses standard notation, so the played move is converted before it is compared
        // with the first move of each line.
        const std::string played = san_of(START, {best[1]}).at(0);
        for (const std::string& text : searches[0].iterations) {
            LogLine line;
            ASSERT_TRUE(parse_log_line(text, line)) << text;
            ASSERT_FALSE(line.moves.empty()) << text;
            EXPECT_EQ(line.moves[0], played) << "run " << run << ": " << text;
        }
        EXPECT_EQ(searches[0].footer.at(2), "Best move: " + played);
    }
}

}  // namespace
