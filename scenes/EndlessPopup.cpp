/*
 * Builds the endless mode screen, the ranking panel that lies over it and the slot of its unit
 * list. BuildEndlessPopup lets three helpers fill the panel, adds the ranking panel and then hangs
 * its own ranking title on that panel's collapsed bar. The helpers write into the same index lists
 * of one EndlessPopup, so a text, image or button number taken by one of them must not be reused
 * by another. The scroll lists receive builder functions for their rows, not finished rows.
 */
#include "ui/EndlessPopup.h"
#include "engine/io/Resources.h"
#include "engine/ui/ToggleGroup.h"
#include "popups/party/UnitSlot.h"
#include "scenes/StageKit.h"
#include "scenes/StageScreens.h"
#include "scenes/UiKit.h"
#include "ui/EndlessScore.h"
#include "ui/EndlessScorePopup.h"

#include <string>

using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;

namespace {

constexpr Vector2 UnitSlotSize{180.0f, 160.0f};

// The three control-scheme toggles, one group; toggle i calls SetInput(i) when it turns on.
void BuildInputChoice(EndlessPopup& screen, engine::Transform* at) {
    GameObject* choice = UiKit::Rect("InputChoice", at, {0.0f, -560.0f}, {1000.0f, 100.0f});
    auto* group = choice->AddComponent<engine::ToggleGroup>();
    // The listeners outlive this function, so they hold the screen through a Ref and check it
    // before calling.
    const engine::Ref<EndlessPopup> owner(&screen);
    for (int i = 0; i < 3; ++i) {
        // The centres are -330, 0 and 330; with a width of 310 the toggles stand 20 apart.
        const float x = -330.0f + 330.0f * static_cast<float>(i);
        engine::Toggle* toggle =
            UiKit::Toggle("Input" + std::to_string(i), choice->transform(), {x, 0.0f}, {310.0f, 90.0f});
        // Toggle 0 starts on and the others off. This is set before the toggle joins the group and
        // before it has a listener, so building the screen neither upsets the group nor calls
        // SetInput.
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(group);
        toggle->onValueChanged.AddListener([owner, i](bool on) {
            // A change of choice reports off for the old toggle and on for the new one; the test
            // on the flag lets just the new one through.
            if (on && owner) owner->SetInput(i);
        });
        // The labels take the text indices 10, 11 and 12, right after the captions 8 and 9 of the
        // two entry buttons.
        StageKit::Text(screen, 10 + i, "Label", toggle->transform(), {0.0f, 0.0f}, {290.0f, 80.0f}, 36,
                       TextAnchor::MiddleCenter, engine::Color::black);
    }
}

// The frame is made before the illustration although its index is higher, because it has to lie
// behind. At 360 by 430 around 320 by 390 it shows as a border of 20.
void BuildChosenUnit(EndlessPopup& screen, engine::Transform* at) {
    GameObject* chosen = StageKit::Object(screen, 0, "ChosenUnit", at, {0.0f, 300.0f}, {1000.0f, 460.0f});
    UiKit::Image(chosen, StageKit::Box);
    StageKit::Image(screen, 1, "TierFrame", chosen->transform(), {-250.0f, 0.0f}, {360.0f, 430.0f});
    StageKit::Image(screen, 0, "UnitIllust", chosen->transform(), {-250.0f, 0.0f}, {320.0f, 390.0f});
    StageKit::Text(screen, 2, "UnitText", chosen->transform(), {220.0f, 0.0f}, {480.0f, 200.0f}, 48);
}

// The lower edge of the screen: leaving and the remaining entries on the left, the costs and the
// start of the battle on the right.
void BuildEntry(EndlessPopup& screen, engine::Transform* at) {
    StageKit::Button(screen, 0, "CancleBtn", at, {-330.0f, -830.0f}, {320.0f, 120.0f}, 8);
    StageKit::Text(screen, 4, "EntriesText", at, {-330.0f, -700.0f}, {320.0f, 70.0f}, 38);
    StageKit::GoodsIcon(at, {160.0f, -710.0f}, 64.0f, 2);
    StageKit::Text(screen, 3, "EnergyCost", at, {245.0f, -710.0f}, {100.0f, 64.0f}, 40, TextAnchor::MiddleLeft);
    engine::Text* price =
        StageKit::Text(screen, 7, "PriceText", at, {430.0f, -710.0f}, {110.0f, 64.0f}, 40, TextAnchor::MiddleLeft);
    // The icon hangs on the price text, so switching that text's object off hides both. The energy
    // icon above is a child of the panel and stays. The offset of -85 puts this one at x 345 of
    // the panel.
    StageKit::GoodsIcon(price->transform(), {-85.0f, 0.0f}, 64.0f, 1);
    StageKit::Button(screen, 1, "BATTLEBtn", at, {300.0f, -830.0f}, {420.0f, 130.0f}, 9, 48);
}

} // namespace

