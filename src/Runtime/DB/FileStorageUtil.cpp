/*
 * Moves table text between disk and table containers: paths, locked file access, encryption, the
 * search for a table's file and the content hash. A load tries the standard path and then the
 * fallback paths, decrypts what it finds, and hands the text to LoadText, which parses it and
 * keeps a copy of a file that does not parse. The synchronous and asynchronous loads follow the
 * same steps and share LoadText. Low-level helpers throw on failure, and the load functions turn
 * read and parse errors into result codes. One process-wide mutex guards the synchronous reads and
 * WriteFile.
 */
#include "Runtime/DB/FileStorageUtil.h"

#include "Runtime/DB/Core/TableModel.h"
#include "Runtime/DB/FileStorage.h"
#include "Runtime/DB/ITableContainerBase.h"
#include "Runtime/DB/JsonConvertor.h"
#include "Runtime/DB/TableServiceCore.h"
#include "Runtime/DB/TableTextForm.h"
#include "engine/core/Debug.h"
#include "engine/formats/Aes.h"
#include "engine/formats/Base64.h"
#include "engine/formats/Utf8.h"
#include "engine/io/Application.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Prefs.h"
#include "engine/tasks/ThreadPool.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <typeinfo>

namespace KesDB::Storage {

namespace {

constexpr std::array<std::uint8_t, 16> ZeroIv{};
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Files of this many characters or fewer hold no table.
constexpr size_t ShortestTableText = 10;

// The span only views the string, so the string must outlive its use; this is why callers keep the
// padded key in a named local.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

bool HasText(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// A missing file gives no value, while a file that exists but cannot be read throws, so callers
// can tell the two apart. An empty file gives an empty string.
std::optional<std::string> ReadWhole(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) throw std::runtime_error("cannot read " + path);
    std::string text = content.str();
    // A leading byte order mark would otherwise reach the Base64 decoder or the JSON parser as
    // part of the content.
    if (text.starts_with(ByteOrderMark)) text.erase(0, ByteOrderMark.size());
    return text;
}

std::string Describe(const std::exception& error) {
    return std::string(typeid(error).name()) + ": " + error.what();
}

} // namespace

// The mutex is not recursive: code holding it must call ReadWhole and AtomicFile directly, since
// ReadFile and WriteFile would lock it again.
std::mutex& FileStorageUtil::Locker() {
    static std::mutex locker;
    return locker;
}

std::string FileStorageUtil::GetFileName(const std::string& tableName) {
    return FileStorage::FILE_NAME_PREFIX + tableName;
}

std::string FileStorageUtil::GetPath(const std::string& fileName) {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / fileName).string();
}

// An empty key means the text is written as it is.
void FileStorageUtil::Write(const std::string& data, const std::string& fileName, const std::string& key) {
    std::string path = GetPath(fileName);
    WriteFile(key.empty() ? data : AESEncrypt256(data, key), path);
}

void FileStorageUtil::WriteFile(const std::string& data, const std::string& path) {
    bool written = false;
    {
        std::lock_guard lock(Locker());
        written = engine::AtomicFile::Write(path, data);
    }
    // The writer reports failure by its return value; throwing here is what lets FileStorage::Save
    // report FileStream.
    if (!written) throw std::runtime_error("cannot write " + path);
}

void FileStorageUtil::WriteByte(const std::vector<std::uint8_t>& data, const std::string& path) {
    std::string bytes(data.begin(), data.end());
    if (!engine::AtomicFile::Write(path, bytes)) throw std::runtime_error("cannot write " + path);
}

std::optional<std::string> FileStorageUtil::ReadFile(const std::string& path) {
    std::lock_guard lock(Locker());
    return ReadWhole(path);
}

// The path is taken by value so that it lives in the coroutine's own frame across the wait, and
// the lambda copies it for the worker thread.
engine::Task<std::optional<std::string>> FileStorageUtil::ReadFileAsync(std::string path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) co_return std::nullopt;
    // The task is named before it is awaited: a temporary inside the await expression is not safe.
    auto read = engine::ThreadPool::Run([path] { return ReadWhole(path); });
    std::optional<std::string> text = co_await read;
    co_return text;
}

// "v1\r\nabc" gives "v1" and "abc". Without a line break the whole text is the head and the data
// is empty; a missing or unreadable file gives no value for either.
std::pair<std::optional<std::string>, std::optional<std::string>>
FileStorageUtil::ReadFileHeadLineAndData(const std::string& path) {
    std::lock_guard lock(Locker());
    try {
        auto text = ReadWhole(path);
        if (!text) return {std::nullopt, std::nullopt};
        size_t end = text->find('\n');
        if (end == std::string::npos) return {*text, std::string()};
        std::string head = text->substr(0, end);
        if (head.ends_with('\r')) head.pop_back();
        return {head, text->substr(end + 1)};
    } catch (const std::exception&) {
        return {std::nullopt, std::nullopt};
    }
}

