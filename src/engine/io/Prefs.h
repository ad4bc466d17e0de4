#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The key-value preference store: int, float and string entries under string keys.
//
// A Get returns its default when the key is missing or holds another type. Set* change the
// store in memory; Save writes the one file "prefs.json" in the persistent folder through a
// temporary file that is flushed and renamed, so an interrupted save leaves the previous file.
// A file that exists but cannot be read (no permission, an I/O error) is logged and never saved
// over: the store then works in memory and Save refuses, so the keys in that file are not lost.
// The store opens lazily in the persistent folder; UseFile and UseMemory pick another backing
// (tests), Close forgets the state without saving so that the next use reads the file again.
// The store belongs to the engine that first used it: when that engine shuts down, unsaved
// changes are saved and the store is closed. Thread safe.
class Prefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    // Whether the key holds an entry of any type.
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the file; false (and logged) when it could not be written or the file that was there
    // could not be read. A no-op in memory mode.
    static bool Save();
    // Whether Set* or Delete* changed the store since it was opened or last saved.
    static bool HasUnsavedChanges();

    static void UseFile(const std::filesystem::path& file);
    static void UseMemory();
    static void Close();
    static std::filesystem::path DefaultFile();
};

} // namespace engine
