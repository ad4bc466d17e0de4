/*
 * Fills in the constant record that turns the shared tabbed pass screen into the level pass, with
 * no control flow of its own.
 */
#include "popups/pass/LevelPassPopup.h"

#include "common/DataManager.h"
#include "common/UserData.h"

namespace {

// POST_GrowPass asks for the ownership flags (Post_GrowPass stores them).
constexpr std::array LevelOpening{NetWorkURLType::Post_GetGrowPassInfo, NetWorkURLType::POST_GrowPass};

} // namespace

// With 5 tabs, paid track 2 of tab 1 has its ownership read at flag 1 + 5 = 6.
const TabbedPassKind LevelPassPopup::Level{
    "LevelPass",
    &DataManager::levelPassInfos,
    {PassType::Level0, PassType::Level1, PassType::Level2},
    [](const UserData& data) { return data.UserLevel(); },
    5,
    [](const UserInfo& info) { return std::span<const bool>(info.isLevelPass); },
    &UserInfo::SetBuyLevelPass,
    NetWorkURLType::Post_GetGrowPassInfo,
    NetWorkURLType::Post_SetGrowPassInfo,
    LevelOpening,
    Notifys::LevelPass,
    0,
    "LevelPass",
    "Level",
};
