/*
 * Builds the season stage screen from top to bottom: the reward track, a row of buttons, the bonus
 * heroes, the party of three and the entry buttons with their costs. Each helper fills one band of
 * the same panel and gives its parts to SeasonPopup by index, and those numbers are spread over
 * the helpers, so a new part needs one that no other helper uses. The pass panel is built last to
 * lie over everything, and its opening is wired here.
 */
#include "ui/SeasonPopup.h"
#include "engine/io/Resources.h"
#include "scenes/PassScreens.h"
#include "scenes/StageKit.h"
#include "scenes/StageScreens.h"
#include "scenes/UiKit.h"

#include <string>

using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;

namespace {

// The three heroes use images 3 to 5, texts 6 to 8 and toggles 0 to 2; the title has text 9.
void BuildBonusHeroes(SeasonPopup& screen, engine::Transform* at) {
    StageKit::Text(screen, 9, "BonusTitle", at, {0.0f, 20.0f}, {900.0f, 60.0f}, 40);
    for (int i = 0; i < 3; ++i) {
        // Centres at -320, 0 and 320 with a width of 300 leave 20 between the boxes. BuildParty
        // uses the same columns, so the two rows line up.
        const float x = -320.0f + 320.0f * static_cast<float>(i);
        GameObject* bonus = UiKit::Rect("Bonus" + std::to_string(i), at, {x, -80.0f}, {300.0f, 140.0f});
        UiKit::Image(bonus, StageKit::Row);
        StageKit::Image(screen, 3 + i, "BonusIcon", bonus->transform(), {-70.0f, 0.0f}, {120.0f, 120.0f});
        StageKit::Text(screen, 6 + i, "Multiple", bonus->transform(), {75.0f, -20.0f}, {130.0f, 70.0f}, 44);
        engine::Toggle* used = UiKit::Toggle("BonusMark", bonus->transform(), {75.0f, 40.0f}, {44.0f, 44.0f});
        // UiKit::Toggle is not given the screen, so the toggle is stored by hand.
        StageKit::Put(screen.toggles, i, engine::Ref<engine::Toggle>(used));
    }
}

void BuildParty(SeasonPopup& screen, engine::Transform* at) {
    for (int i = 0; i < 3; ++i) {
        const float x = -320.0f + 320.0f * static_cast<float>(i);
        // Place i is button 1 + i, because button 0 is "BATTLEBtn".
        engine::Button* place = StageKit::Button(screen, 1 + i, "Hero" + std::to_string(i + 1) + "Btn", at,
                                                 {x, -375.0f}, {290.0f, 350.0f}, -1);
        if (auto* face = place->GetComponent<engine::Image>()) face->color = StageKit::Row;
        // Object i holds both the frame and the illustration, so one switch hides the whole card
        // and leaves the place's button and plate.
        GameObject* card = StageKit::Object(screen, i, "Card", place->transform(), {0.0f, 30.0f}, {270.0f, 280.0f});
        StageKit::Image(screen, 6 + i, "TierFrame", card->transform(), {0.0f, 0.0f}, {270.0f, 280.0f});
        // Smaller than the frame by 34 and made after it, so the frame shows as a border of 17
        // around the illustration.
        StageKit::Image(screen, i, "CardIllust", card->transform(), {0.0f, 0.0f}, {236.0f, 246.0f});
        // The plate is object 3 + i and reaches up to y -84, while the card reaches down to -110.
        // It is made later, so it covers the lowest 26 of the card.
        GameObject* plate =
            StageKit::Object(screen, 3 + i, "Plate", place->transform(), {0.0f, -128.0f}, {280.0f, 88.0f});
        UiKit::Image(plate, StageKit::Dim);
        StageKit::Text(screen, i, "PlaceText", plate->transform(), {0.0f, 0.0f}, {270.0f, 88.0f}, 30);
    }
    StageKit::Button(screen, 4, "PartySetting", at, {0.0f, -610.0f}, {420.0f, 90.0f}, 10, 40);
}

void BuildEntry(SeasonPopup& screen, engine::Transform* at) {
    StageKit::Button(screen, 5, "CancleBtn", at, {-330.0f, -845.0f}, {320.0f, 110.0f}, 11);
    StageKit::GoodsIcon(at, {160.0f, -715.0f}, 64.0f, 2);
    StageKit::Text(screen, 4, "EnergyCost", at, {245.0f, -715.0f}, {100.0f, 64.0f}, 40, TextAnchor::MiddleLeft);
    engine::Text* price =
        StageKit::Text(screen, 5, "PriceText", at, {430.0f, -715.0f}, {110.0f, 64.0f}, 40, TextAnchor::MiddleLeft);
    // The icon is a child of the price text, so moving or hiding the price takes the icon along.
    // The energy icon above stands on the panel and does not follow its text.
    StageKit::GoodsIcon(price->transform(), {-85.0f, 0.0f}, 64.0f, 1);
    StageKit::Button(screen, 0, "BATTLEBtn", at, {300.0f, -845.0f}, {420.0f, 120.0f}, 18, 48);
}

void BuildPassPanel(SeasonPopup& screen, GameObject* panel) {
    GameObject* pass = StageKit::Panel("PassBuyPopup", panel->transform(), StageKit::Dim);
    // Kept on the screen because BuildSeasonPopup reads it afterwards to wire "PassBtn".
    screen.pass_BuyPopup = pass;
    GameObject* box = UiKit::Rect("PassBox", pass->transform(), {0.0f, 0.0f}, {880.0f, 660.0f});
    UiKit::Image(box, StageKit::Box);
    engine::Transform* at = box->transform();
    StageKit::Text(screen, 13, "PassTitle", at, {0.0f, 230.0f}, {820.0f, 90.0f}, 56);
    StageKit::Button(screen, 9, "PassBuyBtn", at, {0.0f, 60.0f}, {600.0f, 120.0f}, 14);
    StageKit::Button(screen, 10, "BuyPassBtn", at, {0.0f, -90.0f}, {600.0f, 120.0f}, 15);
    StageKit::Button(screen, 11, "CloseBtn", at, {0.0f, -240.0f}, {380.0f, 110.0f}, 16);
    // Hidden once its content is in place; the listener added in BuildSeasonPopup shows it.
    pass->SetActive(false);
}

} // namespace

