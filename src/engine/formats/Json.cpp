/*
 * Parses JSON text into one shared, read-only tree and hands out views that point into it. Parse
 * refuses text it cannot accept and reshapes fractional numbers as they arrive, so later reads see
 * values already rounded to float where that fits. Each view pairs a shared owner of the whole
 * tree with a pointer to one value in it. The keyed getters find the member first, then pass it to
 * the matching As method, which checks its kind. Parse reports bad text as a failed Result, while
 * typed reads throw JsonError.
 */
#include "engine/formats/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Thrown out of the parser callback to abandon a parse. It is not one of the library's exception
// types, so Parse needs a catch of its own for it.
struct TooDeep {};

// True when narrowing to float neither overflows nor loses a nonzero value: 1e39 becomes infinity
// and 1e-50 becomes 0, so both stay doubles, while a true 0.0 passes. Lost digits do not count, so
// 0.123456789 fits.
bool FitsFloat(double v) {
    if (!std::isfinite(v)) return false;
    float f = static_cast<float>(v);
    return std::isfinite(f) && (f != 0.0f || v == 0.0);
}

// Rewrites a fractional number held in float range as the double of its float's shortest text.
void NormaliseFloat(nlohmann::json& value) {
    // Digits beyond float precision are dropped for good here: 0.123456789 is stored as
    // 0.12345679, and GetDouble then returns that too.
    double v = value.get<double>();
    if (FitsFloat(v)) value = Json::FromFloat(static_cast<float>(v));
}

// Gives "an int", "an array" or "a string" for messages. Null takes no article, so the text reads
// "is null".
std::string WithArticle(JsonKind kind) {
    std::string name = JsonKindName(kind);
    if (kind == JsonKind::Null) return name;
    return (name[0] == 'i' || name[0] == 'a' || name[0] == 'o' ? "an " : "a ") + name;
}

// The kind of fault of a parse error without the text it quotes: the library's message is
// "[json.exception.parse_error.N] parse error at line L, column C: <kind>; last read: '<input>'...",
// and the input it read may be a secret (a login token), so everything from "; last read" on goes.
// (Its messages with no "last read" name only token kinds, never input.)
std::string FaultKind(const nlohmann::json::parse_error& e) {
    std::string_view message = e.what();
    // The first ": " ends the position part, which Parse replaces with its own byte count. What
    // remains is, for example, "syntax error while parsing value - invalid literal".
    if (const std::size_t colon = message.find(": "); colon != std::string_view::npos) message.remove_prefix(colon + 2);
    if (const std::size_t read = message.find("; last read"); read != std::string_view::npos)
        message = message.substr(0, read);
    return std::string(message);
}

std::string Quote(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

} // namespace

// The enum value is the index, so this table must keep the order of JsonKind and gain an entry
// with each new kind.
const char* JsonKindName(JsonKind kind) {
    static constexpr const char* names[] = {"null",   "bool",   "int",   "int64", "float",
                                            "double", "string", "array", "object"};
    return names[static_cast<int>(kind)];
}

Json::Json() : Json(nlohmann::json()) {}

// Takes the value as it stands: the float rounding and the depth limit belong to Parse and are not
// applied here. Code that puts a float into such a value can use FromFloat to get the same form.
Json::Json(nlohmann::json value) {
    auto owned = std::make_shared<nlohmann::json>(std::move(value));
    // The pointer is taken before the move, which leaves `owned` empty.
    node = owned.get();
    root = std::move(owned);
}

// Goes float to shortest text to double, so 0.1f becomes the double 0.1 and not the widened
// 0.10000000149011612. Infinities and NaN have no JSON number text and skip the round trip.
nlohmann::json Json::FromFloat(float value) {
    if (!std::isfinite(value)) return nlohmann::json(static_cast<double>(value));
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0;
    std::from_chars(buffer, end, shortest);
    return nlohmann::json(shortest);
}

