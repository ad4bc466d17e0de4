/*
 * Runs one dungeon screen for two sides that share its elements. Opening stores the side as
 * dungeonType and GameStatic::stageType, requests the bonus units, and only in the reply fills
 * costs, track and party and shows the screen. Later presses arrive in ButtonFuntion and work on
 * that stored side. The track rows hold the scores and claimed flags that GetReward reads, so
 * SetSeasonReward has to fill them first. The party in slotUnits goes to UserData::enterUnits when
 * a battle starts.
 */
#include "ui/SeasonPopup.h"

#include "common/DataManager.h"
#include "common/GameDefine.h"
#include "common/GameStatic.h"
#include "common/SpriteZip.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "ui/CommonUI.h"
#include "ui/DungeonTrackRow.h"
#include "ui/RankPopup.h"
#include "ui/ScreenElements.h"
#include "ui/StageEntry.h"

#include <array>
#include <memory>

namespace {

using E = ScreenElements;

// Each First value begins a run of three, one per place: multiples are texts 6 to 8, cards images
// 0 to 2, bonus icons 3 to 5 and tier frames 6 to 8.
enum Texts { EnergyCost = 4, PriceText = 5, FirstMultiple = 6 };
enum Images { FirstCard = 0, FirstBonusIcon = 3, FirstTierFrame = 6 };
constexpr int Places = 3;
// The tier frames of the party places start at this position of the tier pictures.
constexpr int TierFrameBase = 6;

// Words of the screen's fixed labels, by text index.
struct Label {
    int text;
    const char* word;
};
// Text 12 is absent because SetLanguage appends a number to its word; the other gaps are values
// filled in when the screen opens.
constexpr std::array Labels{
    Label{3, "GetAll"},      Label{9, "BonusHeros"}, Label{10, "PartySetting"}, Label{11, "GoBack"},
    Label{13, "SeasonPass"}, Label{14, "GetPass"},   Label{15, "Buy"},          Label{16, "Close"},
    Label{17, "Ranking"},    Label{18, "Battle"},    Label{19, "SeasonPass"},
};

DungeonTrackRow* TrackRow(const SimpleUI& screen, int row) {
    if (row < 0 || row >= static_cast<int>(screen.scrollslots.size())) return nullptr;
    const engine::Ref<engine::GameObject>& slot = screen.scrollslots[static_cast<std::size_t>(row)];
    return slot ? slot->GetComponent<DungeonTrackRow>() : nullptr;
}

// The free (0) and pass (1) tracks of a side; none (logged) when the table lacks them.
const DataManager::List<EventRewardType>* Tracks(int side) {
    const DataManager& tables = DataManager::Instance();
    if (tables.eventRewardTypes) {
        const auto found = tables.eventRewardTypes->find(side);
        // SetSeasonReward reads entries 0 and 1 without a size check, so a shorter list counts as
        // missing.
        if (found != tables.eventRewardTypes->end() && found->second.size() >= 2) return &found->second;
    }
    engine::Debug::LogError("SeasonPopup: the event reward table has no free and pass track for side " +
                            std::to_string(side));
    return nullptr;
}

} // namespace

void SeasonPopup::StartUp() {
    SimpleUI::StartUp();
    CreateScrollView(SCROLLTYPE::horizontal_scroll, gameObject(), TrackSlots, 1, 0.0f, 0.0f, 0.0f);
    // The track has 20 rows; the list ends with them.
    for (int row = TrackRows; row < static_cast<int>(scrollslots.size()); ++row)
        if (scrollslots[static_cast<std::size_t>(row)]) scrollslots[static_cast<std::size_t>(row)]->SetActive(false);
    SortScroll(10.0f);
}

void SeasonPopup::SetLanguage() {
    const GlobalData& words = GlobalData::Instance();
    for (const Label& label : Labels)
        E::SetText(*this, label.text, words.GetWord(GlobalData::WORDNAME::WordUI, label.word));
    E::SetText(*this, 12, words.GetWord(GlobalData::WORDNAME::WordUI, "Season") + " 1");
}

