/*
 * Keeps typed preferences in one process-wide map backed by a JSON file or by memory alone. Each
 * public call takes the store's lock, and the reads, changes and saves open the default file if
 * nothing is open yet. Changes touch only the map and set a dirty flag; Save turns the map into
 * JSON and hands it to the atomic writer. Loading skips bad entries one by one, moves a file that
 * is not a JSON object aside, and marks an unreadable one so that Save refuses to replace it.
 */
#include "engine/io/Prefs.h"

#include "engine/core/Debug.h"
#include "engine/io/Application.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/PrefsModule.h"

#include <cmath>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;
using Entries = std::map<std::string, Value, std::less<>>;

// File form: {"key": {"int": 5}, "other": {"float": 0.5}, "name": {"string": "x"}}. Floats that
// JSON cannot hold are written as the texts "NaN", "Infinity" and "-Infinity".
nlohmann::json FloatToJson(float value) {
    // The JSON library would write a non-finite number as null, which loses which of the three it
    // was.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

std::optional<float> FloatFromJson(const nlohmann::json& json) {
    // Whole numbers count too, so {"float": 1} reads as 1.0.
    if (json.is_number()) return json.get<float>();
    if (json == "NaN") return std::nanf("");
    if (json == "Infinity") return INFINITY;
    if (json == "-Infinity") return -INFINITY;
    return std::nullopt;
}

std::string Serialise(const Entries& entries) {
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : entries) {
        if (auto* i = std::get_if<int>(&value)) {
            root[key] = {{"int", *i}};
        } else if (auto* f = std::get_if<float>(&value)) {
            root[key] = {{"float", FloatToJson(*f)}};
        } else {
            root[key] = {{"string", std::get<std::string>(value)}};
        }
    }
    // dump throws when a key or a string is not valid UTF-8; Save catches that before the file is
    // touched.
    return root.dump(1);
}

std::optional<Value> ParseEntry(const nlohmann::json& entry) {
    // Exactly one member, the type name with its value; an entry such as {"int": 5, "float": 0.5}
    // would be ambiguous and is rejected.
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    auto first = entry.begin();
    const std::string& type = first.key();
    const nlohmann::json& value = first.value();
    if (type == "int" && value.is_number_integer()) {
        auto wide = value.get<long long>();
        // Checked in the wider type, because narrowing first would hide the overflow: 3000000000
        // is rejected instead of turning into another number.
        if (wide >= INT32_MIN && wide <= INT32_MAX) return static_cast<int>(wide);
    } else if (type == "float") {
        if (auto f = FloatFromJson(value)) return *f;
    } else if (type == "string" && value.is_string()) {
        return value.get<std::string>();
    }
    return std::nullopt;
}

// A damaged file is kept beside the store for inspection rather than overwritten by the next save.
void SetAside(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path aside = file.string() + ".damaged";
    // Uses the error code form, so a failed rename does not throw out of the load; the message
    // appears only when the file was really moved.
    std::filesystem::rename(file, aside, error);
    if (!error) Debug::LogWarning("Kept the damaged preferences as " + aside.string());
}

// The entries of the file; `unreadable` tells a file that is there but could not be read, which
// must not be taken for a missing one.
Entries Load(const std::filesystem::path& file, bool& unreadable) {
    Entries entries;
    AtomicFile::ReadResult read = AtomicFile::ReadFile(file);
    unreadable = read.Unreadable();
    if (unreadable) {
        Debug::LogError("Preferences file " + file.string() + " exists but cannot be read (" + read.error +
                        "); it is kept as it is and not saved over");
    }
    // Both a missing and an unreadable file give an empty map; only the flag set above tells Save
    // the difference.
    if (read.state != AtomicFile::ReadResult::State::Read) return entries;
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check catches.
    nlohmann::json root = nlohmann::json::parse(read.bytes, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Debug::LogError("Preferences file " + file.string() + " is not a JSON object; starting with no preferences");
        SetAside(file);
        return entries;
    }
    for (const auto& [key, entry] : root.items()) {
        if (auto value = ParseEntry(entry)) {
            entries.emplace(key, std::move(*value));
        } else {
            Debug::LogError("Preferences file " + file.string() + ": skipped the entry \"" + key + "\" (bad value)");
        }
    }
    return entries;
}

