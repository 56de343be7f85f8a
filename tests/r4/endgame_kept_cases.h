// Cases of the endgame functions whose results release 4 and release
// Tessel share (Tessel keeps release 4's KPK and lone king, both share the
// functions every release computes alike, and on these positions the two
// releases' own rules agree), for the endgame tests of both programs.
#pragma once

#include "eval/r4/endgame.h"
#include "tests/endgame_cases.h"

inline const ValueCase KEPT_VALUE_CASES[] = {
    // Nothing to win with two knights.
    {"KNNK", "8/8/3k4/8/8/8/2NN4/4K3 w - - 0 1", value_object<EndgameKnnk>, WHITE, 0},
    // KPK: 15000 + pawn value + rank of the normalised pawn, or a draw.
    {"KPK promotes, strong to move", "8/2P5/5k2/8/8/8/8/K7 w - - 0 1", value_object<EndgameKpk>, WHITE, 15264},
    {"KPK promotes, weak to move", "8/2P5/5k2/8/8/8/8/K7 b - - 0 1", value_object<EndgameKpk>, WHITE, -15264},
    {"KPK on the f-file mirrors", "8/5P2/2k5/8/8/8/8/7K w - - 0 1", value_object<EndgameKpk>, WHITE, 15264},
    {"KPK opposition held", "8/3k4/8/3K4/3P4/8/8/8 w - - 0 1", value_object<EndgameKpk>, WHITE, 0},
    {"KPK opposition lost", "8/3k4/8/3K4/3P4/8/8/8 b - - 0 1", value_object<EndgameKpk>, WHITE, -15261},
    {"KPK rook pawn, king in the corner", "k7/8/8/P7/1K6/8/8/8 w - - 0 1", value_object<EndgameKpk>, WHITE, 0},
    // KBNK: the weak king is driven to a corner of the bishop's colour.
    {"KBNK dark bishop, a1", "8/8/8/8/8/2K5/8/k1B1N3 w - - 0 1", value_object<EndgameKbnk>, WHITE, 15300},
    {"KBNK light bishop, a1", "8/8/8/8/8/2K5/8/k2BN3 w - - 0 1", value_object<EndgameKbnk>, WHITE, 15230},
    {"KBNK light bishop, h1", "8/8/8/8/8/5K2/8/3BN2k w - - 0 1", value_object<EndgameKbnk>, WHITE, 15300},
    {"KBNK light bishop, a8", "k7/8/2K5/8/8/8/8/3BN3 w - - 0 1", value_object<EndgameKbnk>, WHITE, 15300},
    {"KBNK light bishop, a8, weak to move", "k7/8/2K5/8/8/8/8/3BN3 b - - 0 1", value_object<EndgameKbnk>, WHITE,
     -15300},
    // Computed alike by release 6.
    {"KRKB", "1k6/8/8/8/4b3/8/8/R3K3 w - - 0 1", value_object<EndgameKrkb>, WHITE, 90},
    {"KQKR", "8/8/8/8/8/2k5/8/K2Q1r2 w - - 0 1", value_object<EndgameKqkr>, WHITE, 1420},
    {"KRKP king in front of the pawn", "7k/8/8/8/3p4/8/3K4/R7 w - - 0 1", value_object<EndgameKrkp>, WHITE, 1276},
    {"KQKP c-pawn on the seventh", "7K/8/8/8/8/8/2pk4/7Q w - - 0 1", value_object<EndgameKqkp>, WHITE, 20},
    // Lone king: material + edge + proximity, + 15000 for a queen, a
    // rook or a bishop pair; a bishop and a knight earn nothing.
    {"KQK", "8/8/8/8/8/2k5/8/K6Q w - - 0 1", value_object<EndgameLoneKing>, WHITE, 17661},
    {"KRK weak to move", "k7/8/1K6/8/8/8/8/7R b - - 0 1", value_object<EndgameLoneKing>, WHITE, -16470},
    {"KQK stalemate", "k7/2Q5/1K6/8/8/8/8/8 b - - 0 1", value_object<EndgameLoneKing>, WHITE, 0},
    {"KQK no stalemate with the strong side to move", "k7/2Q5/1K6/8/8/8/8/8 w - - 0 1",
     value_object<EndgameLoneKing>, WHITE, 17721},
    {"KBBK same-coloured bishops", "8/8/8/7k/8/8/8/K1B1B3 w - - 0 1", value_object<EndgameLoneKing>, WHITE, 1752},
    {"KBBK bishop pair", "8/8/8/7k/8/8/8/K1B2B2 w - - 0 1", value_object<EndgameLoneKing>, WHITE, 16752},
    {"KBNK without the bonus", "8/8/8/7k/8/8/8/K1B1N3 w - - 0 1", value_object<EndgameLoneKing>, WHITE, 1733},
    {"KRPK counts the pawn", "8/8/8/7k/8/8/P7/KR6 w - - 0 1", value_object<EndgameLoneKing>, WHITE, 16608},
};

