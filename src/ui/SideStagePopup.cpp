/*
 * Lists the stages of one story. SetOpenPopUp settles the dungeon and its entry count before Fill,
 * which empties the scroll list and adds one slot per stage; SetDestiny and SetIP call Fill
 * directly and reuse the count already stored. Each slot receives its table row, position and open
 * state, and the popup itself handles just the close button.
 */
#include "ui/SideStagePopup.h"

#include "common/DataManager.h"
#include "engine/core/Debug.h"
#include "ui/ScreenElements.h"
#include "ui/SideStageSlot.h"
#include "ui/StageEntry.h"
#include "ui/StoryKind.h"

namespace {

using E = ScreenElements;

enum Images { TitleBackground = 0, StoryPicture = 1 };
constexpr int StageSlots = 10;

// The position of story t's first stage in the stage rows of the kind: the first row numbered
// (t + 1) x 1000 or above; 0 when there is none.
int FirstStageRow(StageType stageType, int fictionType) {
    const DataManager& tables = DataManager::Instance();
    if (!tables.stageInfos) return 0;
    const auto rows = tables.stageInfos->find(static_cast<int>(stageType));
    if (rows == tables.stageInfos->end()) return 0;
    const int first = (fictionType + 1) * SideStagePopup::StoryStageBase;
    // The first match wins, so this relies on the rows rising by stageIndex. For story 1 among
    // rows numbered 1001, 1002 and 2001 the bound is 2000 and the result is position 2.
    for (std::size_t i = 0; i < rows->second.size(); ++i)
        if (rows->second[i] && rows->second[i]->stageIndex >= first) return static_cast<int>(i);
    return 0;
}

} // namespace

void SideStagePopup::StartUp() {
    SimpleUI::StartUp();
    CreateScrollView(SCROLLTYPE::vritical_scroll, gameObject(), StageSlots, 1, 10.0f, 10.0f, 10.0f);
}

void SideStagePopup::SetLanguage() {
    const StoryKind& kind = dungeonType == DungeonType::IP ? StoryKind::Side : StoryKind::Destiny;
    E::SetText(*this, 0, E::WordOrEmpty(GlobalData::WORDNAME::DungeonWord, kind.titleWord));
    E::SetText(*this, 1, GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, "PreviousMenu"));
}

void SideStagePopup::ButtonFuntion(const std::string& btnname, const std::string&) {
    if (btnname == "CancleBtn") SetClosePopUp(0);
}

void SideStagePopup::SetOpenPopUp(int finctionKind, int finctionType, std::shared_ptr<engine::Sprite> titleBg) {
    E::SetSprite(*this, TitleBackground, std::move(titleBg));
    SimpleUI::SetOpenPopUp();
    const StoryKind& kind = StoryKind::Of(finctionKind);
    dungeonType = kind.dungeonType;
    enterCount = StageEntry::EnterCount(dungeonType);
    Fill(kind, finctionType);
}

void SideStagePopup::SetDestiny(int fictionType) {
    Fill(StoryKind::Destiny, fictionType);
}

void SideStagePopup::SetIP(int fictionType) {
    Fill(StoryKind::Side, fictionType);
}

void SideStagePopup::Fill(const StoryKind& kind, int fictionType) {
    ClearScollSlot();
    E::SetText(*this, 0, E::WordOrEmpty(GlobalData::WORDNAME::DungeonWord, kind.titleWord));
    std::shared_ptr<engine::Sprite> picture = kind.ownedHeroesOnly ? E::Pic(*this, fictionType) : nullptr;
    // Tested before the move below empties `picture`. A kind without ownedHeroesOnly, or a story
    // without a picture, hides the image.
    E::ShowImage(*this, StoryPicture, picture != nullptr);
    E::SetSprite(*this, StoryPicture, std::move(picture));
    const DataManager::List<FictionStageInfo>* stories = kind.Stories(fictionType);
    // The old slots are already cleared, so missing story rows do not leave another story's stages
    // on show.
    if (!stories) {
        engine::Debug::LogError("SideStagePopup: no story rows of type " + std::to_string(fictionType));
        return;
    }
    const int first = FirstStageRow(kind.stageType, fictionType);
    const int progress = kind.Progress(fictionType);
    // Slots are added from the last stage to the first, which puts stage 0 lowest. With 5 stages,
    // first 12 and progress 2, they take rows 16 down to 12, and positions 2, 1 and 0 are open. A
    // signed k lets the loop end below 0.
    for (int k = static_cast<int>(stories->size()) - 1; k >= 0; --k) {
        AddScrollSlot();
        if (scrollslots.empty()) return;
        if (auto* slot = scrollslots.back()->GetComponent<SideStageSlot>())
            slot->SetStageSlot(kind, (*stories)[static_cast<std::size_t>(k)], first + k, k, progress >= k, enterCount);
    }
}
