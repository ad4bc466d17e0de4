/*
 * Builds the party screen as a tree of objects and hands its parts to the PartyPopup component
 * under fixed indices. BuildPartyPopup makes the root and loads the tier sprites, then adds the
 * members, the list, the place chooser and the enter panel under one panel. The indices are a
 * contract with the component: a part that exists once per place is numbered by a base constant
 * plus the place, so place i has the same offset in every group. Later siblings lie over earlier
 * ones, which is why the two dialogs are built last.
 */
#include "popups/party/PartyPopup.h"

#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "scenes/MainScene/MainSceneKit.h"
#include "scenes/PartyScreens.h"
#include "scenes/StageKit.h"
#include "scenes/UiKit.h"
#include "ui/MainPopup.h"
#include "ui/SeasonPopup.h"

#include <string>

using engine::GameObject;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

namespace {

const engine::Color Gold{1.0f, 0.85f, 0.4f, 1.0f};
// One frame sprite is loaded per tier, numbered 0 to 5 in the resource names and kept in pics
// under the same number.
constexpr int TierFrames = 6;
constexpr Vector2 MemberSize{320.0f, 430.0f};

// The three places: each a button ("Hero1Btn" ...) holding the member's card in its tier frame and
// its label, behind it the highlight of a place chosen first.
void BuildMembers(PartyPopup& screen, Transform* at) {
    for (int i = 0; i < PartyPopup::Places; ++i) {
        // The places stand 345 apart around the middle: x is -345, 0 and 345. With cards 320 wide
        // this leaves 25 between neighbours, enough for the two highlights, which reach 10 out on
        // each side.
        const Vector2 place{-345.0f + 345.0f * static_cast<float>(i), 390.0f};
        // Made before the button so that it lies behind it. It is a sibling of the button, not its
        // child, and shows only as the rim around the card.
        GameObject* highlight = StageKit::Object(screen, PartyPopup::FirstHighlight + i, "Highlight", at, place,
                                                 {MemberSize.x + 20.0f, MemberSize.y + 20.0f});
        UiKit::Image(highlight, Gold)->raycastTarget = false;
        highlight->SetActive(false);
        engine::Button* button =
            StageKit::Button(screen, i, "Hero" + std::to_string(i + 1) + "Btn", at, place, MemberSize, -1);
        button->GetComponent<engine::Image>()->color = StageKit::Row;
        Transform* face = button->transform();
        // The card view and the label are hidden as two objects of their own, so the button stays
        // active and can be pressed while they are off.
        GameObject* view =
            StageKit::Object(screen, PartyPopup::FirstMemberView + i, "Member", face, {0.0f, 40.0f}, {300.0f, 340.0f});
        StageKit::Image(screen, PartyPopup::FirstTierFrame + i, "TierFrame", view->transform(), {0.0f, 0.0f},
                        {300.0f, 340.0f});
        // Made after the frame so that it lies over it. At 270 by 310 inside 300 by 340 it leaves
        // a border of 15 on each side, or more where keeping the aspect shrinks the picture.
        StageKit::Image(screen, PartyPopup::FirstCard + i, "Card", view->transform(), {0.0f, 0.0f}, {270.0f, 310.0f})
            ->preserveAspect = true;
        GameObject* label = StageKit::Object(screen, PartyPopup::FirstMemberLabel + i, "Label", face,
                                             {0.0f, -166.0f}, {300.0f, 92.0f});
        UiKit::Image(label, StageKit::Dim)->raycastTarget = false;
        StageKit::Text(screen, PartyPopup::FirstMemberText + i, "Text", label->transform(), {0.0f, 0.0f},
                       {290.0f, 92.0f}, 28);
        view->SetActive(false);
        label->SetActive(false);
    }
}

// The chooser of the place for the unit being placed: the unit's icon and level and the three
// places; its close button only hides it (the unit stays chosen for "EnterBtn").
void BuildChooser(PartyPopup& screen, Transform* at) {
    GameObject* dialog = MainSceneKit::Dialog("ChoiceParty", at, {900.0f, 760.0f});
    screen.choiceParty = dialog;
    Transform* box = MainSceneKit::BoxOf(dialog);
    StageKit::Text(screen, 16, "Prompt", box, {-40.0f, 290.0f}, {760.0f, 100.0f}, 40);
    StageKit::Image(screen, PartyPopup::PlacingIcon, "UnitIcon", box, {0.0f, 110.0f}, {190.0f, 190.0f});
    StageKit::Text(screen, PartyPopup::PlacingLevelText, "Level", box, {0.0f, -20.0f}, {300.0f, 52.0f}, 36,
                   TextAnchor::MiddleCenter, Gold);
    for (int i = 0; i < PartyPopup::Places; ++i) {
        engine::Button* place = UiKit::Button("PartySettingSlot" + std::to_string(i + 1), box,
                                              {-280.0f + 280.0f * static_cast<float>(i), -200.0f}, {250.0f, 170.0f},
                                              std::to_string(i + 1), 64);
        // The chooser's buttons follow the members' own in btns: with three places the members
        // take 0 to 2 and the chooser 3 to 5. UiKit::Button is not given the screen, so the button
        // is stored by hand.
        StageKit::Put(screen.btns, PartyPopup::Places + i, engine::Ref<engine::Button>(place));
    }
    engine::Button* close =
        MainSceneKit::IconButton(nullptr, -1, "ChoiceCloseBtn", box, {400.0f, 330.0f}, {90.0f, 90.0f}, "UI_Close");
    const engine::Ref<GameObject> chooser(dialog);
    // The listener holds a reference it can test instead of a raw pointer, so a click does nothing
    // once the dialog is gone.
    close->onClick.AddListener([chooser] {
        if (chooser) chooser->SetActive(false);
    });
}

// The panel that a placing hides: the stat words, and the enter and cancel buttons.
void BuildEnterUnitInfo(PartyPopup& screen, Transform* at) {
    GameObject* dialog = MainSceneKit::Dialog("EnterUnitInfo", at, {800.0f, 700.0f});
    screen.EnterUnitInfo = dialog;
    Transform* box = MainSceneKit::BoxOf(dialog);
    StageKit::Text(screen, 5, "Stats", box, {0.0f, 100.0f}, {700.0f, 400.0f}, 34, TextAnchor::MiddleLeft);
    // Buttons 6 and 7 come right after the six of the members and the chooser; "DoneBtn" takes 8.
    StageKit::Button(screen, 6, "EnterBtn", box, {-180.0f, -250.0f}, {320.0f, 120.0f}, 10, 40);
    StageKit::Button(screen, 7, "CancleBtn", box, {180.0f, -250.0f}, {320.0f, 120.0f}, 9, 40);
}

} // namespace

