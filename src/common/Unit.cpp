/*
 * Changes one hero's ownership, tier, level and party slots, and passes the results to UserData.
 * SetHero takes in the server record; TierUp, LevelUp and SetEnterSlot change the hero in place
 * and, when the change goes through, end in SaveHero.
 */
#include "common/Unit.h"

#include "common/GameDefine.h"
#include "common/UserData.h"
#include "engine/core/Debug.h"

Unit::Unit(UnitType type, int unitIndex, int unitLevel, int unitTier, int pieces, bool own)
    : isOwn(own), piece(pieces) {
    unitType = type;
    index = unitIndex;
    level = unitLevel;
    tier = unitTier;
    slotIndexs = NoSlots;
}

void Unit::GetUnit() {
    isOwn = true;
    level = 1;
}

void Unit::SetHero(int heroIndex, bool isHave, int heroLevel, int rank, int heroPiece, const std::vector<int>& slots) {
    // Checked before any field is written, so a bad record leaves the hero unchanged; the length
    // check also keeps std::copy inside the fixed-size array.
    if (heroIndex < 0 || heroIndex >= GameDefine::HeroUnitSize || slots.size() != NoSlots.size()) {
        engine::Debug::LogError("Get_HeroCharacts: hero " + std::to_string(heroIndex) + " with " +
                                std::to_string(slots.size()) + " party slots is no hero record; skipped");
        return;
    }
    index = heroIndex;
    isOwn = isHave;
    level = heroLevel;
    tier = rank;
    piece = heroPiece;
    SlotIndexs copy{};
    std::copy(slots.begin(), slots.end(), copy.begin());
    slotIndexs = copy;
    UserData::Instance().SetHeroPieceCount(heroIndex, heroPiece);
}

void Unit::SaveHero() {
    UserData::Instance().SendHero(*this);
}

void Unit::SetEnterSlot(StageType enterSlotType, int slotIndex) {
    if (WriteSlot(enterSlotType, slotIndex)) SaveHero();
}

void Unit::TierUp(bool& isUp) {
    isUp = false;
    if (tier >= MaxTier) return;
    // Taken before tier rises, because the cost grows with it: at tier 1 it is 40, so 45 pieces
    // leave 5.
    const int cost = needTierUpPieceCount();
    if (piece < cost) return;
    piece -= cost;
    tier += 1;
    UserData& userData = UserData::Instance();
    // The piece material shows the same balance as the hero.
    userData.SetHeroPieceCount(index, piece);
    userData.AchievemnetClear(AchieveMentType::HeroTier, 1);
    SaveHero();
    isUp = true;
}

void Unit::LevelUp(bool& isUp) {
    isUp = false;
    UserData& userData = UserData::Instance();
    int& heroScrolls = userData.goodsinfo.experienceScroll[1];
    if (level >= userData.UserLevel() || heroScrolls < maxExp()) return;
    // Paid before level rises, since maxExp() grows with it: going from level 4 to 5 costs 5
    // scrolls.
    heroScrolls -= maxExp();
    level += 1;
    userData.SaveUserData(NetWorkURLType::POST_UnitExpAndTickets);
    userData.AchievemnetClear(AchieveMentType::HeroLevel, 1);
    userData.DailyQuestClear(DailyQuestType::UnitLevelUp);
    SaveHero();
    isUp = true;
}
