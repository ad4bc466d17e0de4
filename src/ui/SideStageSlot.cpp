/*
 * Fills one stage entry of a story's stage list and carries its start press through to a scene
 * change. The two named setters differ only in the StoryKind they pass to SetStageSlot, which
 * stores the stage, resolves its heroes into slotUnits and sets pictures, lock and start button. A
 * battle press runs StartStage as a routine that picks the heroes, pays, waits and then writes the
 * stage values; a story press picks and writes at once and pays nothing. SetStageSlot must run
 * before either press, since both read the heroes, stage record and indexes it leaves behind.
 */
#include "ui/SideStageSlot.h"

#include "common/DataManager.h"
#include "common/GameStatic.h"
#include "common/SpriteZip.h"
#include "common/UserData.h"
#include "ui/ScreenElements.h"
#include "ui/StageEntry.h"
#include "ui/StoryKind.h"

#include <array>

namespace {

using E = ScreenElements;

// Indexes of the wired controls. Pictures 0 to 2 belong to the three hero places, which is why the
// reward picture comes at 3.
enum Images { FirstHero = 0, RewardImage = 3 };
enum Objects { BattlePart = 0, StoryPart = 1, LockCover = 2 };
constexpr int StartButton = 1;
constexpr int Places = 3;

struct Label {
    int text;
    const char* word;
};
// Pairs a text index with its word key. Texts 0 and 5 show the same word, so that key is listed
// twice.
constexpr std::array Labels{Label{0, "StageTitle"}, Label{5, "StageTitle"}, Label{1, "Enter0"},
                            Label{2, "NeedHeros"},  Label{3, "Reward"},     Label{4, "Yes"}};

// slotUnits holds the base type, while isOwn is read from Unit, hence the cast. An object of
// another type counts as not owned.
bool Owned(const CommonStatusInfo& unit) {
    const auto* hero = dynamic_cast<const Unit*>(&unit);
    return hero && hero->isOwn;
}

} // namespace

void SideStageSlot::StartUp() {
    SimpleUI::StartUp();
}

void SideStageSlot::SetLanguage() {
    const GlobalData& words = GlobalData::Instance();
    for (const Label& label : Labels)
        E::SetText(*this, label.text, words.GetWord(GlobalData::WORDNAME::WordUI, label.word));
}

void SideStageSlot::OnDisable() {
    SimpleUI::OnDisable();
    startStage = false;
}

const StoryKind& SideStageSlot::Kind() const {
    return dungeonType == DungeonType::IP ? StoryKind::Side : StoryKind::Destiny;
}

void SideStageSlot::SetDestySlot(std::shared_ptr<FictionStageInfo> info, int stage, int showIndex, bool isLock,
                                 int entries) {
    SetStageSlot(StoryKind::Destiny, std::move(info), stage, showIndex, isLock, entries);
}

void SideStageSlot::SetIPSlot(std::shared_ptr<FictionStageInfo> info, int stage, int showIndex, bool isLock,
                              int entries) {
    SetStageSlot(StoryKind::Side, std::move(info), stage, showIndex, isLock, entries);
}

