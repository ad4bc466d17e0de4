#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One value of the value-string codec: "i:" int, "f:" float, "d:" double, "l:" 64-bit int,
// "b:" bool, "s:" string.
using SaveValue = std::variant<std::int32_t, float, double, std::int64_t, bool, std::string>;

// The device save files: one value per file "<key>.sav" in the persistent folder, as one MS-NRBF
// message. Value kinds: int, float, string, int array, bool array.
//
// A save goes to a temporary file that then replaces the old one, so a crash mid-write never
// leaves a short file; a write error is logged, never thrown. A missing, empty, damaged or
// wrong-kind file reads as the type's default and logs, and so does a file that exists but cannot
// be read. Before a default is stored over a damaged or wrong-kind file, that file is kept as
// "<key>.sav.damaged"; a file that cannot be read is never written over by a load.
class BaseSave {
public:
    BaseSave() = delete;

    static bool FileExist(const std::string& fileName);
    // The device-wide settings (language, volumes) use the same folder and files.
    static bool CommonFileExist(const std::string& fileName);

    template <class T> static void SaveBinary(const std::string& fileName, const T& data);
    template <class T> static void CommonSaveBinary(const std::string& fileName, const T& data);
    // The stored value; T's default after logging when the file is missing or unreadable.
    template <class T> static T LoadBinary(const std::string& fileName);
    template <class T> static T CommonLoadBinary(const std::string& fileName);
    // The stored value; when there is none, `data` is stored under the key and read back. A file
    // that cannot be read gives `data` and stays as it is.
    template <class T> static T LoadBinary(const std::string& fileName, const T& data);
    // Stores `data`, reads the file back and returns what was read.
    template <class T> static T SaveGetBinary(const std::string& fileName, const T& data);

    static void SaveData(const std::string& fileName, const std::vector<SaveValue>& itemlist);
    static void SaveData(const std::string& fileName, const std::string& dataString);
    static void LoadData(const std::string& fileName, std::optional<std::vector<SaveValue>>& data);

    static std::string SetDataStringEncoding(const std::vector<SaveValue>& itemlist);
    // The values in order; nothing for an empty text. Pieces without a known prefix are skipped,
    // and so, with a warning that names its place but never its text, is a piece whose number does
    // not parse.
    static std::optional<std::vector<SaveValue>> GetDataStringDecoding(std::string_view datastr);

    // Encrypted values: the value-string of one value, AES-256 ECB with PKCS7, stored as Base64 text.
    static void SaveEncryptBinary(const std::string& fileName, const SaveValue& data);
    // Nothing when the file is missing, empty or does not decrypt.
    static std::optional<SaveValue> LoadDecryptBinary(const std::string& fileName);
    static std::string Encrypt(std::string_view toEncrypt);
    // Nothing when the text is not a cipher text of the current key.
    static std::optional<std::string> Decrypt(std::string_view toDecrypt);
    // The cipher key setting: 32 ASCII characters. Another length is refused with an error log.
    static void SetEncryptKey(std::string key);
    static constexpr const char* DefaultEncryptKey = "KesGameDeviceSaveValueCipher2024";

    // The token lives in the protected store; there is nothing to save here.
    static void TokenSave() {}
    // Moves a plain "Token" save left by an older install into the protected store and deletes the
    // file; a token already in the protected store is kept, an empty or damaged copy is only
    // removed, and a copy that cannot be read stays. Returns whether a token was moved. The login
    // calls it before it reads the stored token.
    static bool MigrateLegacyToken();

    // The path of the file of a key.
    static std::string SavePath(const std::string& fileName);
};
