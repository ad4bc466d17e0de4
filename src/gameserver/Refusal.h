#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace gameserver {

// A request the server turns down, changing nothing. The reply carries only the status: 403 for
// every refusal (the client fails such a request at once instead of retrying it), 401 for a
// nickname another account holds, which the nickname screen reads as "name taken", and 400 for a
// request that is malformed as HTTP (a body holding a NUL byte, two different Content-Length
// headers), which no client of the game sends.
class Refusal : public std::runtime_error {
public:
    static constexpr int Refused = 403;
    static constexpr int SameName = 401;
    static constexpr int Malformed = 400;

    explicit Refusal(const std::string& reason, int status = Refused) : std::runtime_error(reason), status(status) {}

    // A text from a request as a reason may quote it: in quotes, at most 32 bytes, every byte
    // outside printable ASCII as '?', so no request can write lines of its own into the log.
    static std::string Quote(std::string_view text) {
        std::string quoted = "'";
        for (char c : text.substr(0, 32))
            quoted += c >= 0x20 && c < 0x7f ? c : '?';
        return quoted + (text.size() > 32 ? "...'" : "'");
    }

    const int status;
};

} // namespace gameserver
