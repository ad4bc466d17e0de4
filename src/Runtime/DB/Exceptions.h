#pragma once

#include <stdexcept>
#include <string>

namespace KesDB {

// The error kinds that data-store cells and containers raise. Callers tell failures apart by kind
// (a conversion a class does not support, unparsable text, a missing key, a bad index), so each kind
// is its own type.

// An operation the cell class does not support; carries no message and changes nothing.
class NotImplementedException : public std::logic_error {
public:
    NotImplementedException() : std::logic_error("") {}
};

// Text that does not parse as the asked kind of value.
class FormatException : public std::runtime_error {
public:
    explicit FormatException(const std::string& message) : std::runtime_error(message) {}
};

// An argument a member cannot accept (an unknown enum name, a duplicate key).
class ArgumentException : public std::invalid_argument {
public:
    explicit ArgumentException(const std::string& message) : std::invalid_argument(message) {}
};

// A key that a dictionary or record does not hold.
class KeyNotFoundException : public std::out_of_range {
public:
    explicit KeyNotFoundException(const std::string& key)
        : std::out_of_range("The given key '" + key + "' was not present in the dictionary.") {}
};

// An index outside an array of pieces (pair texts without a second piece, too few vector entries).
class IndexOutOfRangeException : public std::out_of_range {
public:
    IndexOutOfRangeException() : std::out_of_range("Index was outside the bounds of the array.") {}
};

// An index outside a list.
class ArgumentOutOfRangeException : public std::out_of_range {
public:
    ArgumentOutOfRangeException()
        : std::out_of_range("Index was out of range. Must be non-negative and less than the size of the collection.") {}
};

// A cell that is none where a cell must act (a record column holding none asked to read text).
class NullReferenceException : public std::runtime_error {
public:
    NullReferenceException() : std::runtime_error("Object reference not set to an instance of an object.") {}
};

// A general failure with a fixed message, such as the JSON reader's "fail find [".
class SystemException : public std::runtime_error {
public:
    explicit SystemException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace KesDB
