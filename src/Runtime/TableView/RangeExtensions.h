#pragma once

#include "Runtime/TableView/Range.h"

namespace KesUtil::TableView {

class RangeExtensions {
public:
    // The last row of the range; an empty range raises InvalidOperationException "Empty range has no to()".
    static int Last(const Range& range);
    static bool Contains(const Range& range, int n) { return range.from <= n && n < range.from + range.count; }
};

} // namespace KesUtil::TableView
