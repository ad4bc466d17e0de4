#pragma once

#include <stdexcept>
#include <string>

namespace KesUtil::TableView {

// A call that the object's present state does not allow, such as the last row of an empty range.
class InvalidOperationException : public std::logic_error {
public:
    explicit InvalidOperationException(const std::string& message) : std::logic_error(message) {}
};

} // namespace KesUtil::TableView
