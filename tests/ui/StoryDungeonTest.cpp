/*
 * Checks the two kinds of story dungeon, side stories and destiny stories, which share one stage
 * popup: which stages unlock, which heroes enter and how a start leads to a battle or a story
 * scene. A test sets owned heroes, progress and goods, opens a story to fill the stage slots, then
 * reads or presses them. Slots show the state at the time of opening, so after a change of
 * ownership or data the story is opened again. A battle start goes through the request queue; a
 * story start sends nothing.
 */
#include "StageScreenTest.h"

#include "ui/DestinyStoryPopup.h"
#include "ui/IPStoryPopup.h"
#include "ui/SideStagePopup.h"
#include "ui/SideStageSlot.h"
#include "ui/SideStorySlot.h"

namespace ui_StoryDungeonTest {

namespace {

// The shipped stories: stage k of story t names the heroes 3t .. 3t + k % 3 and plays a story scene
// when k % 3 is 0, a battle otherwise; story t's stage rows start at position 10t of its kind.
class StoryDungeonTest : public ui::test::StageScreenTest {
protected:
    SideStagePopup& stages() { return *screens.sideStagePopup; }
    IPStoryPopup& sideStories() { return *screens.iPStoryPopup; }
    // The stage slot of story position k: the list holds the last stage first.
    SideStageSlot& Stage(int k) {
        // With ten slots, position 0 is list entry 9 and position 9 is entry 0. The size is read
        // on each call, so a story must be open.
        return *SlotAt<SideStageSlot>(stages(), static_cast<int>(stages().scrollslots.size()) - 1 - k);
    }
    static bool Locked(const SideStageSlot& slot) { return slot.uiObjs[2]->gameObject()->activeSelf(); }
    // Kind 0 is a destiny story and kind 1 a side story. No picture is passed, as these tests do
    // not look at it.
    void OpenStory(int kind, int type) { stages().SetOpenPopUp(kind, type, nullptr); }
};

TEST_F(StoryDungeonTest, TheStoryProgressOpensTheStagesUpToIt) {
    // Each stage of story 1 names hero 3, so owning it leaves the progress as the only thing that
    // can lock a stage.
    OwnHero(3);
    OpenLobby();
    for (int progress : {0, 2}) {
        data().ipDungeon["ip_1"] = progress;
        OpenStory(1, 1);
        ASSERT_EQ(stages().scrollslots.size(), 10u);
        // The stage equal to the progress is open too: progress 2 opens stages 0 to 2 and locks 3
        // to 9.
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(Locked(Stage(k)), k > progress) << "progress " << progress << ", stage " << k;
    }
    // stageIndex counts through the whole kind, 10 * 1 + 0 = 10, while dungeonShowStageIndex
    // counts within the story.
    EXPECT_EQ(Stage(0).stageIndex, 10);
    EXPECT_EQ(Stage(2).dungeonShowStageIndex, 2);
    EXPECT_EQ(GameStatic::stageType, StageType::IPStage);
    EXPECT_TRUE(Stage(0).uiObjs[1]->gameObject()->activeSelf()) << "stage 0 plays a story";
    EXPECT_FALSE(Stage(0).uiObjs[0]->gameObject()->activeSelf());
    EXPECT_TRUE(Stage(1).uiObjs[0]->gameObject()->activeSelf()) << "stage 1 is a battle";
    EXPECT_FALSE(Stage(1).uiObjs[1]->gameObject()->activeSelf());
}

TEST_F(StoryDungeonTest, ASideStoryOpensWithOneOfItsHeroesAndOnlyOwnedHeroesEnter) {
    OpenLobby();
    sideStories().SetOpenPopUp(1);
    const SideStorySlot& story = *SlotAt<SideStorySlot>(sideStories(), 1);
    EXPECT_FALSE(story.btns[0]->interactable());
    EXPECT_EQ(story.images[0]->material, story.grayscale);
    EXPECT_EQ(TextOf(story, 0)->text, "<color=#262722>Start</color>");
    // Story 1 has heroes 3 to 5, so this one alone is enough to open it.
    OwnHero(4);
    sideStories().SetOpenPopUp(1);
    const SideStorySlot& opened = *SlotAt<SideStorySlot>(sideStories(), 1);
    EXPECT_TRUE(opened.btns[0]->interactable());
    EXPECT_EQ(opened.images[0]->material, nullptr);
    EXPECT_EQ(TextOf(opened, 0)->text, "<color=#9F1D00>Start</color>");
    const SideStorySlot& closed = *SlotAt<SideStorySlot>(sideStories(), 4);
    EXPECT_EQ(closed.fictionType, 4);
    EXPECT_FALSE(closed.btns[0]->interactable()) << "the fifth slot is never choosable";
    EXPECT_EQ(TextOf(closed, 0)->text, "");

    // Progress 9 opens all ten stages, so a lock seen below can come only from missing heroes.
    data().ipDungeon["ip_1"] = 9;
    OpenStory(1, 1);
    // Stage 2 names 2 % 3 + 1 = 3 heroes, 3 to 5. Owning hero 4 unlocks it, but the picture of
    // hero 3 stays grey and only hero 4 may enter.
    SideStageSlot& stage = Stage(2);
    EXPECT_FALSE(Locked(stage));
    EXPECT_EQ(stage.images[0]->material, stage.grayscale) << "hero 3 is not owned";
    EXPECT_EQ(stage.images[1]->material, nullptr);
    stage.SetEnterUnits();
    ASSERT_EQ(data().enterUnits.size(), 1u);
    EXPECT_EQ(data().enterUnits[0]->index, 4);
    EXPECT_TRUE(data().enterUnits[0]->enterCheck);
    EXPECT_TRUE(Locked(Stage(0))) << "stage 0 names only hero 3";
}

TEST_F(StoryDungeonTest, GetAbleIPDungeonGivesTheStoryOfTheFirstOwnedHero) {
    OpenLobby();
    sideStories().SetOpenPopUp(1);
    EXPECT_EQ(sideStories().GetAbleIPDungeon(), SlotAt<SideStorySlot>(sideStories(), 0)) << "no hero owned";
    // Stories take three heroes each, so hero 7 belongs to story 7 / 3 = 2, which has heroes 6 to
    // 8.
    OwnHero(7);
    sideStories().SetOpenPopUp(1);
    EXPECT_EQ(sideStories().GetAbleIPDungeon(), SlotAt<SideStorySlot>(sideStories(), 2));
    EXPECT_EQ(sideStories().GetAbleIPDungeon()->fictionType, 2);
}

TEST_F(StoryDungeonTest, ABattleStageTakesEnergyAndAFreeEntryThenEntersWithItsStoryValues) {
    OwnHero(4);
    goods().nowEnergy = 5;
    data().ipDungeon["ip_1"] = 9;
    OpenLobby();
    // useCount counts entries already used: 1 still leaves one, while 2 greys the button in the
    // test that follows.
    goods().dungeonEntryScroll[4].useCount = 1;
    OpenStory(1, 1);
    SideStageSlot& stage = Stage(2);
    EXPECT_TRUE(stage.btns[1]->interactable());
    stage.ButtonFuntion("StartBtn", "");
    // A second press while the first is under way must add no request; otherwise energy and the
    // entry would be charged twice.
    stage.ButtonFuntion("StartBtn", "");
    ASSERT_EQ(Answered(),
              (std::vector<NetWorkURLType>{NetWorkURLType::POST_UseEnergy, NetWorkURLType::POST_UseDungeonTiket}));
    // The request carries one flag for each dungeon, and only place 4, the side stories, may be
    // set.
    const std::vector<bool> used{false, false, false, false, true};
    for (std::size_t i = 0; i < used.size(); ++i)
        EXPECT_EQ(std::get<bool>(net.sent[1].requestValue.at(i)), used[i]) << "dungeon " << i;
    world.Step(2);
    EXPECT_TRUE(SceneRequested("InGameScene"));
    EXPECT_EQ(GameStatic::chapterIndex, -1);
    EXPECT_EQ(GameStatic::fictionStageIndex, 2);
    EXPECT_EQ(GameStatic::fictionType, 1);
    // The position within the kind: 10 * 1 + 2 = 12.
    EXPECT_EQ(data().dungeonStage, 12);
}

TEST_F(StoryDungeonTest, WithoutAFreeEntryTheBattleButtonsAreGreyAndDoNothing) {
    OwnHero(4);
    // Far more than the 5 energy a battle takes, so the refusal can come only from the used-up
    // entries.
    goods().nowEnergy = 50;
    OpenLobby();
    goods().dungeonEntryScroll[4].useCount = 2;
    OpenStory(1, 1);
    SideStageSlot& stage = Stage(1);
    EXPECT_FALSE(stage.btns[1]->interactable());
    EXPECT_EQ(stage.btns[1]->GetComponent<engine::Image>()->material, stage.grayscale);
    stage.ButtonFuntion("StartBtn", "");
    EXPECT_TRUE(Answered().empty());
    EXPECT_EQ(goods().nowEnergy, 50);
    EXPECT_FALSE(stage.startStage);
}

TEST_F(StoryDungeonTest, AStoryStageGoesStraightToTheStorySceneWithNoRequest) {
    OwnHero(0);
    goods().nowEnergy = 0;
    OpenLobby();
    goods().dungeonEntryScroll[3].useCount = 2;
    OpenStory(0, 0);
    // Stage 3 plays a story, as 3 % 3 is 0. It starts with no energy and both entries used, which
    // would stop a battle.
    SideStageSlot& stage = Stage(3);
    stage.ButtonFuntion("StartEventBtn", "");
    EXPECT_TRUE(SceneRequested("EventScene"));
    EXPECT_TRUE(NetWorkManager::Instance().currentLoadCountIsZero());
    EXPECT_TRUE(Answered().empty());
    // A story start sets a chapter here, where a battle start leaves -1.
    EXPECT_EQ(GameStatic::chapterIndex, 3);
    EXPECT_EQ(GameStatic::fictionStageIndex, 3);
    EXPECT_EQ(GameStatic::fictionType, 0);
    EXPECT_EQ(data().dungeonStage, 3);
    EXPECT_EQ(GameStatic::stageType, StageType::DestinyStage);
}

TEST_F(StoryDungeonTest, ADestinyStageLocksAsASideStoryDoesAndTakesEveryHeroItNames) {
    data().destinyDungeon["destiny_0"] = 9;
    OpenLobby();
    OpenStory(0, 0);
    EXPECT_TRUE(Locked(Stage(2))) << "none of heroes 0 to 2 is owned";
    OwnHero(1);
    OpenStory(0, 0);
    EXPECT_FALSE(Locked(Stage(2)));
    EXPECT_TRUE(Locked(Stage(0))) << "stage 0 names only hero 0";
    EXPECT_EQ(Stage(2).images[0]->material, nullptr) << "destiny stages grey no hero";
    // Only hero 1 is owned, yet all three named heroes enter. A side story would take the owned
    // one alone.
    Stage(2).SetEnterUnits();
    EXPECT_EQ(data().enterUnits.size(), 3u);
}

TEST_F(StoryDungeonTest, AReusedStageSlotShowsOnlyTheStartOfItsOwnStage) {
    OwnHero(0);
    OpenLobby();
    OpenStory(0, 0);
    ASSERT_TRUE(Stage(1).uiObjs[0]->gameObject()->activeSelf()) << "stage 1 starts a battle";
    // Stage 1 of story 0 turned into a story scene: the same slot now starts the story only.
    (*DataManager::Instance().destinyStageInfos)[0][1]->isEvent = 7;
    // Opening again refills the same slot, so the battle start shown before has to be switched off
    // as well as the story start switched on.
    OpenStory(0, 0);
    EXPECT_TRUE(Stage(1).uiObjs[1]->gameObject()->activeSelf());
    EXPECT_FALSE(Stage(1).uiObjs[0]->gameObject()->activeSelf());
}

} // namespace

} // namespace ui_StoryDungeonTest
