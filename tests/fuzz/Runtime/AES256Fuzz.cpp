/*
 * Decrypts each input as cipher text under one fixed key, where any exception other than
 * CryptoError leaves the function and ends the run as a failure.
 */
#include "Runtime/Crypto/AES256.h"
#include "Runtime/Crypto/CryptoError.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using KesUtil::Crypto::AES256;
using KesUtil::Crypto::CryptoError;

// Any cipher text either decrypts or raises CryptoError.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        AES256::Decrypt(text, "abcdefghijklmnop");
    } catch (const CryptoError&) {
    }
    return 0;
}
