/*
 * Loads a translation table in the constructor and answers lookups by scanning its rows. A lookup
 * tries the chosen language, then English, and finally gives back the id with a warning.
 */
#include "Runtime/Translate/Translator.h"

#include "Runtime/DB/IVariable.h"
#include "Runtime/DB/ResourceStorage.h"
#include "Runtime/DB/ResourceStorageParameter.h"
#include "Runtime/DB/Result.h"
#include "Runtime/DB/TableContainer.h"
#include "engine/core/Debug.h"
#include "engine/io/Application.h"
#include "engine/io/SystemLanguage.h"

#include <optional>
#include <stdexcept>

namespace KesUtil::Translate {

namespace {

// The cell's text; none when the row has no such column or it holds no text cell.
std::optional<std::string> Cell(const TranslateValue& row, const std::string& column) {
    if (!row.ContainsKey(column)) return std::nullopt;
    const auto cell = row.Get(column);
    KesDB::Variable::IVariable* text = cell ? cell->AsVariable() : nullptr;
    if (text == nullptr) return std::nullopt;
    return text->AsString();
}

// Table texts write a line break as a backslash and an "n".
std::string WithLineBreaks(std::string text) {
    // The two characters become one, so the search resumes right after the inserted break: in the
    // four characters a\nb the match is at 1 and the next search starts at 2.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

} // namespace

std::string Translator::SystemLanguageName() {
    return std::string(engine::SystemLanguageName(engine::Application::systemLanguage()));
}

Translator::Translator(const std::string& tableName, const std::string& translateFilePath, const std::string& language)
    : language(language.empty() ? SystemLanguageName() : language), table(std::make_shared<Table>(tableName)) {
    table->SetStorage(KesDB::Storage::ResourceStorage::GetInstance());
    std::optional<KesDB::Result> loaded;
    // The callback writes to a local by reference, so it must not run after the constructor has
    // returned. Only a reported nonzero code throws; no report by this point counts as no failure.
    table->Load([&loaded](const KesDB::Result& result) { loaded = result; },
                std::make_shared<KesDB::Storage::ResourceStorageParameter>(translateFilePath));
    if (loaded && loaded->Code != 0) throw std::runtime_error("not load TranslateValue " + loaded->Message);
}

// The first row with the id decides, and later duplicates are not consulted. A device language
// without a column, or with an empty cell, gets the English text. An empty English cell is
// returned as an empty string, which callers treat as "leave unchanged", while a missing one leads
// to the warning and the id.
std::string Translator::Get(const std::string& id) const {
    for (const auto& row : *table) {
        if (row->ID->AsString() != id) continue;
        std::optional<std::string> text = Cell(*row, language);
        if (!text || text->empty()) text = Cell(*row, TranslateValue::ENGLISH);
        if (!text) break;
        return WithLineBreaks(*text);
    }
    engine::Debug::LogWarning("[Translate] Not support " + id);
    return id;
}

} // namespace KesUtil::Translate
