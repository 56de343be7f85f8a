// End-to-end sessions through the built quarnel-4: each test pipes a short
// transcript into the engine and compares what it prints.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine_process.h"
#include "tests/perft_rows.h"
#include "tests/table_residency_session.h"
#include "tests/transcript_support.h"

namespace {

// Tests that go through replies() have this line checked and removed for them. Tests that call
// run_engine() directly get it back as the first output line, and IdentificationAndUciReply spells
// it out again, so a changed identification has to be edited in both places.
const char* const ID_LINE = "Quarnel 4 by the Quarnel developers";
// Compared as a whole string with what "d" prints, so the castling, en passant and counter fields
// have to be in the form the engine writes.
const char* const START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

using Lines = std::vector<std::string>;

// Runs a session and returns its standard output without the
// identification line, checking that line and a clean exit on the way.
Lines replies(const std::string& session, EngineResult* result = nullptr, const std::string& directory = "",
              int timeout_ms = 10000) {
    return transcript_replies(QUARNEL_PROGRAM, ID_LINE, session, result, directory, timeout_ms);
}

// The text after `prefix` of every line that begins with it.
Lines values_of(const Lines& lines, const std::string& prefix) { return values_after(lines, prefix); }

// One entry for each "d" that printed a diagram, in session order, so a test that issues "d" three
// times can compare the result with a three-element list.
Lines fens_of(const Lines& lines) { return values_of(lines, "Fen: "); }

// The words of a blank-separated text, sorted.
Lines sorted_words(const std::string& text) {
    // Extraction with >> skips any run of blanks, so doubled or trailing blanks vanish here. A
    // test that cares about the spacing has to check the raw text itself.
    std::istringstream in(text);
    Lines words;
    for (std::string w; in >> w;) words.push_back(w);
    // Plain byte order: capitals come before small letters, so "O-O" sorts before "Rb1" and both
    // before "a3". The binary searches in the diagram test depend on this same order.
    std::sort(words.begin(), words.end());
    return words;
}

// A fresh, empty working directory for a test that writes files.
std::string scratch_directory(const std::string& name) { return fresh_directory("4-test-" + name); }

// Calls run_engine() rather than replies() because the raw output is compared byte for byte, with
// the identification line and the blank line before the options included.
TEST(R4UciSession, IdentificationAndUciReply) {
    EngineResult r = run_engine("uci\n");
    EXPECT_EQ(r.exit_code, 0);
    // One string holds the complete listing, so adding, renaming or reordering an option, or
    // changing a default or a bound, fails here until the text is updated too.
    EXPECT_EQ(r.out,
              "Quarnel 4 by the Quarnel developers\n"
              "id name Quarnel 4\n"
              "id author the Quarnel developers\n"
              "\n"
              "option name Write Debug Log type check default false\n"
              "option name Write Search Log type check default false\n"
              "option name Search Log Filename type string default SearchLog.txt\n"
              "option name Book File type string default book.bin\n"
              "option name Best Book Move type check default false\n"
              "option name Contempt Factor type spin default 0 min -50 max 50\n"
              "option name Mobility (Midgame) type spin default 100 min 0 max 200\n"
              "option name Mobility (Endgame) type spin default 100 min 0 max 200\n"
              "option name Pawn Structure (Midgame) type spin default 100 min 0 max 200\n"
              "option name Pawn Structure (Endgame) type spin default 100 min 0 max 200\n"
              "option name Passed Pawns (Midgame) type spin default 100 min 0 max 200\n"
              "option name Passed Pawns (Endgame) type spin default 100 min 0 max 200\n"
              "option name Space type spin default 100 min 0 max 200\n"
              "option name Aggressiveness type spin default 100 min 0 max 200\n"
              "option name Cowardice type spin default 100 min 0 max 200\n"
              "option name Min Split Depth type spin default 0 min 0 max 12\n"
              "option name Max Threads per Split Point type spin default 5 min 4 max 8\n"
              "option name Threads type spin default 1 min 1 max 64\n"
              "option name Idle Threads Sleep type check default false\n"
              "option name Hash type spin default 32 min 1 max 8192\n"
              "option name Clear Hash type button\n"
              "option name Ponder type check default true\n"
              "option name OwnBook type check default false\n"
              "option name MultiPV type spin default 1 min 1 max 500\n"
              "option name Skill Level type spin default 20 min 0 max 20\n"
              "option name Emergency Move Horizon type spin default 40 min 0 max 50\n"
              "option name Emergency Base Time type spin default 200 min 0 max 30000\n"
              "option name Emergency Move Time type spin default 70 min 0 max 5000\n"
              "option name Minimum Thinking Time type spin default 20 min 0 max 5000\n"
              "option name Slow Mover type spin default 100 min 10 max 1000\n"
              "option name UCI_Chess960 type check default false\n"
              "option name UCI_AnalyseMode type check default false\n"
              "uciok\n");
    EXPECT_EQ(r.err, "");
    // The listing shows defaults, whatever was assigned since.
    Lines lines = replies("setoption name Hash value 64\nsetoption name Book File value other.bin\nuci\n");
    // std::find compares whole lines: with Hash set to 64, the listing must still contain the line
    // that says "default 32".
    EXPECT_NE(std::find(lines.begin(), lines.end(), "option name Hash type spin default 32 min 1 max 8192"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "option name Book File type string default book.bin"),
              lines.end());
}

// The default 32 MB table and a table of a "Hash" change are resident by
// the "readyok" that follows them.
TEST(R4UciSession, TheTableIsResidentAtReadyok) { expect_table_resident_at_readyok(32); }

// The bounds are probed one step outside: 51 above 50, 0 below 1, 8193 above 8192, 65 above 64, 3
// below 4 and 201 above 200. Names are given in mixed case and with doubled blanks, and still
// count as known. The test observes silence only; it does not show which values were taken. The
// closing "readyok" proves that the session survived all of it.
TEST(R4UciSession, SetoptionNamesValuesAndButtons) {
    // Only unknown names are answered; accepted, refused and button
    // assignments print nothing.
    EXPECT_EQ(replies("setoption name Foo value 1\n"
                      "setoption name Hash Size value 1\n"
                      "setoption\n"
                      "setoption name\n"
                      "setoption name  book   file  value  my   book.bin \n"
                      "setoption name SEARCH LOG FILENAME value a b c\n"
                      "setoption name Book File value\n"
                      "setoption name Book File\n"
                      "setoption name contempt factor value 51\n"
                      "setoption name Contempt Factor value -50\n"
                      "setoption name Hash value 0\n"
                      "setoption name hash value 8193\n"
                      "setoption name threads value 65\n"
                      "setoption name Max Threads per Split Point value 3\n"
                      "setoption name Ponder value True\n"
                      "setoption name Clear Hash\n"
                      "setoption name clear hash value whatever\n"
                      "setoption name UCI_AnalyseMode value yes\n"
                      "setoption name Mobility (Midgame) value 201\n"
                      "isready\n"),
              (Lines{"No such option: Foo", "No such option: Hash Size", "No such option: ", "No such option: ",
                     "readyok"}));
}

// Chess960 castling makes the option's state visible: e1h1 means king takes own rook, which is a
// move only while the option is on. Option names vary in case and are accepted, while the values
// "yes" and "True" are refused.
TEST(R4UciSession, CheckOptionsTakeOnlyTrueAndFalse) {
    // The same text is sent three times. Each copy sets up its position afresh, so no result
    // depends on the one before.
    const std::string castling = "position fen r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1 moves e1h1 e8a8\nd\n";
    Lines lines = replies(castling +
                          "setoption name uci_chess960 value yes\n"
                          "setoption name UCI_Chess960 value True\n" +
                          castling +
                          "setoption name UCI_CHESS960 value true\n" +
                          castling);
    // In the last entry White's king goes to g1 and its rook to f1, then Black's king to c8 and
    // its rook to d8. Two quiet half-moves give the counters "2 2", and the castling field becomes
    // "-".
    EXPECT_EQ(fens_of(lines), (Lines{
                                  "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",  // standard: e1h1 is no move
                                  "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",  // refused values: still standard
                                  "2kr3r/8/8/8/8/8/8/R4RK1 w - - 2 2",     // Chess960: king takes rook
                              }));
}

TEST(R4UciSession, RepliesUnknownCommandsAndTheKeptWord) {
    EXPECT_EQ(replies("isready\n"), (Lines{"readyok"}));
    // The command word stays from line to line: a blank line runs it again,
    // without its other words. Before the first command it is empty.
    EXPECT_EQ(replies("\nisready\n\n   \n"), (Lines{"Unknown command: ", "readyok", "readyok", "readyok"}));
    // After "foo bar" the kept word is "foo", so the blank line fails as a command again, but the
    // answer quotes the current line, which is empty. "IsReady" is unknown because command words,
    // unlike option names, are case-sensitive. "quit now" still quits, so the last "isready" gets
    // no answer.
    EXPECT_EQ(replies("foo bar\n\nIsReady\nquit now\nisready\n"),
              (Lines{"Unknown command: foo bar", "Unknown command: ", "Unknown command: IsReady"}));
    // With carriage returns at the line ends, the command is still recognised and the quoted text
    // is expected without them.
    EXPECT_EQ(replies("isready\r\nnonsense 1 2\r\n"), (Lines{"readyok", "Unknown command: nonsense 1 2"}));
    // With no search running these commands print nothing, and the blank line merely repeats
    // "ponderhit".
    EXPECT_EQ(replies("ucinewgame\nstop\nponderhit\n\nisready\n"), (Lines{"readyok"}));
    // "perft" alone is no command; the depth word of "perft" becomes the
    // kept word.
    EXPECT_EQ(replies("perft\n"), (Lines{"Unknown command: perft"}));
    // The blank line tries to run "1" as a command. The leaf count of "perft 1" goes to standard
    // error, so it does not appear in this list.
    EXPECT_EQ(replies("perft 1\n\n"), (Lines{"Unknown command: "}));
    // A blank line after "position" reads no words and changes nothing; one
    // after "flip" flips back.
    Lines lines = replies("position startpos moves e2e4\n\nd\nflip\n\nd\nflip\nd\n");
    // The first diagram follows the blank line after "position". The second follows "flip" run
    // twice, which cancels out. The third follows a single flip, so the advanced pawn is now
    // Black's on e5 and White is to move.
    EXPECT_EQ(fens_of(lines), (Lines{"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1",
                                     "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1",
                                     "rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"}));
    // Nothing after "quit" is read.
    EXPECT_EQ(replies("quit\nisready\n"), Lines{});
}

// The three lines of "key" after the board reached by a move list, and
// after the same position set up from its FEN text, are the same.
TEST(R4UciSession, KeysOfPlayedMovesEqualKeysFromFen) {
    // Each row exercises moves that change more than one piece or right. In the rook capture, g7h8
    // leaves "KQq" because Black's king-side right goes with the rook. In the open en passant row,
    // d7d5 lands beside the pawn on e5, so the FEN names d6; elsewhere in these tests a lone e2e4
    // leaves "-", as no pawn could capture.
    const struct {
        const char* label;
        const char* moves;
        const char* fen;
    } cases[] = {
        {"castling king side, both colours", "e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 e1g1 g8f6 d2d3 e8g8",
         "r1bq1rk1/pppp1ppp/2n2n2/2b1p3/2B1P3/3P1N2/PPP2PPP/RNBQ1RK1 w - - 1 6"},
        {"captures and castling queen side",
         "e2e4 d7d5 e4d5 d8d5 b1c3 d5a5 d2d4 c7c6 g1f3 c8g4 c1d2 b8d7 d1e2 e8c8 e1c1",
         "2kr1bnr/pp1npppp/2p5/q7/3P2b1/2N2N2/PPPBQPPP/2KR1B1R b - - 7 8"},
        {"en passant for both colours and a capturing promotion",
         "a2a4 h7h6 a4a5 b7b5 a5b6 h6h5 b6a7 h5h4 a7b8q c8b7 g2g4 h4g3",
         "rQ1qkbnr/1bppppp1/8/8/8/6p1/1PPPPP1P/RNBQKBNR w KQkq - 0 7"},
        {"en passant square left open", "e2e4 a7a6 e4e5 d7d5",
         "rnbqkbnr/1pp1pppp/p7/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3"},
        {"a captured rook takes its castling right along",
         "b2b3 g7g6 c1b2 f8g7 b2g7 e7e6 g7h8 d8h4",
         "rnb1k1nB/pppp1p1p/4p1p1/8/7q/1P6/P1PPPPPP/RN1QKBNR w KQq - 1 5"},
        {"underpromotion", "h2h4 g7g5 h4g5 h7h6 g5h6 f8g7 h6g7 g8f6 g7h8n",
         "rnbqk2N/pppppp2/5n2/8/8/8/PPPPPPP1/RNBQKBNR b KQq - 0 5"},
    };
    for (const auto& c : cases) {
        // The single "d" comes before the first "key", so it describes the played position. The
        // second "key" belongs to the position set from FEN text.
        Lines lines = replies(std::string("position startpos moves ") + c.moves + "\nd\nkey\nposition fen " +
                              c.fen + "\nkey\n");
        // Shows that every move of the row was played: a word that is not legal ends the list
        // early and would give another FEN, and the key comparisons below would then be about two
        // different positions.
        EXPECT_EQ(fens_of(lines), Lines{c.fen}) << c.label;
        const Lines position_keys = values_of(lines, "position key: ");
        const Lines material_keys = values_of(lines, "material key: ");
        // The padding blanks are part of the prefix; with fewer of them the returned values would
        // begin with blanks.
        const Lines pawn_keys = values_of(lines, "pawn key:     ");
        // Fatal checks, because the entries [0] and [1] are read right after. A failure here ends
        // the whole test, not only this row.
        ASSERT_EQ(position_keys.size(), 2u) << c.label;
        ASSERT_EQ(material_keys.size(), 2u) << c.label;
        ASSERT_EQ(pawn_keys.size(), 2u) << c.label;
        EXPECT_EQ(position_keys[0], position_keys[1]) << c.label;
        EXPECT_EQ(material_keys[0], material_keys[1]) << c.label;
        EXPECT_EQ(pawn_keys[0], pawn_keys[1]) << c.label;
        // The diagram's key line shows the same position key.
        EXPECT_EQ(values_of(lines, "Key: "), Lines{position_keys[0]}) << c.label;
    }
}

TEST(R4UciSession, KeyLinesAreSixteenUpperCaseHexDigits) {
    Lines lines = replies("key\nposition fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1\nkey\nisready\n");
    // Two "key" blocks of three lines and one "readyok". The fixed indexes below rely on this
    // count, so a mismatch stops the test.
    ASSERT_EQ(lines.size(), 7u);
    const std::string prefixes[3] = {"position key: ", "material key: ", "pawn key:     "};
    for (int block = 0; block < 2; ++block)
        for (int i = 0; i < 3; ++i) {
            const std::string& line = lines[std::size_t(3 * block + i)];
            // rfind() with start 0 can match only at the very beginning, so this is a "starts
            // with" test. It is fatal because substr() below cuts by the prefix length.
            ASSERT_EQ(line.rfind(prefixes[i], 0), 0u) << line;
            const std::string digits = line.substr(prefixes[i].size());
            // A fixed length means that leading zeros have to be printed: an empty material key is
            // sixteen zeros and not a single "0".
            EXPECT_EQ(digits.size(), 16u) << line;
            EXPECT_EQ(digits.find_first_not_of("0123456789ABCDEF"), std::string::npos) << line;
        }
    // Kings do not enter the material key; decimal output comes back after.
    EXPECT_EQ(lines[4], "material key: 0000000000000000");
    EXPECT_EQ(lines[6], "readyok");
    // The start position and the bare kings must differ in position key, which would fail if "key"
    // went on reporting the old board.
    EXPECT_NE(lines[0], lines[3]);
}

// The picture of "d": rule lines around rows of cells, rank 8 first, with
// the piece letters of the FEN placement and "." on empty dark squares.
Lines expected_picture(const std::string& placement) {
    // Not initialised and not bounds-checked: the placement must describe exactly 64 squares. A
    // short one would leave cells unset, and a long one would write outside the array.
    char cells[8][8];
    // FEN text starts with the eighth rank, so the walk begins at index 7 and each '/' steps down.
    int rank = 7, file = 0;
    for (char c : placement) {
        if (c == '/') {
            --rank;
            file = 0;
        } else if (c >= '1' && c <= '8') {
            // A digit n fills n cells, and the colour comes from the parity of file plus rank: a1
            // is 0 + 0, even, so dark and '.'; h1 is 7 + 0, odd, so light and a blank.
            for (int n = c - '0'; n > 0; --n, ++file) cells[rank][file] = ((file + rank) % 2 == 0) ? '.' : ' ';
        } else {
            cells[rank][file++] = c;
        }
    }
    const std::string rule = "+---+---+---+---+---+---+---+---+";
    // The picture opens with an empty line. With eight pairs of rule and row and the closing rule
    // that makes 1 + 16 + 1 = 18 lines, the number the diagram test cuts off the front.
    Lines picture{""};
    for (int r = 7; r >= 0; --r) {
        picture.push_back(rule);
        std::string row;
        // The literal is made a std::string first so that + appends the cell; a bare literal plus
        // a char would be pointer arithmetic. Eight cells of four characters and the final bar
        // give 33, the width of the rule.
        for (int f = 0; f < 8; ++f) row += std::string("| ") + cells[r][f] + " ";
        picture.push_back(row + "|");
    }
    picture.push_back(rule);
    return picture;
}

// One position and what "d" must say about it. A row either gives the complete move list in
// `moves`, or samples it through `including` and `excluding` when the full list would add little.
struct DiagramCase {
    const char* label;
    // Sent to the engine and also expected back unchanged, so it must be written exactly as the
    // engine prints it, counters included.
    const char* fen;
    // Each square is followed by a blank, the last one too: a double check reads "f3 e8 ", and no
    // check is the empty string.
    const char* checkers;     // the text after "Checkers: "
    Lines moves;              // every legal move, sorted; empty: see `including`
    Lines including;          // moves that must be listed
    // Matched as whole words, so excluding "Ra8" does not clash with a listed "Ra8#". Typical
    // entries are notations that are too short, or that lack their check or mate sign.
    Lines excluding;          // texts that must not be listed
};

TEST(R4UciSession, DiagramPictureFenCheckersAndStandardNotation) {
    // The square disambiguation row shows the rule in full. Queens on d1, d5 and h1 all reach h5.
    // The d5 queen shares its file with d1, so its rank is used: "Q5h5". The h1 queen has a file
    // of its own: "Qhh5". The d1 queen shares its file with one and its rank with the other, so it
    // needs both: "Qd1h5". In the pinned knight row, "Ne4" stays short because the d2 knight may
    // not move.
    const DiagramCase cases[] = {
        {"start position", START, "",
         {"Na3", "Nc3", "Nf3", "Nh3", "a3", "a4", "b3", "b4", "c3", "c4", "d3", "d4", "e3", "e4", "f3", "f4", "g3",
          "g4", "h3", "h4"},
         {},
         {}},
        {"double check", "4r1k1/8/8/8/8/5n2/8/4K3 w - - 0 1", "f3 e8 ", {"Kd1", "Kf1", "Kf2"}, {}, {}},
        {"pinned knight does not count", "4k3/8/8/6N1/1b6/8/3N4/4K3 w - - 0 1", "",
         {"Kd1", "Ke2", "Kf1", "Kf2", "Ne4", "Ne6", "Nf3", "Nf7", "Nh3", "Nh7"},
         {},
         {}},
        {"castling and king steps that mate", "8/8/8/8/1N1B4/8/8/1k2K2R w K - 0 1", "",
         {"Ba1", "Ba7", "Bb2", "Bb6", "Bc3", "Bc5", "Be3", "Be5", "Bf2", "Bf6", "Bg1", "Bg7", "Bh8",
          "Kd1", "Kd2#", "Ke2#", "Kf1", "Kf2#", "Na2", "Na6", "Nc2", "Nc6", "Nd3", "Nd5", "O-O#",
          "Rf1", "Rg1", "Rh2", "Rh3", "Rh4", "Rh5", "Rh6", "Rh7", "Rh8"},
         {},
         {}},
        {"file and rank disambiguation", "4k3/8/8/R7/8/5N2/8/RN2K3 w - - 0 1", "",
         {},
         {"Nbd2", "Nfd2", "R1a3", "R5a3", "R1a2", "R5a2", "R1a4", "R5a4", "Na3", "Nc3", "Ng5", "Ra6", "Rb5"},
         {"Nd2", "Ra3", "Ra2", "Ra4", "R1a4+"}},
        {"square disambiguation", "1k6/8/8/3Q4/8/8/8/K2Q3Q w - - 0 1", "",
         {},
         {"Qd1h5", "Q5h5", "Qhh5", "Q1d3", "Q5d3", "Qhe4", "Qde4"},
         {"Qh5", "Qdh5", "Q1h5", "Qdd3"}},
        {"en passant and promotions with check", "3r2k1/4P3/8/3pP3/8/8/8/4K3 w - d6 0 1", "",
         {},
         {"exd6", "e6", "exd8=Q+", "exd8=R+", "exd8=B", "exd8=N", "e8=Q+", "e8=R+", "e8=B", "e8=N"},
         {"exd8=Q", "e8=Q"}},
        {"mate", "6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1", "", {}, {"Ra8#", "Ra7", "Kd1"}, {"Ra8+", "Ra8"}},
        {"both castlings of white", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "", {},
         {"O-O", "O-O-O", "Rb1", "Kf1"}, {"O-O+", "Kg1"}},
        {"both castlings of black", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "", {},
         {"O-O", "O-O-O", "Rb8", "Kd8"}, {"Kc8"}},
        {"black captures and checks", "4k3/8/8/8/8/8/3p4/2R3K1 b - - 0 1", "", {},
         {"dxc1=Q+", "dxc1=R+", "dxc1=B", "dxc1=N", "d1=Q+", "d1=R+", "d1=B", "d1=N", "Kd7"}, {"d1=Q"}},
    };
    for (const DiagramCase& c : cases) {
        Lines lines = replies(std::string("position fen ") + c.fen + "\nd\nkey\n");
        // The layout is 18 picture lines, then the FEN, key, checkers and move lines at 18 to 21,
        // then the three lines of "key" at 22 to 24. Every index below rests on this count.
        ASSERT_EQ(lines.size(), 25u) << c.label;
        const std::string fen = c.fen;
        // Only the first field of the FEN describes the board.
        const Lines picture = expected_picture(fen.substr(0, fen.find(' ')));
        EXPECT_EQ(Lines(lines.begin(), lines.begin() + 18), picture) << c.label;
        EXPECT_EQ(lines[18], std::string("Fen: ") + c.fen) << c.label;
        ASSERT_EQ(lines[22].rfind("position key: ", 0), 0u) << c.label;
        // 14 is the length of "position key: ", so this compares the bare digits printed by two
        // different commands.
        EXPECT_EQ(lines[19], "Key: " + lines[22].substr(14)) << c.label;
        EXPECT_EQ(lines[20], std::string("Checkers: ") + c.checkers) << c.label;
        ASSERT_EQ(lines[21].rfind("Legal moves: ", 0), 0u) << c.label;
        // 13 is the length of "Legal moves: ", whose presence the line above has just made sure
        // of.
        const std::string list = lines[21].substr(13);
        // Each move is followed by one blank.
        EXPECT_TRUE(list.empty() || list.back() == ' ') << c.label;
        // Checked on the raw text, since sorted_words() would swallow a doubled blank.
        EXPECT_EQ(list.find("  "), std::string::npos) << c.label;
        const Lines listed = sorted_words(list);
        // An empty `moves` means "not compared", so a position without legal moves cannot be
        // expressed by leaving it empty.
        if (!c.moves.empty()) {
            // The rows are const and listed in a readable order, hence a sorted copy. Comparing
            // whole sorted lists also catches a move that is printed twice.
            Lines wanted = c.moves;
            std::sort(wanted.begin(), wanted.end());
            EXPECT_EQ(listed, wanted) << c.label;
        }
        for (const std::string& san : c.including)
            EXPECT_TRUE(std::binary_search(listed.begin(), listed.end(), san)) << c.label << ": " << san;
        for (const std::string& san : c.excluding)
            EXPECT_FALSE(std::binary_search(listed.begin(), listed.end(), san)) << c.label << ": " << san;
    }
}

// Nodes searched of the benchmark summaries on standard error.
std::vector<long long> all_nodes_searched(const std::string& err) { return benchmark_node_totals(err); }

TEST(R4UciSession, PerftWritesOnlyItsBenchmarkLines) {
    EngineResult r;
    EXPECT_EQ(replies("perft 2\n", &r), Lines{});
    const std::string prefix = "\nPosition: 1/1\n\nPerft 2 leaf nodes: 400\n\n===========================\nTotal time (ms) : ";
    // Fatal, so the checks below, r.err.back() among them, can count on text being there.
    ASSERT_EQ(r.err.compare(0, prefix.size(), prefix), 0) << r.err;
    // Time and speed vary from run to run, so only the text around those numbers is compared.
    EXPECT_NE(r.err.find("\nNodes searched  : 400\nNodes/second    : "), std::string::npos) << r.err;
    EXPECT_EQ(r.err.back(), '\n');
    // Six line ends lie before "Total time", and the time, node and speed lines add one each:
    // nine, so no further line can slip in.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 9) << r.err;

    // Depths 0 and 1, words that are no number and negative depths count
    // one ply; nothing after the depth word is read.
    replies("perft 0\nperft 1\nperft x\nperft -3\nperft 2x\nperft 1 3\nperft 99999999999\n", &r);
    // One total per command, in order. "2x" is read as 2 and gives 400; "1 3" stops at 1 and gives
    // 20; 99999999999, too large for a 32-bit int, also ends up as one ply with 20.
    EXPECT_EQ(all_nodes_searched(r.err), (std::vector<long long>{20, 20, 20, 20, 400, 20, 20}));
    // The heading keeps the depth as it was typed, even though one ply is counted.
    EXPECT_NE(r.err.find("\nPerft -3 leaf nodes: 20\n"), std::string::npos);
    EXPECT_NE(r.err.find("\nPerft 0 leaf nodes: 20\n"), std::string::npos);
}

TEST(R4UciSession, PerftMatchesPublishedCounts) {
    // All rows share one session, so `wanted` must grow in the same order as the commands are
    // written.
    std::string session;
    std::vector<long long> wanted;
    int chess960_rows = 0;
    for (const PerftRow& row : read_perft_rows()) {
        if (row.leaves > 200000) continue;  // keep the end-to-end run short
        // The option persists within a session, so each row sets it to true or false itself, and
        // does so before its position is read.
        session += std::string("setoption name UCI_Chess960 value ") + (row.chess960 ? "true" : "false") +
                   "\nposition fen " + row.fen + "\nperft " + std::to_string(row.depth) + "\n";
        wanted.push_back(static_cast<long long>(row.leaves));
        chess960_rows += row.chess960;
    }
    // Every move list has room for the 218 moves of this position.
    const char* const crowded = "R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1";
    // These runs set no option and keep the mode of the last row. The position has no castling
    // rights, so castling plays no part in its counts.
    for (int depth = 1; depth <= 3; ++depth)
        session += std::string("position fen ") + crowded + "\nperft " + std::to_string(depth) + "\n";
    // Leaf counts for depths 1, 2 and 3. The drop from 218 to 99 is genuine: Black has 99 replies
    // in total, so at least 119 of White's moves leave it without any.
    wanted.insert(wanted.end(), {218, 99, 19073});
    // Guards against a row table that came back empty or nearly so: three of the twenty are the
    // crowded position, so at least 17 rows must have been used, two of them Chess960.
    ASSERT_GE(wanted.size(), 20u);
    ASSERT_GE(chess960_rows, 2);

    EngineResult r;
    // Allows 60 seconds in place of the default 10, since many counts run in one go. The empty
    // output also shows that no FEN was reported as invalid.
    EXPECT_EQ(replies(session, &r, "", 60000), Lines{});
    // Comparing the vectors checks number, order and values at once; a perft that did not run
    // would show up as a shorter list.
    EXPECT_EQ(all_nodes_searched(r.err), wanted);
}

TEST(R4UciSession, CommandLineRunsOnceAndExits) {
    // "isready" is offered on standard input while the arguments hold the command; if the input
    // were read, a "readyok" would appear.
    EngineResult r = run_engine("isready\n", {"perft", "3"});
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out_lines(), Lines{ID_LINE});  // standard input is not read
    EXPECT_EQ(all_nodes_searched(r.err), (std::vector<long long>{8902}));

