#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace KesUtil::ServiceSdk {

// An append-only log of JSON records, one per line, in one file. When the next line would take the
// file past its size limit, the file is rotated first: it becomes "<name>.1", an older "<name>.1"
// becomes "<name>.2" and so on up to keptFiles, and the oldest is dropped. Every text of a record
// passes through SecretFilter. Each line is flushed as it is written, so a crash loses nothing
// already logged. Any thread.
class JsonLinesLog {
public:
    JsonLinesLog(std::filesystem::path file, std::size_t limitBytes, int keptFiles);

    // False when the file cannot be written; the first such failure is logged with the file.
    bool Write(const nlohmann::json& record);

    const std::filesystem::path& File() const { return file; }
    // The name of the index-th rotated file ("<name>.1" for 1).
    std::filesystem::path RotatedFile(int index) const;

private:
    // Both run under the lock and return the error to log once it is released: a log line may come
    // back here through the crash-report hook.
    std::string OpenLocked();
    std::string RotateLocked();

    std::mutex mutex;
    std::filesystem::path file;
    std::size_t limitBytes;
    int keptFiles;
    std::ofstream out;
    std::size_t size = 0;
    bool failureReported = false;
};

} // namespace KesUtil::ServiceSdk
