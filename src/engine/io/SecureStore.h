#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The protected store for secrets such as the login token: one file readable and writable only
// by the user (mode 0600) in the persistent folder, written at once on every change through a
// temporary file of the same mode. Values are never logged; errors name only the file and key.
// A store file that exists but cannot be read is never written over (Set and Delete fail and log),
// and a damaged one is kept as "<file>.damaged" (mode 0600) before a new store replaces it.
class SecureStore {
public:
    static std::optional<std::string> Get(std::string_view key);
    static bool Has(std::string_view key);
    // False (and logged) when the store could not be written; the old file is then unchanged.
    static bool Set(std::string_view key, std::string_view value);
    static bool Delete(std::string_view key);

    static std::filesystem::path File();
};

} // namespace engine
