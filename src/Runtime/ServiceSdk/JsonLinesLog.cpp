/*
 * Turns each record into one redacted JSON line and appends it to a file that is opened on the
 * first write. Write redacts and formats outside the lock, then opens, rotates and appends under
 * it, while size tracks the bytes in the current file. The locked helpers return an error text,
 * empty on success. A failed write leaves the stream closed, so the next one tries to open it
 * again.
 */
#include "Runtime/ServiceSdk/JsonLinesLog.h"

#include "Runtime/ServiceSdk/SecretFilter.h"
#include "engine/core/Debug.h"

#include <system_error>

namespace KesUtil::ServiceSdk {

namespace {

// Redaction comes before the dump because JSON escaping would change a secret that holds a quote
// or backslash, and it would no longer match.
nlohmann::json Redacted(const nlohmann::json& value) {
    if (value.is_string()) return SecretFilter::Redact(value.get<std::string>());
    if (value.is_array()) {
        nlohmann::json copy = nlohmann::json::array();
        for (const auto& element : value)
            copy.push_back(Redacted(element));
        return copy;
    }
    if (value.is_object()) {
        nlohmann::json copy = nlohmann::json::object();
        for (const auto& [key, element] : value.items())
            copy[SecretFilter::Redact(key)] = Redacted(element);
        return copy;
    }
    return value;
}

} // namespace

JsonLinesLog::JsonLinesLog(std::filesystem::path file, std::size_t limitBytes, int keptFiles)
    : file(std::move(file)), limitBytes(limitBytes), keptFiles(keptFiles < 0 ? 0 : keptFiles) {}

std::filesystem::path JsonLinesLog::RotatedFile(int index) const {
    std::filesystem::path rotated = file;
    rotated += "." + std::to_string(index);
    return rotated;
}

bool JsonLinesLog::Write(const nlohmann::json& record) {
    // Invalid UTF-8 in a text is replaced rather than failing the whole line.
    std::string line = Redacted(record).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    line += '\n';
    std::string error;
    bool reportError = false;
    {
        std::lock_guard lock(mutex);
        if (!out.is_open()) error = OpenLocked();
        // An empty file takes a line of any length, so an oversized record is still written. With
        // a limit of 100 and 90 bytes in the file, a line of 20 rotates first and a line of 10
        // still fits.
        if (error.empty() && size > 0 && size + line.size() > limitBytes) error = RotateLocked();
        if (error.empty()) {
            out.write(line.data(), static_cast<std::streamsize>(line.size()));
            out.flush();
            if (!out) {
                error = "cannot write " + file.string();
                out.close();
            } else {
                size += line.size();
            }
        }
        if (!error.empty() && !failureReported) {
            // Set before the error is logged, so a log line that comes back into Write and fails
            // again is not reported again.
            failureReported = true;
            reportError = true;
        }
    }
    if (reportError) engine::Debug::LogError("[ServiceSdk] " + error);
    return error.empty();
}

std::string JsonLinesLog::OpenLocked() {
    std::error_code code;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), code);
    out.open(file, std::ios::binary | std::ios::app);
    if (!out.is_open()) return "cannot open " + file.string();
    // Lines left by an earlier run count towards the limit.
    std::uintmax_t existing = std::filesystem::file_size(file, code);
    size = code ? 0 : static_cast<std::size_t>(existing);
    return {};
}

std::string JsonLinesLog::RotateLocked() {
    out.close();
    std::error_code code;
    if (keptFiles == 0) {
        std::filesystem::remove(file, code);
    } else {
        std::filesystem::remove(RotatedFile(keptFiles), code);
        // Runs from the highest index down so that no rename overwrites a file still to be moved:
        // with keptFiles 3, .2 becomes .3, .1 becomes .2, and then the file itself becomes .1.
        for (int index = keptFiles - 1; index >= 1; --index) {
            if (std::filesystem::exists(RotatedFile(index), code))
                std::filesystem::rename(RotatedFile(index), RotatedFile(index + 1), code);
        }
        std::filesystem::rename(file, RotatedFile(1), code);
        if (code) return "cannot rotate " + file.string() + ": " + code.message();
    }
    return OpenLocked();
}

} // namespace KesUtil::ServiceSdk
