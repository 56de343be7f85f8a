// Helpers of the book and search-log tests: a scratch directory per test,
// boards from FEN text, and book files written entry by entry.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/types.h"
#include "tests/r4/core_support.h"

// An empty directory named after the running test, removed with its files
// at the end.
class ScratchDirectory {
public:
    ScratchDirectory() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() / ("quarnel-r4-" + std::string(info->test_suite_name()) + "-" +
                                                         info->name() + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~ScratchDirectory() { std::filesystem::remove_all(dir_); }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    std::string dir() const { return dir_.string(); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Writes the bytes as the whole file and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
        out << bytes;
        return path(name);
    }
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path dir_;
};

struct BoardFromFen {
    Board board;
    explicit BoardFromFen(const std::string& fen) {
        ensure_r4_core_tables();
        set_from_fen(board, fen, false, nullptr);
    }
};

// A book move word: to in bits 0-5, from in 6-11, promotion piece 1..4
// (knight .. queen) in 12-14.
constexpr uint16_t book_word(Square from, Square to, int promotion = 0) {
    return uint16_t((promotion << 12) | (from << 6) | to);
}
// The same from coordinate text ("e2e4", "a7a8q"; castling as the king
// onto its rook, "e1h1").
inline uint16_t book_word(const std::string& text) {
    const Square from = make_square(text[0] - 'a', text[1] - '1');
    const Square to = make_square(text[2] - 'a', text[3] - '1');
    const int promotion = text.size() == 5 ? int(std::string(" nbrq").find(text[4])) : 0;
    return book_word(from, to, promotion);
}

struct BookFileEntry {
    uint64_t key;
    uint16_t move;
    uint16_t count;
};

// The 16 big-endian bytes of each entry, in the order given.
inline std::string book_bytes(const std::vector<BookFileEntry>& entries) {
    std::string bytes;
    auto put = [&](uint64_t value, int size) {
        for (int i = size - 1; i >= 0; --i) bytes += char((value >> (8 * i)) & 0xFF);
    };
    for (const BookFileEntry& e : entries) {
        put(e.key, 8);
        put(e.move, 2);
        put(e.count, 2);
        put(0x01020304, 4);  // learn: read, never used
    }
    return bytes;
}

constexpr uint64_t START_BOOK_KEY = 0x463B96181691FC9CULL;
constexpr uint64_t AFTER_E4_BOOK_KEY = 0x823C9B50FD114196ULL;
