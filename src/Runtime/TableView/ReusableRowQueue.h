#pragma once

#include "engine/core/Ref.h"

#include <cstddef>
#include <vector>

namespace KesUtil::TableView {

class TableRow;

// The parked rows of one reuse identifier, oldest first. Once it has held as many rows as it ever
// holds at once it no longer allocates: taken rows leave room at the front that a later push
// reclaims instead of growing the buffer.
class ReusableRowQueue {
public:
    bool empty() const { return head == rows.size(); }
    std::size_t size() const { return rows.size() - head; }

    void Push(TableRow* row);
    // The oldest parked row that still exists, or none.
    TableRow* Pop();

private:
    std::vector<engine::Ref<TableRow>> rows;
    std::size_t head = 0;
};

} // namespace KesUtil::TableView
