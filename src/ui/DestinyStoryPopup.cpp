/*
 * Requests four stories from the base chooser, and gives a slot its story number, its picture and
 * the side stage screen.
 */
#include "ui/DestinyStoryPopup.h"

#include "ui/ScreenElements.h"
#include "ui/SideStagePopup.h"
#include "ui/SideStorySlot.h"

void DestinyStoryPopup::SetOpenPopUp(int sideIndex) {
    SimpleUI::SetOpenPopUp();
    if (sideIndex == 0) SetDestiny();
}

void DestinyStoryPopup::SetDestiny() {
    Fill(StoryCount);
}

void DestinyStoryPopup::FillSlot(SideStorySlot& slot, int fictionType) {
    slot.SetDestinySlot(sideStagePopup.get(), fictionType, ScreenElements::Pic(*this, fictionType));
}