    // The arguments are joined, each followed by one blank.
    r = run_engine("", {"no", "such", "command"});
    // An unknown command is reported as text only; the exit code is still 0.
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out_lines(), (Lines{ID_LINE, "Unknown command: no such command "}));
}

TEST(R4UciSession, DebugLogRecordsConsoleTraffic) {
    // All runs of this test share the directory, which is what makes the appending visible at the
    // end.
    const std::string dir = scratch_directory("io-log");
    // A refused value opens nothing.
    replies("setoption name Write Debug Log value True\nisready\n", nullptr, dir);
    // "True" with a capital is refused for a check option, so the log file must not even be
    // created.
    EXPECT_FALSE(std::filesystem::exists(dir + "/io_log.txt"));

    // The first line switches the log on and is not recorded itself; the second, sent with the log
    // already on, is. The line with "false" is still recorded because the log is on when it is
    // read, and the last "isready" and its answer are not.
    const std::string session =
        "setoption name Write Debug Log value true\n"
        "setoption name write debug log value true\n"
        "isready\n"
        "perft 1\n"
        "setoption name Write Debug Log value false\n"
        "isready\n";
    // Standard error (the perft lines) is not logged.
    const std::string logged =
        ">> setoption name write debug log value true\n"
        ">> isready\n"
        "<< readyok\n"
        ">> perft 1\n"
        ">> setoption name Write Debug Log value false\n";
    EXPECT_EQ(replies(session, nullptr, dir), (Lines{"readyok", "readyok"}));
    EXPECT_EQ(whole_file(dir + "/io_log.txt"), logged);

    // Appended to across runs; the end of input with the log on ends the
    // session as without it.
    EXPECT_EQ(replies("setoption name Write Debug Log value true\nfoo\n", nullptr, dir),
              (Lines{"Unknown command: foo"}));
    // The second run adds only "foo" and its answer. Its own switching line is absent, as in the
    // first run, and the earlier text is still in front.
    EXPECT_EQ(whole_file(dir + "/io_log.txt"), logged + ">> foo\n<< Unknown command: foo\n");
    // Reached after a failed comparison as well, because the checks in this test are all EXPECT
    // ones.
    std::filesystem::remove_all(dir);
}