void FileStorageUtil::RemoveFile(const std::string& filePath) {
    // With an error code the removal does not throw for a file system error, and a missing file is
    // no error.
    std::error_code error;
    std::filesystem::remove(filePath, error);
}

std::optional<std::string> FileStorageUtil::ReadByTableName(const std::string& tableName, const std::string& key) {
    return ReadAndDecrypt(GetPath(GetFileName(tableName)), key);
}

// Text that fails to decrypt is returned as read, so a file stored as plain JSON still loads after
// a key has been set. Whether the text is usable is then decided by the parser.
std::optional<std::string> FileStorageUtil::ReadAndDecrypt(const std::string& path, const std::string& key) {
    auto text = ReadFile(path);
    if (!HasText(text) || key.empty()) return text;
    try {
        return AESDecrypt256(*text, key);
    } catch (const std::exception&) {
        return text;
    }
}

engine::Task<std::optional<std::string>> FileStorageUtil::ReadAndDecryptAsync(std::string path, std::string key) {
    auto text = co_await ReadFileAsync(path);
    if (!HasText(text) || key.empty()) co_return text;
    try {
        co_return AESDecrypt256(*text, key);
    } catch (const std::exception&) {
        co_return text;
    }
}

// "abc" becomes "abc" followed by 13 underscores. Keys of 16 bytes or more pass unchanged, so
// padding twice does no harm; FileStorage pads on registration and the cipher functions pad again.
// Changing the filler or the length would make files written with short keys unreadable.
std::string FileStorageUtil::PadKey(const std::string& key) {
    std::string padded = key;
    if (padded.size() < 16) padded.append(16 - padded.size(), '_');
    return padded;
}

// The cipher's bytes are stored as Base64, so the file remains text. Empty input stays empty
// without running the cipher, and decryption mirrors that.
std::string FileStorageUtil::AESEncrypt256(const std::string& input, const std::string& key) {
    if (input.empty()) return "";
    std::string padded = PadKey(key);
    auto cipher = engine::Aes::Encrypt(engine::AesMode::Cbc, Bytes(padded), ZeroIv, Bytes(input));
    if (!cipher) throw std::runtime_error("table encryption failed: " + cipher.Error());
    return engine::Base64::Encode(cipher.Value());
}

// Undoes the encryption in reverse order: Base64 first, then the cipher with the same padding.
// Either step throws on failure, which ReadAndDecrypt and FileStorage::LoadRecordInto catch.
std::string FileStorageUtil::AESDecrypt256(const std::string& input, const std::string& key) {
    if (input.empty()) return "";
    auto bytes = engine::Base64::Decode(input);
    if (!bytes) throw std::runtime_error("table text is not Base64: " + bytes.Error());
    std::string padded = PadKey(key);
    auto plain = engine::Aes::Decrypt(engine::AesMode::Cbc, Bytes(padded), ZeroIv, bytes.Value());
    if (!plain) throw std::runtime_error("table decryption failed: " + plain.Error());
    return std::string(plain.Value().begin(), plain.Value().end());
}

std::vector<std::string> FileStorageUtil::FallbackPaths(const std::string& tableName) {
    std::vector<std::string> paths;
    // Ordinary tables have their paths recorded in a row of the table service; the service's own
    // table has its path in the preferences instead.
    if (tableName != Core::TableServiceCore::TABLENAME) {
        if (auto row = Core::TableServiceCore::GetTableInfo(tableName, false)) {
            auto recorded = row->Paths();
            // The reversal makes the path recorded last the first to be tried: a, b, c is searched
            // as c, b, a.
            paths.assign(recorded.rbegin(), recorded.rend());
        }
    } else if (engine::Prefs::HasKey(Core::TableServiceCore::TABLENAME)) {
        std::string path = engine::Prefs::GetString(Core::TableServiceCore::TABLENAME, "");
        engine::Debug::Log("[KesDB] system table path from preferences: " + path);
        if (!path.empty()) paths.push_back(path);
    }
    return paths;
}

// An empty file counts as not found and the search goes on. When nothing has text, the result
// carries the last path tried.
FileStorageUtil::FoundText FileStorageUtil::FindTableText(const std::string& tableName, const std::string& encryptKey) {
    FoundText found{GetPath(GetFileName(tableName)), std::nullopt};
    found.text = ReadAndDecrypt(found.path, encryptKey);
    if (HasText(found.text)) return found;
    for (const auto& path : FallbackPaths(tableName)) {
        // Path and text are replaced together, because LoadText later copies the file at this path
        // if its text does not parse.
        found = {path, ReadAndDecrypt(path, encryptKey)};
        if (HasText(found.text)) break;
    }
    return found;
}

