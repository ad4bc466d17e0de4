#pragma once

#include "VestaPatch/BundleData.h"

#include <filesystem>
#include <string>

namespace Orin::VestaPatch {

// A downloaded bundle on its way to persistent storage: it is stored only when it has the size and
// the SHA-256 of its record, written to a partial file beside its place and renamed over the old
// file, so an interrupted write leaves the old file (and a partial one that the next run replaces).
class BundleFile {
public:
    // Why the bytes are not the recorded bundle; empty when they are.
    static std::string Mismatch(const BundleData& bundle, const std::string& data);
    // Writes the bytes in place of `path`, creating its folder; false when it could not (logged).
    static bool Store(const std::filesystem::path& path, const std::string& data);

    // Where a bundle is written before it replaces `path`: a name no bundle can have.
    static std::filesystem::path PartialPath(const std::filesystem::path& path);
    // Removes the partial files that interrupted runs left in the persistent bundle folder.
    static void RemovePartialDownloads();
};

} // namespace Orin::VestaPatch
