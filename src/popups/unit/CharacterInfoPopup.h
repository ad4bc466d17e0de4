#pragma once

#include "common/CommonStatusInfo.h"
#include "common/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "popups/hero/CharacterInfoScreen.h"
#include "popups/unit/UnitPreview.h"
#include "ui/SimpleUI.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// The details of one hero or normal unit: a strip of CharacterSlots to switch between units, the
// level, job, power, range and attack speed, the descriptions (for a hero also the skill, special
// skill, advantage, penalty, background and story texts), the battle page with a one-unit preview,
// the story and sound pages of a hero, the level-up of a normal unit and, in party-choice mode, the
// button that hands the shown unit to the party screen. The hero screen, the inventory and the
// party screen open it. Its scene object is named "CharacterInfoPopup", by which the strip's slots
// find it.
//
// Scene elements: toggles 0 "BattleTab", 1 "StoryTab", 2 "SoundTab" (one group); uiObjs 0 the page
// area, 1 the battle page, 2 the story page, 3 the sound page; btns 8 "EnterBtn" (party-choice mode
// only) and "UnitLevelUpBtn" anywhere; images 9 and 11 the illustration, 10 the story-group mark;
// textBoxes 11 the name, 12 to 21 the descriptions, 43 the values, 44 their labels, 45 the normal
// scrolls, 46 and 47 the words of the enter and level-up buttons; pics from 19 the story-group
// marks, one per three heroes. The page, header and voice-button labels and the close button
// "HeroCloseBtn" are the hero screen's, which fills and handles them.
class CharacterInfoPopup : public SimpleUI, public CharacterInfoScreen {
public:
    static constexpr const char* UnitLevelUpButtonName = "UnitLevelUpBtn";
    enum Tabs { BattleTab = 0, StoryTab = 1, SoundTab = 2 };
    enum Pages { PageArea = 0, BattlePage = 1, StoryPage = 2, SoundPage = 3 };
    static constexpr int EnterButton = 8;
    enum Images { IllustImage = 9, StoryMarkImage = 10, SecondIllustImage = 11 };
    enum Texts {
        NameText = 11,
        FirstDescription = 12,
        LastDescription = 21,
        ValueText = 43,
        LabelText = 44,
        ScrollText = 45,
        EnterText = 46,
        LevelUpText = 47,
    };
    // The first story-group mark in pics; hero i has mark i / 3.
    static constexpr int FirstStoryMark = 19;
    // The strip: one slot a column, 10 apart.
    static constexpr float SlotGap = 10.0f;
    static constexpr float FirstGap = 25.0f;
    // Voice variants "0" to "4" of each voice kind.
    static constexpr int VoiceVariants = 5;

    engine::Ref<UnitPreview> mIniInGameInfo;
    // The hero-only description groups: the special skill, the advantage and penalty, the story.
    engine::Ref<engine::GameObject> panLayer;
    engine::Ref<engine::GameObject> advLayer;
    engine::Ref<engine::GameObject> ultimateSkillLayer;
    // Laid out again after every fill.
    engine::Ref<engine::RectTransform> statsLayer;
    // The level-up button while it is disabled.
    std::shared_ptr<engine::Material> grayscale;
    std::shared_ptr<CommonStatusInfo> choiceUnit;

    engine::Button* unitLevelUpButton() const { return GetButton(UnitLevelUpButtonName); }

    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    void ToggleFuntion(const std::string& togglename, const std::string& tagname, bool ison) override;
    void SetLanguage() override;
    // The strip, a horizontal list.
    void StartUp() override;
    // The base open, the battle tab on, the page area and the preview shown.
    void SetOpenPopUp() override;
    // The base close; the panel and the preview hide even while a press is pending.
    void SetClosePopUp(int state) override;
    bool popupActive() const override { return SimpleUI::popupActive(); }

    // Opens on a unit with its strip: every owned hero and normal unit in party-choice mode
    // (showAllType), else the heroes owned or with more than 9 pieces for a hero, the owned normal
    // units for a normal unit; highest tier and level first, ties in that order.
    void Open(std::shared_ptr<CommonStatusInfo> unit, bool showAllType) override;
    // Shows another unit of the strip; with isScrollTo the strip scrolls to its slot.
    void SetUnitInfo(std::shared_ptr<CommonStatusInfo> unit, bool isScrollTo);
    // The hero-only texts and pictures.
    void SetHeroInfo(const Unit& hero);
    // The number inserted into a hero's special-skill explanation; empty for most heroes.
    static std::string HeroSkilleExplain(const Unit& hero);
    // Plays voice kind `voiceIndex` of the shown hero, a random variant, alone; nothing for a normal
    // unit.
    void PlayInGameVoice(int voiceIndex);
    // Levels the shown normal unit up with normal scrolls and redraws it.
    void UnitLevelUp();
    // Closes, and the party screen ("PartyPopup") takes the shown unit to place.
    void SetParty();

    // A description word with every "%%" replaced by `value`; unchanged without "%%".
    static std::string Insert(std::string word, const std::string& value);

private:
    // The units of the strip for Open.
    static std::vector<std::shared_ptr<CommonStatusInfo>> StripUnits(const CommonStatusInfo& unit, bool showAllType);
    void ShowPreview(bool shown) const;
    bool PreviewShown() const;
    void SetNormalInfo(const CommonStatusInfo& unit, const std::array<float, 5>& stats);
    void SetValues(const CommonStatusInfo& unit, const std::string& job, const std::array<float, 5>& stats) const;
    void SetTabsUsable(bool heroPages) const;
    void MarkSelected(const CommonStatusInfo* shown, bool isScrollTo);
};
