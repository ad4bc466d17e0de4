/*
 * Picks the starting language from the device culture, looks up words in it and has the interface
 * refill its texts when it changes. Screens and text groups sit in two separate registries that
 * share Register and Refresh: ChangeLangue runs the screens, SetChangeLanguage the text groups. An
 * entry counts only while its owner component exists.
 */
#include "common/GlobalData.h"

#include "common/BaseSave.h"
#include "engine/io/Application.h"
#include "engine/io/Resources.h"

#include <algorithm>

namespace {

struct CultureLanguage {
    std::string_view code;
    GlobalData::LanguegeType language;
};

constexpr std::array<CultureLanguage, 5> CultureLanguages{{
    {"ko", GlobalData::LanguegeType::kr},
    {"ja", GlobalData::LanguegeType::jp},
    {"en", GlobalData::LanguegeType::en},
    {"zh", GlobalData::LanguegeType::cn},
    {"id", GlobalData::LanguegeType::id},
}};

} // namespace

GlobalData::GlobalData() {
    languegeType = LanguageForCulture(engine::Application::cultureTwoLetterCode());
    for (std::size_t i = 0; i < FontPaths.size(); ++i) {
        std::string path(FontPaths[i]);
        textBoxLanguegeFont[i] = engine::Font::Create(path, (engine::Resources::Root() / path).string());
    }
}

GlobalData::LanguegeType GlobalData::LanguageForCulture(std::string_view twoLetterCode) {
    // Cut to two letters and lowered to match the table, so "KO-kr" is found as "ko". "zh" leads
    // to cn, so tc is never a starting language.
    std::string code(twoLetterCode.substr(0, 2));
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const CultureLanguage& entry : CultureLanguages)
        if (entry.code == code) return entry.language;
    return LanguegeType::en;
}

std::string GlobalData::GetWord(WORDNAME wordName, std::string_view wordKey) const {
    auto table = languageWords.find(wordName);
    if (table != languageWords.end()) {
        const WordTable::Words* words = table->second.Find(wordKey);
        if (words) return std::string((*words)[static_cast<std::size_t>(languegeType)]);
    }
    return "Not Key" + std::string(wordKey);
}

void GlobalData::ChangeLangue(LanguegeType language) {
    languegeType = language;
    BaseSave::CommonSaveBinary<int>(LanguageSaveKey, static_cast<int>(language));
    // Comes after the new value is set, because the screens read the current language while they
    // refill.
    Refresh(screens);
}

void GlobalData::SetChangeLanguage() {
    Refresh(textGroups);
}

std::shared_ptr<engine::Font> GlobalData::GetCurrentLanguageFont() const {
    auto position = static_cast<std::size_t>(languegeType);
    // Indonesian has value 5 but there are only five fonts, so it falls back to the one at index
    // 2, English.
    if (position >= textBoxLanguegeFont.size()) position = static_cast<std::size_t>(LanguegeType::en);
    return textBoxLanguegeFont[position];
}

void GlobalData::SetReward(std::int32_t index, RewardType type, std::int32_t subType, std::int32_t count) {
    rewards.emplace_back(index, RewardInfo(type, subType, count));
}

void GlobalData::InitOfflineReward() {
    offlineRewardCount = 0;
    // A count of -1 marks the slot as unfilled; quickOffReward is left as it was.
    for (RewardInfo& slot : offReward) slot.rewardCount = -1;
}

void GlobalData::Register(std::vector<Registration>& registry, const void* target, engine::Component* owner,
                          std::function<void()> refresh) {
    bool known = std::any_of(registry.begin(), registry.end(), [&](const Registration& entry) {
        // An entry with a dead owner does not count as known. A new object may get the address of
        // a destroyed one, and would otherwise never be registered.
        return entry.target == target && entry.owner;
    });
    if (!known) registry.push_back({target, engine::Ref<engine::Component>(owner), std::move(refresh)});
}

void GlobalData::Refresh(std::vector<Registration>& registry) {
    std::erase_if(registry, [](const Registration& entry) { return !entry.owner; });
    // A refresh may register further screens; those wait for the next change.
    const std::size_t count = registry.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Works on a copy, since a refresh that registers a screen can reallocate the vector and
        // leave a reference dangling. The owner is tested again because an earlier refresh may
        // have destroyed it.
        Registration entry = registry[i];
        if (entry.owner) entry.refresh();
    }
}
