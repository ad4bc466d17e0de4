/*
 * Describes the chapter pass as one constant record of table, tracks, score source and requests,
 * which the popup's constructor hands to TabbedPassPopup.
 */
#include "popups/pass/ChapterPassPopup.h"

#include "common/DataManager.h"
#include "common/UserData.h"

namespace {

constexpr std::array ChapterOpening{NetWorkURLType::Post_GetChapterPass};

} // namespace

// The score function reads campaignStage at each call, so the pass follows the campaign without a
// counter of its own.
const TabbedPassKind ChapterPassPopup::Chapter{
    "StagePass",
    &DataManager::stagePassInfos,
    {PassType::Stage0, PassType::Stage1, PassType::Stage2},
    [](const UserData& data) { return data.userInfo.campaignStage; },
    4,
    [](const UserInfo& info) { return std::span<const bool>(info.isStagePass); },
    &UserInfo::SetBuyStagePass,
    NetWorkURLType::Post_GetChapterPassInfo,
    NetWorkURLType::Post_SetChapterPassInfo,
    ChapterOpening,
    Notifys::StagePass,
    1,
    "StagePass",
    "Stage",
};