void SeasonPopup::OnDisable() {
    SimpleUI::OnDisable();
    startStage = false;
}

void SeasonPopup::SetOpenPopUp(int sideIndex, CallBack::CallBackVoid callBack) {
    // MarkBonusHeroes only turns toggles on, so the marks of an earlier opening are cleared here.
    for (int j = 0; j < Places; ++j) {
        if (engine::Toggle* mark = E::Toggle(*this, j)) {
            mark->SetInteractable(false);
            mark->SetIsOn(false);
        }
    }
    if (sideIndex == 1) {
        dungeonType = DungeonType::Week;
        GameStatic::stageType = StageType::Weekly;
    } else if (sideIndex == 0) {
        dungeonType = DungeonType::Season;
        GameStatic::stageType = StageType::Season;
    }
    // The reply can arrive after the popup is gone, so the callback holds a Ref and tests it; a
    // captured `this` could dangle.
    const engine::Ref<SeasonPopup> self(this);
    UserData::Request(NetWorkURLType::Get_SeasonBonus, HTTPMethods::GET, {}, [self, sideIndex, callBack] {
        if (self) self->OpenWithBonus(sideIndex, callBack);
    });
}

void SeasonPopup::OpenWithBonus(int sideIndex, const CallBack::CallBackVoid& callBack) {
    const GlobalData& data = GlobalData::Instance();
    for (int j = 0; j < Places; ++j) {
        const BonusUnitInfo& bonus = data.bonusUnits[static_cast<std::size_t>(j)];
        E::SetSprite(*this, FirstBonusIcon + j, E::SpriteAt(SpriteZip::Instance().unitHeroIcons, bonus.unitIndex));
        E::SetText(*this, FirstMultiple + j,
                   engine::Format("x{0}", engine::ToString(GameDefine::bonusMultiple[static_cast<std::size_t>(j)])));
    }
    // Taken once per opening; StartStage uses this same count to choose between a free and a paid
    // entry.
    enterCount = StageEntry::EnterCount(dungeonType);
    StageEntry::ShowCost({E::Text(*this, EnergyCost), E::Text(*this, PriceText), E::Button(*this, 0), E::Pic(*this, 0),
                          E::Pic(*this, 1)},
                         enterCount);
    SetSeasonReward(sideIndex);
    SetSeasonParty();
    SimpleUI::SetOpenPopUp();
    if (callBack) callBack();
}

void SeasonPopup::SetSeasonReward(int seasonIndex) {
    UserData& data = UserData::Instance();
    // The side also indexes dungeonDatas, so anything but 0 and 1 leaves the track as it is.
    if (seasonIndex < 0 || seasonIndex > 1) return;
    const DataManager::List<EventRewardType>* tracks = Tracks(seasonIndex);
    if (!tracks) return;
    const EventRewardType& free = *(*tracks)[0];
    const EventRewardType& pass = *(*tracks)[1];
    const DungeonData& record = data.dungeonDatas[static_cast<std::size_t>(seasonIndex)];
    for (int r = 0; r < TrackRows; ++r) {
        DungeonTrackRow* row = TrackRow(*this, r);
        if (!row) continue;
        const auto at = static_cast<std::size_t>(r);
        const std::array<RewardInfo, 2> rewards{free.rewardInfos[at] ? *free.rewardInfos[at] : RewardInfo(),
                                                pass.rewardInfos[at] ? *pass.rewardInfos[at] : RewardInfo()};
        const int required = free.score[at];
        // Side 0 becomes track kind 2 and side 1 kind 3. The counts are numbers of claimed rows
        // from row 0 on: a rewardCount of 3 means rows 0, 1 and 2 are claimed. A score equal to
        // the requirement unlocks the row.
        row->SetSeasonPass(
            seasonIndex + 2, rewards, r, required,
            std::make_shared<std::array<bool, 2>>(std::array<bool, 2>{r < record.rewardCount, r < record.rewardCount2}),
            record.score < required);
    }
}