// Commands that must not run beside a search end it first; the others
// leave it running, the weight options too (the weights wait for the end
// of the search). Every "go" ends in one "bestmove", and nothing hangs.
TEST(R4UciSession, CommandsBesideARunningSearch) {
    const struct {
        const char* label;
        const char* session;
        // Equals the number of searches started, counting a "go" repeated by a blank line: "go
        // infinite", blank line, "stop" makes 2.
        long bestmoves;
        bool still_running_at_readyok = false;  // "readyok" comes before the only "bestmove"
    } cases[] = {
        // A blank line after "go infinite" runs "go" again: the infinite
        // search ends first, then a search without limit words runs.
        {"blank line after go infinite", "go infinite\n\nstop\n", 2},
        {"resizing options", "go infinite\nsetoption name Hash value 8\ngo infinite\nsetoption name Threads value 2\n"
                             "go infinite\nsetoption name Min Split Depth value 5\ngo infinite\n"
                             "setoption name Max Threads per Split Point value 6\n", 4},
        {"perft and bench", "go infinite\nperft 2\ngo infinite\nbench 8 1 1 current perft\n", 2},
        {"commands that leave it running",
         "go infinite\n\x01\nsetoption name Hash value 0\nsetoption name Clear Hash\nposition fen\nflip\nd\neval\n"
         "key\nsetoption name Cowardice value 50\nsetoption name UCI_AnalyseMode value false\nucinewgame\n\nisready\n"
         "stop\n", 1, true},
    };
    for (const auto& c : cases) {
        // The limit of 20 seconds turns a search that is never ended into a reported timeout.
        // Apart from the rows with "stop", it is the command after each "go infinite" that has to
        // end it.
        EngineResult r = run_engine(c.session, {}, "", 20000);
        EXPECT_FALSE(r.timed_out) << c.label;
        EXPECT_EQ(r.exit_code, 0) << c.label;
        const Lines lines = r.out_lines();
        // Counted over the whole output, so both a lost and a doubled "bestmove" fail.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line) { return line.rfind("bestmove ", 0) == 0; }),
                  c.bestmoves)
            << c.label;
        if (c.still_running_at_readyok) {
            const auto readyok = std::find(lines.begin(), lines.end(), "readyok");
            const auto bestmove = std::find_if(lines.begin(), lines.end(),
                                               [](const std::string& line) { return line.rfind("bestmove ", 0) == 0; });
            // If "readyok" is absent its iterator is end(), which is not less than anything here,
            // so the first half fails. The second half covers an absent "bestmove", whose end()
            // would otherwise satisfy the comparison.
            EXPECT_TRUE(readyok < bestmove && bestmove != lines.end()) << c.label;
        }
    }
}