// Each way the library can fail is turned into a message built here, so no caught library
// exception reaches the caller.
Result<Json> Json::Parse(std::string_view text) {
    nlohmann::json::parser_callback_t callback = [](int depth, nlohmann::json::parse_event_t event,
                                                    nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        // The outermost container arrives with depth 0, so 512 nested levels pass and the 513th
        // stops the parse before it is built.
        if ((event == Event::object_start || event == Event::array_start) && depth >= MaxDepth) throw TooDeep{};
        // The callback gets the value by reference before it is stored, so the change made here is
        // what the tree keeps.
        if (event == Event::value && parsed.is_number_float()) NormaliseFloat(parsed);
        return true;
    };
    // The library reads a NUL byte as the end of the text; raw control bytes are never JSON.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        return Result<Json>::Failure("JSON parse error at byte " + std::to_string(nul + 1) + ": a NUL byte");
    // The handlers for parse_error and out_of_range must stay ahead of the one for their base
    // class, exception, which would otherwise take both.
    try {
        return Result<Json>::Success(Json(nlohmann::json::parse(text.begin(), text.end(), callback)));
    } catch (const nlohmann::json::parse_error& e) {
        return Result<Json>::Failure("JSON parse error at byte " + std::to_string(e.byte) + ": " + FaultKind(e));
    } catch (const nlohmann::json::out_of_range&) {
        // A number beyond a double ("1e400"); the library's message would quote it.
        return Result<Json>::Failure("JSON parse error: number overflow (beyond the range of a double)");
    } catch (const nlohmann::json::exception&) {
        return Result<Json>::Failure("JSON parse error");
    } catch (const TooDeep&) {
        return Result<Json>::Failure("JSON parse error: nesting deeper than " + std::to_string(MaxDepth));
    }
}

// Derives the kind from the stored type and the magnitude, since the library does not tell 32-bit
// integers from 64-bit ones. The typed reads rely on this to refuse values that would not fit.
JsonKind Json::Kind() const {
    switch (node->type()) {
    case nlohmann::json::value_t::null:
    case nlohmann::json::value_t::discarded:
        return JsonKind::Null;
    case nlohmann::json::value_t::boolean:
        return JsonKind::Bool;
    case nlohmann::json::value_t::number_integer: {
        int64_t v = node->get<int64_t>();
        return v >= INT32_MIN && v <= INT32_MAX ? JsonKind::Int32 : JsonKind::Int64;
    }
    // The parser stores non-negative integers as unsigned. 2147483647 is Int32, 2147483648 is
    // Int64, and 9223372036854775808, one past the int64 range, is Double.
    case nlohmann::json::value_t::number_unsigned: {
        uint64_t v = node->get<uint64_t>();
        return v <= INT32_MAX ? JsonKind::Int32 : v <= INT64_MAX ? JsonKind::Int64 : JsonKind::Double;
    }
    case nlohmann::json::value_t::number_float:
        return FitsFloat(node->get<double>()) ? JsonKind::Float : JsonKind::Double;
    case nlohmann::json::value_t::string:
        return JsonKind::String;
    case nlohmann::json::value_t::array:
        return JsonKind::Array;
    case nlohmann::json::value_t::object:
        return JsonKind::Object;
    case nlohmann::json::value_t::binary:
        break;
    }
    return JsonKind::Null;
}

// Throws the error for a value of the wrong kind. Reading 2.5 as an int under the key "n" gives:
// JSON: "n" is a float (2.5), expected an int. Only the wider number kinds show their value; a
// string is named by kind alone, so its text stays out of the message.
void Json::Mismatch(std::string_view what, const char* expected) const {
    JsonKind kind = Kind();
    std::string shown =
        kind == JsonKind::Int64 || kind == JsonKind::Float || kind == JsonKind::Double ? " (" + node->dump() + ")" : "";
    throw JsonError("JSON: " + std::string(what) + " is " + WithArticle(kind) + shown + ", expected " + expected);
}

// A member whose value is null still counts as present.
bool Json::Has(std::string_view key) const {
    return node->is_object() && node->contains(key);
}

std::optional<Json> Json::Get(std::string_view key) const {
    if (!node->is_object()) return std::nullopt;
    auto it = node->find(key);
    if (it == node->end()) return std::nullopt;
    // The new view shares `root`, which keeps the whole tree alive even after the parent view is
    // gone. The pointer stays good because the tree is held as const and not changed.
    return Json(root, &*it);
}

