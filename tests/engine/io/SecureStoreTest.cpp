#include "TempFolder.h"

#include "engine/core/Debug.h"
#include "engine/io/Application.h"
#include "engine/io/SecureStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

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
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SecureStoreTest, ValuesSurviveAndCanBeDeleted) {
    ASSERT_TRUE(SecureStore::Set("Token", "abc"));
    EXPECT_EQ(SecureStore::Get("Token"), "abc");
    EXPECT_FALSE(SecureStore::Get("Other").has_value());
    ASSERT_TRUE(SecureStore::Delete("Token"));
    EXPECT_FALSE(SecureStore::Has("Token"));
}

TEST_F(SecureStoreTest, SecretsNeverReachTheLog) {
    LogCapture capture;
    Debug::SetEcho(false);
    SecureStore::Set("Token", "first-secret");
    std::ofstream(SecureStore::File()) << "{broken first-secret";
    EXPECT_FALSE(SecureStore::Get("Token").has_value());
    EXPECT_FALSE(SecureStore::Set("Token", "bad\xff-second-secret"));
    Debug::SetEcho(true);
    EXPECT_TRUE(capture.Contains("secure_store.json"));
    EXPECT_FALSE(capture.Contains("secret"));
}
