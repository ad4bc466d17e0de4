#pragma once

#include "engine/formats/Json.h"
#include "network/NetWorkEndpoint.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gameserver {

// The JSON body of a request, or an object inside it, read by kind. Every read refuses (throws
// Refusal) a missing key, a value of another kind or one outside the given range, so a handler
// only ever sees values it can store.
class RequestBody {
public:
    // The body of an endpoint: a JSON object holding every key of the endpoint's table row with
    // its kind (for a wrapped body, inside the wrapping object). An endpoint without keys takes any
    // body and ignores it. A body holding a NUL byte is refused as malformed (400) on every
    // endpoint.
    static RequestBody Read(const NetWorkEndpoint& endpoint, std::string_view text);

    RequestBody() = default;
    RequestBody(engine::Json value, std::string scope) : value(std::move(value)), scope(std::move(scope)) {}

    bool Has(std::string_view key) const { return value.Has(key); }
    std::int32_t Int(std::string_view key, std::int32_t min, std::int32_t max) const;
    bool Bool(std::string_view key) const;
    // A text of at most maxBytes bytes.
    std::string Text(std::string_view key, std::size_t maxBytes) const;
    // An array of exactly `count` booleans.
    std::vector<bool> Bools(std::string_view key, std::size_t count) const;
    // A member that must be an object / an array.
    RequestBody Object(std::string_view key) const;
    RequestBody Array(std::string_view key) const;

    // This value as an object of members, or as an array of elements.
    std::vector<std::string> Keys() const;
    std::size_t Size() const;
    RequestBody Member(const std::string& key) const;
    RequestBody At(std::size_t index) const;
    bool IsObject() const { return value.IsObject(); }

    [[noreturn]] void Refuse(std::string_view key, std::string_view what) const;

private:
    engine::Json value;
    std::string scope = "body";
};

} // namespace gameserver
