#pragma once

#include "ui/StoryChooser.h"

// The chooser of the four destiny stories.
class DestinyStoryPopup : public StoryChooser {
public:
    static constexpr int StoryCount = 4;

    DestinyStoryPopup() : StoryChooser(StoryKind::Destiny, 1) {}

    using SimpleUI::SetOpenPopUp;
    // Opens the chooser; with 0 it fills it too.
    void SetOpenPopUp(int sideIndex);
    void SetDestiny();

protected:
    void FillSlot(SideStorySlot& slot, int fictionType) override;
};
