/*
 * Turns a locale name into a SystemLanguage and a SystemLanguage into its name, both from one
 * table of rows. The name lookup matches rows by enum value; the locale lookup cuts out the
 * language code, settles Chinese and two further Norwegian codes by rule, and only then searches
 * the rows by code. Nothing here changes after it is built, and a locale without a match gives
 * Unknown.
 */
#include "engine/io/SystemLanguage.h"

#include <array>

namespace engine {
namespace {

struct LanguageRow {
    std::string_view code;
    SystemLanguage language;
    std::string_view name;
};

// ISO 639-1 codes; Chinese is decided by region (below), so its row only names it.
constexpr std::array<LanguageRow, 43> languages{{
    {"af", SystemLanguage::Afrikaans, "Afrikaans"},
    {"ar", SystemLanguage::Arabic, "Arabic"},
    {"eu", SystemLanguage::Basque, "Basque"},
    {"be", SystemLanguage::Belarusian, "Belarusian"},
    {"bg", SystemLanguage::Bulgarian, "Bulgarian"},
    {"ca", SystemLanguage::Catalan, "Catalan"},
    {"", SystemLanguage::Chinese, "Chinese"},
    {"cs", SystemLanguage::Czech, "Czech"},
    {"da", SystemLanguage::Danish, "Danish"},
    {"nl", SystemLanguage::Dutch, "Dutch"},
    {"en", SystemLanguage::English, "English"},
    {"et", SystemLanguage::Estonian, "Estonian"},
    {"fo", SystemLanguage::Faroese, "Faroese"},
    {"fi", SystemLanguage::Finnish, "Finnish"},
    {"fr", SystemLanguage::French, "French"},
    {"de", SystemLanguage::German, "German"},
    {"el", SystemLanguage::Greek, "Greek"},
    {"he", SystemLanguage::Hebrew, "Hebrew"},
    {"hu", SystemLanguage::Hungarian, "Hungarian"},
    {"is", SystemLanguage::Icelandic, "Icelandic"},
    {"id", SystemLanguage::Indonesian, "Indonesian"},
    {"it", SystemLanguage::Italian, "Italian"},
    {"ja", SystemLanguage::Japanese, "Japanese"},
    {"ko", SystemLanguage::Korean, "Korean"},
    {"lv", SystemLanguage::Latvian, "Latvian"},
    {"lt", SystemLanguage::Lithuanian, "Lithuanian"},
    {"nb", SystemLanguage::Norwegian, "Norwegian"},
    {"pl", SystemLanguage::Polish, "Polish"},
    {"pt", SystemLanguage::Portuguese, "Portuguese"},
    {"ro", SystemLanguage::Romanian, "Romanian"},
    {"ru", SystemLanguage::Russian, "Russian"},
    {"sh", SystemLanguage::SerboCroatian, "SerboCroatian"},
    {"sk", SystemLanguage::Slovak, "Slovak"},
    {"sl", SystemLanguage::Slovenian, "Slovenian"},
    {"es", SystemLanguage::Spanish, "Spanish"},
    {"sv", SystemLanguage::Swedish, "Swedish"},
    {"th", SystemLanguage::Thai, "Thai"},
    {"tr", SystemLanguage::Turkish, "Turkish"},
    {"uk", SystemLanguage::Ukrainian, "Ukrainian"},
    {"vi", SystemLanguage::Vietnamese, "Vietnamese"},
    {"", SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {"", SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {"", SystemLanguage::Unknown, "Unknown"},
}};

constexpr std::array<std::string_view, 3> traditionalChineseRegions{"TW", "HK", "MO"};

} // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    for (const auto& row : languages) {
        if (row.language == language) return row.name;
    }
    return "Unknown";
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // Cuts at the first separator, so "pt_BR.UTF-8" gives "pt". Without a separator the whole text
    // is the code: "C" stays "C" and matches no row.
    std::string_view code = locale.substr(0, locale.find_first_of("_.@-"));
    if (code == "zh") {
        // Skips "zh" and its separator and takes two characters: "zh_TW.UTF-8" gives "TW". The
        // size check keeps substr from throwing on a bare "zh", which then counts as simplified.
        std::string_view region = locale.size() > 3 ? locale.substr(3, 2) : std::string_view{};
        for (auto traditional : traditionalChineseRegions) {
            if (region == traditional) return SystemLanguage::ChineseTraditional;
        }
        return SystemLanguage::ChineseSimplified;
    }
    // The table lists Norwegian under "nb" alone, so these two codes are matched here.
    if (code == "no" || code == "nn") return SystemLanguage::Norwegian;
    for (const auto& row : languages) {
        // A row without a code is never matched, so an empty locale falls through to Unknown.
        if (!row.code.empty() && row.code == code) return row.language;
    }
    return SystemLanguage::Unknown;
}

} // namespace engine
