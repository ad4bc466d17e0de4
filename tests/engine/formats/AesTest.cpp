/*
 * Checks AES in ECB and CBC mode against published vectors, then PKCS7 padding by round trips,
 * then the error results. Inputs are written as hex text and turned into bytes by a helper.
 * Encrypt and Decrypt return a Result, so a test asserts success before it takes the value and
 * reads the error text otherwise.
 */
#include "engine/formats/Aes.h"

#include <gtest/gtest.h>

#include <string>

namespace engine_formats_AesTest {

using namespace engine;

namespace {

// Takes two digits at a time, so "0011" gives the bytes 0x00 and 0x11. A lone last digit is
// dropped, and text that isn't hex makes std::stoi throw. Writing i + 1 < size instead of i < size
// - 1 keeps empty input from wrapping the unsigned size around.
std::vector<uint8_t> Hex(std::string_view hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

// Copies the characters as they are, without reading them as hex, so 32 characters make a 32-byte
// key.
std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// NIST SP 800-38A, appendix F: the same four plaintext blocks under each key size and mode.
constexpr const char* Plain = "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                              "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
// One block long. The ECB cases are given it too and must still match their vectors, so it can't
// affect that mode.
constexpr const char* Iv = "000102030405060708090a0b0c0d0e0f";
constexpr const char* Key128 = "2b7e151628aed2a6abf7158809cf4f3c";
constexpr const char* Key192 = "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b";
constexpr const char* Key256 = "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4";

} // namespace

TEST(Aes, NistVectors) {
    struct Case {
        const char* name;
        AesMode mode;
        const char* key;
        const char* cipher;
    };
    const Case cases[] = {
        {"F.1.1 ECB-AES128", AesMode::Ecb, Key128,
         "3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf"
         "43b1cd7f598ece23881b00e3ed0306887b0c785e27e8ad3f8223207104725dd4"},
        {"F.1.3 ECB-AES192", AesMode::Ecb, Key192,
         "bd334f1d6e45f25ff712a214571fa5cc974104846d0ad3ad7734ecb3ecee4eef"
         "ef7afd2270e2e60adce0ba2face6444e9a4b41ba738d6c72fb16691603c18e0e"},
        {"F.1.5 ECB-AES256", AesMode::Ecb, Key256,
         "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"
         "b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7"},
        {"F.2.1 CBC-AES128", AesMode::Cbc, Key128,
         "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
         "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
        {"F.2.3 CBC-AES192", AesMode::Cbc, Key192,
         "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
         "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd"},
        {"F.2.5 CBC-AES256", AesMode::Cbc, Key256,
         "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
         "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
    };
    for (const Case& c : cases) {
        // Padding is off because the plaintext is four whole blocks and the vectors end there;
        // PKCS7 would append a fifth.
        auto encrypted = Aes::Encrypt(c.mode, Hex(c.key), Hex(Iv), Hex(Plain), AesPadding::None);
        ASSERT_TRUE(encrypted) << c.name << ": " << encrypted.Error();
        EXPECT_EQ(encrypted.Value(), Hex(c.cipher)) << c.name;
        // Decrypts the ciphertext from the table rather than the one just made, so an error shared
        // by both directions can't cancel itself out.
        auto decrypted = Aes::Decrypt(c.mode, Hex(c.key), Hex(Iv), Hex(c.cipher), AesPadding::None);
        ASSERT_TRUE(decrypted) << c.name << ": " << decrypted.Error();
        EXPECT_EQ(decrypted.Value(), Hex(Plain)) << c.name;
    }
}

TEST(Aes, Pkcs7RoundTripsEveryLengthAroundABlock) {
    const std::vector<uint8_t> key = Bytes("0123456789abcdef0123456789abcdef");
    for (AesMode mode : {AesMode::Ecb, AesMode::Cbc}) {
        // The lengths lie at and around the block borders, where padding changes from one byte to
        // a full block.
        for (size_t n : {0, 1, 15, 16, 17, 31, 32, 33}) {
            std::vector<uint8_t> plain(n, 0x5A);
            auto encrypted = Aes::Encrypt(mode, key, Hex(Iv), plain);
            ASSERT_TRUE(encrypted) << encrypted.Error();
            // Padding is added even to whole blocks: 15 bytes give 16, but 16 give 32, and empty
            // input gives 16.
            EXPECT_EQ(encrypted.Value().size(), (n / 16 + 1) * 16);
            auto decrypted = Aes::Decrypt(mode, key, Hex(Iv), encrypted.Value());
            ASSERT_TRUE(decrypted) << decrypted.Error();
            EXPECT_EQ(decrypted.Value(), plain);
        }
    }
}

TEST(Aes, FailuresAreErrorsWithoutKeyMaterial) {
    const std::vector<uint8_t> key = Hex(Key128);
    // A block that decrypts to a last byte of 0x00 or a wrong run is not PKCS7.
    auto plainBlock = Aes::Encrypt(AesMode::Ecb, key, {}, Hex("000102030405060708090a0b0c0d0e00"), AesPadding::None);
    ASSERT_TRUE(plainBlock);
    struct Case {
        // The calls run while the table is being built, and the loop just inspects their results.
        Result<std::vector<uint8_t>> result;
        const char* fragment;
    };
    // Empty ciphertext passes the length check, 0 being a multiple of 16, and fails at the
    // padding, as there is no last byte to read. The sizes in the key and IV messages are those of
    // the arguments, 4 and 2 bytes.
    const Case cases[] = {
        {Aes::Decrypt(AesMode::Ecb, key, {}, plainBlock.Value()), "bad PKCS7 padding"},
        {Aes::Decrypt(AesMode::Ecb, key, {}, std::vector<uint8_t>(15)), "not a whole number of 16-byte blocks"},
        {Aes::Decrypt(AesMode::Ecb, key, {}, std::vector<uint8_t>()), "bad PKCS7 padding"},
        {Aes::Encrypt(AesMode::Ecb, key, {}, std::vector<uint8_t>(15), AesPadding::None), "not a whole number"},
        {Aes::Encrypt(AesMode::Ecb, Hex("00112233"), {}, std::vector<uint8_t>(16)), "key of 4 bytes"},
        {Aes::Encrypt(AesMode::Cbc, key, Hex("0011"), std::vector<uint8_t>(16)), "CBC needs a 16-byte IV, got 2"},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.result);
        EXPECT_NE(c.result.Error().find(c.fragment), std::string::npos) << c.result.Error();
        // Looks for the first two bytes of Key128 in hex, so a message that printed the key that
        // way would fail here.
        EXPECT_EQ(c.result.Error().find("2b7e"), std::string::npos);
    }
}

} // namespace engine_formats_AesTest