void SeasonPopup::SetSeasonParty() {
    UserData& data = UserData::Instance();
    data.FindEnterSlotUnits(GameStatic::stageType, slotUnits);
    const GlobalData& words = GlobalData::Instance();
    const SpriteZip& zip = SpriteZip::Instance();
    for (int i = 0; i < Places; ++i) {
        const std::shared_ptr<CommonStatusInfo>& unit = slotUnits[static_cast<std::size_t>(i)];
        E::ShowObject(*this, i, unit != nullptr);
        E::ShowObject(*this, i + Places, unit != nullptr);
        // An empty place has its two objects hidden, and its old texts and pictures are left as
        // they were.
        if (!unit) continue;
        const bool hero = unit->unitType == UnitType::Hero;
        E::SetSprite(*this, FirstCard + i,
                     E::SpriteAt(hero ? zip.heroCardIlluset : zip.normalCardIlluset, unit->index));
        const std::string name =
            hero ? words.GetWord(GlobalData::WORDNAME::HeroName, "Hero_" + std::to_string(unit->index))
                 : words.GetWord(GlobalData::WORDNAME::NormalUnitName, "Normal_" + std::to_string(unit->index));
        E::SetText(*this, i, engine::Format("LV {0}\n{1}", unit->level, name));
        E::SetSprite(*this, FirstTierFrame + i, E::SpriteAt(zip.tierBg, unit->tier + TierFrameBase));
    }
    MarkBonusHeroes(true);
}

void SeasonPopup::MarkBonusHeroes(bool showMarks) {
    GlobalData& data = GlobalData::Instance();
    for (const std::shared_ptr<CommonStatusInfo>& unit : slotUnits) {
        // Heroes and normal units index separate picture lists, so a normal unit with the same
        // number must not pass for a bonus hero.
        if (!unit || unit->unitType != UnitType::Hero) continue;
        for (int j = 0; j < Places; ++j) {
            BonusUnitInfo& bonus = data.bonusUnits[static_cast<std::size_t>(j)];
            if (bonus.unitIndex != unit->index) continue;
            bonus.isUse = true;
            if (engine::Toggle* mark = showMarks ? E::Toggle(*this, j) : nullptr) mark->SetIsOn(true);
        }
    }
}

// Keeps the party order but drops empty places, so enterUnits may hold fewer than three units or
// none, which StartStage tests.
void SeasonPopup::SetEnterUnits() {
    UserData& data = UserData::Instance();
    data.enterUnits.clear();
    for (const std::shared_ptr<CommonStatusInfo>& unit : slotUnits)
        if (unit) data.enterUnits.push_back(unit);
    MarkBonusHeroes(false);
}

// Checks first, then spends: an empty party or a failed CanPay leaves before anything is taken.
// Each way out clears startStage, which the battle button set; otherwise presses would stay
// ignored until the screen is disabled.
engine::Routine SeasonPopup::StartStage() {
    UserData& data = UserData::Instance();
    SetEnterUnits();
    if (data.enterUnits.empty()) {
        startStage = false;
        co_return;
    }
    if (!StageEntry::CanPay(enterCount)) {
        StageEntry::OpenEnergyShortage();
        startStage = false;
        co_return;
    }
    StageEntry::SpendEnergy();
    // At an enterCount of 0 or less the entry costs gems on top of the energy, priced from that
    // same count.
    if (enterCount <= 0) StageEntry::PayGems(StageEntry::Price(enterCount));
    StageEntry::UseDungeonTicket(dungeonType);
    co_await StageEntry::QueueIdle();
    data.dungeonStage = 0;
    StageEntry::ChangeScene(StageEntry::BattleScene);
    startStage = false;
}

