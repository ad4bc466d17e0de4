/*
 * Implements a first-in, first-out queue as a vector with a moving head index, so taking a row
 * shifts nothing.
 */
#include "Runtime/TableView/ReusableRowQueue.h"

#include "Runtime/TableView/TableRow.h"

namespace KesUtil::TableView {

void ReusableRowQueue::Push(TableRow* row) {
    // Taken slots are reclaimed only when the buffer is full: with capacity 4 and head 2, two rows
    // move down and the push fits.
    if (rows.size() == rows.capacity() && head > 0) {
        rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(head));
        head = 0;
    }
    rows.emplace_back(row);
}

TableRow* ReusableRowQueue::Pop() {
    while (!empty()) {
        TableRow* row = rows[head++].get();
        if (empty()) {
            rows.clear();
            head = 0;
        }
        // Rows destroyed while parked read as null and are skipped.
        if (row) return row;
    }
    return nullptr;
}

} // namespace KesUtil::TableView
