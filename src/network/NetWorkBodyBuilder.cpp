/*
 * Turns a packet's positional values into JSON text: Build looks up the endpoint's row, lets the
 * row's shape choose the layout, and fills the members through AddKeys or Synthesis. Both read
 * through Values, which checks position and type at each access and throws with the endpoint's
 * name. The text is made only after the whole body is built, so a bad value yields no partial
 * request.
 */
#include "network/NetWorkBodyBuilder.h"

#include "network/NetWorkBodyError.h"
#include "network/NetWorkEndpoints.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

using Body = nlohmann::ordered_json;

// The kinds of RequestValue's alternatives, in their order, for the error messages.
constexpr std::array<std::string_view, std::variant_size_v<RequestValue>> ValueKindNames{
    "an int", "a bool", "a string", "a bool array", "an int array"};

class Values {
public:
    Values(NetWorkURLType type, std::span<const RequestValue> values) : type(type), values(values) {}

    // T must be exactly the stored alternative, with no conversion between kinds: a bool given for
    // an Int key throws instead of being sent as 1.
    template <class T> const T& At(int position, std::string_view expected) const {
        if (position < 0 || static_cast<std::size_t>(position) >= values.size())
            Fail("value " + std::to_string(position) + " is missing, expected " + std::string(expected));
        const RequestValue& value = values[static_cast<std::size_t>(position)];
        if (const T* typed = std::get_if<T>(&value)) return *typed;
        Fail("value " + std::to_string(position) + " is " + std::string(ValueKindNames[value.index()]) + ", expected " +
             std::string(expected));
    }

    Body Json(RequestValueKind kind, int position) const {
        const std::string_view expected = RequestValueKindName(kind);
        switch (kind) {
        case RequestValueKind::Int:
            return At<std::int32_t>(position, expected);
        case RequestValueKind::Bool:
            return At<bool>(position, expected);
        case RequestValueKind::String:
            return At<std::string>(position, expected);
        case RequestValueKind::BoolArray:
            return At<std::vector<bool>>(position, expected);
        }
        Fail("value " + std::to_string(position) + " has no kind");
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw NetWorkBodyError(std::string(NetWorkURLTypeName(type)) + " body: " + what);
    }

private:
    NetWorkURLType type;
    // The span borrows the caller's values, so a Values object must not outlive them.
    std::span<const RequestValue> values;
};

// Members come out in table order because ordered_json keeps insertion order. The run {"slot",
// Int, 5, 10} writes ten of them, "slot0" from value 5 to "slot9" from value 14.
void AddKeys(Body& object, std::span<const NetWorkBodyKey> keys, const Values& values) {
    for (const NetWorkBodyKey& key : keys)
        for (int i = 0; i < key.KeyCount(); ++i)
            object[key.KeyName(i)] = values.Json(key.kind, key.KeyPosition(i));
}

Body Synthesis(const Values& values) {
    const std::int32_t merges = values.At<std::int32_t>(0, "an int");
    const auto& quadruples = values.At<std::vector<std::int32_t>>(1, "an int array");
    if (merges < 0) values.Fail("value 0 counts " + std::to_string(merges) + " merges");
    // Integer division counts whole quadruples: 7 ints give 1, too few for 2 merges, while ints
    // beyond 4 x merges are ignored.
    if (quadruples.size() / 4 < static_cast<std::size_t>(merges))
        values.Fail("value 1 holds " + std::to_string(quadruples.size()) + " ints, " + std::to_string(merges) +
                    " merges need " + std::to_string(4 * static_cast<std::size_t>(merges)));
    Body groups = Body::object();
    for (std::size_t merge = 0; merge < static_cast<std::size_t>(merges); ++merge) {
        const std::int32_t* q = &quadruples[4 * merge];
        Body indexes = Body::object();
        for (std::size_t i = 0; i < SynthesisIndexKeys.size(); ++i)
            indexes[std::string(SynthesisIndexKeys[i])] = q[i + 1];
        // The first use of a group key creates a null member, which push_back turns into an array;
        // the quadruples 5,1,2,3 and 5,8,9,10 both land under "5".
        groups[std::to_string(q[0])].push_back(std::move(indexes));
    }
    return groups;
}

} // namespace

ServerJson NetWorkBodyBuilder::Build(NetWorkURLType type, std::span<const RequestValue> requestValues) {
    const Values values(type, requestValues);
    const NetWorkEndpoint* endpoint = FindNetWorkEndpoint(type);
    if (endpoint == nullptr) values.Fail("the endpoint is outside the endpoint table");

    Body body = Body::object();
    switch (endpoint->shape) {
    case NetWorkBodyShape::Flat:
        AddKeys(body, endpoint->Keys(), values);
        break;
    case NetWorkBodyShape::Wrapped: {
        Body inner = Body::object();
        AddKeys(inner, endpoint->Keys(), values);
        body[std::string(endpoint->wrapKey)] = std::move(inner);
        break;
    }
    case NetWorkBodyShape::ItemRecord: {
        // Positions do not shift for a new record: "lv" reads value 3 whether or not "index" is
        // sent from value 2.
        const bool stored = values.At<bool>(0, "a bool");
        const std::int32_t item = values.At<std::int32_t>(1, "an int");
        Body inner = Body::object();
        // The first key is the server row, which a record not stored yet does not have.
        AddKeys(inner, endpoint->Keys().subspan(stored ? 0 : 1), values);
        body[std::to_string(item)] = std::move(inner);
        break;
    }
    case NetWorkBodyShape::Synthesis:
        body[std::string(endpoint->wrapKey)] = Synthesis(values);
        break;
    }
    // Only a Flat endpoint without keys arrives here empty; the other shapes have added one
    // member, even for zero merges.
    if (body.empty()) return {std::string(), endpoint->needAuthorization};
    try {
        // dump throws on invalid UTF-8, and the library's error is replaced by one that names the
        // endpoint.
        return {body.dump(), endpoint->needAuthorization};
    } catch (const nlohmann::json::type_error&) {
        values.Fail("a text value is not valid UTF-8");
    }
}