// Each row sends its text between a known position and a closing "d" and "isready". The board must
// come through unchanged, or as the row's own final_fen, and the session must still answer.
TEST(R4UciSession, MalformedFenAndGarbledCommandsChangeNothing) {
    const std::string reached = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";
    // 1 << 20 is 1048576 characters, used as a command, an option name and a perft depth.
    const std::string long_word(1 << 20, 'x');
    const struct {
        const char* label;
        // A std::string because the binary row contains a zero byte. Its length, 17, is passed
        // explicitly, since construction from the literal alone would stop at that byte; editing
        // the literal means counting again.
        std::string session;
        Lines invalid;  // the FEN texts answered with "info string Invalid FEN: "
        // Repeats the text of `reached`, because a default member initialiser in a local struct
        // cannot use a local variable of the function.
        std::string final_fen = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";
    } cases[] = {
        {"empty fen", "position fen\n", {""}},
        {"fen of moves only", "position fen moves e2e4\n", {""}},
        {"no kings", "position fen 8/8/8/8/8/8/8/8 w - - 0 1 moves a2a3\n", {"8/8/8/8/8/8/8/8 w - - 0 1"}},
        {"nine files", "position fen rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n",
         {"rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"}},
        {"too many queens", "position fen QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/8/8/8/8/k6K w - - 0 1\n",
         {"QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/8/8/8/8/k6K w - - 0 1"}},
        {"pawn on the last rank", "position fen P3k3/8/8/8/8/8/8/4K3 w - - 0 1\n",
         {"P3k3/8/8/8/8/8/8/4K3 w - - 0 1"}},
        {"side not to move in check", "position fen 4k3/8/8/8/8/8/8/4R1K1 w - - 0 1\n",
         {"4k3/8/8/8/8/8/8/4R1K1 w - - 0 1"}},
        {"two white kings", "position fen 4k3/8/8/8/8/8/8/3KK3 w - - 0 1\n", {"4k3/8/8/8/8/8/8/3KK3 w - - 0 1"}},
        {"other position words", "position foo\nposition\nposition moves e2e4\nd\nposition startpos moves\n", {},
         START},
        {"illegal and garbled moves", "position startpos moves e2e4 e7e9 d7d5\n", {}},
        {"binary bytes", std::string("\x01\x02\xff\xfe zz\nkey\0\n\r\n\t\n", 17), {}},
        {"very long lines", long_word + "\nsetoption name " + long_word + " value 1\nperft " + long_word + "\n",
         {}},
        {"go-less words", "setoption name Hash value 99999999999999999999\nsetoption name Hash value -1\n"
                          "setoption name Contempt Factor value -99999999999999999999\nbench 0 0 0 current perft\n"
                          "bench x y z current perft\nbench 32 1 1 nosuchfile perft\n", {}},
    };
    for (const auto& c : cases) {
        EngineResult r;
        Lines lines = replies("position startpos moves e2e4\n" + c.session + "d\nisready\n", &r, "", 20000);
        ASSERT_FALSE(lines.empty()) << c.label;
        EXPECT_EQ(lines.back(), "readyok") << c.label;
        Lines invalid;
        for (const std::string& text : values_of(lines, "info string Invalid FEN: ")) invalid.push_back(text);
        // Compares the quoted texts exactly. For the row without kings, the answer holds the FEN
        // only and not the "moves a2a3" that followed it.
        EXPECT_EQ(invalid, c.invalid) << c.label;
        const Lines fens = fens_of(lines);
        ASSERT_FALSE(fens.empty()) << c.label;
        // The first diagram can come from the row's own "d": in "other position words" it shows
        // that "position moves e2e4" changed nothing, while the last one follows "position
        // startpos moves" and is the start position.
        EXPECT_EQ(fens.front(), reached) << c.label;
        EXPECT_EQ(fens.back(), c.final_fen) << c.label;
    }
    // A word that is no legal move ends the move list; "position startpos"
    // with an empty list is the start position.
    Lines lines = replies("position startpos moves e2e4 e7e9 d7d5\nd\nposition startpos moves\nd\n");
    EXPECT_EQ(fens_of(lines), (Lines{reached, START}));
}

}  // namespace