void Json::RequireObject(std::string_view key) const {
    if (!node->is_object())
        throw JsonError("JSON: reading " + Quote(key) + " from " + WithArticle(Kind()) + ", expected an object");
}

// Separates a missing key from a member of the wrong kind, so the two get different messages. A
// member that is null is returned, and the caller's kind check then refuses it.
Json Json::Member(std::string_view key, const char* expected) const {
    RequireObject(key);
    std::optional<Json> member = Get(key);
    if (!member) throw JsonError("JSON: " + Quote(key) + " is missing, expected " + expected);
    return *member;
}

// None covers both a missing key and a null member, the latter through AsString. A number or other
// kind still throws.
std::optional<std::string> Json::GetString(std::string_view key) const {
    RequireObject(key);
    std::optional<Json> member = Get(key);
    if (!member) return std::nullopt;
    return member->AsString(Quote(key));
}

int32_t Json::GetInt(std::string_view key) const {
    return Member(key, "an int").AsInt(Quote(key));
}
int64_t Json::GetLong(std::string_view key) const {
    return Member(key, "an int64").AsLong(Quote(key));
}
float Json::GetFloat(std::string_view key) const {
    return Member(key, "a number").AsFloat(Quote(key));
}
double Json::GetDouble(std::string_view key) const {
    return Member(key, "a number").AsDouble(Quote(key));
}
bool Json::GetBool(std::string_view key) const {
    return Member(key, "a bool").AsBool(Quote(key));
}

// The kind is checked here because there is no As method for containers. Mismatch does not return.
Json Json::GetArray(std::string_view key) const {
    Json member = Member(key, "an array");
    if (!member.IsArray()) member.Mismatch(Quote(key), "an array");
    return member;
}

Json Json::GetObject(std::string_view key) const {
    Json member = Member(key, "an object");
    if (!member.IsObject()) member.Mismatch(Quote(key), "an object");
    return member;
}

std::optional<std::string> Json::AsString(std::string_view what) const {
    if (node->is_null()) return std::nullopt;
    if (!node->is_string()) Mismatch(what, "a string");
    return node->get<std::string>();
}

// Going by Kind rather than the stored type refuses 3000000000, and also 3.0, which was written as
// a fraction. After the check the cast cannot lose anything.
int32_t Json::AsInt(std::string_view what) const {
    if (Kind() != JsonKind::Int32) Mismatch(what, "an int");
    return static_cast<int32_t>(node->get<int64_t>());
}

int64_t Json::AsLong(std::string_view what) const {
    JsonKind kind = Kind();
    if (kind != JsonKind::Int32 && kind != JsonKind::Int64) Mismatch(what, "an int64");
    return node->get<int64_t>();
}

float Json::AsFloat(std::string_view what) const {
    return static_cast<float>(AsDouble(what));
}

// Integers are accepted and converted. Above 2^53 they may round: 9007199254740993 reads as
// 9007199254740992.
double Json::AsDouble(std::string_view what) const {
    if (!node->is_number()) Mismatch(what, "a number");
    return node->get<double>();
}

bool Json::AsBool(std::string_view what) const {
    if (!node->is_boolean()) Mismatch(what, "a bool");
    return node->get<bool>();
}

// The library's own size() gives 1 for a string or number, hence the kind test first.
size_t Json::Size() const {
    return node->is_array() || node->is_object() ? node->size() : 0;
}

// The library does not check the index of a const array, so the test must come before the access.
// Objects are refused too, even though Size counts their members.
Json Json::At(size_t index) const {
    if (!node->is_array() || index >= node->size())
        throw JsonError("JSON: no element " + std::to_string(index) + " in " + WithArticle(Kind()) + " of " +
                        std::to_string(Size()));
    return Json(root, &(*node)[index]);
}

// The library keeps object members sorted by key, so the names come in that order and not in the
// order of the text. A value that is not an object gives an empty list.
std::vector<std::string> Json::Keys() const {
    std::vector<std::string> keys;
    if (node->is_object())
        for (auto it = node->begin(); it != node->end(); ++it)
            keys.push_back(it.key());
    return keys;
}

std::string Json::Dump(int indent) const {
    // Invalid UTF-8 inside strings is written as U+FFFD rather than failing.
    return node->dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace engine
