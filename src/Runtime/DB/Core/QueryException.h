#pragma once

#include "Runtime/DB/Core/QueryExceptionType.h"

#include <stdexcept>
#include <string>

namespace KesDB::Core {

// A refused or malformed maintenance query.
class QueryException : public std::runtime_error {
public:
    QueryException(QueryExceptionType type, const std::string& message)
        : std::runtime_error(message), ExceptionType(type) {}

    QueryExceptionType ExceptionType;
};

} // namespace KesDB::Core
