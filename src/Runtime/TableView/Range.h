#pragma once

namespace KesUtil::TableView {

// A run of rows: the first row and how many follow it.
struct Range {
    int from = 0;
    int count = 0;

    friend bool operator==(const Range& a, const Range& b) { return a.from == b.from && a.count == b.count; }
};

} // namespace KesUtil::TableView