// Claims row by row from the stored counts on. With a score of 250, rows needing 100, 200 and 300
// and a rewardCount of 1, row 1 is claimed, row 2 stops the loop and the count becomes 2.
void SeasonPopup::GetReward() {
    UserData& data = UserData::Instance();
    const int side = GameStatic::stageType == StageType::Season ? 0 : 1;
    const bool pass = side == 0 ? data.userInfo.isSeasonPass : data.userInfo.isWeeklyPass;
    DungeonData& record = data.dungeonDatas[static_cast<std::size_t>(side)];
    const int score = record.score;
    // Both columns stop at the first row the score has not reached, so the claimed rows stay the
    // rows below the counts.
    int freeEnd = 0;
    for (int r = record.rewardCount; r < TrackRows; ++r) {
        DungeonTrackRow* row = TrackRow(*this, r);
        if (!row || row->IsGetItem(0) || row->Score() > score) break;
        row->GetItem(0);
        freeEnd = r + 1;
    }
    int passEnd = 0;
    // Without the pass the body never runs and passEnd stays 0. A row already claimed is stepped
    // over rather than ending the loop, so later rows can still be reached.
    for (int r = record.rewardCount2; pass && r < TrackRows; ++r) {
        DungeonTrackRow* row = TrackRow(*this, r);
        if (!row) break;
        if (row->IsGetItem(1)) continue;
        if (row->Score() > score) break;
        row->GetItem(1);
        passEnd = r + 1;
    }
    bool grew = false;
    // An end of 0 means nothing was claimed; comparing with the old count keeps it from shrinking.
    if (freeEnd > record.rewardCount) {
        record.rewardCount = freeEnd;
        grew = true;
    }
    if (passEnd > record.rewardCount2) {
        record.rewardCount2 = passEnd;
        grew = true;
    }
    if (grew) data.SendDungeonRecord(side);
}

void SeasonPopup::ButtonFuntion(const std::string& btnname, const std::string&) {
    static constexpr std::array<const char*, Places> HeroButtons{"Hero1Btn", "Hero2Btn", "Hero3Btn"};
    for (int i = 0; i < Places; ++i) {
        if (btnname != HeroButtons[static_cast<std::size_t>(i)]) continue;
        // Buttons 1 to 3 stand for places 0 to 2. The party screen is opened for the stage kind
        // before the place is chosen in it.
        if (partyPopup) {
            partyPopup->SetOpenPopUp(GameStatic::stageType);
            partyPopup->SlotChoice(i);
        }
        return;
    }
    if (btnname == "PartySetting") {
        if (partyPopup) partyPopup->SetOpenPopUp(GameStatic::stageType);
    } else if (btnname == "RankBtn") {
        if (rankPopup) rankPopup->SetRank(dungeonType);
    } else if (btnname == "CancleBtn") {
        SetClosePopUp(0);
    } else if (btnname == "BATTLEBtn") {
        if (startStage) return;
        // Set before the routine starts, so a second press cannot begin another entry and pay
        // twice.
        startStage = true;
        StartCoroutine(StartStage());
    } else if (btnname == "GetReward") {
        GetReward();
    } else if (btnname == "BuyPassBtn") {
        CommonUI::Instance().OpenNotFunc(1);
    } else if (btnname == "PassBuyBtn") {
        UserInfo& user = UserData::Instance().userInfo;
        if (dungeonType == DungeonType::Week)
            user.SetBuyWeeklyPass();
        else
            user.SetBuySeasonPass();
        // Refills the rows so that their pass locks follow the new pass state. The cast uses the
        // enum value as the side, so it relies on Season being 0 and Week being 1.
        SetSeasonReward(static_cast<int>(dungeonType));
        if (pass_BuyPopup) pass_BuyPopup->SetActive(false);
    } else if (btnname == "CloseBtn") {
        if (pass_BuyPopup) pass_BuyPopup->SetActive(false);
    }
}
