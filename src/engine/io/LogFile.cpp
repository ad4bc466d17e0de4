/*
 * Appends timestamped log lines to a file and rotates it by size. The constructor subscribes to
 * the debug log, whose entries then arrive at Write; Write opens the file on first use, rotates
 * when the next line would not fit, and flushes after each line. The mutex guards the file handle,
 * its counted size and the failure flag, and Open and Rotate rely on Write holding it.
 */
#include "engine/io/LogFile.h"

#include "engine/core/Debug.h"

#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

namespace engine {
namespace {

std::string Timestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

std::filesystem::path Numbered(const std::filesystem::path& path, int number) {
    return path.string() + "." + std::to_string(number);
}

} // namespace

LogFile::LogFile(std::filesystem::path path, std::uintmax_t limitBytes, int keep)
    : filePath(std::move(path)), limit(limitBytes), keep(keep) {
    // Subscribed in the body, once the members that Write uses are initialised.
    subscription = Debug::Subscribe(
        [this](const std::string& message, const std::string&, LogType type) { Write(LogTypeName(type), message); });
}

LogFile::~LogFile() {
    // Unsubscribed before the file is closed, so that new entries stop coming first.
    Debug::Unsubscribe(subscription);
    std::lock_guard lock(mutex);
    if (file) std::fclose(file);
}

bool LogFile::Open() {
    if (file) return true;
    // A failure is final for this object, which keeps the warning to a single one.
    if (failed) return false;
    std::error_code error;
    if (filePath.has_parent_path()) std::filesystem::create_directories(filePath.parent_path(), error);
    file = std::fopen(filePath.c_str(), "a");
    if (!file) {
        failed = true;
        std::fprintf(stderr, "[Warning] the log file %s cannot be written; the log goes on without it\n",
                     filePath.c_str());
        return false;
    }
    // Append mode continues an earlier run's file, so its bytes count towards the limit.
    const auto existing = std::filesystem::file_size(filePath, error);
    size = error ? 0 : existing;
    return true;
}

void LogFile::Rotate() {
    std::fclose(file);
    file = nullptr;
    std::error_code ignored;
    // Frees the highest number first, then moves the rest from old to new so that no rename
    // overwrites a file still needed. With keep 2: ".2" goes, ".1" becomes ".2", the current file
    // becomes ".1". Numbers not yet in use just fail to rename, which is ignored.
    std::filesystem::remove(Numbered(filePath, keep), ignored);
    for (int number = keep - 1; number >= 1; --number)
        std::filesystem::rename(Numbered(filePath, number), Numbered(filePath, number + 1), ignored);
    if (keep >= 1)
        std::filesystem::rename(filePath, Numbered(filePath, 1), ignored);
    else
        std::filesystem::remove(filePath, ignored);
    size = 0;
}

void LogFile::Write(std::string_view type, std::string_view message) {
    const std::string line = Timestamp() + " [" + std::string(type) + "] " + std::string(message) + "\n";
    std::lock_guard lock(mutex);
    if (!Open()) return;
    // An empty file takes a line of any length, as rotating would gain nothing. With a limit of
    // 100 and 90 bytes written, a line of 10 still fits and one of 11 rotates.
    if (size > 0 && size + line.size() > limit) {
        Rotate();
        if (!Open()) return;
    }
    if (std::fwrite(line.data(), 1, line.size(), file) != line.size() || std::fflush(file) != 0) {
        std::fclose(file);
        file = nullptr;
        failed = true;
        std::fprintf(stderr, "[Warning] the log file %s cannot be written; the log goes on without it\n",
                     filePath.c_str());
        return;
    }
    size += line.size();
}

} // namespace engine
