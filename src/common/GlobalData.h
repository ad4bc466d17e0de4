#pragma once

#include "common/BattlePassInfo.h"
#include "common/BonusUnitInfo.h"
#include "common/RewardInfo.h"
#include "common/Singleton.h"
#include "common/UserScore.h"
#include "common/WordTable.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/ui/Font.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The interface language and every visible word (13 word tables, each word in six languages), the
// screens that refill their texts on a language change, and a few run-wide records that server
// replies fill and lobby screens read.
class GlobalData : public Singleton<GlobalData> {
public:
    enum class WORDNAME : std::int32_t {
        WordUI = 0,
        QuestName = 1,
        HeroName = 2,
        EquipmentName = 3,
        NormalUnitName = 4,
        GoodsName = 5,
        TutorialText = 6,
        DungeonWord = 7,
        HeroExplain = 8,
        NormalExplain = 9,
        Tip = 10,
        MonsterExplanation = 11,
        MonsterName = 12,
        END = 13,
    };
    enum class LanguegeType : std::int32_t { kr = 0, jp = 1, en = 2, cn = 3, tc = 4, id = 5, end = 6 };

    static constexpr int WordTableCount = static_cast<int>(WORDNAME::END);
    static constexpr int LanguageCount = static_cast<int>(LanguegeType::end);
    // The file name of each word table and the element name of each language.
    static constexpr std::array<std::string_view, WordTableCount> WordTableNames{
        "WordUI",      "QuestName",     "HeroName", "EquipmentName",      "NormalUnitName", "GoodsName",  "TutorialText",
        "DungeonWord", "HeroExplain",   "NormalExplain", "Tip",           "MonsterExplanation", "MonsterName"};
    static constexpr std::array<std::string_view, LanguageCount> LanguageNames{"kr", "jp", "en", "cn", "tc", "id"};
    // The fonts of kr, jp, en, cn and tc; Indonesian is written with the English font.
    static constexpr std::array<std::string_view, 5> FontPaths{
        "Fonts/Cafe24Ohsquare SDF", "Fonts/nishiki-teki SDF", "Fonts/Cafe24Ohsquare SDF",
        "Fonts/NotoSansSC-Medium SDF", "Fonts/NotoSansSC-Medium SDF"};
    static constexpr const char* LanguageSaveKey = "Language";

    static_assert(WordTable::LanguageCount == LanguageCount);

    LanguegeType languegeType = LanguegeType::en;
    std::array<std::shared_ptr<engine::Font>, 5> textBoxLanguegeFont{};
    std::vector<std::shared_ptr<engine::Material>> textMaterials;
    std::map<WORDNAME, WordTable> languageWords;
    std::array<UserScore, 3> userTop3Scores{};
    std::array<UserScore, 11> user5RangeScroes{};
    UserScore myScore;
    UserScore recentmyScore;
    std::int32_t offlineRewardCount = 0;
    std::string platform;
    std::array<BonusUnitInfo, 3> bonusUnits{};
    std::array<RewardInfo, 8> offReward{};
    std::array<RewardInfo, 3> quickOffReward{};
    std::string offTime;
    std::vector<BattlePassInfo> battlepassinfolist;
    std::string battlepasspro_indate;
    std::vector<std::int32_t> battlepasspro_counts;
    std::string battlepassfree_indate;
    std::vector<std::int32_t> battlepassfree_counts;

    GlobalData();

    // The language a device culture starts in: ko, ja, en, zh and id have their own; any other is en.
    static LanguegeType LanguageForCulture(std::string_view twoLetterCode);

    // The word of `wordKey` in the current language; "Not Key" + the key when the table lacks it.
    std::string GetWord(WORDNAME wordName, std::string_view wordKey) const;

    // Sets and stores the language, then has every registered screen that still exists refill its texts.
    void ChangeLangue(LanguegeType language);

    // Registers a screen (anything with SetFontLanguage()) for the language refresh, once.
    template <class Screen> void AddUi(Screen* ui) {
        Register(screens, ui, ui, [ui] { ui->SetFontLanguage(); });
    }
    // Registers a text group (anything with SetFont()) of the screen `owner`, once; the group is
    // skipped once its screen is destroyed.
    template <class Texts> void AddTexts(Texts* texts, engine::Component* owner) {
        Register(textGroups, texts, owner, [texts] { texts->SetFont(); });
    }
    int registeredScreenCount() const { return static_cast<int>(screens.size()); }
    int registeredTextCount() const { return static_cast<int>(textGroups.size()); }

    // Calls SetFont on every registered text group whose screen still exists.
    void SetChangeLanguage();

    // The font of the current language.
    std::shared_ptr<engine::Font> GetCurrentLanguageFont() const;

    const std::vector<std::pair<std::int32_t, RewardInfo>>& Rewards() const { return rewards; }
    void SetReward(std::int32_t index, RewardType type, std::int32_t subType, std::int32_t count);
    void ClearReward() { rewards.clear(); }
    void InitOfflineReward();

    // The component T of the scene object named `name`; null when there is no such object or component.
    template <class T> static T* FindObjectScript(std::string_view name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }

private:
    struct Registration {
        const void* target = nullptr;
        engine::Ref<engine::Component> owner;
        std::function<void()> refresh;
    };

    static void Register(std::vector<Registration>& registry, const void* target, engine::Component* owner,
                         std::function<void()> refresh);
    // Runs the refresh of every entry whose owner still exists, in registration order, and drops the
    // entries of destroyed owners.
    static void Refresh(std::vector<Registration>& registry);

    std::vector<Registration> textGroups;
    std::vector<Registration> screens;
    std::vector<std::pair<std::int32_t, RewardInfo>> rewards;
};
