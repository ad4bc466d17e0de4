#pragma once

#include "engine/formats/Result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

enum class AesMode { Ecb, Cbc };
enum class AesPadding { Pkcs7, None };

// AES-128/192/256 (by the key's length of 16, 24 or 32 bytes) in ECB or CBC mode through OpenSSL's
// EVP interface. CBC needs a 16-byte IV; ECB ignores it. With padding None the input must be a
// whole number of 16-byte blocks. Wrong sizes and bad padding are failures; no message ever
// contains key material.
class Aes {
public:
    static Result<std::vector<uint8_t>> Encrypt(AesMode mode, std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                                std::span<const uint8_t> plain, AesPadding padding = AesPadding::Pkcs7);
    static Result<std::vector<uint8_t>> Decrypt(AesMode mode, std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                                std::span<const uint8_t> cipher,
                                                AesPadding padding = AesPadding::Pkcs7);
};

} // namespace engine
