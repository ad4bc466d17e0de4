#pragma once

#include "ui/StoryChooser.h"

// The chooser of the side stories, two to a row; a story is open when the player owns one of its
// three heroes.
class IPStoryPopup : public StoryChooser {
public:
    IPStoryPopup() : StoryChooser(StoryKind::Side, 2) {}

    using SimpleUI::SetOpenPopUp;
    // Opens the chooser; with 1 it fills it too.
    void SetOpenPopUp(int sideIndex);
    void SetIP();
    // The chooser slot of the first owned hero in hero order (three heroes to a story); slot 0 when
    // no hero is owned. None before the chooser is filled.
    SideStorySlot* GetAbleIPDungeon() const;

protected:
    void FillSlot(SideStorySlot& slot, int fictionType) override;
};
