// The protected store's file is read back from the disk: any bytes there read as some store (a
// damaged one as empty, kept aside), and the store still takes and gives back a secret.
#include "engine/core/Debug.h"
#include "engine/io/Application.h"
#include "engine/io/SecureStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path made =
            std::filesystem::temp_directory_path() / ("secure_store_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        engine::Application::SetPersistentDataPath(made.string());
        return made;
    }();
    engine::Debug::SetEcho(false);
    const std::filesystem::path file = engine::SecureStore::File();
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A key named by the input's start, so stored keys get read too.
    const std::string key(text.substr(0, std::min<std::size_t>(text.size(), 8)));
    engine::SecureStore::Get(key);
    engine::SecureStore::Has("token");
    if (!engine::SecureStore::Set("token", "secret")) std::abort();
    if (engine::SecureStore::Get("token") != "secret") std::abort();
    if (!engine::SecureStore::Delete("token") || engine::SecureStore::Has("token")) std::abort();
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    std::filesystem::remove(file.string() + ".damaged", ignored);
    return 0;
}
