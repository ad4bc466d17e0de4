#include "engine/io/SecureStore.h"

#include "engine/core/Debug.h"
#include "engine/io/Application.h"
#include "engine/io/AtomicFile.h"

#include <mutex>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

constexpr mode_t ownerOnly = 0600;

std::mutex& StoreMutex() {
    static std::mutex mutex;
    return mutex;
}

// The store's entries as a JSON object of strings, and whether the file can be written over.
struct Stored {
    nlohmann::json root = nlohmann::json::object();
    // The file is there but could not be read: writing would lose every secret in it.
    bool unreadable = false;
    // The file was read but is not a JSON object: its bytes, to keep before a new store replaces it.
    std::optional<std::string> damaged;
};

Stored Load(const std::filesystem::path& file) {
    Stored stored;
    AtomicFile::ReadResult read = AtomicFile::ReadFile(file);
    if (read.Unreadable()) {
        Debug::LogError("Secure store " + file.string() + " exists but cannot be read (" + read.error +
                        "); it is kept as it is and not written over");
        stored.unreadable = true;
        return stored;
    }
    if (read.Missing()) return stored;
    nlohmann::json root = nlohmann::json::parse(read.bytes, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Debug::LogError("Secure store " + file.string() + " is damaged; reading it as empty");
        stored.damaged = std::move(read.bytes);
        return stored;
    }
    stored.root = std::move(root);
    return stored;
}

bool Write(const std::filesystem::path& file, const Stored& stored) {
    if (stored.unreadable) {
        Debug::LogError("Secure store " + file.string() + " not written: the present file could not be read");
        return false;
    }
    std::string text;
    try {
        text = stored.root.dump();
    } catch (const nlohmann::json::exception&) {
        // The library's message quotes the offending bytes, which belong to a secret.
        Debug::LogError("Secure store " + file.string() + " not written: a value is not valid UTF-8");
        return false;
    }
    if (stored.damaged) {
        // The damaged store may still hold a secret worth recovering: kept beside it, owner-only.
        std::filesystem::path aside = file.string() + ".damaged";
        if (!AtomicFile::Write(aside, *stored.damaged, ownerOnly)) return false;
        Debug::LogWarning("Kept the damaged secure store as " + aside.string());
    }
    return AtomicFile::Write(file, text, ownerOnly);
}

} // namespace

std::filesystem::path SecureStore::File() {
    return std::filesystem::path(Application::persistentDataPath()) / "secure_store.json";
}

std::optional<std::string> SecureStore::Get(std::string_view key) {
    std::lock_guard lock(StoreMutex());
    Stored stored = Load(File());
    auto it = stored.root.find(key);
    if (it == stored.root.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

bool SecureStore::Has(std::string_view key) { return Get(key).has_value(); }

bool SecureStore::Set(std::string_view key, std::string_view value) {
    std::lock_guard lock(StoreMutex());
    std::filesystem::path file = File();
    Stored stored = Load(file);
    stored.root[std::string(key)] = std::string(value);
    return Write(file, stored);
}

bool SecureStore::Delete(std::string_view key) {
    std::lock_guard lock(StoreMutex());
    std::filesystem::path file = File();
    Stored stored = Load(file);
    if (stored.unreadable) return Write(file, stored);
    if (stored.root.erase(std::string(key)) == 0) return true;
    return Write(file, stored);
}

} // namespace engine
