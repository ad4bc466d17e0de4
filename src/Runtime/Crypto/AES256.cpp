/*
 * Turns text into Base64 cipher text and back, using the bytes of the key and vector strings as
 * they stand. Encrypt goes from text to cipher bytes to Base64; Decrypt walks the same path
 * backwards, then repairs the UTF-8 and trims it. Both read the shared KEY and IV at the moment of
 * the call, so a text reads back only under the key and vector it was made with.
 */
#include "Runtime/Crypto/AES256.h"

#include "Runtime/Crypto/CryptoError.h"
#include "engine/core/Debug.h"
#include "engine/formats/Aes.h"
#include "engine/formats/Base64.h"
#include "engine/formats/Utf8.h"

#include <cstdint>
#include <span>
#include <vector>

namespace KesUtil::Crypto {

namespace {

// The span borrows the characters and owns nothing, so the text must outlive it.
std::span<const uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The text without Unicode white space at either end.
std::string trim(const std::string& text) {
    // begin stays npos until the first visible character, and end moves just past each visible
    // one. For " a b " they finish at 1 and 4, which gives "a b".
    size_t begin = std::string::npos;
    size_t end = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t start = at;
        char32_t c = 0;
        // The loop has no increment of its own and relies on Next to move at past the character.
        engine::Utf8::Next(text, at, c);
        if (isWhiteSpace(c)) continue;
        if (begin == std::string::npos) begin = start;
        end = at;
    }
    return begin == std::string::npos ? std::string() : text.substr(begin, end - begin);
}

// Base64 readers of the platform skip the white space of line breaks and padding spaces; so do we,
// so that a record file ending in a line break still reads.
std::string withoutAsciiSpace(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') kept += c;
    }
    return kept;
}

} // namespace

void AES256::SetKey(const std::string& key) {
    // Setting a first key, or the same key again, is silent.
    if (!KEY.empty() && KEY != key)
        engine::Debug::LogError("KesUtil.Crypto.AES256 Key error : the process-wide key was replaced by another one");
    KEY = key;
}

void AES256::SetIV(const std::string& iv) {
    IV = iv;
}

std::string_view AES256::chooseKey(std::string_view key) {
    return key.empty() ? std::string_view(KEY) : key;
}

std::string AES256::Encrypt(std::string_view text, std::string_view key) {
    const auto cipher = engine::Aes::Encrypt(engine::AesMode::Cbc, bytesOf(chooseKey(key)), bytesOf(IV), bytesOf(text));
    if (!cipher) throw CryptoError("AES256.Encrypt: " + cipher.Error());
    return engine::Base64::Encode(cipher.Value());
}

std::string AES256::Decrypt(std::string_view base64Text, std::string_view key) {
    const auto cipher = engine::Base64::Decode(withoutAsciiSpace(base64Text));
    if (!cipher) throw CryptoError("AES256.Decrypt: " + cipher.Error());
    const auto plain = engine::Aes::Decrypt(engine::AesMode::Cbc, bytesOf(chooseKey(key)), bytesOf(IV), cipher.Value());
    if (!plain) throw CryptoError("AES256.Decrypt: " + plain.Error());
    const std::vector<uint8_t>& bytes = plain.Value();
    // White space that was at the ends before encryption is lost too: " a " comes back as "a".
    return trim(engine::Utf8::Sanitize(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

} // namespace KesUtil::Crypto
