#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "popups/party/PartySlot.h"
#include "popups/unit/CharacterSlot.h"
#include "popups/unit/UnitFace.h"
#include "scenes/PartyScreens.h"
#include "scenes/StageKit.h"
#include "scenes/UiKit.h"

#include <array>

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr float SlotSide = 190.0f;
constexpr float MarkSide = 38.0f;

// The marks by UnitFace's index: their picture and their corner.
struct Mark {
    const char* picture;
    Vector2 at;
};
constexpr std::array<Mark, 4> Marks{{
    {"Mark_Party", {-68.0f, 68.0f}},
    {"Mark_Hero", {68.0f, 68.0f}},
    {"Mark_AnyParty", {-68.0f, 26.0f}},
    {"Mark_Bonus", {68.0f, 26.0f}},
}};

// A list slot with a unit's face (UnitFace's elements) and its button 0 over it.
template <class Slot> Slot* BuildFace(const char* name, Transform* parent) {
    GameObject* slot = StageKit::SlotRoot(name, parent, {SlotSide, SlotSide}, engine::Color::clear);
    auto* screen = slot->AddComponent<Slot>();
    Transform* at = slot->transform();
    // The placeholder pictures are opaque: the frame lies behind, the background inside it and the
    // icon on top.
    StageKit::Image(*screen, 2, "TierFrame", at, {0.0f, 0.0f}, {176.0f, 176.0f});
    StageKit::Image(*screen, 0, "TierBg", at, {0.0f, 0.0f}, {156.0f, 156.0f});
    StageKit::Image(*screen, 1, "Icon", at, {0.0f, 12.0f}, {116.0f, 116.0f});
    StageKit::Text(*screen, 0, "Level", at, {0.0f, -64.0f}, {156.0f, 40.0f}, 28);
    for (int mark = 0; mark < static_cast<int>(Marks.size()); ++mark) {
        GameObject* shown = StageKit::Object(*screen, mark, Marks[mark].picture, at, Marks[mark].at,
                                             {MarkSide, MarkSide});
        UiKit::Image(shown, engine::Color::white, std::string("Sprites/Party/") + Marks[mark].picture)->raycastTarget =
            false;
        shown->SetActive(false);
    }
    engine::Button* button = StageKit::Button(*screen, 0, std::string(name) + "Btn", at, {0.0f, 0.0f},
                                              {SlotSide, SlotSide}, -1);
    button->GetComponent<engine::Image>()->color = engine::Color::clear;
    return screen;
}

} // namespace

GameObject* BuildCharacterSlot(Transform* parent) {
    auto* slot = BuildFace<CharacterSlot>("CharacterSlot", parent);
    // The selection mark: a gold rim around the frame.
    engine::Image* mark = StageKit::Image(*slot, CharacterSlot::SelectionMark, "Selected", slot->transform(),
                                          {0.0f, 0.0f}, {SlotSide, SlotSide}, {1.0f, 0.82f, 0.3f, 1.0f});
    mark->transform()->SetAsFirstSibling();
    mark->gameObject()->SetActive(false);
    return slot->gameObject();
}

GameObject* BuildPartySlot(Transform* parent) {
    return BuildFace<PartySlot>("PartySlot", parent)->gameObject();
}
