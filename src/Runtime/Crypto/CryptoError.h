#pragma once

#include <stdexcept>
#include <string>

namespace KesUtil::Crypto {

// A text the cipher could not encrypt or decrypt: bad Base64, an unsupported key length, a wrong
// key or vector (bad padding). The message never holds key material.
class CryptoError : public std::runtime_error {
public:
    explicit CryptoError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace KesUtil::Crypto
