// Whether the legal-move lists of the program's release carry MOVE_NONE
// after their last move. Releases 6 and 4 write it; a release whose lists
// end only where the generator stopped has its own form of this header.
#pragma once

constexpr bool LEGAL_LIST_END_MARKER = true;
