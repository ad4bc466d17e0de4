#pragma once

#include "Runtime/DB/Result.h"
#include "engine/tasks/Task.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace KesDB::Container {
class ITableContainerBase;
} // namespace KesDB::Container

namespace KesDB::Storage {

// Table files: names and places them, reads and writes whole files under one process-wide lock,
// encrypts with AES-CBC (zero IV, key padded with '_' to 16 characters) as Base64, finds a table's
// text along its recorded paths, hashes table texts and turns a file into rows. File contents and
// keys are never logged: only paths, positions, lengths and hashes.
class FileStorageUtil {
public:
    static std::string GetFileName(const std::string& tableName);
    static std::string GetPath(const std::string& fileName);

    // Encrypts when the key is not empty, then writes the whole file.
    static void Write(const std::string& data, const std::string& fileName, const std::string& key);
    // Under the lock: the text as UTF-8 into a temporary file renamed over the path, so a failed
    // write leaves the old file whole. Raises on failure.
    static void WriteFile(const std::string& data, const std::string& path);
    static void WriteByte(const std::vector<std::uint8_t>& data, const std::string& path);
    // Under the lock: the whole text without a byte-order mark; none when there is no file. Raises
    // when the file exists but cannot be read.
    static std::optional<std::string> ReadFile(const std::string& path);
    // The same without the lock, read on a worker and handed back on the main thread.
    static engine::Task<std::optional<std::string>> ReadFileAsync(std::string path);
    // Under the lock: the first line and the rest; both none when there is no file or reading fails.
    static std::pair<std::optional<std::string>, std::optional<std::string>>
    ReadFileHeadLineAndData(const std::string& path);
    static void RemoveFile(const std::string& filePath);

    static std::optional<std::string> ReadByTableName(const std::string& tableName, const std::string& key);
    // The file's text, decrypted when a key is given; a text that does not decrypt is returned raw.
    static std::optional<std::string> ReadAndDecrypt(const std::string& path, const std::string& key);
    static engine::Task<std::optional<std::string>> ReadAndDecryptAsync(std::string path, std::string key);

    // "" for an empty input; else the Base64 of the AES-CBC ciphertext of the UTF-8 text.
    static std::string AESEncrypt256(const std::string& input, const std::string& key);
    // "" for an empty input; raises on bad Base64, bad padding or a key of a size AES refuses.
    static std::string AESDecrypt256(const std::string& input, const std::string& key);
    // The key text padded on the right with '_' to 16 characters; never shortened.
    static std::string PadKey(const std::string& key);

    // The table's text from its file, else (not for the system table) from its recorded paths,
    // latest first; the system table falls back to the path kept in the preference store.
    static std::optional<std::string> GetFileDataWithPathList(const std::string& tableName,
                                                              const std::string& encryptKey);
    static engine::Task<std::optional<std::string>> GetFileDataWithPathListAsync(std::string tableName,
                                                                                 std::string encryptKey);

    // Reads the table's file into the table (rows added or merged). Code 0 also when there is nothing
    // to read (hash 0), 1 when the text does not read as a table, 2 when reading failed. A file whose
    // text does not read as a table is copied to "<file>.damaged" before anything can save over it,
    // and the log names it and what was wrong.
    static Result LoadByFile(Container::ITableContainerBase& table, const std::string& encryptKey);
    static engine::Task<Result> LoadByFileAsync(Container::ITableContainerBase& table, std::string encryptKey);
    // Reads a table file's text strictly (TableTextForm::ReadTableFile); on failure code 1 with the
    // error, which names the table, row, column and position but no cell's text.
    static void BuildTable(Container::ITableContainerBase& table, const std::string& data, Result& result);

    static constexpr const char* DamagedSuffix = ".damaged";

    // The 32-bit hash of a text over its UTF-16 code units, the same on every run and device.
    static std::int32_t HashCode(const std::string& text);

private:
    // A table's text and the file it was read from.
    struct FoundText {
        std::string path;
        std::optional<std::string> text;
    };

    static std::mutex& Locker();
    // Where else the table's text may be: its recorded paths, latest first, or for the system table
    // the path kept in the preference store.
    static std::vector<std::string> FallbackPaths(const std::string& tableName);
    static FoundText FindTableText(const std::string& tableName, const std::string& encryptKey);
    static engine::Task<FoundText> FindTableTextAsync(std::string tableName, std::string encryptKey);
    static Result LoadText(Container::ITableContainerBase& table, const FoundText& found, Result result);
    // Copies the bytes of a file that does not read as a table beside it, and logs both.
    static void KeepDamaged(const std::string& path, const std::string& message);
};

} // namespace KesDB::Storage
