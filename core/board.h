// The position record every module works on, its per-move state chain,
// FEN text in and out, the "d" diagram, mirroring and copying.
#pragma once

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
void recompute_state(const Board& board, StateRecord& record);
std::string fen_text(const Board& board);
std::ostream& board_diagram(std::ostream& out, const Board& board);
void flip_board(Board& board);
char swap_letter_case(char c);
void copy_board(Board& destination, const Board& source);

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
inline Square king_square(const Board& b, Color c) { return b.piece_list[c][KING][0]; }
inline Piece piece_on(const Board& b, Square s) { return b.squares[s]; }
inline bool in_check(const Board& b) { return b.state->checkers != 0; }
