/*
 * Computes SHA-256 through OpenSSL as hex text and compares such hashes.
 */
#include "VestaPatch/BundleHash.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Orin::VestaPatch {

std::string BundleHash::Of(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is not available");
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // The high half comes first: byte 165 gives 165 >> 4 = 10, "a", then 165 & 15 = 5, "5".
        text += Hex[digest[i] >> 4];
        text += Hex[digest[i] & 0x0F];
    }
    return text;
}

bool BundleHash::Matches(const std::optional<std::string>& recorded, std::string_view bytes) {
    if (!recorded) return false;
    const std::string actual = Of(bytes);
    // Only the recorded side is lowered, as Of already writes lower case. Passing both ends makes
    // a recorded hash of another length unequal.
    return std::equal(recorded->begin(), recorded->end(), actual.begin(), actual.end(),
                      [](unsigned char a, unsigned char b) { return std::tolower(a) == b; });
}

// Letter case counts here, unlike in Matches.
bool BundleHash::Same(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    return a && b && *a == *b;
}

} // namespace Orin::VestaPatch
