#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

// The outcome of reading outside input: a value, or an error message that says what was wrong
// and where. Reading the value of a failure throws std::logic_error (never undefined behaviour).
template <class T> class Result {
public:
    static Result Success(T value) {
        Result r;
        r.value.emplace(std::move(value));
        return r;
    }
    static Result Failure(std::string error) {
        Result r;
        r.error = std::move(error);
        return r;
    }

    bool IsOk() const { return value.has_value(); }
    explicit operator bool() const { return IsOk(); }
    const T& Value() const& { return Checked(); }
    T& Value() & { return const_cast<T&>(Checked()); }
    T&& Value() && { return std::move(const_cast<T&>(Checked())); }
    // Empty for a success.
    const std::string& Error() const { return error; }

private:
    const T& Checked() const {
        if (!value) throw std::logic_error("no value in a failed result: " + error);
        return *value;
    }

    std::optional<T> value;
    std::string error;
};

} // namespace engine
