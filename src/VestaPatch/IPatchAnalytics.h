#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Orin::VestaPatch {

// Where the automatic patch sends its analytics events ("Login_AutoPatch", "Login_Download_Start",
// "Login_Download_Complete"). The program binds it to its analytics front and its session clock;
// without a binding no event is sent.
class IPatchAnalytics {
public:
    using Value = std::variant<std::int64_t, std::string>;
    using Parameters = std::vector<std::pair<std::string, Value>>;

    virtual ~IPatchAnalytics() = default;
    virtual void Event(const std::string& name, const Parameters& parameters) = 0;
    // Whole seconds since the session began, sent as "sessionTime".
    virtual std::int64_t SessionTime() = 0;
};

} // namespace Orin::VestaPatch
