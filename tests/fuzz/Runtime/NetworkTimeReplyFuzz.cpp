#include "Runtime/ServerTime/InternetTime.h"
#include "Runtime/ServerTime/NistClient.h"
#include "Runtime/ServerTime/NtpClient.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using KesUtil::ServerTime::InternetTime;
using KesUtil::ServerTime::NistClient;
using KesUtil::ServerTime::NtpClient;

// Any reply of a time source is a time or none: an SNTP datagram, a daytime line, a date header.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    NtpClient::ReadReply(reply);
    NistClient::ParseReply(reply);
    InternetTime::ParseDate(reply);
    return 0;
}
