/*
 * Computes the last row of a range: from 4 with count 3 gives 6.
 */
#include "Runtime/TableView/RangeExtensions.h"

#include "Runtime/TableView/InvalidOperationException.h"

namespace KesUtil::TableView {

int RangeExtensions::Last(const Range& range) {
    if (range.count == 0) throw InvalidOperationException("Empty range has no to()");
    return range.from + range.count - 1;
}

} // namespace KesUtil::TableView
