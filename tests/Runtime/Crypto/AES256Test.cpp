/*
 * Checks AES256 text encryption against known results, round trips, bad input and its process-wide
 * settings. The fixture file pins the exact cipher text, while the other tests derive theirs by
 * calling Encrypt. The key and the initialisation vector set through SetKey and SetIV outlive a
 * single test, so the order of calls matters for the tests that touch them.
 */
#include "Runtime/Crypto/AES256.h"
#include "Runtime/Crypto/CryptoError.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Runtime_Crypto_AES256Test {

using engine::LogCapture;
using engine::LogType;
using KesUtil::Crypto::AES256;
using KesUtil::Crypto::CryptoError;

namespace {

// One row of the file, with its columns in this order and separated by tabs.
struct Fixture {
    std::string key, plain, cipher;
};

// Cases made with the openssl command line (fixtures/make_fixtures.sh).
std::vector<Fixture> LoadFixtures() {
    std::ifstream file(std::string(GAME_TEST_DIR) + "/fixtures/cipher.tsv");
    std::vector<Fixture> fixtures;
    std::string line;
    // A file that cannot be opened gives no lines and so an empty list, which the size check in
    // the test catches.
    while (std::getline(file, line)) {
        std::istringstream row(line);
        Fixture f;
        std::getline(row, f.key, '\t');
        std::getline(row, f.plain, '\t');
        std::getline(row, f.cipher, '\t');
        fixtures.push_back(f);
    }
    return fixtures;
}

// One key for each length AES accepts: 16, 24 and 32 bytes.
const std::string Key16 = "abcdefghijklmnop";
const std::string Key24 = "K3sUtil-24-byte-key-0001";
const std::string Key32 = "KesUtil.Crypto.AES256-32-bytes!!";

class AES256Test : public testing::Test {
protected:
    AES256Test() { engine::Debug::SetEcho(false); }
    ~AES256Test() override { engine::Debug::SetEcho(true); }
};

} // namespace

TEST_F(AES256Test, MatchesTheOpensslCommandLine) {
    const std::vector<Fixture> fixtures = LoadFixtures();
    // Without this an empty list would let the loop below pass without checking anything.
    ASSERT_EQ(fixtures.size(), 7u);
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.plain);
        EXPECT_EQ(AES256::Encrypt(f.plain, f.key), f.cipher);
        EXPECT_EQ(AES256::Decrypt(f.cipher, f.key), f.plain);
    }
}

TEST_F(AES256Test, RoundTripsForEveryKeySize) {
    for (const std::string& key : {Key16, Key24, Key32}) {
        SCOPED_TRACE(key.size());
        const std::string text = "{\"table\":[1,2,3],\"name\":\"영웅\"}";
        const std::string cipher = AES256::Encrypt(text, key);
        // The same text and key give the same cipher text each time, as the initialisation vector
        // is a fixed setting.
        EXPECT_EQ(AES256::Encrypt(text, key), cipher);
        EXPECT_EQ(AES256::Decrypt(cipher, key), text);
    }
}

TEST_F(AES256Test, SurroundingWhiteSpaceComesBackTrimmed) {
    // A round trip is not exact for text with outer white space: both ends are trimmed, but the
    // space between the words stays.
    EXPECT_EQ(AES256::Decrypt(AES256::Encrypt("  padded text\n\t", Key32), Key32), "padded text");
    // Trimming covers Unicode spaces as well, here the ideographic and the no-break space.
    EXPECT_EQ(AES256::Decrypt(AES256::Encrypt("\u3000wide\u00A0", Key32), Key32), "wide");
}

TEST_F(AES256Test, LineBreaksAroundTheCipherTextAreSkipped) {
    EXPECT_EQ(AES256::Decrypt("syL8yLD5teA3bqMZR9X/ag==\r\n", Key16), "Hello");
}

TEST_F(AES256Test, FailuresAreErrors) {
    struct Case {
        const char* name;
        std::string text;
        std::string key;
    };
    const std::string cipher = AES256::Encrypt("The quick brown fox jumps over the lazy dog", Key32);
    std::string tampered = cipher;
    // The 43 characters are padded to 48 bytes, which makes 64 Base64 characters. The third from
    // the end lies in the last block, so changing it garbles the padding. The choice between A and
    // B guarantees a real change.
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
    // The wrong key has the right length, so only its content differs. "AAAA" is valid Base64 but
    // decodes to 3 bytes, less than one block of 16.
    const Case cases[] = {
        {"wrong key", cipher, "KesUtil.Crypto.AES256-32-bytes??"},
        {"bad padding", tampered, Key32},
        {"not Base64", "not*base64!", Key32},
        {"not whole blocks", "AAAA", Key32},
        {"key of an unsupported length", cipher, "short-key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(AES256::Decrypt(c.text, c.key), CryptoError);
    }
    EXPECT_THROW(AES256::Encrypt("text", "short-key"), CryptoError);
}

// Has to run before anything else in the process calls SetKey, since its first check relies on no
// key being set.
TEST_F(AES256Test, ProcessWideKeyServesCallsWithoutAKey) {
    // With no key set yet the key is empty, which the cipher refuses.
    EXPECT_THROW(AES256::Encrypt("text"), CryptoError);

    LogCapture log;
    AES256::SetKey(Key24);
    // An empty key argument means the same as leaving it out: the process-wide key is used.
    EXPECT_EQ(AES256::Encrypt("text", ""), AES256::Encrypt("text", Key24));
    EXPECT_EQ(AES256::Decrypt(AES256::Encrypt("text", Key24)), "text");
    // Setting the same key again is accepted silently.
    AES256::SetKey(Key24);
    EXPECT_EQ(log.Entries().size(), 0u);

    // Changing to another key logs an error, yet the new key does take effect.
    AES256::SetKey(Key16);
    EXPECT_EQ(log.Count(LogType::Error, "KesUtil.Crypto.AES256 Key error "), 1);
    EXPECT_EQ(AES256::Encrypt("text"), AES256::Encrypt("text", Key16));
    // Neither the old nor the new key may appear in a log message.
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.message.find(Key16), std::string::npos);
        EXPECT_EQ(entry.message.find(Key24), std::string::npos);
    }
}

TEST_F(AES256Test, InitialisationVectorIsASetting) {
    const std::string withDefault = AES256::Encrypt("text", Key16);
    AES256::SetIV("6543210987654321");
    const std::string withOther = AES256::Encrypt("text", Key16);
    EXPECT_NE(withOther, withDefault);
    EXPECT_EQ(AES256::Decrypt(withOther, Key16), "text");
    // Put back because the setting is process-wide and the fixture comparison depends on the
    // default.
    AES256::SetIV(AES256::DefaultIV);
    EXPECT_EQ(AES256::Encrypt("text", Key16), withDefault);
}

} // namespace Runtime_Crypto_AES256Test
