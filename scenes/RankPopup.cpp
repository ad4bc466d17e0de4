/*
 * Builds the ranking screen and the score row it shows. BuildRankPopup stacks the title, three top
 * places, a scrolling list, the player's own row and the close button in one box.
 * BuildEndlessScore serves twice, as the list's slot builder and called directly for the own row,
 * so a change to the row shows in both.
 */
#include "ui/RankPopup.h"
#include "engine/io/Resources.h"
#include "scenes/StageKit.h"
#include "scenes/StageScreens.h"
#include "scenes/UiKit.h"
#include "ui/EndlessScore.h"

using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;

namespace {

// The three top rows in BuildRankPopup repeat this size as plain numbers, so the two must be
// changed together to stay aligned.
constexpr Vector2 RowSize{880.0f, 84.0f};

} // namespace

GameObject* BuildRankPopup(engine::Transform* parent) {
    GameObject* panel = nullptr;
    auto* screen = StageKit::ScreenRoot<RankPopup>("RankPopup", parent, panel, StageKit::Dim);
    // Picture 0 is the same sprite that BuildEndlessScore gives a new row.
    StageKit::Put(screen->pics, 0, engine::Resources::Load<engine::Sprite>("Sprites/UI/UI_RankRow"));
    StageKit::Put(screen->pics, 1, engine::Resources::Load<engine::Sprite>("Sprites/UI/UI_RankMine"));
    GameObject* box = UiKit::Rect("RankBox", panel->transform(), {0.0f, 0.0f}, {960.0f, 1560.0f});
    UiKit::Image(box, StageKit::Box);
    engine::Transform* at = box->transform();
    StageKit::Text(*screen, 6, "RankTitle", at, {0.0f, 700.0f}, {900.0f, 90.0f}, 60);
    for (int i = 0; i < 3; ++i) {
        // The rows stand at y 580, 485 and 390; a step of 95 for a height of 84 leaves 11 between
        // them.
        const float y = 580.0f - 95.0f * static_cast<float>(i);
        GameObject* top = UiKit::Rect("Top" + std::to_string(i), at, {0.0f, y}, {880.0f, 84.0f});
        UiKit::Image(top, StageKit::Row);
        // Texts go in pairs: row i has its name and score at 2i and its rank at 2i + 1. The three
        // rows use 0 to 5, and the title follows at 6.
        StageKit::Text(*screen, 2 * i + 1, "Rank", top->transform(), {-380.0f, 0.0f}, {100.0f, 76.0f}, 40);
        StageKit::Text(*screen, 2 * i, "NameScore", top->transform(), {60.0f, 0.0f}, {740.0f, 76.0f}, 38,
                       TextAnchor::MiddleLeft);
    }
    // The list spans y 330 to -550, between the third top row (lower edge 348) and the own row
    // (upper edge -568).
    StageKit::Scroll(*screen, "RankScroll", at, {0.0f, -110.0f}, {900.0f, 880.0f});
    screen->slotpre = BuildEndlessScore;
    GameObject* mine = BuildEndlessScore(at);
    mine->name = "MyScore";
    // The row comes from a builder made for list slots, so its anchors are moved to the centre
    // first. The anchored position is measured from them, and -610 would land elsewhere with other
    // anchors.
    mine->rectTransform()->SetAnchorMin(UiKit::Centre);
    mine->rectTransform()->SetAnchorMax(UiKit::Centre);
    mine->rectTransform()->SetAnchoredPosition({0.0f, -610.0f});
    screen->myScore = mine->GetComponent<EndlessScore>();
    StageKit::Button(*screen, 0, "CancleBtn", at, {0.0f, -710.0f}, {340.0f, 100.0f}, 7, 40);
    return screen->gameObject();
}

GameObject* BuildEndlessScore(engine::Transform* parent) {
    GameObject* row = StageKit::SlotRoot("EndlessScore", parent, RowSize, engine::Color::white);
    auto* screen = row->AddComponent<EndlessScore>();
    // Image 0 is the row's own background, the image on its root, so it is stored here instead of
    // being made as a child.
    StageKit::Put(screen->images, 0, engine::Ref<engine::Image>(row->GetComponent<engine::Image>()));
    row->GetComponent<engine::Image>()->sprite = engine::Resources::Load<engine::Sprite>("Sprites/UI/UI_RankRow");
    StageKit::Text(*screen, 2, "Rank", row->transform(), {-380.0f, 0.0f}, {100.0f, 76.0f}, 38);
    StageKit::Text(*screen, 1, "NickName", row->transform(), {-60.0f, 0.0f}, {540.0f, 76.0f}, 36,
                   TextAnchor::MiddleLeft);
    StageKit::Text(*screen, 0, "Score", row->transform(), {320.0f, 0.0f}, {210.0f, 76.0f}, 36, TextAnchor::MiddleRight);
    return row;
}