GameObject* BuildEndlessPopup(engine::Transform* parent) {
    GameObject* panel = nullptr;
    auto* screen = StageKit::ScreenRoot<EndlessPopup>("EndlessPopup", parent, panel);
    // A second toggle group, apart from the one on InputChoice, so toggles that join it cannot
    // switch off the chosen input.
    screen->gameObject()->AddComponent<engine::ToggleGroup>();
    StageKit::Put(screen->pics, 0, engine::Resources::Load<engine::Sprite>("Sprites/UI/UI_BattleFree"));
    StageKit::Put(screen->pics, 1, engine::Resources::Load<engine::Sprite>("Sprites/UI/UI_BattlePaid"));
    engine::Transform* at = panel->transform();
    StageKit::Text(*screen, 1, "TimeText", at, {0.0f, 890.0f}, {900.0f, 60.0f}, 36, TextAnchor::MiddleCenter,
                   {1.0f, 0.85f, 0.4f, 1.0f});
    BuildChosenUnit(*screen, at);
    StageKit::Scroll(*screen, "HeroScroll", at, {0.0f, -230.0f}, {1000.0f, 530.0f});
    screen->slotpre = BuildUnitSlot;
    BuildInputChoice(*screen, at);
    BuildEntry(*screen, at);
    // The ranking panel lies over the rest when expanded, so it comes last.
    GameObject* ranking = BuildEndlessScorePopup(at);
    screen->endlessScorePopup = ranking->GetComponent<EndlessScorePopup>();
    // Its collapsed bar carries the screen's ranking title.
    engine::Transform* bar = ranking->transform()->Find("ScoresOpenBtn");
    // The bar is found by the name BuildEndlessScorePopup gives it, so both places must change
    // together. The title's index 0 counts in the screen's texts, not in those of the ranking
    // panel.
    StageKit::Text(*screen, 0, "RankingTitle", bar, {0.0f, 55.0f}, {900.0f, 80.0f}, 44);
    return screen->gameObject();
}

