/*
 * Sets up one story entry of a chooser and, on a press, hands the story's kind, type and current
 * picture to the stage popup. Both setters store what the press later reads, but they shut the
 * entry by different rules: a destiny story only for ClosedType, a side story also when no hero of
 * it is owned.
 */
#include "ui/SideStorySlot.h"

#include "common/UserData.h"
#include "ui/ScreenElements.h"
#include "ui/SideStagePopup.h"

namespace {

using E = ScreenElements;

constexpr int HeroesPerStory = 3;
constexpr const char* OpenLabel = "<color=#9F1D00>Start</color>";
constexpr const char* ShutLabel = "<color=#262722>Start</color>";

// Heroes lie in groups of three, so type 2 checks list indexes 6, 7 and 8. An index past the end
// of the list counts as not owned.
bool OwnsAHeroOf(int type) {
    UserData& data = UserData::Instance();
    for (int j = 0; j < HeroesPerStory; ++j) {
        const int hero = HeroesPerStory * type + j;
        if (hero < static_cast<int>(data.heroList.size()) && data.heroList[static_cast<std::size_t>(hero)]->isOwn)
            return true;
    }
    return false;
}

} // namespace

void SideStorySlot::StartUp() {
    SimpleUI::StartUp();
}

void SideStorySlot::SetDestinySlot(SideStagePopup* stages, int type, std::shared_ptr<engine::Sprite> bg) {
    sideStagePopup = stages;
    fictionKind = 0;
    fictionType = type;
    E::SetSprite(*this, 0, std::move(bg));
    if (engine::Image* picture = E::Image(*this, 0)) picture->material = nullptr;
    if (engine::Button* button = E::Button(*this, 0)) button->SetInteractable(type != ClosedType);
    if (type == ClosedType) E::SetText(*this, 0, "");
}

void SideStorySlot::SetIPSlot(SideStagePopup* stages, int type, std::shared_ptr<engine::Sprite> bg) {
    sideStagePopup = stages;
    fictionKind = 1;
    fictionType = type;
    E::SetSprite(*this, 0, std::move(bg));
    // The type test comes first, so the closed entry never looks for heroes 12 to 14.
    const bool open = type < ClosedType && OwnsAHeroOf(type);
    if (engine::Image* picture = E::Image(*this, 0)) picture->material = open ? nullptr : grayscale;
    if (engine::Button* button = E::Button(*this, 0)) button->SetInteractable(open);
    E::SetText(*this, 0, type == ClosedType ? "" : open ? OpenLabel : ShutLabel);
}

void SideStorySlot::ButtonFuntion(const std::string&, const std::string&) {
    const engine::Image* picture = E::Image(*this, 0);
    if (sideStagePopup) sideStagePopup->SetOpenPopUp(fictionKind, fictionType, picture ? picture->sprite : nullptr);
}