GameObject* BuildSeasonPopup(engine::Transform* parent) {
    GameObject* panel = nullptr;
    auto* screen = StageKit::ScreenRoot<SeasonPopup>("SeasonPopup", parent, panel);
    StageKit::Put(screen->pics, 0, engine::Resources::Load<engine::Sprite>("Sprites/UI/UI_BattleFree"));
    StageKit::Put(screen->pics, 1, engine::Resources::Load<engine::Sprite>("Sprites/UI/UI_BattlePaid"));
    engine::Transform* at = panel->transform();
    StageKit::Text(*screen, 12, "SeasonTitle", at, {0.0f, 870.0f}, {900.0f, 90.0f}, 60);
    // The view is 580 high for slots of 540, and its lower edge at y 180 meets the top of the
    // button row.
    StageKit::Scroll(*screen, "TrackScroll", at, {0.0f, 470.0f}, {1040.0f, 580.0f});
    screen->slotpre = BuildSeasonItemSlot;
    StageKit::Button(*screen, 6, "RankBtn", at, {-340.0f, 130.0f}, {320.0f, 100.0f}, 17, 40);
    // Given no index, since its click is handled by the listener below.
    engine::Button* passButton = StageKit::Button(*screen, -1, "PassBtn", at, {0.0f, 130.0f}, {320.0f, 100.0f}, 19, 40);
    StageKit::Button(*screen, 8, "GetReward", at, {340.0f, 130.0f}, {320.0f, 100.0f}, 3, 40);
    BuildBonusHeroes(*screen, at);
    BuildParty(*screen, at);
    BuildEntry(*screen, at);
    BuildPassPanel(*screen, panel);
    // The pass button only shows the pass panel.
    const engine::Ref<GameObject> passPanel = screen->pass_BuyPopup;
    // The reference is copied from pass_BuyPopup, so BuildPassPanel has to run before this point;
    // with an empty reference the click would do nothing.
    passButton->onClick.AddListener([passPanel] {
        if (passPanel) passPanel->SetActive(true);
    });
    return screen->gameObject();
}
