#pragma once

#include "engine/core/Debug.h"
#include "engine/formats/XmlSerializer.h"
#include "engine/io/AtomicFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Orin::VestaPatch {

// The XML files of the patch records: each record type R gives its form as R::Schema().
class RecordFile {
public:
    template <class R> static std::string ToXml(const R& record) {
        return engine::XmlSerializer::Write(R::Schema(), record);
    }

    // None for text that is not the record's XML; the reason, naming `source`, is logged as a warning.
    template <class R> static std::optional<R> FromXml(std::string_view text, std::string_view source) {
        engine::Result<R> read = engine::XmlSerializer::Read(R::Schema(), text, source);
        if (!read) {
            engine::Debug::LogWarning(read.Error());
            return std::nullopt;
        }
        return std::move(read).Value();
    }

    // None, silently, when the file does not exist; none with a warning when it cannot be read.
    template <class R> static std::optional<R> Load(const std::filesystem::path& path) {
        std::optional<std::string> text = engine::AtomicFile::Read(path);
        if (!text) return std::nullopt;
        return FromXml<R>(*text, path.string());
    }

    // Writes through a temporary file, so a failed save leaves the old file; false when the file
    // could not be written (logged with the file and the reason).
    template <class R> static bool Save(const std::filesystem::path& path, const R& record) {
        return engine::AtomicFile::Write(path, ToXml(record));
    }

    // Save, creating the file's folder first when it is missing.
    template <class R> static bool SaveCreatingFolder(const std::filesystem::path& path, const R& record) {
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) {
            engine::Debug::LogError("Could not create the folder of " + path.string() + ": " + error.message());
            return false;
        }
        return Save(path, record);
    }
};

} // namespace Orin::VestaPatch
