// Endgame value and scaling functions of release 4.
//
// Release 4 shares the class tree of eval/endgame.h: the two base classes
// and one class per configuration, each built for one strong side. Several
// classes compute differently in release 4 (KPK, KBNK, KRKN, the lone king
// and the generic bishop, queen and pawn scalings); those bodies live in
// eval/r4/endgame.cpp and eval/r4/endgame_variants.cpp under the same class
// names, so a program links one version of each. Release 4 has no KRPKB
// rule (ScalingKrpkb is never built here) and adds the classes below.
#pragma once

#include "core/board.h"
#include "core/types.h"
#include "eval/endgame.h"

// Bare kings, and a king with a single minor piece against a bare king:
// nothing can be won, so the value is a draw whatever the position. Each
// code has a class of its own.
class EndgameKk final : public EndgameFunction {
public:
    explicit EndgameKk(Color strong) : EndgameFunction(strong) {}
    Color strong_side() const override { return strong_side_; }
    Value evaluate(const Board& board) const override;
};

class EndgameKbk final : public EndgameFunction {
public:
    explicit EndgameKbk(Color strong) : EndgameFunction(strong) {}
    Color strong_side() const override { return strong_side_; }
    Value evaluate(const Board& board) const override;
};

class EndgameKnk final : public EndgameFunction {
public:
    explicit EndgameKnk(Color strong) : EndgameFunction(strong) {}
    Color strong_side() const override { return strong_side_; }
    Value evaluate(const Board& board) const override;
};

// Two bishops against a knight: the strong side drives the weak king away
// from its knight and keeps the knight short of squares.
class EndgameKbbkn final : public EndgameFunction {
public:
    explicit EndgameKbbkn(Color strong) : EndgameFunction(strong) {}
    Color strong_side() const override { return strong_side_; }
    Value evaluate(const Board& board) const override;
};

// No pawns, rooks or queens and at most two minor pieces a side (chosen by
// the material cache): a draw.
class EndgameMinorDraw final : public EndgameFunction {
public:
    explicit EndgameMinorDraw(Color strong) : EndgameFunction(strong) {}
    Color strong_side() const override { return strong_side_; }
    Value evaluate(const Board& board) const override;
};

// The lone king's value for the strong colour, from the side to move's
// view, once the stalemate test has passed: the strong side's material
// with the push-to-edge and king-proximity terms, and the sure-win score
// with a queen, a rook or bishops of both colours. The stalemate test
// itself (EndgameLoneKing::evaluate) is a role of its own, which releases
// ask differently.
Value lone_king_value(const Board& board, Color strong);
