/*
 * Checks which base addresses the settings accept and what they store: trailing slashes are cut,
 * and a refused address leaves the default in place.
 */
#include "network/NetWorkSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace network_NetWorkSettingsTest {

namespace {

TEST(NetWorkSettingsTest, TheBaseUrlDefaultsToTheLocalServerAndTakesOnlyHttpAddresses) {
    EXPECT_EQ(NetWorkSettings().baseUrl, "http://127.0.0.1:7780");
    struct Case {
        std::string url;
        bool taken;
        std::string stored;
    };
    // The refused ones lack an http or https scheme, have no host, or contain a space or a line
    // break.
    const Case cases[] = {
        {"http://127.0.0.1:41234", true, "http://127.0.0.1:41234"},
        {"https://game.example.org/", true, "https://game.example.org"},
        {"http://localhost:7780//", true, "http://localhost:7780"},
        {"ftp://127.0.0.1", false, ""},
        {"127.0.0.1:7780", false, ""},
        {"http://", false, ""},
        {"http://bad host", false, ""},
        {"http://host\n", false, ""},
    };
    for (const Case& c : cases) {
        // Fresh settings for each case, so a refusal is compared with the default and not with the
        // address of the case before.
        NetWorkSettings settings;
        EXPECT_EQ(settings.SetBaseUrl(c.url), c.taken) << c.url;
        EXPECT_EQ(settings.baseUrl, c.taken ? c.stored : std::string(NetWorkSettings::DefaultBaseUrl)) << c.url;
    }
}

} // namespace

} // namespace network_NetWorkSettingsTest
