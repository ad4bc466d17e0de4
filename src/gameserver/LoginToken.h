#pragma once

#include <string>
#include <string_view>

namespace gameserver {

// Login tokens: 256 random bits from the operating system's generator, written as 64 hex digits.
// The database keeps only a token's SHA-256, so a copy of the file lets no one log in; a token
// carries enough randomness that its hash needs no salt.
class LoginToken {
public:
    LoginToken() = delete;

    // Throws std::runtime_error when the generator fails.
    static std::string New();
    // The SHA-256 of the text as 64 lower-case hex digits (also used for federation credentials).
    static std::string Hash(std::string_view text);
};

} // namespace gameserver
