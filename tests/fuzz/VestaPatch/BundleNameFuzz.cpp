// Bundle names come from the server's patch data and become paths on the device: a name either is
// refused, or is a valid name whose path lies inside the bundle folder; a refused name is never
// given a path.
#include "VestaPatch/VestaPatchUtility.h"
#include "engine/core/Debug.h"
#include "engine/io/Application.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Orin::VestaPatch::VestaPatchUtility;
    static const std::filesystem::path persistent = [] {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("bundle_name_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "AssetBundles");
        engine::Application::SetPersistentDataPath(folder.string());
        return std::filesystem::weakly_canonical(folder / "AssetBundles");
    }();
    engine::Debug::SetEcho(false);
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    const bool valid = VestaPatchUtility::IsValidBundleName(name);
    const std::optional<std::filesystem::path> path = VestaPatchUtility::GetSafePersistentBundlePath(name);
    if (path && !valid) std::abort();
    if (path) {
        const std::filesystem::path inside = path->lexically_relative(persistent);
        if (inside.empty() || *inside.begin() == ".." || inside.is_absolute()) std::abort();
    }
    return 0;
}
