/*
 * Checks SecureStore, which keeps named secrets in a JSON file below the persistent data path. The
 * tests cover the file's mode, what happens when the file is damaged or cannot be read, and that
 * no secret appears in the log. Some of them replace the file between calls without telling the
 * store, and the next call has to go by what is on disk. LogCapture records the entries while the
 * echo is off.
 */
#include "TempFolder.h"
#include "support/UnreadableFiles.h"

#include "engine/core/Debug.h"
#include "engine/io/Application.h"
#include "engine/io/SecureStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace engine_io_SecureStoreTest {

using namespace engine;

namespace {

class SecureStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Application::SetPersistentDataPath(folder.path.string()); }
    void TearDown() override { Application::Reset(); }
    TempFolder folder;
};

} // namespace

TEST_F(SecureStoreTest, FileIsReadableByTheOwnerOnly) {
    ASSERT_TRUE(SecureStore::Set("Token", "secret-token-value"));
    struct stat info {};
    ASSERT_EQ(::stat(SecureStore::File().c_str(), &info), 0);
    // The mask leaves the permission bits and drops the file type. 0600 is read and write for the
    // owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SecureStoreTest, ValuesSurviveAndCanBeDeleted) {
    ASSERT_TRUE(SecureStore::Set("Token", "abc"));
    EXPECT_EQ(SecureStore::Get("Token"), "abc");
    // A missing key gives an empty optional, which callers can tell from a stored empty string.
    EXPECT_FALSE(SecureStore::Get("Other").has_value());
    ASSERT_TRUE(SecureStore::Delete("Token"));
    EXPECT_FALSE(SecureStore::Has("Token"));
}

TEST_F(SecureStoreTest, SecretsNeverReachTheLog) {
    LogCapture capture;
    Debug::SetEcho(false);
    SecureStore::Set("Token", "first-secret");
    // The damaged text itself contains the secret, so a parse error that quoted its input would
    // give it away.
    std::ofstream(SecureStore::File()) << "{broken first-secret";
    EXPECT_FALSE(SecureStore::Get("Token").has_value());
    // The byte 0xff never occurs in valid UTF-8, so the value cannot be stored as JSON text. The
    // failure has to be reported without quoting the value. The dash also ends the hex escape.
    EXPECT_FALSE(SecureStore::Set("Token", "bad\xff-second-secret"));
    Debug::SetEcho(true);
    EXPECT_TRUE(capture.Contains("secure_store.json"));
    // Both values contain the word "secret", so one search covers them.
    EXPECT_FALSE(capture.Contains("secret"));
}

TEST_F(SecureStoreTest, AStoreThatCannotBeReadIsNeverWrittenOver) {
    for (const auto& kind : engine::test::UnreadableFiles()) {
        engine::test::MakeUnreadable(kind, SecureStore::File());
        std::string before = engine::test::LinkTarget(SecureStore::File());
        LogCapture capture;
        Debug::SetEcho(false);
        EXPECT_FALSE(SecureStore::Get("Token").has_value()) << kind.kind;
        EXPECT_FALSE(SecureStore::Set("Token", "new-login-token")) << kind.kind;
        // Delete has to rewrite the file as well, so it is refused like Set when the present
        // content is unknown.
        EXPECT_FALSE(SecureStore::Delete("Token")) << kind.kind;
        Debug::SetEcho(true);
        EXPECT_EQ(engine::test::LinkTarget(SecureStore::File()), before) << kind.kind;
        EXPECT_TRUE(capture.Contains("secure_store.json")) << kind.kind;
        EXPECT_FALSE(capture.Contains("new-login-token")) << kind.kind;
    }
}

TEST_F(SecureStoreTest, ADamagedStoreIsKeptAsideBeforeANewOneIsWritten) {
    const std::string damaged = "{\"Token\":\"old-token\""; // cut short
    // A plain stream creates this file with the process's default mode, not one chosen by the
    // store.
    std::ofstream(SecureStore::File()) << damaged;
    LogCapture capture;
    Debug::SetEcho(false);
    // Set succeeds on a damaged store, unlike on an unreadable one, because the old content can
    // first be kept under another name.
    ASSERT_TRUE(SecureStore::Set("Token", "new-token"));
    Debug::SetEcho(true);
    std::filesystem::path aside = SecureStore::File().string() + ".damaged";
    // Opened as binary so that the comparison is byte for byte.
    std::ifstream in(aside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), damaged);
    struct stat info {};
    ASSERT_EQ(::stat(aside.c_str(), &info), 0);
    // The file set aside still holds the old token, so it needs the same narrow mode as the store.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(SecureStore::Get("Token"), "new-token");
    EXPECT_TRUE(capture.Contains("secure_store.json.damaged"));
    EXPECT_FALSE(capture.Contains("old-token"));
    EXPECT_FALSE(capture.Contains("new-token"));
}

} // namespace engine_io_SecureStoreTest
