/*
 * Converts bytes to Base64 text without line breaks, and back. Encoding uses OpenSSL's block
 * encoder, while decoding looks up each character in a table and reports the offset of the first
 * bad one. Decoding is strict: white space, absent padding and characters outside the + and /
 * alphabet are failures, and no partial result is returned.
 */
#include "engine/formats/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <climits>

namespace engine {

namespace {

constexpr std::array<int8_t, 256> DecodeTable = [] {
    std::array<int8_t, 256> table{};
    // -1 marks a byte outside the alphabet. That includes '=', which Decode handles before it
    // looks here.
    table.fill(-1);
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
    return table;
}();

std::string Describe(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    // Starting at 0x21 leaves out the space, which is easier to see as "byte 0x20" than in quotes.
    if (u >= 0x21 && u < 0x7F) return std::string("'") + c + "'";
    static const char* hex = "0123456789ABCDEF";
    return std::string("byte 0x") + hex[u >> 4] + hex[u & 15];
}

} // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string out;
    // EVP_EncodeBlock takes an int length; feed it in chunks of whole 3-byte groups.
    constexpr size_t Chunk = 3 * (1 << 20);
    for (size_t at = 0; at < bytes.size(); at += Chunk) {
        size_t n = std::min(Chunk, bytes.size() - at);
        size_t start = out.size();
        // Each started group of 3 bytes gives 4 characters, and the extra one holds the
        // terminating NUL that OpenSSL writes; the resize below cuts it off. For 4 bytes that is 8
        // + 1.
        out.resize(start + 4 * ((n + 2) / 3) + 1);
        int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + start), bytes.data() + at,
                                      static_cast<int>(n));
        out.resize(start + static_cast<size_t>(written));
    }
    return out;
}

std::string Base64::Encode(std::string_view text) {
    return Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

Result<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    using Bytes = Result<std::vector<uint8_t>>;
    if (text.size() % 4 != 0)
        return Bytes::Failure("Base64: length " + std::to_string(text.size()) + " is not a multiple of 4");
    size_t padding = 0;
    // The length check above guarantees at least 4 characters here, so size - 2 stays in range.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        int value;
        if (c == '=') {
            if (i < text.size() - padding)
                return Bytes::Failure("Base64: padding '=' at offset " + std::to_string(i) + " before the end");
            // Counts as six zero bits, so that the last group still fills up to 24 bits.
            value = 0;
        } else {
            value = DecodeTable[static_cast<unsigned char>(c)];
            if (value < 0)
                return Bytes::Failure("Base64: invalid character " + Describe(c) + " at offset " + std::to_string(i));
        }
        // "TWE=" gathers 19, 22, 4 and 0 into 0x4D6100, the bytes of "Ma" and a zero.
        group = (group << 6) | static_cast<uint32_t>(value);
        if (i % 4 == 3) {
            out.push_back(static_cast<uint8_t>(group >> 16));
            out.push_back(static_cast<uint8_t>(group >> 8));
            out.push_back(static_cast<uint8_t>(group));
            group = 0;
        }
    }
    // Removes the zero bytes that padding produced, one for each '='.
    out.resize(out.size() - padding);
    return Bytes::Success(std::move(out));
}

} // namespace engine
