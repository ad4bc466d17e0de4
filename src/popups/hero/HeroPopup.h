#pragma once

#include "common/Item.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "popups/hero/CharacterInfoScreen.h"
#include "popups/hero/GetCharAnimation.h"
#include "popups/hero/HeroSlot.h"
#include "popups/hero/HeroWearScreen.h"
#include "ui/SimpleUI.h"

#include <array>
#include <memory>
#include <tuple>

// The lobby's hero tab: the list of the heroes the player owns or can unlock (five a row, HeroSlot
// each, highest tier and level first, owned first), the selected hero in a detail panel
// (illustration, tier frame, piece gauge, stats, worn weapon and armour, four action badges) and its
// actions: unlock from 10 pieces, level-up with hero scrolls, tier-up with pieces, the unit details
// and the weapon and armour chooser. Every rule and push belongs to the hero record; the screen
// itself sends only the equipment fetch of its opening. Its scene object is named "HeroPopup", by
// which the slots find it.
//
// Scene elements: images 0 the illustration, 1 the tier frame, 2 the hero's picture, 3 the piece
// gauge, 4 and 5 the weapon's background and icon, 6 and 7 the armour's, 8 the hero icon of the
// unlock panel; textBoxes 0 the name, 1 and 7 the pieces, 2 the stat labels, 3 the stats, 4 and 5 the
// weapon and armour levels, 6 and 8 the tier-up and level-up captions, 9 the hero scrolls, 10 the
// unlock panel's pieces, 39 to 42 the unlock panel's and the details button's words; 22 to 38 are the
// unit details' page, header and voice-button labels, which the details screen wires in and this
// screen fills; btns 1 "WeaponBtn", 2 "ArmorBtn", 3 "TierUpBtn", 4 "LevelUpBtn" (and "HeroInfoBtn",
// "IsOwnBtn", "OwnCloseBtn", "HeroCloseBtn" anywhere); noticeObject 0 the screen's badge, 1 to 4
// the weapon, armour, tier-up and level-up badges of the selected hero; pics 0 to 5 the tier
// frames, 6 the empty picture, 7 to 18 the heroes' pictures.
class HeroPopup : public SimpleUI {
public:
    static constexpr int EmptyPicture = 6;
    static constexpr int FirstHeroPicture = 7;
    // The list: five slots a row, 10 apart, the first row 25 below the top.
    static constexpr int SlotsPerRow = 5;
    static constexpr float SlotGap = 10.0f;
    static constexpr float FirstRowGap = 25.0f;

    enum Images {
        IllustImage = 0,
        TierFrameImage = 1,
        HeroPictureImage = 2,
        PieceGaugeImage = 3,
        WeaponBgImage = 4,
        WeaponIconImage = 5,
        ArmorBgImage = 6,
        ArmorIconImage = 7,
        UnlockIconImage = 8,
    };
    enum Texts {
        NameText = 0,
        PieceText = 1,
        StatLabelText = 2,
        StatText = 3,
        WeaponLevelText = 4,
        ArmorLevelText = 5,
        TierUpText = 6,
        TierUpPieceText = 7,
        LevelUpText = 8,
        ScrollText = 9,
        UnlockPieceText = 10,
        FirstInfoLabel = 22,
        LastInfoLabel = 38,
    };
    enum Buttons { WeaponButton = 1, ArmorButton = 2, TierUpButton = 3, LevelUpButton = 4 };
    // noticeObject: the screen's badge, then the selected hero's flags 0 to 3 from 1 on.
    static constexpr int ScreenBadge = 0;
    static constexpr int FirstHeroBadge = 1;

    engine::Ref<HeroWearScreen> heroWearPopup;
    engine::Ref<CharacterInfoScreen> characterInfoPopup;
    engine::Ref<GetCharAnimation> getCharAnimation;
    // [0] plays on a level-up, [1] on a tier-up.
    std::array<engine::Ref<engine::ParticleSystem>, 2> upParticles;
    // The unlock confirmation panel.
    engine::Ref<engine::GameObject> isOwnPopup;
    // The selected hero's slot; none while no hero is selected.
    engine::Ref<HeroSlot> choiceHeroUnit;
    // The slot whose unlock panel is open.
    engine::Ref<HeroSlot> notOwnUnit;
    // The opening's equipment fetch and redraw; one at a time.
    engine::RoutineHandle openRoutine;

    HeroSlot* ChoiceHeroUnit() const { return choiceHeroUnit.get(); }

    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    void SetLanguage() override;
    // The list as a vertical grid, built once, and the screen's badge.
    void StartUp() override;
    // Fetches the equipment, then opens on a rebuilt list; a second opening meanwhile is ignored.
    void SetOpenPopUp() override;
    // The base close, then the screen's badge; an opening still waiting for the fetch is dropped.
    void SetClosePopUp(int state) override;
    // The screen's badge: shown when a listed hero has one of the flags 0 to 3.
    void CheckNotice() override;

    // Rebuilds the list and selects its first hero.
    void SetCreateHeros();
    // Makes the slot's hero the selected one and redraws the detail panel.
    void SetChangeHero(HeroSlot* slot);
    // Opens the unlock panel on a slot, unless the unit details are open.
    void SetIsOwnPopup(HeroSlot* slot);
    // Unlocks the hero of the unlock panel from 10 pieces and starts its reveal.
    void SetOwnHero();
    // Redraws the stats, piece and scroll texts and the two growth buttons of the selected hero.
    void SetUnitStatus();
    void LevelUp();
    void TierUp();
    // A stable sort of the list: tier, then level (highest first), then owned before not owned.
    void Sort();
    // Clears the detail panel and the selection.
    void InitHeroSet();
    // Wears (true) or takes off (false) a piece on the selected hero and redraws its slot in the
    // detail panel; refused for a hero who is not owned.
    void ChangeHeroItem(const std::shared_ptr<Item>& item, bool isWear);
    // The first owned hero of the sorted list with owned pieces of its weapon (then its armour)
    // index of which it wears none: (true, the first such piece, the hero's list position); else
    // (false, none, -1).
    std::tuple<bool, std::shared_ptr<Item>, int> AbleWearItem();

private:
    // The weapon or armour slot of the detail panel.
    struct WornSlot;
    static const WornSlot& WornSlotOf(EquipmentType type);

    engine::Routine OpenHeroes();
    // The selected hero's record; none (logged) while no hero is selected.
    std::shared_ptr<Unit> GrowingHero() const;
    // The steps after a level-up or tier-up: the slots, badges and list anew, the particle, the voice.
    void AfterGrowth(int particle, int badge, HeroSlot::Notice flag);
    void ShowWorn(EquipmentType type, const Item* worn);
    void SetBadge(int index, bool shown) const;
    void OpenWear(EquipmentType type);
};
