// Release 5's score text with bounds: the "cp" and "mate" text of its own
// scale (mate 32000, 258 to the pawn), then the kind of bound.
#include "protocol/move_text.h"
#include "protocol/r4/move_text.h"

std::string score_text(Value value, Value alpha, Value beta) {
    std::string text = score_text(value);
    // The beta test comes first: a value equal to both bounds is a lower bound.
    if (value >= beta) text += " lowerbound";
    else if (value <= alpha) text += " upperbound";
    return text;
}
