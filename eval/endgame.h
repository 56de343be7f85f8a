// Endgame knowledge: value functions that replace the whole evaluation for
// some material configurations, and scaling functions that give the factor
// (in 64ths) by which the end-game score of one side is scaled.
//
// Each configuration is one class, built for one strong side, evaluated
// through one virtual call. Objects hold only their two colours and never
// change, so one object may be used by any number of threads at once.
// The registry (eval/endgame_registry.h) owns one object per colour of the
// coded configurations; the material module owns the generic ones
// (EndgameLoneKing, ScalingBishopRookPawns, ScalingQueenVsRookPawns,
// ScalingPawnsVsKing, ScalingPawnVsPawn), one static object per colour.
//
// Every release shares these classes. The functions that compute alike in
// all of them are in eval/endgame_common.cpp; each release defines the
// others in its own files (release 6: eval/endgame.cpp and
// eval/endgame_rules.cpp, which release Tessel shares; release 4:
// eval/r4/endgame.cpp and eval/r4/endgame_variants.cpp).
#pragma once

#include "core/board.h"
#include "core/types.h"

// ---------------------------------------------------------------------------
// Base classes
// ---------------------------------------------------------------------------

class EndgameFunction {
public:
    virtual ~EndgameFunction() = default;
    virtual Color strong_side() const = 0;
    // Value of the position from the side to move's point of view.
    virtual Value evaluate(const Board& board) const = 0;

protected:
    explicit EndgameFunction(Color strong) : strong_side_(strong), weak_side_(~strong) {}
    Color strong_side_;
    Color weak_side_;
};

class ScalingFunction {
public:
    virtual ~ScalingFunction() = default;
    virtual Color strong_side() const = 0;
    // Factor for the strong side's end-game score; SCALE_NONE when the rule
    // does not apply (the material entry's own factor is used then). Reads
    // the board only: two calls on one position give the same result.
    virtual ScaleFactor scale(const Board& board) const = 0;

protected:
    explicit ScalingFunction(Color strong) : strong_side_(strong), weak_side_(~strong) {}
    Color strong_side_;
    Color weak_side_;
};

// ---------------------------------------------------------------------------
// Value functions
// ---------------------------------------------------------------------------

class EndgameKpk final : public EndgameFunction {
public:
    explicit EndgameKpk(Color strong) : EndgameFunction(strong) {}
    Color strong_side() const override { return strong_side_; }
    Value evaluate(const Board& board) const override;
};

class EndgameKnnk final : public EndgameFunction {
public:
    explicit EndgameKnnk(Color strong) : EndgameFunction(strong) {}
    Color strong_side() const override { return strong_side_; }
    Value evaluate(const Board& board) const override;
};

class EndgameKbnk final : public EndgameFunction {
public:
    explicit EndgameKbnk(Color strong) : EndgameFunction(strong) {}
    Color strong_side() const override { return strong_side_; }
    Value evaluate(const Board& board) const override;
};

class EndgameKrkp final : public EndgameFunction {
public:
    explicit EndgameKrkp(Color strong) : EndgameFunction(strong) {}
    Color strong_side() const override { return strong_side_; }
    Value evaluate(const Board& board) const override;
};

class EndgameKrkb final : public EndgameFunction {
public:
    explicit EndgameKrkb(Color strong) : EndgameFunction(strong) {}
    Color strong_side() const override { return strong_side_; }
    Value evaluate(const Board& board) const override;
};

class EndgameKrkn final : public EndgameFunction {
public:
    explicit EndgameKrkn(Color strong) : EndgameFunction(strong) {}
    Color strong_side() const override { return strong_side_; }
    Value evaluate(const Board& board) const override;
};

class EndgameKqkp final : public EndgameFunction {
public:
    explicit EndgameKqkp(Color strong) : EndgameFunction(strong) {}
    Color strong_side() const override { return strong_side_; }
    Value evaluate(const Board& board) const override;
};

class EndgameKqkr final : public EndgameFunction {
public:
    explicit EndgameKqkr(Color strong) : EndgameFunction(strong) {}
    Color strong_side() const override { return strong_side_; }
    Value evaluate(const Board& board) const override;
};

// The weak side has only its king (chosen by the material cache).
class EndgameLoneKing final : public EndgameFunction {
public:
    explicit EndgameLoneKing(Color strong) : EndgameFunction(strong) {}
    Color strong_side() const override { return strong_side_; }
    Value evaluate(const Board& board) const override;
};

