/*
 * Checks downloaded bytes against their bundle record and puts them on disk by way of a partial
 * file. Mismatch and Store are separate steps: Store does not check the bytes, so a caller has to
 * ask Mismatch first. Both writing and cleaning up rely on the same suffix to tell a partial file
 * from a finished one.
 */
#include "VestaPatch/BundleFile.h"

#include "VestaPatch/BundleHash.h"
#include "VestaPatch/VestaPatchUtility.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "engine/io/AtomicFile.h"

#include <string_view>
#include <system_error>
#include <vector>

namespace Orin::VestaPatch {

namespace {

constexpr std::string_view PartialSuffix = "~";

} // namespace

std::string BundleFile::Mismatch(const BundleData& bundle, const std::string& data) {
    // The size goes first because it costs nothing, while the hash has to read every byte.
    if (static_cast<std::int64_t>(data.size()) != bundle.Size)
        return engine::Format("received {0} bytes, the record says {1}", static_cast<std::int64_t>(data.size()),
                              bundle.Size);
    // Has to come before the hash comparison, whose message dereferences the recorded hash.
    if (!bundle.Hash) return "the record has no hash";
    if (!BundleHash::Matches(bundle.Hash, data))
        return "SHA-256 " + BundleHash::Of(data) + " is not the record's " + *bundle.Hash;
    return {};
}

bool BundleFile::Store(const std::filesystem::path& path, const std::string& data) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        engine::Debug::LogError("Could not create the folder of " + path.string() + ": " + error.message());
        return false;
    }
    return engine::AtomicFile::Write(path, data, 0644, PartialPath(path));
}

std::filesystem::path BundleFile::PartialPath(const std::filesystem::path& path) {
    return std::filesystem::path(path.string() + std::string(PartialSuffix));
}

void BundleFile::RemovePartialDownloads() {
    std::error_code error;
    std::vector<std::filesystem::path> partial;
    // An error while listing ends the walk without throwing, and the files found up to then are
    // still removed.
    for (auto it = std::filesystem::recursive_directory_iterator(VestaPatchUtility::GetPersistentBundleFolder(), error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(error) && name.ends_with(PartialSuffix)) partial.push_back(it->path());
    }
    // Removed only after the walk, because the standard leaves open whether a directory iterator
    // notices entries deleted under it.
    for (const std::filesystem::path& path : partial)
        std::filesystem::remove(path, error);
}

} // namespace Orin::VestaPatch
