/*
 * Encrypts or decrypts a whole buffer in one call. Both public methods go to Run with a direction
 * flag; it picks the cipher by mode and key length, checks the sizes, then takes an OpenSSL
 * context through set-up, update and final in that order. A failure at any step returns a message
 * and no partial output.
 */
#include "engine/formats/Aes.h"

#include <openssl/evp.h>

#include <memory>
#include <string>

namespace engine {

namespace {

constexpr size_t BlockSize = 16;

struct CipherRow {
    AesMode mode;
    size_t keyBytes;
    const EVP_CIPHER* (*cipher)();
};

// Holds functions, not ciphers, since OpenSSL hands out the cipher objects at run time. A mode and
// key length without a row here is refused.
constexpr CipherRow Ciphers[] = {
    {AesMode::Ecb, 16, EVP_aes_128_ecb}, {AesMode::Ecb, 24, EVP_aes_192_ecb}, {AesMode::Ecb, 32, EVP_aes_256_ecb},
    {AesMode::Cbc, 16, EVP_aes_128_cbc}, {AesMode::Cbc, 24, EVP_aes_192_cbc}, {AesMode::Cbc, 32, EVP_aes_256_cbc},
};

using Bytes = Result<std::vector<uint8_t>>;

Bytes Run(bool encrypt, AesMode mode, std::span<const uint8_t> key, std::span<const uint8_t> iv,
          std::span<const uint8_t> input, AesPadding padding) {
    const char* action = encrypt ? "AES encrypt" : "AES decrypt";
    const EVP_CIPHER* cipher = nullptr;
    for (const CipherRow& row : Ciphers)
        if (row.mode == mode && row.keyBytes == key.size()) cipher = row.cipher();
    if (!cipher)
        return Bytes::Failure(std::string(action) + ": key of " + std::to_string(key.size()) +
                              " bytes (16, 24 or 32 expected)");
    // OpenSSL receives the IV as a bare pointer and reads a full block from it, so the length must
    // be checked first.
    if (mode == AesMode::Cbc && iv.size() != BlockSize)
        return Bytes::Failure(std::string(action) + ": CBC needs a 16-byte IV, got " + std::to_string(iv.size()));
    // Only padded encryption accepts any length; ciphertext is made of whole blocks whatever the
    // padding.
    if ((padding == AesPadding::None || !encrypt) && input.size() % BlockSize != 0)
        return Bytes::Failure(std::string(action) + ": " + std::to_string(input.size()) +
                              " bytes is not a whole number of 16-byte blocks");
    // OpenSSL counts in int. Keeping one block in reserve lets written + last fit as well.
    if (input.size() > static_cast<size_t>(INT32_MAX) - BlockSize)
        return Bytes::Failure(std::string(action) + ": input too long");

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), mode == AesMode::Cbc ? iv.data() : nullptr,
                                  encrypt ? 1 : 0) != 1)
        return Bytes::Failure(std::string(action) + ": cipher set-up failed");
    // OpenSSL pads by default, so None has to switch it off. Padding always adds something: 16
    // bytes encrypt to 32 with it and to 16 without.
    EVP_CIPHER_CTX_set_padding(ctx.get(), padding == AesPadding::Pkcs7 ? 1 : 0);

    // The extra block leaves room for padding: 20 bytes become 32, within the 36 reserved.
    std::vector<uint8_t> out(input.size() + BlockSize);
    int written = 0, last = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        return Bytes::Failure(std::string(action) + ": cipher failed");
    // Padded decryption holds back the last block until here, where its padding is checked and
    // removed. A wrong key usually fails here, but success does not prove the key right.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        return Bytes::Failure(std::string(action) + (encrypt ? ": cipher failed" : ": bad PKCS7 padding"));
    out.resize(static_cast<size_t>(written + last));
    return Bytes::Success(std::move(out));
}

} // namespace

Result<std::vector<uint8_t>> Aes::Encrypt(AesMode mode, std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                          std::span<const uint8_t> plain, AesPadding padding) {
    return Run(true, mode, key, iv, plain, padding);
}

Result<std::vector<uint8_t>> Aes::Decrypt(AesMode mode, std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                          std::span<const uint8_t> cipher, AesPadding padding) {
    return Run(false, mode, key, iv, cipher, padding);
}

} // namespace engine
