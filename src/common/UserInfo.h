#pragma once

#include "engine/core/Routine.h"

#include <array>
#include <string>

// The account record: who the player is, level and experience, the furthest campaign stage and the
// passes and packages bought. Plain data: the fields are public.
class UserInfo {
public:
    std::string userID;
    std::string nickName;
    std::string loginType;
    std::string lastLoginData;
    int userLevel = 0;
    // Experience gathered within the current level.
    int levelExperience = 0;
    int campaignStage = 0;
    // Paid battle-pass tracks: [0] Battle1, [1] Battle2.
    std::array<bool, 2> isBattlePass{};
    std::array<bool, 10> isLevelPass{};
    std::array<bool, 8> isStagePass{};
    std::array<bool, 2> isEventPass1{};
    std::array<bool, 2> isEventPass2{};
    bool isSeasonPass = false;
    bool isWeeklyPass = false;
    std::array<bool, 6> pakageStates{};

    // Login reply.
    void SetUserInfo(std::string id, std::string type, std::string lastLogin);
    // User information reply.
    void SetUserInfo(std::string name, int level, int experience);
    // Experience reply.
    void SetUserInfo(int level, int experience);
    // Index 0 to 5; another index is logged and skipped.
    void SetPakageState(int index, bool state);

    // Experience that finishes a level: 50 x 1.2^(level + 1) in single precision, rounded half to even.
    static int MaxExp(int level);
    // The same for the current level.
    int maxExp() const;
    float expPercentage() const;

    // Sends the experience gained, waits until the server's new level and experience are in, then
    // sets the level achievement to the level. Run it on a scene object.
    engine::Routine SetcalculatorLevel(int addExperience);

    // Pass purchases: set the ownership flag and push that pass's whole flag set. An index outside
    // the pass's tracks is logged and skipped.
    void SetBuyBattlePass(int passIndex);
    void SetBuyLevelPass(int passIndex);
    void SetBuyStagePass(int passIndex);
    void SetBuySeasonPass();
    void SetBuyWeeklyPass();
};
