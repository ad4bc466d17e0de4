/*
 * Makes random login tokens and the hashes they are compared by, both through OpenSSL and both
 * written as lower-case hex.
 */
#include "gameserver/LoginToken.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace gameserver {

namespace {

std::string Hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // The high half comes first, so the byte 0x3f becomes "3f".
        text.push_back(Digits[bytes[i] >> 4]);
        text.push_back(Digits[bytes[i] & 0x0f]);
    }
    return text;
}

} // namespace

std::string LoginToken::New() {
    std::array<unsigned char, 32> bytes{};
    // Only a result of 1 means the bytes are random; going on after a failure could issue a
    // predictable token.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("the random generator cannot make a login token");
    return Hex(bytes.data(), bytes.size());
}

std::string LoginToken::Hash(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    // The buffer fits OpenSSL's largest digest, so only the 32 bytes that SHA-256 reports are
    // converted.
    return Hex(digest.data(), size);
}

} // namespace gameserver
