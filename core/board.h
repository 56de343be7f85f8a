// The position record every module works on, its per-move state chain,
// FEN text in and out, the "d" diagram, mirroring and copying.
#pragma once

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "core/types.h"

struct SearchThread;

// Per-move state. The fields from pawn_key through position_key are copied
// forward when a move is made; checkers, captured_type and previous are
// always written anew.
struct StateRecord {
    HashKey pawn_key;
    HashKey material_key;
    Value non_pawn_material[COLOR_NB];
    int castling_rights;
    int rule50;
    int plies_from_null;
    ScorePair psq_score;
    Square en_passant_square;
    HashKey position_key;
    Bitboard checkers;
    PieceType captured_type;
    StateRecord* previous;
};

struct Board {
    Piece squares[SQUARE_NB];
    Bitboard pieces_by_type[PIECE_TYPE_NB];  // [0] holds all pieces
    Bitboard pieces_by_color[COLOR_NB];
    int piece_count[COLOR_NB][PIECE_TYPE_NB];  // [c][0] counts all of c's pieces
    Square piece_list[COLOR_NB][PIECE_TYPE_NB][16];
    int list_index[SQUARE_NB];
    int castling_mask[SQUARE_NB];
    Square castling_rook_square[16];
    Bitboard castling_path[16];
    StateRecord start_state;
    uint64_t nodes;
    int game_ply;
    Color side_to_move;
    SearchThread* owner_thread;
    StateRecord* state;
    bool chess960;
};

extern const char* const START_FEN;

// " PNBRQK  pnbrqk": the FEN letter of each Piece code.
extern char PieceLetters[17];

void clear_board(Board& board);
void set_from_fen(Board& board, const std::string& fen, bool chess960, SearchThread* owner);
void add_castling_right(Board& board, Color c, Square rook_square);
// Fills the keys, material, piece-square score and checkers of record from
// the pieces on the board (castling rights and en-passant square as the
// record holds them).
void recompute_state(const Board& board, StateRecord& record);
// The parts of the state computed from scratch, for the board's current
// record.
HashKey recompute_position_key(const Board& board);
HashKey recompute_pawn_key(const Board& board);
ScorePair recompute_psq_score(const Board& board);
Value recompute_non_pawn_material(const Board& board, Color c);
// The material key: PieceSquareKeys[c][t][k] over the count slots k of every
// type counted. Release 6 counts the kings, release 4 does not; each
// release's recompute_material_key says which types it counts.
HashKey recompute_material_key(const Board& board);
HashKey material_key_of_types(const Board& board, PieceType last_type);
std::string fen_text(const Board& board);
// "\nFen: " and the FEN text, "\nKey: " and the position key in 16
// upper-case hexadecimal digits, "\nCheckers: " and each checker's square
// followed by a blank: the lines every release's diagram carries.
std::string diagram_state_lines(const Board& board);
// Release 6's picture of the board: a line end, then the ranks from 8 down
// as rows of " | " and the piece letter (a blank for an empty square), each
// row closed by " |" and followed by the rule " +---+...+"; it ends with a
// line end. Release 5 draws its diagram with it too.
std::string diagram_grid(const Board& board);
// Release 6's "d" text (release 4: core/r4/board.h).
std::ostream& board_diagram(std::ostream& out, const Board& board);
void flip_board(Board& board);
char swap_letter_case(char c);
void copy_board(Board& destination, const Board& source);

// The fields of FEN text as the set-up reads them, character by character.
struct FenFields {
    std::string placement;
    char side;              // 'w' for white; any other character (0 when missing) is black
    std::string castling;
    Square en_passant;      // a square of rank 3 or 6, or SQ_NONE
    int rule50;
    int move_number;        // 0 when missing
};
FenFields read_fen_fields(const std::string& fen);
void set_from_fen_fields(Board& board, const FenFields& fields, bool chess960, SearchThread* owner);
// The Piece of a FEN letter, NO_PIECE for any other character.
Piece piece_from_letter(char c);
// The square a castling letter of colour c names ('K', 'Q' after the rank
// scan, 'A'..'H' directly), SQ_NONE when the letter names none.
Square castling_letter_square(const Board& board, Color c, char upper_letter);
// "e4" style name of a square.
std::string square_name(Square s);

