// The placement text of an endgame code in release 4: both sides on rank
// 8, the weak side's letters first.
#include "eval/endgame_registry_common.h"

std::string endgame_code_fen(const std::string& code, Color strong) {
    const EndgameCodeParts parts = endgame_code_parts(code, strong);
    // Both sides share rank 8; a full rank needs no digit.
    const int letters = int(parts.weak_part.size() + parts.strong_part.size());
    std::string text = parts.weak_part;
    if (letters < 8) text += char('0' + (8 - letters));
    return text + parts.strong_part + "/8/8/8/8/8/8/8 w - - 0 10";
}
