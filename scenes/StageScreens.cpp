/*
 * Builds the stage screens under one root and links them to each other. Each builder returns an
 * object, from which the screen's component is taken. The links are set after the last builder
 * because they need both ends to exist. The screens are siblings, so moving a build line changes
 * which screen covers which.
 */
#include "scenes/StageScreens.h"

#include "scenes/UiKit.h"
#include "ui/DestinyStoryPopup.h"
#include "ui/DungeonPopup.h"
#include "ui/EndlessPopup.h"
#include "ui/IPStoryPopup.h"
#include "ui/RankPopup.h"
#include "ui/SeasonPopup.h"
#include "ui/SideStagePopup.h"
#include "ui/StagePopup.h"

StageScreens PlaceStageScreens(engine::Transform* parent) {
    StageScreens screens;
    screens.root = UiKit::Fill("StageScreens", parent);
    engine::Transform* at = screens.root->transform();
    screens.stagePopup = BuildStagePopup(at)->GetComponent<StagePopup>();
    screens.dungeonPopup = BuildDungeonPopup(at)->GetComponent<DungeonPopup>();
    screens.seasonPopup = BuildSeasonPopup(at)->GetComponent<SeasonPopup>();
    screens.endlessPopup = BuildEndlessPopup(at)->GetComponent<EndlessPopup>();
    screens.destinyStoryPopup = BuildDestinyStoryPopup(at)->GetComponent<DestinyStoryPopup>();
    screens.iPStoryPopup = BuildIPStoryPopup(at)->GetComponent<IPStoryPopup>();
    screens.sideStagePopup = BuildSideStagePopup(at)->GetComponent<SideStagePopup>();
    screens.rankPopup = BuildRankPopup(at)->GetComponent<RankPopup>();

    // One sideStagePopup is shared by three owners: this menu and both story choosers. Whatever
    // one of them sets on it is still there when another uses it.
    DungeonPopup& menu = *screens.dungeonPopup;
    menu.seasonPopup = screens.seasonPopup;
    menu.endlessPopup = screens.endlessPopup;
    menu.iPStoryPopup = screens.iPStoryPopup;
    menu.destinyStoryPopup = screens.destinyStoryPopup;
    menu.sideStagePopup = screens.sideStagePopup;
    screens.seasonPopup->rankPopup = screens.rankPopup;
    screens.destinyStoryPopup->sideStagePopup = screens.sideStagePopup;
    screens.iPStoryPopup->sideStagePopup = screens.sideStagePopup;
    return screens;
}