// The state behind all of Prefs. The entries, file and flags mean something only while `open` is
// true; OpenFile and UseMemory set them afresh before they are used again.
struct Store {
    std::mutex mutex;
    bool open = false;
    bool inMemory = false;
    bool dirty = false;
    // The file exists but could not be read: a save would replace every key it holds.
    bool unreadable = false;
    std::filesystem::path file;
    Entries entries;

    // Both with the lock held.
    void OpenFile(const std::filesystem::path& path) {
        dirty = false;
        file = path;
        inMemory = false;
        entries = Load(file, unreadable);
        open = true;
    }
    void EnsureOpen() {
        // Runs on every access and not just when opening, so an engine that starts after the store
        // was opened still gets its module.
        PrefsModule::EnsureForCurrentEngine();
        if (!open) OpenFile(Prefs::DefaultFile());
    }
};

Store& TheStore() {
    static Store store;
    return store;
}

// The type must match exactly, with no conversion between numbers: after SetInt("volume", 5),
// GetFloat("volume", 1) returns 1.
template <class T>
T Get(std::string_view key, T defaultValue) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.EnsureOpen();
    auto it = s.entries.find(key);
    if (it == s.entries.end()) return defaultValue;
    if (auto* value = std::get_if<T>(&it->second)) return *value;
    return defaultValue;
}

void Set(std::string_view key, Value value) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.EnsureOpen();
    // Replaces the old entry whatever its type, so a key holds one value at a time. Setting an
    // equal value still marks the store dirty.
    s.entries.insert_or_assign(std::string(key), std::move(value));
    s.dirty = true;
}

} // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }
// The view is copied into a string, as the store must own its text beyond the call.
void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool Prefs::HasKey(std::string_view key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.EnsureOpen();
    return s.entries.find(key) != s.entries.end();
}

void Prefs::DeleteKey(std::string_view key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.EnsureOpen();
    // Deleting an absent key leaves the store unchanged, so it does not ask for a save.
    if (auto it = s.entries.find(key); it != s.entries.end()) {
        s.entries.erase(it);
        s.dirty = true;
    }
}

void Prefs::DeleteAll() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.EnsureOpen();
    // Clearing an empty store changes nothing, yet an earlier unsaved change must stay marked:
    // deleting the last key and then everything still needs a save.
    s.dirty = s.dirty || !s.entries.empty();
    s.entries.clear();
}

bool Prefs::Save() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.EnsureOpen();
    if (s.inMemory) {
        s.dirty = false;
        return true;
    }
    if (s.unreadable) {
        Debug::LogError("Preferences not saved: " + s.file.string() +
                        " could not be read, and a save would replace it");
        return false;
    }
    // The text is built in full before the write begins, so a failure to serialise leaves the old
    // file alone.
    std::string text;
    try {
        text = Serialise(s.entries);
    } catch (const nlohmann::json::exception& e) {
        Debug::LogError("Preferences not saved to " + s.file.string() + ": " + e.what());
        return false;
    }
    // On failure the dirty flag stays set, so the changes still count as unsaved and a later Save
    // can try again.
    if (!AtomicFile::Write(s.file, text)) return false;
    s.dirty = false;
    return true;
}

bool Prefs::HasUnsavedChanges() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    // Asks without opening the store, so a shutdown check does not load a file that nobody used.
    return s.open && s.dirty;
}

void Prefs::UseFile(const std::filesystem::path& file) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    PrefsModule::EnsureForCurrentEngine();
    // Reads the file at once, even when a store is open; unsaved changes of the previous backing
    // are dropped.
    s.OpenFile(file);
}

void Prefs::UseMemory() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    PrefsModule::EnsureForCurrentEngine();
    s.inMemory = true;
    // Cleared along with the rest, as the mark belonged to the file used before.
    s.unreadable = false;
    s.dirty = false;
    s.entries.clear();
    s.open = true;
}

void Prefs::Close() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    // The next access sees the store closed and loads the default file, even if UseFile or
    // UseMemory had picked another backing.
    s.open = false;
    s.dirty = false;
    s.entries.clear();
}

std::filesystem::path Prefs::DefaultFile() { return std::filesystem::path(Application::persistentDataPath()) / "prefs.json"; }

} // namespace engine
