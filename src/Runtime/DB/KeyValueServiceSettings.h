#pragma once

#include <string>

namespace KesDB::Container {

// The key word every enum-keyed settings table is encrypted with; a setting so an app can choose its
// own before the first settings table is made.
class KeyValueServiceSettings {
public:
    static inline const std::string DEFAULT_ENCRYPT_KEY_WORD = "quenchbolds";

    static const std::string& EncryptKeyWord() { return keyWord; }
    static void SetEncryptKeyWord(const std::string& value) { keyWord = value; }

private:
    static inline std::string keyWord = DEFAULT_ENCRYPT_KEY_WORD;
};

} // namespace KesDB::Container
