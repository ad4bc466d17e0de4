/*
 * Checks that registered secrets and the table service's key word are replaced by a marker, and
 * that a removed secret shows again.
 */
#include "Runtime/ServiceSdk/SecretFilter.h"

#include "Runtime/DB/Core/TableService.h"

#include <gtest/gtest.h>

namespace Runtime_ServiceSdk_SecretFilterTest {

using KesUtil::ServiceSdk::SecretFilter;

TEST(SecretFilterTest, RegisteredSecretsAndTheTableKeyWordsNeverPass) {
    // The registered secrets are static state, so the test clears them at both ends.
    SecretFilter::Clear();
    SecretFilter::Add("tok-123456");
    // Three characters can be added, yet Redact leaves them in the text.
    SecretFilter::Add("abc");
    // Not added by this test; it must be hidden without registration.
    const std::string& keyWord = KesDB::Core::TableService::EncryptKeyWord();
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"authorization: tok-123456", "authorization: [secret]"},
        {"tok-123456tok-123456 and tok-123456", "[secret][secret] and [secret]"},
        {"abc is too short to hide", "abc is too short to hide"},
        {"key " + keyWord, "key [secret]"},
        {"nothing here", "nothing here"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SecretFilter::Redact(c.text), c.expected) << c.text;

    SecretFilter::Remove("tok-123456");
    EXPECT_EQ(SecretFilter::Redact("tok-123456"), "tok-123456");
    SecretFilter::Clear();
}

} // namespace Runtime_ServiceSdk_SecretFilterTest
