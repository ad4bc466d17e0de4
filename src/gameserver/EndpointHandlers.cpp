/*
 * Binds each endpoint type to the handler that answers it and to the kind of transaction it runs
 * in. GameServer::Dispatch uses the numeric value of the type as the index into this table and
 * calls what it finds there, without comparing the row's own type. The rows must therefore stand
 * in the order of the NetWorkURLType values: a row put in the wrong place would send requests to a
 * neighbour's handler. The array is sized by NetWorkURLType::End, so a surplus row does not
 * compile, while a lacking one leaves a null handler at the end.
 */
#include "gameserver/EndpointHandlers.h"

#include "gameserver/AccountEndpoints.h"
#include "gameserver/CollectionEndpoints.h"
#include "gameserver/DungeonEndpoints.h"
#include "gameserver/GoodsEndpoints.h"
#include "gameserver/PassEndpoints.h"
#include "gameserver/ProgressEndpoints.h"
#include "gameserver/ShopEndpoints.h"

namespace gameserver {

namespace {

using T = NetWorkURLType;
// For handlers that only select. The mode follows what the handler does and not the name of the
// endpoint: POST_BattlePass and POST_WeeklyDungeonInfo carry a request body but change nothing, so
// they read. A handler that begins to store something has to move to W in the same change.
constexpr SqlTransaction::Mode R = SqlTransaction::Mode::Read;
// For handlers that may change rows, again whatever the endpoint is called: Get_OfflineFastRward
// runs QuickReward in a writing transaction although its name says Get. Dispatch commits after the
// handler has returned, so a handler that throws halfway never reaches the commit. Marking a pure
// reader W would still work, but it would queue behind the writers for nothing.
constexpr SqlTransaction::Mode W = SqlTransaction::Mode::Write;
using A = AccountEndpoints;
using C = CollectionEndpoints;
using D = DungeonEndpoints;
using G = GoodsEndpoints;
using P = PassEndpoints;
using Q = ProgressEndpoints;
using S = ShopEndpoints;

} // namespace

// clang-format off
const std::array<EndpointHandlerRow, static_cast<std::size_t>(NetWorkURLType::End)> EndpointHandlers{{
    {T::Get_SeverCurrentTime, R, &A::ServerTime},
    {T::Get_SeverStatus, R, &A::ServerStatus},
    {T::Get_GameVersion, R, &A::GameVersion},
    {T::POST_TokenLogin, W, &A::TokenLogin},
    {T::POST_GuestLogin, W, &A::GuestLogin},
    {T::POST_FederationLogin, W, &A::FederationLogin},
    {T::POST_ChangeLoginType, W, &A::ChangeLoginType},
    {T::POST_SetNickName, W, &A::SetNickName},
    {T::POST_AccountDeletion, W, &A::AccountDeletion},
    {T::Get_UserInformationInquiry, R, &A::UserInformation},
    {T::POST_UserLevelAndExpProcess, W, &A::AddExperience},
    {T::Get_Energy, R, &G::Energy},
    {T::POST_UseEnergy, W, &G::UseEnergy},
    {T::Get_Moneys, R, &G::Moneys},
    {T::POST_UseMoneys, W, &G::UseMoneys},
    {T::Get_ExpAndTickets, R, &G::ExpAndTickets},
    {T::POST_UnitExpAndTickets, W, &G::UseExpAndTickets},
    {T::Get_ClearTiket_NotUse, R, &G::ClearTickets},
    {T::POST_UseCLearTiket_NotUse, W, &G::UseClearTickets},
    {T::Get_DungeonTiket, R, &G::DungeonTickets},
    {T::POST_UseDungeonTiket, W, &G::UseDungeonTickets},
    {T::Get_EventData, R, &P::EventData},
    {T::POST_BattlePass, R, &P::BattlePass},
    {T::POST_UseBattlePass, W, &P::BuyBattlePass},
    {T::POST_BattlePassInfo, R, &P::BattlePassInfo},
    {T::POST_UseBattlePassInfo, W, &P::SetBattlePassInfo},
    {T::Get_MainStageInfo, R, &D::MainStage},
    {T::POST_ClearMainStageInfo, W, &D::ClearMainStage},
    {T::POST_EndlessDungeonInfo, R, &D::Endless},
    {T::POST_UseEndlessDungeonInfo, W, &D::SetEndless},
    {T::POST_WeeklyDungeonInfo, R, &D::Weekly},
    {T::POST_UseWeeklyDungeonInfo, W, &D::SetWeekly},
    {T::Post_SeasonDungeonInfo, R, &D::Season},
    {T::POST_UseSeasonDungeonInfo, W, &D::SetSeason},
    {T::Get_IPDungeonInfo, R, &D::IPDungeons},
    {T::POST_UseIPDungeonInfo, W, &D::SetIPDungeon},
    {T::Get_DestinyDungeonInfo, R, &D::DestinyDungeons},
    {T::POST_UseDestinyDungeonInfo, W, &D::SetDestinyDungeon},
    {T::Get_HeroCharacts, R, &C::Heroes},
    {T::POST_UseHeroCharacts, W, &C::SetHero},
    {T::Get_NormalCharacts, R, &C::Units},
    {T::POST_UseNormalCharacts, W, &C::SetUnit},
    {T::Get_Equipments, R, &C::Equipment},
    {T::POST_UseEquipments, W, &C::SetEquipment},
    {T::POST_UseUnitMerge, W, &C::MergeUnits},
    {T::POST_UseEquipmentMerge, W, &C::MergeEquipment},
    {T::Get_UnitMaxIndex, R, &C::UnitMaxIndex},
    {T::Get_EquipmentMaxIndex, R, &C::EquipmentMaxIndex},
    {T::POST_GetXMLData, R, &Q::XmlData},
    {T::POST_TutorialWrite, W, &Q::WriteTutorial},
    {T::Get_TutorialRead, R, &Q::ReadTutorials},
    {T::POST_DailyQuest, W, &Q::SetDailyQuest},
    {T::Get_DailyQuest, R, &Q::DailyQuest},
    {T::POST_Achievement, W, &Q::SetAchievement},
    {T::Get_Achievement, R, &Q::Achievement},
    {T::Get_EndleesRank, R, &D::EndlessRank},
    {T::Get_DrawItem, R, &S::DrawItem},
    {T::Get_Mail, R, &S::Mail},
    {T::POST_Mail, W, &S::CompleteMail},
    {T::Get_OfflineReward, R, &S::OfflineReward},
    {T::POST_OfflineReward, W, &S::TakeOfflineReward},
    {T::Get_SeasonBonus, R, &D::SeasonBonus},
    {T::Get_WeeklyBonus, R, &D::WeeklyBonus},
    {T::Get_OfflineFastRward, W, &S::QuickReward},
    {T::POST_OfflineFastRwardTake, W, &S::TakeQuickReward},
    {T::Get_PakageStates, R, &S::PackageStates},
    {T::POST_PakageStates, W, &S::SetPackageStates},
    {T::POST_GrowPass, R, &P::GrowPass},
    {T::Post_GrowPass, W, &P::BuyGrowPass},
    {T::Post_GetGrowPassInfo, R, &P::GrowPassInfo},
    {T::Post_SetGrowPassInfo, W, &P::SetGrowPassInfo},
    {T::Post_GetChapterPass, R, &P::ChapterPass},
    {T::Post_SetChapterPass, W, &P::BuyChapterPass},
    {T::Post_GetChapterPassInfo, R, &P::ChapterPassInfo},
    {T::Post_SetChapterPassInfo, W, &P::SetChapterPassInfo},
    {T::Get_GetSeasonRank, R, &D::SeasonRank},
    {T::Get_GetWeeklyRank, R, &D::WeeklyRank},
}};
// clang-format on

} // namespace gameserver
