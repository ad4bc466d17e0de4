#pragma once

#include "Runtime/Translate/TranslateValue.h"

#include <memory>
#include <string>

namespace KesDB::Container {
template <class T> class TableContainer;
}

namespace KesUtil::Translate {

// One translation table, loaded once from a packaged text resource in the data store's table form,
// answering a text for an id in its language with English as the fallback. Needs the data store's
// table service to have started.
class Translator {
public:
    using Table = KesDB::Container::TableContainer<TranslateValue>;

    // Loads the table `tableName` from the resource at `translateFilePath` (up to its first "."); an
    // empty language means the device's. A missing or empty resource gives an empty table; a text
    // that cannot be read raises "not load TranslateValue " + the reason.
    Translator(const std::string& tableName, const std::string& translateFilePath, const std::string& language = "");

    // The text of the first row with the id: in the language when that cell has text, else the
    // English cell (even empty); every backslash followed by "n" becomes a line break. An id
    // without a row, or a row with neither column, gives the id itself and the warning
    // "[Translate] Not support " + id.
    std::string Get(const std::string& id) const;
    // Later lookups read this language first.
    void SetLanguage(const std::string& language) { this->language = language; }
    const std::string& Language() const { return language; }

    // The device's language as a column name ("English", "ChineseSimplified").
    static std::string SystemLanguageName();

    std::shared_ptr<Table> TableData() const { return table; }

private:
    std::string language;
    std::shared_ptr<Table> table;
};

} // namespace KesUtil::Translate