GameObject* BuildPartyPopup(Transform* parent, MainPopup* mainPopup, SeasonPopup* seasonPopup) {
    GameObject* panel = nullptr;
    // ScreenRoot sets `panel`, so it has to run before anything is placed under the panel.
    auto* screen = StageKit::ScreenRoot<PartyPopup>("PartyPopup", parent, panel);
    // Both pointers are passed on as given and are null by default, when the screen is built
    // without those popups.
    screen->mainPopup = mainPopup;
    screen->seasonPopup = seasonPopup;
    for (int tier = 0; tier < TierFrames; ++tier)
        StageKit::Put(screen->pics, tier,
                      engine::Resources::Load<engine::Sprite>("Sprites/Hero/HeroFrame_" + std::to_string(tier)));

    // Between the lobby's top bar (250 high) and its tab bar (190 high).
    Transform* at = panel->transform();
    StageKit::Text(*screen, 0, "Title", at, {-250.0f, 650.0f}, {520.0f, 84.0f}, 50, TextAnchor::MiddleLeft);
    StageKit::Text(*screen, 1, "TeamPowerLabel", at, {150.0f, 650.0f}, {300.0f, 70.0f}, 32, TextAnchor::MiddleRight);
    StageKit::Text(*screen, PartyPopup::TeamPowerText, "TeamPower", at, {400.0f, 650.0f}, {180.0f, 70.0f}, 46,
                   TextAnchor::MiddleCenter, Gold);
    BuildMembers(*screen, at);
    StageKit::Text(*screen, PartyPopup::OwnCountText, "OwnCount", at, {-270.0f, 110.0f}, {480.0f, 64.0f}, 32,
                   TextAnchor::MiddleLeft);
    StageKit::Button(*screen, 8, "DoneBtn", at, {330.0f, 110.0f}, {340.0f, 100.0f}, 4, 40);
    // The list spans y 35 to -765: below "DoneBtn", whose lower edge is at 60, and just above the
    // tab bar, which begins at -770 (half of 1920 less 190).
    StageKit::Scroll(*screen, "PartyList", at, {0.0f, -365.0f}, {1040.0f, 800.0f});
    // slotpre takes the builder function itself; no slot is made here.
    screen->slotpre = BuildPartySlot;
    BuildChooser(*screen, at);
    BuildEnterUnitInfo(*screen, at);
    return screen->gameObject();
}
