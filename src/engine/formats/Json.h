#pragma once

#include "engine/formats/JsonError.h"
#include "engine/formats/Result.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The kind of a JSON value under the engine's number rules: an integer that fits 32 bits is Int32,
// a larger one Int64; a number written with a fraction or an exponent is Float when a float holds
// it without overflow or underflow to zero, else Double. (Integers beyond the 64-bit range read as
// Double.)
enum class JsonKind { Null, Bool, Int32, Int64, Float, Double, String, Array, Object };

const char* JsonKindName(JsonKind kind);

// A read-only view of parsed JSON (server replies, data files). Copies are cheap: every view shares
// the parsed document. Float values are kept as the double of their float's shortest round-trip
// text, so they print as that text ("0.1", not "0.10000000149011612").
//
// Typed reads by key: GetString gives none for a missing key or a null; the others throw JsonError
// on a missing key, a null or a value of another kind, and GetInt also on an Int64 or fractional
// value. A key read on a value that is not an object throws JsonError too.
class Json {
public:
    Json();
    explicit Json(nlohmann::json value);

    // Parse errors name the byte (counted from 1) and the kind of fault, never the text read, which
    // may be a secret. A NUL byte anywhere is refused (the library would stop reading at it, taking
    // what follows for nothing). Nesting deeper than MaxDepth is refused, so no later walk of the
    // document can exhaust the stack.
    static constexpr int MaxDepth = 512;
    static Result<Json> Parse(std::string_view text);

    JsonKind Kind() const;
    bool IsNull() const { return Kind() == JsonKind::Null; }
    bool IsObject() const { return node->is_object(); }
    bool IsArray() const { return node->is_array(); }

    bool Has(std::string_view key) const;
    // The member, or none when the key is missing (or this is not an object).
    std::optional<Json> Get(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;
    int32_t GetInt(std::string_view key) const;
    // Int32 or Int64.
    int64_t GetLong(std::string_view key) const;
    // Any number, converted.
    float GetFloat(std::string_view key) const;
    double GetDouble(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    // A member that must be an array or an object.
    Json GetArray(std::string_view key) const;
    Json GetObject(std::string_view key) const;

    // The same reads on this value itself (`what` names it in messages).
    std::optional<std::string> AsString(std::string_view what = "value") const;
    int32_t AsInt(std::string_view what = "value") const;
    int64_t AsLong(std::string_view what = "value") const;
    float AsFloat(std::string_view what = "value") const;
    double AsDouble(std::string_view what = "value") const;
    bool AsBool(std::string_view what = "value") const;

    // Elements of an array or members of an object (0 for other kinds); At throws JsonError out of range.
    size_t Size() const;
    Json At(size_t index) const;
    std::vector<std::string> Keys() const;

    // Compact text, or indented by `indent` spaces.
    std::string Dump(int indent = -1) const;
    const nlohmann::json& Raw() const { return *node; }

    // A float as the JSON number of its shortest round-trip text.
    static nlohmann::json FromFloat(float value);

private:
    Json(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* node) : root(std::move(root)), node(node) {}
    void RequireObject(std::string_view key) const;
    Json Member(std::string_view key, const char* expected) const;
    [[noreturn]] void Mismatch(std::string_view what, const char* expected) const;

    std::shared_ptr<const nlohmann::json> root;
    const nlohmann::json* node;
};

} // namespace engine
