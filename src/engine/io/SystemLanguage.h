#pragma once

#include <string_view>

namespace engine {

// The device's language as the platform reports it.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
};

// The language's name as the platform gives it ("English", "ChineseSimplified").
std::string_view SystemLanguageName(SystemLanguage language);

// The language of a POSIX locale name such as "ko_KR.UTF-8"; Unknown for "C", "POSIX" or "".
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

} // namespace engine
