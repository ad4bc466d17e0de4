#pragma once

#include "engine/core/Ref.h"
#include "ui/SimpleUI.h"
#include "ui/StoryKind.h"

class SideStagePopup;
class SideStorySlot;

// The common part of the two story choosers: a list of the stories of one story dungeon, one
// SideStorySlot each, and a closed fifth slot; pics 0 to 4 are the slots' backgrounds, textBoxes 0
// the title and 1 the word "PreviousMenu".
class StoryChooser : public SimpleUI {
public:
    engine::Ref<SideStagePopup> sideStagePopup;

    void StartUp() override;
    void SetLanguage() override;
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;

protected:
    StoryChooser(const StoryKind& kind, int slotsPerRow) : kind(kind), slotsPerRow(slotsPerRow) {}

    // Rebuilds the list: stories 0 to storyCount - 1, then the closed slot.
    void Fill(int storyCount);
    virtual void FillSlot(SideStorySlot& slot, int fictionType) = 0;

    const StoryKind& kind;

private:
    int slotsPerRow;
};