// Must try the same candidates in the same order as FindTableText, or the two kinds of load could
// pick different files.
engine::Task<FileStorageUtil::FoundText> FileStorageUtil::FindTableTextAsync(std::string tableName,
                                                                             std::string encryptKey) {
    FoundText found{GetPath(GetFileName(tableName)), std::nullopt};
    found.text = co_await ReadAndDecryptAsync(found.path, encryptKey);
    if (HasText(found.text)) co_return found;
    std::vector<std::string> paths = FallbackPaths(tableName);
    for (const auto& path : paths) {
        found = {path, co_await ReadAndDecryptAsync(path, encryptKey)};
        if (HasText(found.text)) break;
    }
    co_return found;
}

std::optional<std::string> FileStorageUtil::GetFileDataWithPathList(const std::string& tableName,
                                                                    const std::string& encryptKey) {
    return FindTableText(tableName, encryptKey).text;
}

engine::Task<std::optional<std::string>> FileStorageUtil::GetFileDataWithPathListAsync(std::string tableName,
                                                                                       std::string encryptKey) {
    FoundText found = co_await FindTableTextAsync(std::move(tableName), std::move(encryptKey));
    co_return found.text;
}

// A failed read returns its result as it came. Absent or very short text, such as "{}", also
// returns early, with code 0 and hash 0, so a table without a file is no error.
Result FileStorageUtil::LoadText(Container::ITableContainerBase& table, const FoundText& found, Result result) {
    if (result.Code != 0 || !found.text || engine::Utf8::Utf16Length(*found.text) <= ShortestTableText) return result;
    // Set before parsing, so a result for damaged text still carries its hash.
    result.HashCode = HashCode(*found.text);
    BuildTable(table, *found.text, result);
    // The next save may overwrite the file, so the copy is made at once.
    if (result.Code != 0) KeepDamaged(found.path, result.Message);
    return result;
}

// Failure to copy is only logged and never thrown, so the load still returns its original parse
// error.
void FileStorageUtil::KeepDamaged(const std::string& path, const std::string& message) {
    std::string copy = path + DamagedSuffix;
    bool kept = false;
    try {
        std::lock_guard lock(Locker());
        auto bytes = ReadWhole(path);
        kept = bytes && engine::AtomicFile::Write(copy, *bytes);
    } catch (const std::exception&) {
        kept = false;
    }
    engine::Debug::LogError("[KesDB] table file " + path + " does not read as a table: " + message +
                            (kept ? "; its bytes are kept as " + copy : "; no copy could be kept"));
}

Result FileStorageUtil::LoadByFile(Container::ITableContainerBase& table, const std::string& encryptKey) {
    Result result(0, GetPath(GetFileName(table.Name())), 0, "");
    FoundText found;
    try {
        found = FindTableText(table.Name(), encryptKey);
    } catch (const std::exception& error) {
        engine::Debug::Log(std::string("[Exception] ") + error.what() + "/" + Describe(error));
        // The value of FileStorage::ResultCode::FileStream. It makes LoadText return at once,
        // leaving the table untouched.
        result.Code = 2;
        result.Message = error.what();
    }
    return LoadText(table, found, std::move(result));
}

engine::Task<Result> FileStorageUtil::LoadByFileAsync(Container::ITableContainerBase& table, std::string encryptKey) {
    Result result(0, GetPath(GetFileName(table.Name())), 0, "");
    FoundText found;
    try {
        found = co_await FindTableTextAsync(table.Name(), encryptKey);
    } catch (const std::exception& error) {
        engine::Debug::Log(std::string("[Exception] ") + error.what() + "/" + Describe(error));
        result.Code = 2;
        result.Message = error.what();
    }
    co_return LoadText(table, found, std::move(result));
}

// Catches the parser's exceptions and records them as code 1, FailedConvertJson, which LoadText
// checks straight after the call.
void FileStorageUtil::BuildTable(Container::ITableContainerBase& table, const std::string& data, Result& result) {
    try {
        Container::TableTextForm::ReadTableFile(table, data, KesUtil::Json::JsonConvertor::GetInstance());
    } catch (const std::exception& error) {
        result.Code = 1;
        result.Message = std::string("FailedConvertJson some Error BuildTableContainer ") + error.what();
    }
}

// Two running hashes take alternate UTF-16 units, even positions in h1 and odd ones in h2, up to
// the end or the first zero unit. For "A", h1 becomes 5381 * 33 ^ 65 = 177636, h2 stays 5381 and
// the result is 372029405; empty text gives 371857150. Hashing UTF-8 bytes instead would change
// the result for non-ASCII text.
std::int32_t FileStorageUtil::HashCode(const std::string& text) {
    std::u16string units = engine::Utf8::ToUtf16(text);
    // Unsigned arithmetic is needed because the products overflow: it wraps modulo 2^32, whereas
    // signed overflow would be undefined.
    std::uint32_t h1 = 5381;
    std::uint32_t h2 = 5381;
    for (size_t at = 0; at < units.size() && units[at] != 0; at += 2) {
        h1 = (h1 * 33u) ^ units[at];
        if (at + 1 >= units.size() || units[at + 1] == 0) break;
        h2 = (h2 * 33u) ^ units[at + 1];
    }
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

} // namespace KesDB::Storage
