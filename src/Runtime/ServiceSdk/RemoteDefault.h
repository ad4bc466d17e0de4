#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace KesUtil::ServiceSdk {

// A remote-configuration default: an int, a float, a text or a bool.
using RemoteDefault = std::variant<int, float, std::string, bool>;

// Defaults by key, in the order the keys were registered.
using RemoteDefaults = std::vector<std::pair<std::string, RemoteDefault>>;

// The value as the remote configuration gives it out: decimal digits, the float's shortest text,
// the text itself, or "true" / "false".
std::string RemoteDefaultText(const RemoteDefault& value);

} // namespace KesUtil::ServiceSdk
