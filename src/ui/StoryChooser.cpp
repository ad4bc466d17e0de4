/*
 * Builds the scroll list that the story choosers share. StartUp creates the scroll view; Fill
 * empties it, adds the story slots and the closed one, and hands each new slot to the derived
 * class through FillSlot.
 */
#include "ui/StoryChooser.h"

#include "ui/ScreenElements.h"
#include "ui/SideStorySlot.h"

namespace {

constexpr int ChooserSlots = 5;
constexpr float ListEndSpace = 100.0f;

} // namespace

void StoryChooser::StartUp() {
    SimpleUI::StartUp();
    CreateScrollView(SCROLLTYPE::vritical_scroll, gameObject(), ChooserSlots, slotsPerRow, 10.0f, 10.0f, 10.0f);
}

void StoryChooser::SetLanguage() {
    ScreenElements::SetText(*this, 0, ScreenElements::WordOrEmpty(GlobalData::WORDNAME::DungeonWord, kind.titleWord));
    ScreenElements::SetText(*this, 1, GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, "PreviousMenu"));
}

void StoryChooser::ButtonFuntion(const std::string& btnname, const std::string&) {
    if (btnname == "CancleBtn") SetClosePopUp(0);
}

void StoryChooser::Fill(int storyCount) {
    SetLanguage();
    ClearScollSlot();
    const auto add = [this](int type) {
        AddScrollSlot();
        // Calling back() on an empty list is undefined, so an add that yields no slot stops here.
        if (scrollslots.empty()) return;
        if (auto* slot = scrollslots.back()->GetComponent<SideStorySlot>()) FillSlot(*slot, type);
    };
    for (int type = 0; type < storyCount; ++type)
        add(type);
    add(SideStorySlot::ClosedType);
    // Comes after the last add, so the extra 100 goes on top of the height the content has by
    // then.
    if (scrollcontent)
        scrollcontent->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                                 scrollcontent->rect().height + ListEndSpace);
}
