/*
 * Checks a request body in two layers. Read parses the text and, for flat and wrapped bodies,
 * compares it with the endpoint's key list; the accessors then check kind and range again as a
 * handler takes each value. Failures throw a Refusal through Refuse or directly, so a handler
 * needs no error paths. Nested values come back as RequestBody objects whose scope records the way
 * to them, which lets a message name the exact place, such as "body.items[2].count".
 */
#include "gameserver/RequestBody.h"

#include "gameserver/Refusal.h"

namespace gameserver {

namespace {

bool HasKind(const engine::Json& value, RequestValueKind kind) {
    switch (kind) {
    case RequestValueKind::Int:
        return value.Kind() == engine::JsonKind::Int32;
    case RequestValueKind::Bool:
        return value.Kind() == engine::JsonKind::Bool;
    case RequestValueKind::String:
        return value.Kind() == engine::JsonKind::String;
    // An empty array passes, and the length is not looked at here; Bools compares it with the
    // count its caller expects.
    case RequestValueKind::BoolArray:
        if (!value.IsArray()) return false;
        for (std::size_t i = 0; i < value.Size(); ++i)
            if (value.At(i).Kind() != engine::JsonKind::Bool) return false;
        return true;
    }
    return false;
}

} // namespace

RequestBody RequestBody::Read(const NetWorkEndpoint& endpoint, std::string_view text) {
    // A text body never holds a NUL byte; one that does may hide bytes behind a valid JSON start.
    if (text.find('\0') != std::string_view::npos) throw Refusal("the body holds a NUL byte", Refusal::Malformed);
    // Beyond the NUL check above, the text is ignored for an endpoint without a body. The empty
    // object makes a required value count as missing rather than fail in some other way.
    if (!endpoint.HasBody()) return RequestBody(engine::Json(nlohmann::json::object()), "body");
    engine::Result<engine::Json> parsed = engine::Json::Parse(text);
    if (!parsed) throw Refusal("the body is not JSON: " + parsed.Error());
    RequestBody body(parsed.Value(), "body");
    if (!body.value.IsObject()) throw Refusal("the body is not a JSON object");
    // Only the key check looks inside the wrapper. The outer body is what gets returned, so a
    // handler still has to call Object with the wrap key itself.
    RequestBody keyed = endpoint.shape == NetWorkBodyShape::Wrapped ? body.Object(endpoint.wrapKey) : body;
    // Bodies of other shapes pass with nothing checked beyond being an object; for those the
    // accessors are the only check.
    if (endpoint.shape == NetWorkBodyShape::Flat || endpoint.shape == NetWorkBodyShape::Wrapped) {
        // One entry can stand for several numbered keys, and each of its names must be present
        // with the right kind. Keys outside the list are not refused.
        for (const NetWorkBodyKey& key : endpoint.Keys())
            for (int i = 0; i < key.KeyCount(); ++i) {
                const std::string name = key.KeyName(i);
                const std::optional<engine::Json> member = keyed.value.Get(name);
                if (!member) keyed.Refuse(name, "is missing");
                if (!HasKind(*member, key.kind))
                    keyed.Refuse(name, "is " + std::string(engine::JsonKindName(member->Kind())) + ", expected " +
                                           std::string(RequestValueKindName(key.kind)));
            }
    }
    return body;
}

// Never returns; the accessors rely on this when they use a member right after the check. Scope
// "body" and key "seasonN" give "body.seasonN is missing", while an empty key leaves out the dot
// and names the value itself.
void RequestBody::Refuse(std::string_view key, std::string_view what) const {
    throw Refusal(scope + (key.empty() ? std::string() : "." + std::string(key)) + " " + std::string(what));
}

// Both bounds are inclusive, so equal bounds admit exactly one value.
std::int32_t RequestBody::Int(std::string_view key, std::int32_t min, std::int32_t max) const {
    const std::optional<engine::Json> member = value.Get(key);
    if (!member || member->Kind() != engine::JsonKind::Int32) Refuse(key, "is not a 32-bit integer");
    const std::int32_t number = member->AsInt();
    if (number < min || number > max)
        Refuse(key, std::to_string(number) + " is outside " + std::to_string(min) + " to " + std::to_string(max));
    return number;
}

bool RequestBody::Bool(std::string_view key) const {
    const std::optional<engine::Json> member = value.Get(key);
    if (!member || member->Kind() != engine::JsonKind::Bool) Refuse(key, "is not a boolean");
    return member->AsBool();
}

// The limit counts bytes, not characters: 64 bytes hold 64 ASCII letters but only 21 characters of
// three UTF-8 bytes each.
std::string RequestBody::Text(std::string_view key, std::size_t maxBytes) const {
    const std::optional<engine::Json> member = value.Get(key);
    if (!member || member->Kind() != engine::JsonKind::String) Refuse(key, "is not a string");
    std::string text = *member->AsString();
    if (text.size() > maxBytes) Refuse(key, "is longer than " + std::to_string(maxBytes) + " bytes");
    return text;
}

// The size must match exactly and is compared before any element is read, so the loop stays inside
// the array. Faults are reported under the array's key, without the element's index.
std::vector<bool> RequestBody::Bools(std::string_view key, std::size_t count) const {
    const RequestBody array = Array(key);
    if (array.Size() != count)
        Refuse(key, "holds " + std::to_string(array.Size()) + " values, expected " + std::to_string(count));
    std::vector<bool> flags;
    for (std::size_t i = 0; i < count; ++i) {
        const engine::Json element = array.value.At(i);
        if (element.Kind() != engine::JsonKind::Bool) Refuse(key, "holds a value that is not a boolean");
        flags.push_back(element.AsBool());
    }
    return flags;
}

// The longer scope goes with the result: a bad "count" inside Object("item") is reported as
// "body.item.count".
RequestBody RequestBody::Object(std::string_view key) const {
    const std::optional<engine::Json> member = value.Get(key);
    if (!member || !member->IsObject()) Refuse(key, "is not an object");
    return RequestBody(*member, scope + "." + std::string(key));
}

RequestBody RequestBody::Array(std::string_view key) const {
    const std::optional<engine::Json> member = value.Get(key);
    if (!member || !member->IsArray()) Refuse(key, "is not an array");
    return RequestBody(*member, scope + "." + std::string(key));
}

std::vector<std::string> RequestBody::Keys() const {
    return value.Keys();
}

std::size_t RequestBody::Size() const {
    return value.Size();
}

// Checks presence only, whatever the kind, so it suits names taken from Keys; the caller learns
// the kind from the next accessor.
RequestBody RequestBody::Member(const std::string& key) const {
    const std::optional<engine::Json> member = value.Get(key);
    if (!member) Refuse(key, "is missing");
    return RequestBody(*member, scope + "." + key);
}

// With three elements, 0 to 2 are valid. The index goes into the scope in brackets, so it shows up
// in later messages about that element.
RequestBody RequestBody::At(std::size_t index) const {
    if (index >= value.Size()) Refuse("", "has no element " + std::to_string(index));
    return RequestBody(value.At(index), scope + "[" + std::to_string(index) + "]");
}

} // namespace gameserver
