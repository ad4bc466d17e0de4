#include "popups/pass/BattlePassSlot.h"

#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Vector3.h"
#include "network/NetWorkURLType.h"
#include "popups/pass/BattlePassPopupMgr.h"
#include "ui/IconExplainPopup.h"
#include "ui/ScreenElements.h"

#include <algorithm>
#include <utility>

namespace {

using E = ScreenElements;
using WORDNAME = GlobalData::WORDNAME;

// How a row's count text reads: the count, the count with the word for pieces, or nothing (a unit
// or equipment reward's count is its tier, which the icon does not tell as a number).
enum class Count { Plain, Pieces, None };

// How a row names and counts one reward type; the name is a word table and key for the kind.
struct NameRow {
    RewardType type;
    std::pair<WORDNAME, std::string> (*name)(int kind);
    Count count;
};

std::pair<WORDNAME, std::string> OrRandom(int kind, const char* random, WORDNAME table, const char* format) {
    if (kind == -1) return {WORDNAME::WordUI, random};
    return {table, engine::Format(format, kind)};
}

constexpr std::array<NameRow, 6> NameRows{{
    {RewardType::Money,
     [](int kind) {
         return std::pair{WORDNAME::GoodsName, std::string(kind == 0 ? "Gold" : "Vel")};
     },
     Count::Plain},
    {RewardType::Scroll,
     [](int kind) {
         return std::pair{WORDNAME::GoodsName, std::string(kind == 0 ? "NormalScroll" : "HeroScroll")};
     },
     Count::Plain},
    {RewardType::Tiket,
     [](int kind) {
         return std::pair{WORDNAME::GoodsName, engine::Format("Ticket{0}", kind)};
     },
     Count::Plain},
    {RewardType::Piece, [](int kind) { return OrRandom(kind, "RandomHeroPiece", WORDNAME::HeroName, "Hero_{0}"); },
     Count::Pieces},
    {RewardType::Unit, [](int kind) { return OrRandom(kind, "RandomUnit", WORDNAME::NormalUnitName, "Normal_{0}"); },
     Count::None},
    {RewardType::Equipment,
     [](int kind) { return OrRandom(kind, "RandomEquip", WORDNAME::EquipmentName, "Equip_{0}"); }, Count::None},
}};

// The tooltip buttons, by the track whose reward they explain.
constexpr std::array<const char*, 3> TooltipButtons{"FreePassBtn", "PremiumPass1Btn", "PremiumPass2Btn"};

bool IsBattlePass(PassType type) {
    return type == PassType::Battle0 || type == PassType::Battle1 || type == PassType::Battle2;
}

} // namespace

void BattlePassSlot::SetPass(PassType type, const std::array<RewardInfo, 3>& passReward, bool isPass1, bool isPass2,
                             int passLevel, int currentUserPassLevel, bool freeRewardCheck, bool pass1RewardCheck,
                             bool pass2RewardCheck) {
    thisPassLevel = passLevel;
    passType = type;
    thisSlotRewards = passReward;
    E::ShowObject(*this, Paid1Lock, !isPass1);
    E::ShowObject(*this, Paid2Lock, !isPass2);
    for (int track = 0; track < 3; ++track)
        ShowReward(track, thisSlotRewards[static_cast<std::size_t>(track)]);
    SetRewardState(freeRewardCheck, pass1RewardCheck, pass2RewardCheck, isPass1, isPass2);

    const bool reached = passLevel < currentUserPassLevel;
    E::ShowObject(*this, ReachedHighlight, reached);
    E::SetSprite(*this, Background, E::Pic(*this, reached ? 0 : 1));
    E::ShowObject(*this, NotReachedCover, !reached);
    if (!reached)
        for (int track = 0; track < 3; ++track)
            E::ShowObject(*this, FirstClaimableMark + track, false);
    // The tier the battle pass sells next: the first one not yet reached.
    if (engine::Button* unlock = E::Button(*this, UnlockButton))
        unlock->gameObject()->SetActive(IsBattlePass(passType) && passLevel == currentUserPassLevel);
}

void BattlePassSlot::ShowReward(int track, const RewardInfo& reward) {
    // A reward without a picture shows no icon rather than a blank square.
    if (engine::Image* icon = E::Image(*this, FirstRewardIcon + track)) {
        icon->sprite = UserData::Instance().GetRewardImage(reward.rewardType, reward.rewardKind, -1);
        icon->SetEnabled(icon->sprite != nullptr);
    }
    std::string name;
    std::string count;
    const auto row =
        std::find_if(NameRows.begin(), NameRows.end(), [&](const NameRow& r) { return r.type == reward.rewardType; });
    if (row != NameRows.end()) {
        const GlobalData& words = GlobalData::Instance();
        const auto [table, key] = row->name(reward.rewardKind);
        name = words.GetWord(table, key);
        if (row->count == Count::Plain) count = std::to_string(reward.rewardCount);
        if (row->count == Count::Pieces)
            count = engine::Format("{0} {1}", reward.rewardCount, words.GetWord(WORDNAME::WordUI, "Piece"));
    }
    // Texts a type does not fill are emptied, so a reused row shows nothing of its last tier.
    E::SetText(*this, 2 * track + 1, std::move(name));
    E::SetText(*this, 2 * track + 2, std::move(count));
}

void BattlePassSlot::SetRewardState(bool free, bool isPass1, bool isPass2, bool isBuyPass1, bool isBuyPass2) {
    E::ShowObject(*this, FirstClaimedMark, free);
    E::ShowObject(*this, FirstClaimedMark + 1, isPass1);
    E::ShowObject(*this, FirstClaimedMark + 2, isPass2);
    E::ShowObject(*this, FirstClaimableMark, !free);
    E::ShowObject(*this, FirstClaimableMark + 1, isBuyPass1 && !isPass1);
    E::ShowObject(*this, FirstClaimableMark + 2, isBuyPass2 && !isPass2);
}

void BattlePassSlot::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    if (btnname == "UnlockBtn") {
        Unlock();
        return;
    }
    const auto tooltip = std::find(TooltipButtons.begin(), TooltipButtons.end(), btnname);
    if (tooltip == TooltipButtons.end()) return;
    if (IconExplainPopup* popup = IconExplainPopup::instance.get()) {
        popup->OpenIconExplan(thisSlotRewards[static_cast<std::size_t>(tooltip - TooltipButtons.begin())]);
    } else {
        engine::Debug::LogWarning("BattlePassSlot: the scene has no reward tooltip");
    }
}

void BattlePassSlot::Unlock() {
    UserData& data = UserData::Instance();
    if (!IsBattlePass(passType) || !data.IsJem(UnlockPrice)) return;
    data.AddPassScore(UnlockScore, {PassType::Battle0, PassType::Battle1, PassType::Battle2});
    data.AddJem(-UnlockPrice, engine::Vector3::zero, false);
    // The spend is pushed with the score it bought, so a game that ends before the next money push
    // cannot keep the score and lose the spend.
    data.SaveUserData(NetWorkURLType::POST_UseMoneys);
    if (BattlePassPopupMgr* screen = GlobalData::FindObjectScript<BattlePassPopupMgr>("BattlePassPopupMgr")) {
        screen->SetBattlePass();
    } else {
        engine::Debug::LogWarning("BattlePassSlot: the scene has no \"BattlePassPopupMgr\" to redraw after an unlock");
    }
}
