/*
 * Keeps the account record current from three sides: server replies, the experience request and
 * purchases. The reply setters only overwrite fields. A purchase changes its flag here first and
 * then has UserData send it, because the request is built from the current state.
 */
#include "common/UserInfo.h"

#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "network/NetWorkManager.h"

#include <cmath>
#include <span>

namespace {

// Sets one flag of a pass; false, after an error in the log, for an index outside the flags.
bool SetFlag(std::span<bool> flags, int index, const char* what) {
    // The sign is tested before the cast, since a negative index cast to size_t would become a
    // huge one. The false result also keeps the callers from sending a request.
    if (index < 0 || index >= static_cast<int>(flags.size())) {
        engine::Debug::LogError(std::string(what) + " " + std::to_string(index) + " does not exist; nothing bought");
        return false;
    }
    flags[static_cast<std::size_t>(index)] = true;
    return true;
}

} // namespace

void UserInfo::SetUserInfo(std::string id, std::string type, std::string lastLogin) {
    userID = std::move(id);
    loginType = std::move(type);
    lastLoginData = std::move(lastLogin);
}

void UserInfo::SetUserInfo(std::string name, int level, int experience) {
    nickName = std::move(name);
    userLevel = level;
    levelExperience = experience;
}

void UserInfo::SetUserInfo(int level, int experience) {
    userLevel = level;
    levelExperience = experience;
}

void UserInfo::SetPakageState(int index, bool state) {
    if (index < 0 || index >= static_cast<int>(pakageStates.size())) {
        engine::Debug::LogError("Package state " + std::to_string(index) + " does not exist; skipped");
        return;
    }
    pakageStates[static_cast<std::size_t>(index)] = state;
}

int UserInfo::MaxExp(int level) {
    // Level 1 needs 50 x 1.2^2 = 72 experience, level 2 needs 86.4, rounded to 86.
    return engine::Mathf::RoundToInt(50.0f * std::pow(1.2f, static_cast<float>(level + 1)));
}

int UserInfo::maxExp() const {
    return MaxExp(userLevel);
}

float UserInfo::expPercentage() const {
    // A fraction rather than a percentage: 36 experience at level 1 gives 36 / 72 = 0.5.
    return static_cast<float>(levelExperience) / static_cast<float>(maxExp());
}

engine::Routine UserInfo::SetcalculatorLevel(int addExperience) {
    UserData::Request(NetWorkURLType::POST_UserLevelAndExpProcess, HTTPMethods::POST, {addExperience});
    // The level is read only after this wait; read earlier, it would still be the one from before
    // the reply.
    co_await engine::WaitUntil{[] { return NetWorkManager::Instance().currentLoadCountIsZero(); }};
    UserData& userData = UserData::Instance();
    userData.AchievemnetClearSetValue(AchieveMentType::UserLevel, userData.UserLevel());
}

void UserInfo::SetBuyBattlePass(int passIndex) {
    if (SetFlag(isBattlePass, passIndex, "Battle pass")) UserData::Instance().SendBattlePass();
}

void UserInfo::SetBuyLevelPass(int passIndex) {
    if (SetFlag(isLevelPass, passIndex, "Level pass")) UserData::Instance().SendLevelPass();
}

void UserInfo::SetBuyStagePass(int passIndex) {
    if (SetFlag(isStagePass, passIndex, "Chapter pass")) UserData::Instance().SendStagePass();
}

void UserInfo::SetBuySeasonPass() {
    isSeasonPass = true;
    // The season flag travels with the record of dungeon 0, the weekly flag with that of dungeon
    // 1.
    UserData::Instance().SendDungeonRecord(0);
}

void UserInfo::SetBuyWeeklyPass() {
    isWeeklyPass = true;
    UserData::Instance().SendDungeonRecord(1);
}
