/*
 * Stores one typed value per key as a file and reads it back, telling missing, damaged and
 * unreadable files apart so that a load with a default knows when it may write. On top sits a text
 * codec that joins prefixed values into one string, and an encrypted form that passes such a text
 * through AES and Base64 and saves it as an ordinary string. The cipher key is shared by the whole
 * process, so a value has to be loaded under the key it was saved with.
 */
#include "common/BaseSave.h"

#include "engine/core/Culture.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "engine/formats/Aes.h"
#include "engine/formats/Base64.h"
#include "engine/formats/Nrbf.h"
#include "engine/io/Application.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/SecureStore.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Names both the plain save file and the entry in the protected store.
constexpr const char* TokenKey = "Token";
constexpr std::size_t KeyLength = 32;

// The function-local static is built on first use, so the key exists however early a caller asks
// for it.
std::string& EncryptKey() {
    static std::string key = BaseSave::DefaultEncryptKey;
    return key;
}

// A view without a copy: the text must outlive the span.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::span<const std::uint8_t> KeyBytes() {
    return Bytes(EncryptKey());
}

// Reports no result to the caller; SaveGetBinary shows what the disk holds by reading the file
// again.
template <class T> void Save(const std::string& fileName, const T& data) {
    const std::vector<std::uint8_t> bytes = engine::Nrbf::Write(engine::NrbfValue(data));
    // A failed write is logged by the file layer and leaves the old file as it was.
    engine::AtomicFile::Write(BaseSave::SavePath(fileName),
                              std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// What a load found under a key.
enum class Found { Value, Missing, Damaged, Unreadable };

// The value is set exactly when found is Value.
template <class T> struct Loaded {
    Found found = Found::Missing;
    std::optional<T> value;
};

template <class T> Loaded<T> Load(const std::string& fileName) {
    const std::string path = BaseSave::SavePath(fileName);
    engine::AtomicFile::ReadResult bytes = engine::AtomicFile::ReadFile(path);
    // This test comes before the missing one: taken for missing, the file would be overwritten by
    // a load with a default.
    if (bytes.Unreadable()) {
        engine::Debug::LogError("Save file " + path + " exists but cannot be read (" + bytes.error + ")");
        return {Found::Unreadable, std::nullopt};
    }
    // A file of zero bytes counts as missing, so no damaged copy is kept of it.
    if (bytes.Missing() || bytes.bytes.empty()) {
        engine::Debug::Log("File not exist");
        return {Found::Missing, std::nullopt};
    }
    const std::span<const std::uint8_t> raw(reinterpret_cast<const std::uint8_t*>(bytes.bytes.data()),
                                            bytes.bytes.size());
    engine::Result<engine::NrbfValue> read = engine::Nrbf::Read(raw);
    if (!read) {
        engine::Debug::LogError("Save file " + path + " is damaged: " + read.Error());
        return {Found::Damaged, std::nullopt};
    }
    // The kind must match exactly, with no conversion: an int file loaded as float is reported as
    // damaged.
    if (!std::holds_alternative<T>(read.Value())) {
        engine::Debug::LogError("Save file " + path + " is damaged: it holds another kind of value");
        return {Found::Damaged, std::nullopt};
    }
    return {Found::Value, std::get<T>(std::move(read).Value())};
}

// Moves a damaged save beside its key before a default is written over it.
void SetAside(const std::string& fileName) {
    const std::string path = BaseSave::SavePath(fileName);
    const std::string aside = path + ".damaged";
    std::error_code error;
    // The rename replaces an earlier copy, so just the latest damaged file is kept. A failure is
    // only logged, and the caller goes on to store its default.
    fs::rename(path, aside, error);
    if (error) {
        engine::Debug::LogError("Save file " + path + " could not be kept as " + aside + ": " + error.message());
    } else {
        engine::Debug::LogWarning("Kept the damaged save file as " + aside);
    }
}

// ---- value-string codec ----

// The prefix letter of each alternative of SaveValue, in its order.
constexpr std::array<char, std::variant_size_v<SaveValue>> prefixes{'i', 'f', 'd', 'l', 'b', 's'};

// ParsePiece has to read back each form written here, so the two change together.
std::string TextForm(const SaveValue& value) {
    struct Visitor {
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return engine::ToString(v); }
        std::string operator()(double v) const { return engine::ToString(v); }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

// Each letter parses into the exact type of its alternative, so encoding the result again gives
// the same prefix. A number that does not parse and an unknown letter both give nothing.
std::optional<SaveValue> ParsePiece(char letter, std::string_view text) {
    switch (letter) {
    case 'i': {
        int v = 0;
        if (engine::TryParseInt(text, v)) return SaveValue{std::int32_t{v}};
        break;
    }
    case 'f': {
        float v = 0;
        if (engine::TryParseFloat(text, v)) return SaveValue{v};
        break;
    }
    case 'd': {
        double v = 0;
        if (engine::TryParseDouble(text, v)) return SaveValue{v};
        break;
    }
    case 'l': {
        std::int64_t v = 0;
        if (engine::TryParseLong(text, v)) return SaveValue{v};
        break;
    }
    case 'b': {
        bool v = false;
        if (engine::TryParseBool(text, v)) return SaveValue{v};
        break;
    }
    case 's':
        // Text needs no parsing and cannot fail; a bare "s:" is a valid empty string.
        return SaveValue{std::string(text)};
    }
    return std::nullopt;
}

} // namespace

std::string BaseSave::SavePath(const std::string& fileName) {
    return engine::Application::persistentDataPath() + "/" + fileName + ".sav";
}

bool BaseSave::FileExist(const std::string& fileName) {
    std::error_code error;
    // With the error argument a failed check does not throw but counts as no file.
    return fs::exists(SavePath(fileName), error);
}

bool BaseSave::CommonFileExist(const std::string& fileName) {
    return FileExist(fileName);
}

template <class T> void BaseSave::SaveBinary(const std::string& fileName, const T& data) {
    Save(fileName, data);
}

template <class T> void BaseSave::CommonSaveBinary(const std::string& fileName, const T& data) {
    Save(fileName, data);
}

template <class T> T BaseSave::LoadBinary(const std::string& fileName) {
    // Missing, damaged and unreadable all end as T{}, so a caller cannot tell them from a stored
    // zero or empty value.
    return Load<T>(fileName).value.value_or(T{});
}

template <class T> T BaseSave::CommonLoadBinary(const std::string& fileName) {
    return LoadBinary<T>(fileName);
}

// For a key without a file and data 5, the 5 is written, read back and returned, and the next load
// finds it as a stored value.
template <class T> T BaseSave::LoadBinary(const std::string& fileName, const T& data) {
    Loaded<T> stored = Load<T>(fileName);
    switch (stored.found) {
    case Found::Value:
        return *std::move(stored.value);
    case Found::Unreadable:
        // Its value may come back with the disk; nothing is written over it.
        return data;
    case Found::Damaged:
        SetAside(fileName);
        break;
    case Found::Missing:
        break;
    }
    return SaveGetBinary(fileName, data);
}

// Returns what the file holds after the write, not `data` itself: if the write fails, that is the
// old value, or T's default without a file.
template <class T> T BaseSave::SaveGetBinary(const std::string& fileName, const T& data) {
    Save(fileName, data);
    return LoadBinary<T>(fileName);
}

// The template bodies live in this source file, so other files can link only the kinds
// instantiated here. A new kind needs its own line below and must be an alternative of NrbfValue;
// double and 64-bit int have none and are stored through the value-string codec.
#define BASESAVE_VALUE_KIND(T)                                                                                         \
    template void BaseSave::SaveBinary<T>(const std::string&, const T&);                                               \
    template void BaseSave::CommonSaveBinary<T>(const std::string&, const T&);                                         \
    template T BaseSave::LoadBinary<T>(const std::string&);                                                            \
    template T BaseSave::CommonLoadBinary<T>(const std::string&);                                                      \
    template T BaseSave::LoadBinary<T>(const std::string&, const T&);                                                  \
    template T BaseSave::SaveGetBinary<T>(const std::string&, const T&);

BASESAVE_VALUE_KIND(std::int32_t)
BASESAVE_VALUE_KIND(float)
BASESAVE_VALUE_KIND(std::string)
BASESAVE_VALUE_KIND(std::vector<std::int32_t>)
BASESAVE_VALUE_KIND(std::vector<bool>)

#undef BASESAVE_VALUE_KIND

void BaseSave::SaveData(const std::string& fileName, const std::vector<SaveValue>& itemlist) {
    SaveBinary(fileName, SetDataStringEncoding(itemlist));
}

void BaseSave::SaveData(const std::string& fileName, const std::string& dataString) {
    SaveBinary(fileName, dataString);
}

void BaseSave::LoadData(const std::string& fileName, std::optional<std::vector<SaveValue>>& data) {
    // A missing file loads as empty text, which decodes to nothing, so `data` is reset rather than
    // left as it was.
    data = GetDataStringDecoding(LoadBinary<std::string>(fileName));
}

std::string BaseSave::SetDataStringEncoding(const std::vector<SaveValue>& itemlist) {
    std::string text;
    for (const SaveValue& item : itemlist) {
        // The variant's index picks the letter; an int 5 followed by true becomes "i:5_b:True_".
        text += prefixes[item.index()];
        text += ':';
        text += TextForm(item);
        text += '_';
    }
    return text;
}

std::optional<std::vector<SaveValue>> BaseSave::GetDataStringDecoding(std::string_view datastr) {
    // Empty text gives nothing, while text without one usable piece gives an empty list;
    // LoadDecryptBinary checks for both.
    if (datastr.empty()) return std::nullopt;
    std::vector<SaveValue> values;
    std::size_t start = 0;
    // In "i:5_b:True_" the closing '_' leaves an empty third piece at position 11, which the
    // length check drops; start then becomes 12 and ends the loop. The index also counts skipped
    // pieces, so the warning gives the true place.
    for (int index = 0; start <= datastr.size(); ++index) {
        std::size_t end = datastr.find('_', start);
        // The last piece may lack its '_'; it then runs to the end of the text.
        if (end == std::string_view::npos) end = datastr.size();
        const std::string_view piece = datastr.substr(start, end - start);
        start = end + 1;
        if (piece.size() < 2 || piece[1] != ':') continue;
        if (std::find(prefixes.begin(), prefixes.end(), piece[0]) == prefixes.end()) continue;
        if (std::optional<SaveValue> value = ParsePiece(piece[0], piece.substr(2))) {
            values.push_back(*std::move(value));
        } else {
            // The text may be a decrypted value: the log names the piece, never its content.
            engine::Debug::LogWarning("Value string: skipped piece " + std::to_string(index) + ", an unreadable \"" +
                                      std::string(1, piece[0]) + ":\" value of " + std::to_string(piece.size() - 2) +
                                      " characters");
        }
    }
    return values;
}

void BaseSave::SaveEncryptBinary(const std::string& fileName, const SaveValue& data) {
    SaveBinary(fileName, Encrypt(SetDataStringEncoding({data})));
}

std::optional<SaveValue> BaseSave::LoadDecryptBinary(const std::string& fileName) {
    const std::string stored = LoadBinary<std::string>(fileName);
    // Returns without an error of its own, unlike text that is present but does not decrypt.
    if (stored.empty()) return std::nullopt;
    const std::optional<std::string> plain = Decrypt(stored);
    if (!plain) {
        engine::Debug::LogError("Save file " + SavePath(fileName) + " does not decrypt");
        return std::nullopt;
    }
    std::optional<std::vector<SaveValue>> values = GetDataStringDecoding(*plain);
    if (!values || values->empty()) return std::nullopt;
    return values->front();
}

std::string BaseSave::Encrypt(std::string_view toEncrypt) {
    engine::Result<std::vector<std::uint8_t>> cipher =
        engine::Aes::Encrypt(engine::AesMode::Ecb, KeyBytes(), {}, Bytes(toEncrypt));
    // The cipher result is taken without a test, which relies on a key of 32 bytes: the default
    // has that length and SetEncryptKey refuses others. ECB uses no initialisation vector, hence
    // the empty argument above.
    return engine::Base64::Encode(std::span<const std::uint8_t>(cipher.Value()));
}

std::optional<std::string> BaseSave::Decrypt(std::string_view toDecrypt) {
    const engine::Result<std::vector<std::uint8_t>> cipher = engine::Base64::Decode(toDecrypt);
    // Fails here on text that is not Base64, and below on bytes that the cipher rejects.
    if (!cipher) return std::nullopt;
    const engine::Result<std::vector<std::uint8_t>> plain =
        engine::Aes::Decrypt(engine::AesMode::Ecb, KeyBytes(), {}, cipher.Value());
    if (!plain) return std::nullopt;
    return std::string(plain.Value().begin(), plain.Value().end());
}

void BaseSave::SetEncryptKey(std::string key) {
    // AES-256 needs 256 bits, which is 32 bytes; size() counts bytes, so a non-ASCII character
    // would count more than once.
    if (key.size() != KeyLength) {
        engine::Debug::LogError("BaseSave: the cipher key setting must be 32 characters; the key is unchanged");
        return;
    }
    // Files already encrypted are not converted and still need the earlier key.
    EncryptKey() = std::move(key);
}

bool BaseSave::MigrateLegacyToken() {
    // Once the file is gone, later calls end here.
    if (!FileExist(TokenKey)) return false;
    std::error_code error;
    // A token already in the protected store belongs to a later login and stays; the plain copy
    // of the secret goes either way.
    if (engine::SecureStore::Has(TokenKey)) {
        // A failed removal is ignored; the file is still there at the next call, which tries
        // again.
        fs::remove(SavePath(TokenKey), error);
        return false;
    }
    const Loaded<std::string> stored = Load<std::string>(TokenKey);
    // A copy that cannot be read now may still hold the only token: it stays for a later start.
    if (stored.found == Found::Unreadable) return false;
    const std::optional<std::string>& token = stored.value;
    if (!token || token->empty()) {
        // An empty or damaged copy holds no token to keep; removed, it is not read at every login again.
        fs::remove(SavePath(TokenKey), error);
        return false;
    }
    // On failure the plain file stays, so the next call can repeat the move.
    if (!engine::SecureStore::Set(TokenKey, *token)) {
        engine::Debug::LogError("BaseSave: the stored token could not be moved into the protected store");
        return false;
    }
    // The file goes only after the store has accepted the token. If the program stops in between,
    // both copies exist, and the next call keeps the stored one and removes this file.
    fs::remove(SavePath(TokenKey), error);
    return true;
}
