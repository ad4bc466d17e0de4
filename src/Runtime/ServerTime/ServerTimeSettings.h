#pragma once

#include <string>
#include <vector>

namespace KesUtil::ServerTime {

// Where the network-time clients ask, in the order they ask: the web pages whose "date" header is
// read (shuffled before every use), the two SNTP hosts (in this order) and the daytime servers
// (shuffled). Read on the main thread when a query starts.
struct ServerTimeSettings {
    std::vector<std::string> webPages = {
        "https://www.google.com/robots.txt",
        "https://www.microsoft.com/robots.txt",
        "https://www.apple.com/robots.txt",
        "https://www.amazon.com/robots.txt",
    };
    std::vector<std::string> ntpHosts = {"pool.ntp.org", "time.apple.com"};
    int ntpPort = 123;
    std::vector<std::string> daytimeServers = {
        "time-a-g.nist.gov",   "time-b-g.nist.gov",   "time-c-g.nist.gov",   "time-d-g.nist.gov",
        "time-a-wwv.nist.gov", "time-b-wwv.nist.gov", "time-c-wwv.nist.gov",
    };
    int daytimePort = 13;

    // The settings every client reads; a test or the app's start-up may change them.
    static ServerTimeSettings& Current() {
        static ServerTimeSettings settings;
        return settings;
    }
};

} // namespace KesUtil::ServerTime