inline const ScalingCase KEPT_SCALING_CASES[] = {
    // Bishop and rook pawns, queen against rook and pawns, rook pawns
    // against a bare king: positions where both releases' rules agree.
    {"h-pawn, light bishop, king h8", "7k/8/7P/8/8/8/8/K4B2 w - - 0 1", scaling_object<ScalingBishopRookPawns>,
     WHITE, SCALE_DRAW},
    {"h-pawn, light bishop, king g7", "8/6k1/7P/8/8/8/8/K4B2 b - - 0 1", scaling_object<ScalingBishopRookPawns>,
     WHITE, SCALE_DRAW},
    {"h-pawn, bishop of the promotion square", "7k/8/7P/8/8/8/8/K3B3 w - - 0 1",
     scaling_object<ScalingBishopRookPawns>, WHITE, SCALE_NONE},
    {"a-pawn, dark bishop, king b8", "1k6/8/8/P7/8/8/8/K1B5 w - - 0 1", scaling_object<ScalingBishopRookPawns>,
     WHITE, SCALE_DRAW},
    {"g-pawns, light bishop", "7k/6p1/6P1/8/8/8/8/K4B2 w - - 0 1", scaling_object<ScalingBishopRookPawns>, WHITE,
     SCALE_DRAW},
    {"fortress", "q7/8/8/3k4/8/5R2/6P1/6K1 w - - 0 1", scaling_object<ScalingQueenVsRookPawns>, BLACK,
     SCALE_DRAW},
    {"fortress, king on the third", "q7/8/8/3k4/8/5RK1/6P1/8 w - - 0 1", scaling_object<ScalingQueenVsRookPawns>,
     BLACK, SCALE_NONE},
    {"fortress, attacking king behind", "q7/8/8/8/8/5R2/1k4P1/6K1 w - - 0 1",
     scaling_object<ScalingQueenVsRookPawns>, BLACK, SCALE_NONE},
    {"a-pawns, king on a5 in front", "8/8/8/k7/8/P7/P7/4K3 w - - 0 1", scaling_object<ScalingPawnsVsKing>, WHITE,
     SCALE_DRAW},
    {"a-pawns, one beyond the king", "8/8/P7/k7/8/8/P7/4K3 w - - 0 1", scaling_object<ScalingPawnsVsKing>, WHITE,
     SCALE_NONE},
    {"h-pawn, king in the corner", "7k/8/8/8/8/8/7P/K7 w - - 0 1", scaling_object<ScalingPawnsVsKing>, WHITE,
     SCALE_DRAW},
    // Computed alike by release 6.
    {"KRPKR rook pawn, rook in front", "R7/P5k1/8/8/8/8/r7/4K3 w - - 0 1", scaling_object<ScalingKrpkr>, WHITE,
     SCALE_DRAW},
    {"KNPK black h-pawn, king g1", "8/8/8/8/8/3k4/3n3p/6K1 w - - 0 1", scaling_object<ScalingKnpk>, BLACK,
     SCALE_DRAW},
    {"KBPPKB same-coloured bishops", "8/3k4/8/3P4/3P1b2/8/2B5/K7 w - - 0 1", scaling_object<ScalingKbppkb>, WHITE,
     SCALE_NONE},
    {"KRPPKRP no passer, fifth rank", "r7/5k2/5p2/4P3/5P2/8/8/R5K1 w - - 0 1", scaling_object<ScalingKrppkrp>,
     WHITE, 20},
    {"pawn against pawn, a5 drawn", "k7/7p/8/P7/8/8/8/K7 w - - 0 1", scaling_object<ScalingPawnVsPawn>, WHITE,
     SCALE_DRAW},
};
