// Release 3 writes nothing after the last legal move: every walk runs from
// the first entry to the end the generator returned.
#pragma once

constexpr bool LEGAL_LIST_END_MARKER = false;
