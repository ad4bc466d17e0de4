#pragma once

#include <optional>
#include <string>

// The login token kept on the device: in the protected store under "Token", never logged, and
// registered as a secret so that no analytics or crash-report text carries it.
class LoginToken {
public:
    static constexpr const char* Key = "Token";

    // The stored token, after a plain copy left by an older install has been moved into the
    // protected store; none when no token (or an empty one) is stored.
    static std::optional<std::string> Load();
    // Registers the current account's token as a secret (UserData::token, set by the login replies).
    static void Protect();
};