// ---------------------------------------------------------------------------
// Scaling functions
// ---------------------------------------------------------------------------

class ScalingKnpk final : public ScalingFunction {
public:
    explicit ScalingKnpk(Color strong) : ScalingFunction(strong) {}
    Color strong_side() const override { return strong_side_; }
    ScaleFactor scale(const Board& board) const override;
};

class ScalingKnpkb final : public ScalingFunction {
public:
    explicit ScalingKnpkb(Color strong) : ScalingFunction(strong) {}
    Color strong_side() const override { return strong_side_; }
    ScaleFactor scale(const Board& board) const override;
};

class ScalingKrpkr final : public ScalingFunction {
public:
    explicit ScalingKrpkr(Color strong) : ScalingFunction(strong) {}
    Color strong_side() const override { return strong_side_; }
    ScaleFactor scale(const Board& board) const override;
};

// Releases 6 and Tessel: release 4 registers no KRPKB rule.
class ScalingKrpkb final : public ScalingFunction {
public:
    explicit ScalingKrpkb(Color strong) : ScalingFunction(strong) {}
    Color strong_side() const override { return strong_side_; }
    ScaleFactor scale(const Board& board) const override;
};

class ScalingKbpkb final : public ScalingFunction {
public:
    explicit ScalingKbpkb(Color strong) : ScalingFunction(strong) {}
    Color strong_side() const override { return strong_side_; }
    ScaleFactor scale(const Board& board) const override;
};

class ScalingKbpkn final : public ScalingFunction {
public:
    explicit ScalingKbpkn(Color strong) : ScalingFunction(strong) {}
    Color strong_side() const override { return strong_side_; }
    ScaleFactor scale(const Board& board) const override;
};

class ScalingKbppkb final : public ScalingFunction {
public:
    explicit ScalingKbppkb(Color strong) : ScalingFunction(strong) {}
    Color strong_side() const override { return strong_side_; }
    ScaleFactor scale(const Board& board) const override;
};

class ScalingKrppkrp final : public ScalingFunction {
public:
    explicit ScalingKrppkrp(Color strong) : ScalingFunction(strong) {}
    Color strong_side() const override { return strong_side_; }
    ScaleFactor scale(const Board& board) const override;
};

// Strong side: exactly one bishop and pawns; the weak side anything.
class ScalingBishopRookPawns final : public ScalingFunction {
public:
    explicit ScalingBishopRookPawns(Color strong) : ScalingFunction(strong) {}
    Color strong_side() const override { return strong_side_; }
    ScaleFactor scale(const Board& board) const override;
};

// Strong side: a queen alone; weak side: a rook and pawns.
class ScalingQueenVsRookPawns final : public ScalingFunction {
public:
    explicit ScalingQueenVsRookPawns(Color strong) : ScalingFunction(strong) {}
    Color strong_side() const override { return strong_side_; }
    ScaleFactor scale(const Board& board) const override;
};

// Strong side: pawns only; weak side: a bare king.
class ScalingPawnsVsKing final : public ScalingFunction {
public:
    explicit ScalingPawnsVsKing(Color strong) : ScalingFunction(strong) {}
    Color strong_side() const override { return strong_side_; }
    ScaleFactor scale(const Board& board) const override;
};

// One pawn each and no pieces; the weak side's pawn is ignored.
class ScalingPawnVsPawn final : public ScalingFunction {
public:
    explicit ScalingPawnVsPawn(Color strong) : ScalingFunction(strong) {}
    Color strong_side() const override { return strong_side_; }
    ScaleFactor scale(const Board& board) const override;
};

// ---------------------------------------------------------------------------
// Shared helpers and tables
// ---------------------------------------------------------------------------

// Mirrors the file when the strong side's first pawn stands on files e-h,
// then flips the rank when the strong side is black: afterwards the strong
// side plays up the board with its pawn on files a-d.
Square normalize_square(const Board& board, Color strong, Square s);

extern const int KingProximityBonus[8];   // by the distance of the two kings
extern const int KnightDistanceBonus[8];  // by the distance of weak king and its knight
extern const int EdgePushBonus[64];       // by the weak king's square
extern const int CornerPushBonus[64];     // by the weak king's square, high in a1/h8
