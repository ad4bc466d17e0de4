#pragma once

#include <cstdint>
#include <string>

namespace KesDB {

// The outcome of a storage, load, save or start-up operation: code 0 is success, every other code
// is defined by the operation that made it.
class Result {
public:
    std::int32_t Code = 0;
    std::string Message;
    std::int32_t HashCode = 0;
    std::string Path;

    // The argument order (code, path, hash, message) differs from the field order on purpose:
    // callers across the framework build results in this order.
    Result(std::int32_t code, std::string path, std::int32_t hashCode, std::string message);

    bool IsSuccess() const { return Code == 0; }
    // "Code:<code>, Message : <message>".
    std::string ToString() const;
};

} // namespace KesDB
