#pragma once

#include <string>
#include <string_view>

namespace KesUtil::Crypto {

// A text cipher: AES in CBC mode with PKCS7 padding over the UTF-8 bytes of the text, cipher text in
// standard Base64. The key's UTF-8 length picks AES-128, -192 or -256 (16, 24 or 32 bytes). A call
// without a key uses the process-wide key of SetKey. Every call uses the same initialisation vector,
// so equal texts give equal cipher texts. Failures raise CryptoError; nothing is logged but the
// key-replacement line of SetKey, which never holds a key.
class AES256 {
public:
    // The vector with which the packaged encrypted record files are made.
    static inline const std::string DefaultIV = "1029384756473829";

    // Replaces the process-wide key (the last call wins); replacing a set key by another logs an error.
    static void SetKey(const std::string& key);
    // The process-wide key; empty while none is set.
    static const std::string& CurrentKey() { return KEY; }
    // Replaces the initialisation vector of every later call (16 UTF-8 bytes).
    static void SetIV(const std::string& iv);

    static std::string Encrypt(std::string_view text, std::string_view key = {});
    // The plain text with white space around it trimmed.
    static std::string Decrypt(std::string_view base64Text, std::string_view key = {});

private:
    static std::string_view chooseKey(std::string_view key);

    static inline std::string KEY;
    static inline std::string IV = DefaultIV;
};

} // namespace KesUtil::Crypto
