// The preference file is read back from the disk at start-up; any bytes there must load as some
// set of preferences (or none), never crash.
#include "engine/core/Debug.h"
#include "engine/io/Prefs.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("prefs_fuzz_" + std::to_string(::getpid()) + ".json");
    engine::Debug::SetEcho(false);
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    engine::Prefs::UseFile(file);
    for (const char* key : {"a", "f", "s", "big"}) {
        engine::Prefs::GetInt(key, 1);
        engine::Prefs::GetFloat(key, 1.0f);
        engine::Prefs::GetString(key, "x");
        engine::Prefs::HasKey(key);
    }
    engine::Prefs::Close();
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    std::filesystem::remove(file.string() + ".damaged", ignored);
    return 0;
}