// Small accessors used everywhere.
inline Bitboard all_pieces(const Board& b) { return b.pieces_by_type[0]; }
inline Bitboard pieces_of(const Board& b, Color c) { return b.pieces_by_color[c]; }
inline Bitboard pieces_of(const Board& b, PieceType pt) { return b.pieces_by_type[pt]; }
inline Bitboard pieces_of(const Board& b, Color c, PieceType pt) {
    return b.pieces_by_color[c] & b.pieces_by_type[pt];
}
inline Bitboard pieces_of(const Board& b, PieceType p1, PieceType p2) {
    return b.pieces_by_type[p1] | b.pieces_by_type[p2];
}
inline Bitboard pieces_of(const Board& b, Color c, PieceType p1, PieceType p2) {
    return b.pieces_by_color[c] & (b.pieces_by_type[p1] | b.pieces_by_type[p2]);
}
// The move counter. The searching thread is its only writer, but the clock
// thread reads the counters of boards that other threads are searching, so
// both sides go through relaxed atomic accesses: well-defined, and on
// x86-64 still a plain load and store.
static_assert(std::atomic_ref<uint64_t>::required_alignment <= alignof(uint64_t));
inline void count_node(Board& b) {
    std::atomic_ref<uint64_t> nodes(b.nodes);
    nodes.store(nodes.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}
inline uint64_t node_count(const Board& b) {
    return std::atomic_ref<uint64_t>(const_cast<uint64_t&>(b.nodes)).load(std::memory_order_relaxed);
}

inline Square king_square(const Board& b, Color c) { return b.piece_list[c][KING][0]; }
inline Piece piece_on(const Board& b, Square s) { return b.squares[s]; }
inline bool in_check(const Board& b) { return b.state->checkers != 0; }

// Putting and removing one piece; the piece-list slot rules decide the
// order in which moves are generated. remove_piece leaves squares[s] alone.
inline void put_piece(Board& b, Color c, PieceType pt, Square s) {
    const Bitboard bit = Bitboard(1) << s;
    b.squares[s] = make_piece(c, pt);
    b.pieces_by_type[0] |= bit;
    b.pieces_by_type[pt] |= bit;
    b.pieces_by_color[c] |= bit;
    b.list_index[s] = b.piece_count[c][pt]++;
    b.piece_list[c][pt][b.list_index[s]] = s;
    b.piece_count[c][0]++;
}

inline void remove_piece(Board& b, Color c, PieceType pt, Square s) {
    const Bitboard bit = Bitboard(1) << s;
    b.pieces_by_type[0] ^= bit;
    b.pieces_by_type[pt] ^= bit;
    b.pieces_by_color[c] ^= bit;
    const int last = --b.piece_count[c][pt];
    const Square moved = b.piece_list[c][pt][last];
    b.list_index[moved] = b.list_index[s];
    b.piece_list[c][pt][b.list_index[s]] = moved;
    b.piece_list[c][pt][last] = SQ_NONE;
    b.piece_count[c][0]--;
}

inline void move_piece(Board& b, Color c, PieceType pt, Square from, Square to) {
    const Bitboard both = (Bitboard(1) << from) | (Bitboard(1) << to);
    b.pieces_by_type[0] ^= both;
    b.pieces_by_type[pt] ^= both;
    b.pieces_by_color[c] ^= both;
    b.squares[from] = NO_PIECE;
    b.squares[to] = make_piece(c, pt);
    b.list_index[to] = b.list_index[from];
    b.piece_list[c][pt][b.list_index[to]] = to;
}
