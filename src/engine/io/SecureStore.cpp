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

// The store's entries as a JSON object of strings; an empty object when missing or damaged.
nlohmann::json Load(const std::filesystem::path& file) {
    std::optional<std::string> text = AtomicFile::Read(file);
    if (!text) return nlohmann::json::object();
    nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Debug::LogError("Secure store " + file.string() + " is damaged; reading it as empty");
        return nlohmann::json::object();
    }
    return root;
}

bool Write(const std::filesystem::path& file, const nlohmann::json& root) {
    std::string text;
    try {
        text = root.dump();
    } catch (const nlohmann::json::exception&) {
        // The library's message quotes the offending bytes, which belong to a secret.
        Debug::LogError("Secure store " + file.string() + " not written: a value is not valid UTF-8");
        return false;
    }
    return AtomicFile::Write(file, text, ownerOnly);
}

} // namespace

std::filesystem::path SecureStore::File() {
    return std::filesystem::path(Application::persistentDataPath()) / "secure_store.json";
}

std::optional<std::string> SecureStore::Get(std::string_view key) {
    std::lock_guard lock(StoreMutex());
    nlohmann::json root = Load(File());
    auto it = root.find(key);
    if (it == root.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

bool SecureStore::Has(std::string_view key) { return Get(key).has_value(); }

bool SecureStore::Set(std::string_view key, std::string_view value) {
    std::lock_guard lock(StoreMutex());
    std::filesystem::path file = File();
    nlohmann::json root = Load(file);
    root[std::string(key)] = std::string(value);
    return Write(file, root);
}

bool SecureStore::Delete(std::string_view key) {
    std::lock_guard lock(StoreMutex());
    std::filesystem::path file = File();
    nlohmann::json root = Load(file);
    if (root.erase(std::string(key)) == 0) return true;
    return Write(file, root);
}

} // namespace engine
