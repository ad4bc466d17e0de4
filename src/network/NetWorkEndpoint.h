#pragma once

#include "network/HTTPMethods.h"
#include "network/NetWorkURLType.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The kind a body key takes its request value as: a 32-bit integer (a JSON number), a boolean, a
// text or, for the package states, a bool array (a JSON array of booleans).
enum class RequestValueKind : std::uint8_t { Int, Bool, String, BoolArray };

std::string_view RequestValueKindName(RequestValueKind kind);

// One body key, or a run of numbered keys. With count 0 the key is `name` itself, filled from
// request value `position`. With count n it stands for the n keys name + "0" .. name + "n-1",
// filled from the positions position .. position + n - 1 ("gTicket" x 4 from 2: "gTicket0" from
// value 2 to "gTicket3" from value 5).
struct NetWorkBodyKey {
    std::string_view name;
    RequestValueKind kind = RequestValueKind::Int;
    int position = 0;
    int count = 0;

    // Keys this entry stands for.
    constexpr int KeyCount() const { return count == 0 ? 1 : count; }
    // The i-th key's name and request position (i < KeyCount()).
    std::string KeyName(int i) const;
    constexpr int KeyPosition(int i) const { return position + i; }
};

// Where the keys of an endpoint sit in its JSON body.
enum class NetWorkBodyShape : std::uint8_t {
    // The keys at the top level: {"gold": 100, "vel": 5}. No keys: no body at all.
    Flat,
    // The keys inside one object under wrapKey: {"heroData": {"heroN": 3, ...}}.
    Wrapped,
    // One stored unit or equipment record. Value 0 (bool) says whether the first key ("index", the
    // server row) is sent, value 1 (int) is the item index whose decimal text is the one top-level
    // key: {"7": {"index": 12, "lv": 2, ...}}, or {"7": {"lv": 1, ...}} for a new record.
    ItemRecord,
    // Merges: value 0 (int) is the number n of merges, value 1 an int array of 4 x n values read as
    // n quadruples (group key, a, b, c). {"Synthesis": {"<group key>": [{"indexA": a, "indexB": b,
    // "indexC": c}, ...]}}: one member per distinct group key in order of first appearance, its
    // array holding that group's quadruples in input order; n = 0 gives {"Synthesis": {}}.
    Synthesis,
};

// The keys of each merge object, in order.
inline constexpr std::array<std::string_view, 3> SynthesisIndexKeys{"indexA", "indexB", "indexC"};

// One row of the endpoint table: the path under the server's base URL, the method its senders use,
// whether the login token goes in the "authorization" header, and how the body is made from the
// packet's positional values. GET requests carry a body too when their endpoint has keys.
struct NetWorkEndpoint {
    static constexpr std::size_t MaxKeyRuns = 7;

    NetWorkURLType type = NetWorkURLType::End;
    std::string_view path;
    HTTPMethods method = HTTPMethods::GET;
    bool needAuthorization = false;
    NetWorkBodyShape shape = NetWorkBodyShape::Flat;
    // The object key of the Wrapped and Synthesis shapes.
    std::string_view wrapKey;
    // The body keys in order; unused entries have an empty name.
    std::array<NetWorkBodyKey, MaxKeyRuns> keys{};

    // The used entries of `keys`.
    constexpr std::span<const NetWorkBodyKey> Keys() const {
        std::size_t used = 0;
        while (used < keys.size() && !keys[used].name.empty())
            ++used;
        return {keys.data(), used};
    }
    // Whether a request of this endpoint carries a body (a Synthesis body always does).
    constexpr bool HasBody() const { return shape == NetWorkBodyShape::Synthesis || !Keys().empty(); }
};
