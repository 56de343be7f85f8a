// The traced twin of a term: one template with a Traced flag serves both;
// the traced instance also stores its result in the running release's trace
// (its trace_add, found by the term's enumeration type).
#pragma once

#include "core/types.h"

template <bool Traced, class Term>
inline void trace(Term term, Color c, ScorePair value) {
    if constexpr (Traced) trace_add(term, c, value);
}