void SideStageSlot::SetStageSlot(const StoryKind& kind, std::shared_ptr<FictionStageInfo> info, int stage,
                                 int showIndex, bool isLock, int entries) {
    UserData& data = UserData::Instance();
    // A null record becomes an empty one, so the code below and the press handlers can read it
    // without a test. It names no heroes, so the pictures are hidden and the lock is shown.
    fictionStageInfo = info ? std::move(info) : std::make_shared<FictionStageInfo>();
    stageIndex = stage;
    dungeonShowStageIndex = showIndex;
    enterCount = entries;
    dungeonType = kind.dungeonType;
    GameStatic::stageType = kind.stageType;

    const DataManager& tables = DataManager::Instance();
    // Stays null when the table is not loaded, has no rows for this kind, or `stage` lies outside
    // them; the reward picture is then left as it was.
    const StageInfo* row = nullptr;
    if (tables.stageInfos)
        if (const auto rows = tables.stageInfos->find(static_cast<int>(kind.stageType));
            rows != tables.stageInfos->end())
            if (stage >= 0 && stage < static_cast<int>(rows->second.size()))
                row = rows->second[static_cast<std::size_t>(stage)].get();
    if (row) {
        const RewardInfo& reward = *row->firstClearRewardInfo;
        E::SetSprite(*this, RewardImage, data.GetRewardImage(reward.rewardType, reward.rewardKind, -1));
    }

    bool anyOwned = false;
    // A slot can be filled again. Without this, a place skipped below would keep the previous
    // stage's hero and SetEnterUnits would send it in.
    slotUnits.fill(nullptr);
    for (int j = 0; j < Places; ++j) {
        // A short hero list is padded with -1: indexes {4, 7} give 4, 7 and -1, so the third
        // picture is hidden.
        const int hero = j < static_cast<int>(fictionStageInfo->unitIndexs.size())
                             ? fictionStageInfo->unitIndexs[static_cast<std::size_t>(j)]
                             : -1;
        std::shared_ptr<Unit> unit = hero >= 0 ? data.FindHero(hero, "SideStageSlot") : nullptr;
        E::ShowImage(*this, FirstHero + j, unit != nullptr);
        if (!unit) continue;
        E::SetSprite(*this, FirstHero + j, E::SpriteAt(SpriteZip::Instance().unitHeroIcons, hero));
        // Also takes the grey off again when the place now shows a usable hero.
        if (engine::Image* icon = E::Image(*this, FirstHero + j))
            icon->material = kind.ownedHeroesOnly && !unit->isOwn ? grayscale : nullptr;
        anyOwned = anyOwned || unit->isOwn;
        slotUnits[static_cast<std::size_t>(j)] = std::move(unit);
    }
    // Both story dungeons lock a stage that no owned hero can enter.
    E::ShowObject(*this, LockCover, !isLock || !anyOwned);

    // -1 marks a battle stage. Any other value marks a story stage, and SetStageValues passes that
    // same field on as the chapter index.
    const bool battle = fictionStageInfo->isEvent == -1;
    E::ShowObject(*this, BattlePart, battle);
    E::ShowObject(*this, StoryPart, !battle);

    if (engine::Button* start = E::Button(*this, StartButton)) {
        // Only the entries decide whether the button works; energy and heroes are tested in
        // StartStage after the press.
        start->SetInteractable(enterCount > 0);
        if (auto* picture = start->GetComponent<engine::Image>())
            picture->material = enterCount > 0 ? nullptr : grayscale;
    }
}

void SideStageSlot::SetEnterUnits() {
    UserData& data = UserData::Instance();
    data.enterUnits.clear();
    const bool ownedOnly = Kind().ownedHeroesOnly;
    for (const std::shared_ptr<CommonStatusInfo>& unit : slotUnits) {
        // With an owned hero, an empty place and an unowned hero, one hero enters when the kind
        // demands ownership and two enter otherwise.
        if (!unit || (ownedOnly && !Owned(*unit))) continue;
        unit->enterCheck = true;
        data.enterUnits.push_back(unit);
    }
}

void SideStageSlot::SetStageValues() const {
    GameStatic::chapterIndex = fictionStageInfo->isEvent;
    GameStatic::fictionStageIndex = dungeonShowStageIndex;
    UserData::Instance().dungeonStage = stageIndex;
    GameStatic::fictionType = fictionStageInfo->fictionType;
}

engine::Routine SideStageSlot::StartStage() {
    UserData& data = UserData::Instance();
    SetEnterUnits();
    // The test needs the list just built, so a refused start has already replaced enterUnits. The
    // flag must drop here too, or later presses would be ignored.
    if (data.enterUnits.empty() || data.goodsinfo.nowEnergy < StageEntry::EntryEnergy || enterCount <= 0) {
        startStage = false;
        co_return;
    }
    // Payment comes before the wait and the stage values after it, so the values are written right
    // before the scene change is requested.
    StageEntry::SpendEnergy();
    StageEntry::UseDungeonTicket(dungeonType);
    co_await StageEntry::QueueIdle();
    SetStageValues();
    StageEntry::ChangeScene(StageEntry::BattleScene);
    startStage = false;
}

void SideStageSlot::ButtonFuntion(const std::string& btnname, const std::string&) {
    if (btnname == "StartBtn") {
        // The base class clears its own press mark before calling this method, so startStage is
        // what stops a second press while the routine waits.
        if (startStage) return;
        startStage = true;
        StartCoroutine(StartStage());
    } else if (btnname == "StartEventBtn") {
        SetEnterUnits();
        SetStageValues();
        StageEntry::ChangeScene(StageEntry::StoryScene);
    }
}