// The panel has two faces under one root, both of them buttons: the collapsed bar, visible at the
// start, and the expanded ranking, hidden until it is wanted. The recent score and the player's
// own entry are made by the same builder as the list rows, then placed by hand.
GameObject* BuildEndlessScorePopup(engine::Transform* parent) {
    GameObject* root = UiKit::Fill("EndlessScorePopup", parent);
    auto* screen = root->AddComponent<EndlessScorePopup>();
    StageKit::Put(screen->pics, 0, engine::Resources::Load<engine::Sprite>("Sprites/UI/UI_RankRow"));
    StageKit::Put(screen->pics, 1, engine::Resources::Load<engine::Sprite>("Sprites/UI/UI_RankMine"));
    // Collapsed: a bar at the top with the player's most recent score.
    engine::Button* collapsed =
        StageKit::Button(*screen, 0, "ScoresOpenBtn", root->transform(), {0.0f, 720.0f}, {1000.0f, 220.0f}, -1);
    if (auto* face = collapsed->GetComponent<engine::Image>()) face->color = StageKit::Box;
    GameObject* recent = BuildEndlessScore(collapsed->transform());
    recent->name = "RecentScore";
    // Both anchors are set to the same point, so the row keeps a size of its own instead of
    // stretching with the bar, and its offset counts from the bar's centre.
    recent->rectTransform()->SetAnchorMin(UiKit::Centre);
    recent->rectTransform()->SetAnchorMax(UiKit::Centre);
    recent->rectTransform()->SetAnchoredPosition({0.0f, -50.0f});
    screen->recentmyScore = recent->GetComponent<EndlessScore>();
    // Expanded: the top three, the neighbourhood and the player's own entry.
    engine::Button* expanded =
        StageKit::Button(*screen, 1, "ScoresCloseBtn", root->transform(), {0.0f, 160.0f}, {1000.0f, 1340.0f}, -1);
    if (auto* face = expanded->GetComponent<engine::Image>()) face->color = StageKit::Box;
    engine::Transform* at = expanded->transform();
    for (int i = 0; i < 3; ++i) {
        // The rows stand at 590, 495 and 400; being 84 high, they leave 11 between them.
        const float y = 590.0f - 95.0f * static_cast<float>(i);
        GameObject* top = UiKit::Rect("Top" + std::to_string(i), at, {0.0f, y}, {880.0f, 84.0f});
        UiKit::Image(top, StageKit::Row)->raycastTarget = false;
        // Every place uses two text indices, the name first and the rank after it: place 0 has 2
        // and 3, place 2 has 6 and 7.
        StageKit::Text(*screen, 2 * i + 3, "Rank", top->transform(), {-380.0f, 0.0f}, {100.0f, 76.0f}, 40);
        StageKit::Text(*screen, 2 * i + 2, "NameScore", top->transform(), {60.0f, 0.0f}, {740.0f, 76.0f}, 38,
                       TextAnchor::MiddleLeft);
    }
    StageKit::Scroll(*screen, "ScoreScroll", at, {0.0f, -130.0f}, {900.0f, 900.0f});
    screen->slotpre = BuildEndlessScore;
    // The player's own entry lies outside the scroll area, which ends at -580, so it does not move
    // with the list.
    GameObject* mine = BuildEndlessScore(at);
    mine->name = "MyScore";
    mine->rectTransform()->SetAnchorMin(UiKit::Centre);
    mine->rectTransform()->SetAnchorMax(UiKit::Centre);
    mine->rectTransform()->SetAnchoredPosition({0.0f, -620.0f});
    screen->myScore = mine->GetComponent<EndlessScore>();
    // Hidden at the end, when all its parts are in place.
    expanded->gameObject()->SetActive(false);
    return root;
}

GameObject* BuildUnitSlot(engine::Transform* parent) {
    GameObject* slot = StageKit::SlotRoot("UnitSlot", parent, UnitSlotSize, {0.0f, 0.0f, 0.0f, 0.0f});
    auto* screen = slot->AddComponent<UnitSlot>();
    screen->grayscale = StageKit::Grayscale();
    engine::Toggle* toggle = UiKit::Toggle("HeroToggle", slot->transform(), {0.0f, 0.0f}, UnitSlotSize);
    // The slot starts unselected, and setting this silently raises no selection event during the
    // build.
    toggle->SetIsOnWithoutNotify(false);
    StageKit::Put(screen->toggles, 0, engine::Ref<engine::Toggle>(toggle));
    // The icons go under the toggle's Background, which is found by name and so depends on what
    // UiKit::Toggle calls that child.
    engine::Transform* background = toggle->transform()->Find("Background");
    StageKit::Image(*screen, 0, "Icon", background, {0.0f, 0.0f}, {150.0f, 130.0f});
    // It shares the place of the icon at index 0 and starts hidden, so the two do not cover each
    // other.
    StageKit::Image(*screen, 1, "NormalIcon", background, {0.0f, 0.0f}, {150.0f, 130.0f})->gameObject()->SetActive(
        false);
    // Made after the toggle, so it lies over the icons. It reaches to 85 and 75 from the centre, 5
    // short of the slot's right and upper edges.
    GameObject* mark = StageKit::Object(*screen, 1, "Mark", slot->transform(), {65.0f, 55.0f}, {40.0f, 40.0f});
    UiKit::Image(mark, {0.95f, 0.3f, 0.3f, 1.0f})->raycastTarget = false;
    return slot;
}
