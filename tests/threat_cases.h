// Cases of the threat tests of the null-move step that the releases built
// on release 4's node search answer alike: whether a move of the side to
// move answers the opponent's threat (its refutation of a null move), and
// whether the opponent's previous move made that threat possible.
#pragma once

// The board is after the first move; the second is the reply its side
// would make if the side to move passed.
struct ThreatFollowUpCase {
    const char* name;
    const char* fen;
    const char* first;
    const char* second;
    bool expected;
};

inline constexpr ThreatFollowUpCase THREAT_FOLLOW_UP_CASES[] = {
    {"a knight moves again", "4k3/8/8/8/8/5N2/8/4K3 b - - 1 1", "g1f3", "f3g5", true},
    {"the reply goes where the first move came from", "4k3/8/8/8/4P3/8/8/3QK3 b - - 0 1", "e2e4", "d1e2", true},
    {"the first move opened the reply's path", "4k3/8/8/8/8/3P4/8/2B1K3 b - - 0 1", "d2d3", "c1g5", true},
    {"the moved piece defends the reply's target", "4k3/8/8/8/8/2N5/8/3QK3 b - - 1 1", "b1c3", "d1d5", true},
    {"the moved piece attacks the king", "4k3/8/8/1B6/8/8/P7/4K3 b - - 1 1", "f1b5", "a2a3", true},
    {"unrelated moves", "4k3/8/8/8/8/P7/7P/4K3 b - - 0 1", "a2a3", "h2h3", false},
    // The reply's own piece does not block the defence of its target.
    {"a defence through the reply's origin", "4k3/8/8/8/8/2Q5/2R5/4K3 b - - 1 1", "a1c3", "c2c1", true},
    {"a pawn that then captures", "4k3/8/8/8/3p4/4P3/8/4K3 b - - 0 1", "e2e3", "e3d4", true},
};

struct ThreatAnswerCase {
    const char* name;
    const char* fen;
    const char* move;
    const char* threat;
    bool expected;
};

inline constexpr ThreatAnswerCase THREAT_ANSWER_CASES[] = {
    {"the threatened piece moves away", "4k3/8/8/8/1b6/2N5/8/4K3 w - - 0 1", "c3e4", "b4c3", true},
    {"a defender of the threatened square", "3rk3/8/8/8/3N4/8/2P5/4K3 w - - 0 1", "c2c3", "d8d4", true},
    {"a cheaper attacker is not answered by a defence", "4k3/8/8/4p3/3N4/8/2P5/4K3 w - - 0 1", "c2c3", "e5d4",
     false},
    {"the move opens a line for a friendly rook", "4k3/8/5q2/8/5P2/5N2/8/4KR2 w - - 0 1", "f3g5", "f6f4", true},
    {"a block that loses nothing", "4k3/8/b7/8/8/8/1NP5/4KR2 w - - 0 1", "b2d3", "a6f1", true},
    {"a block that loses the blocker", "4k3/8/b7/8/8/8/1N6/4KR2 w - - 0 1", "b2d3", "a6f1", false},
    {"an unrelated king move", "4k3/8/8/8/1b6/2N5/8/4K3 w - - 0 1", "e1d1", "b4c3", false},
};
