#pragma once

#include "common/PlayerData.h"
#include "common/Unit.h"
#include "engine/render/Material.h"
#include "ui/SimpleUI.h"

#include <array>
#include <memory>

// One hero of the hero screen's list: its tier background and frame, icon (grey while not owned),
// level and party mark, and the badge flags of what can be done for it. A press selects an owned
// hero on the hero screen, found by its object name "HeroPopup", and opens the unlock panel for one
// that is not owned.
//
// Scene elements: images 0 the tier background, 1 the icon, 2 the tier frame; textBoxes 0 the level;
// uiObjs 0 the party mark; noticeObject 0 the badge; btns 0 the slot's button.
class HeroSlot : public SimpleUI {
public:
    // The badge flags by index.
    enum Notice { WeaponNotice = 0, ArmorNotice = 1, TierUpNotice = 2, LevelUpNotice = 3, UnLockNotice = 4 };
    static constexpr int NoticeCount = 5;

    std::shared_ptr<Unit> unit;
    std::shared_ptr<engine::Material> grayScale;
    // Kept by the slot object until recomputed, across the heroes it shows.
    std::array<bool, NoticeCount> isNotices{};

    const std::array<bool, NoticeCount>& IsNotices() const { return isNotices; }

    // Growth and wear act only on an owned hero.
    // Level-up: below the account level with the hero scrolls for the next level.
    static bool AbleLevelUp(const Unit& hero);
    // Tier-up: the pieces for the next tier (the tier cap is not tested: the growth refuses it).
    static bool AbleTierUp(const Unit& hero);
    // A better piece than the worn one is free in the hero's list of that equipment index; false
    // without a piece of the index, and then FindAbleItem is not asked.
    static bool AbleWear(const Unit& hero, int equipmentIndex);
    // The hero's row of the player table (its weapon and armour indexes); none, logged, without one.
    static const PlayerData* PlayerRow(const Unit& hero);

    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    // Recomputes the five flags; the badge shows when one is set.
    void CheckNotice() override;

    // Shows the hero. A hero who is not owned keeps the unlock flag as it was and clears the others.
    void SetHero(std::shared_ptr<Unit> hero);
    void SetNotice() { CheckNotice(); }
    // Recomputes the level-up flag alone; the badge shows when any flag is set.
    void CheckNoticeLevel();

private:
    bool AnyNotice() const;
    void SetBadge(bool shown);
};
