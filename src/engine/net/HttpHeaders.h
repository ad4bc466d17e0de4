#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Response headers in arrival order, names kept in lower case, so Get("Date") and Get("date")
// find the same header.
class HttpHeaders {
public:
    void Add(std::string_view name, std::string_view value);
    // The first header of that name; none when absent.
    std::optional<std::string> Get(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& All() const { return entries; }
    void Clear() { entries.clear(); }

private:
    std::vector<std::pair<std::string, std::string>> entries;
};

} // namespace engine
