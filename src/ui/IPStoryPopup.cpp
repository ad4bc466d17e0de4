/*
 * Fills the side story chooser with one slot per story and finds the slot of the player's first
 * owned hero. That search reads the slots SetIP makes, so it has to come after the filling.
 */
#include "ui/IPStoryPopup.h"

#include "common/DataManager.h"
#include "common/UserData.h"
#include "ui/ScreenElements.h"
#include "ui/SideStagePopup.h"
#include "ui/SideStorySlot.h"

namespace {

constexpr int HeroesPerStory = 3;

} // namespace

void IPStoryPopup::SetOpenPopUp(int sideIndex) {
    SimpleUI::SetOpenPopUp();
    if (sideIndex == 1) SetIP();
}

// Story data that is not loaded counts as no stories.
void IPStoryPopup::SetIP() {
    const auto& stories = DataManager::Instance().iPStageInfos;
    Fill(stories ? static_cast<int>(stories->size()) : 0);
}

void IPStoryPopup::FillSlot(SideStorySlot& slot, int fictionType) {
    slot.SetIPSlot(sideStagePopup.get(), fictionType, ScreenElements::Pic(*this, fictionType));
}

SideStorySlot* IPStoryPopup::GetAbleIPDungeon() const {
    int position = 0;
    for (const std::shared_ptr<Unit>& hero : UserData::Instance().heroList) {
        if (hero->isOwn) {
            // Whole division groups the heroes by three: indexes 0 to 2 give slot 0, and index 7
            // gives slot 2.
            position = hero->index / HeroesPerStory;
            break;
        }
    }
    if (position >= static_cast<int>(scrollslots.size()) || !scrollslots[static_cast<std::size_t>(position)])
        return nullptr;
    return scrollslots[static_cast<std::size_t>(position)]->GetComponent<SideStorySlot>();
}
