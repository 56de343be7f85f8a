// What the command loop's thread brings up to date for a search it is about
// to hand over, once the previous search has ended and before any thread of
// the new one runs. Release 6 has nothing to bring up to date: everything
// its search reads from the options it reads itself at the start. A release
// with evaluation weights shadows this header
// (releases/5/search/before_search.h).
#pragma once

inline void prepare_search_inputs() {}
