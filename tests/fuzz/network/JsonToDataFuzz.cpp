#include "network/JsonToData.h"

#include "engine/core/Debug.h"
#include "engine/formats/Json.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

// Any reply body written into the state (the first byte picks the endpoint) is applied or refused
// with an exception, never a crash or an unchecked index. The guest and change-login replies are left
// out: they write the token to the device's protected store.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Debug::SetEcho(false);
    if (size == 0) return 0;
    const auto type = static_cast<NetWorkURLType>(data[0] % static_cast<int>(NetWorkURLType::End));
    if (type == NetWorkURLType::POST_GuestLogin || type == NetWorkURLType::POST_ChangeLoginType) return 0;
    const engine::Result<engine::Json> body =
        engine::Json::Parse(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    if (!body) return 0;
    const std::vector<RequestValue> values{std::string(1, static_cast<char>('0' + data[0] % 16))};
    try {
        JsonToData::Instance().SetNetWorkJsonToData(type, body.Value(), values);
    } catch (const std::exception&) {
    }
    return 0;
}
