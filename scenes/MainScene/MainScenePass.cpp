/*
 * Builds the battle pass in the popup layer and hands it both lobby buttons that open it.
 */
#include "scenes/MainScene/MainSceneParts.h"
#include "scenes/PassScreens.h"

engine::GameObject* BuildMainSceneBattlePass(MainSceneParts& parts) {
    return BuildBattlePassPopupMgr(parts.At(MainSceneParts::Layer::Popups),
                                   {parts.EntryButton("BattlePassBtn"), parts.EntryButton("BattlePassBtn2")});
}
