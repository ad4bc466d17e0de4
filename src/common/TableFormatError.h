#pragma once

#include <stdexcept>
#include <string>

// A table file that breaks the table format; the message names the file, the row, the column and
// the rule broken.
class TableFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
