// One row of an "eval" report table, in the layout every release shares:
// the row name right-aligned, then either dashes in the colour columns (a
// row that has a white part only) or the white and the black halves, then
// the halves of white minus black. Numbers are halves in pawns, fixed point
// with 2 digits; the colour columns never carry a sign.
#pragma once

#include <iomanip>
#include <ostream>

#include "core/types.h"

struct ReportLayout {
    int name_width;       // field of the row name
    double pawn_value;    // a half is divided by this
    int total_width;      // field of each number of the difference columns
    bool signed_total;    // a plus sign before non-negative differences
};

// The stream is in fixed-point format with 2 digits (set by the caller).
inline void write_report_row(std::ostream& out, const ReportLayout& layout, const char* name,
                             ScorePair white, ScorePair black, bool white_part_only) {
    const ScorePair d = white - black;
    auto number = [&out, &layout](Value v, int width) -> std::ostream& {
        return out << std::setw(width) << v / layout.pawn_value;
    };

    out << std::noshowpos << std::setw(layout.name_width) << name;
    if (white_part_only) {
        out << " |   ---   --- |   ---   --- | ";
    } else {
        out << " | ";
        number(mg_value(white), 5) << " ";
        number(eg_value(white), 5) << " | ";
        number(mg_value(black), 5) << " ";
        number(eg_value(black), 5) << " | ";
    }
    if (layout.signed_total) out << std::showpos;
    number(mg_value(d), layout.total_width) << " ";
    number(eg_value(d), layout.total_width) << std::noshowpos << " \n";
}
