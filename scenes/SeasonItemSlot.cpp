/*
 * Builds one step of a reward track as an upright slot: the score on top, the free cell below it
 * and the pass cell at the bottom. One loop makes both cells, so they differ only in name, height,
 * colour and the indices derived from the column.
 */
#include "popups/pass/SeasonItemSlot.h"

#include "scenes/PassScreens.h"
#include "scenes/StageKit.h"
#include "scenes/UiKit.h"

using engine::GameObject;

namespace {

constexpr engine::Vector2 RowSize{200.0f, 540.0f};
constexpr engine::Vector2 CellSize{180.0f, 220.0f};
const engine::Color Tick{0.3f, 0.9f, 0.4f, 1.0f};
const engine::Color PassCell{0.35f, 0.22f, 0.4f, 1.0f};

} // namespace

GameObject* BuildSeasonItemSlot(engine::Transform* parent) {
    GameObject* slot = StageKit::SlotRoot("SeasonItemSlot", parent, RowSize);
    auto* row = slot->AddComponent<SeasonItemSlot>();
    engine::Transform* at = slot->transform();
    StageKit::Text(*row, 0, "ScoreText", at, {0.0f, 235.0f}, {190.0f, 60.0f}, 36, engine::TextAnchor::MiddleCenter,
                   {1.0f, 0.85f, 0.4f, 1.0f});
    // The free reward above the pass reward; each with its claimed tick (uiObjs 2i) and its lock
    // (uiObjs 2i + 1).
    for (int column = 0; column < 2; ++column) {
        // The free cell spans y 200 to -20 and the pass cell -40 to -260, which leaves 20 between
        // them and keeps both inside the slot's half height of 270.
        GameObject* cell =
            UiKit::Rect(column == 0 ? "Free" : "Pass", at, {0.0f, column == 0 ? 90.0f : -150.0f}, CellSize);
        UiKit::Image(cell, column == 0 ? StageKit::Box : PassCell);
        StageKit::Image(*row, column, "Icon", cell->transform(), {0.0f, 20.0f}, {140.0f, 140.0f})->preserveAspect =
            true;
        // Text 0 is the score, so the counts are moved up by one: 1 for free, 2 for pass.
        StageKit::Text(*row, column + 1, "Count", cell->transform(), {0.0f, -80.0f}, {170.0f, 50.0f}, 32);
        GameObject* claimed =
            StageKit::Object(*row, 2 * column, "Claimed", cell->transform(), {50.0f, 70.0f}, {70.0f, 70.0f});
        UiKit::Image(claimed, Tick, "Sprites/UI/UI_Check")->raycastTarget = false;
        claimed->SetActive(false);
        // Made after the icon, the count and the tick, and as large as the cell, so it dims all of
        // them. Its own icon is a child and is shown and hidden with it.
        GameObject* lock = StageKit::Object(*row, 2 * column + 1, "Lock", cell->transform(), {0.0f, 0.0f}, CellSize);
        UiKit::Image(lock, StageKit::Dim)->raycastTarget = false;
        // Images 0 and 1 are the reward icons; this picture is the same in each slot and is given
        // no index of its own.
        StageKit::Image(*row, -1, "LockIcon", lock->transform(), {0.0f, 0.0f}, {80.0f, 80.0f}, engine::Color::white,
                        "Sprites/UI/UI_Lock");
        lock->SetActive(false);
    }
    return slot;
}
