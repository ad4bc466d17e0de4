// The lobby's one-unit preview in its own small world (SquadTemplates::PreviewWorld), with its real
// attack pool and manager, effects and buffs: the unit it shows has the stats the battle gives the
// same unit, its shots fly and vanish when another unit is shown, a hidden world costs nothing,
// and nothing of it is left in a battle.
#include "battle/SquadTest.h"

#include "battle/attack/Attack.h"
#include "battle/attack/BuffSystem.h"
#include "battle/squad/MIniInGameInfo.h"
#include "common/DataManager.h"
#include "common/GameDefine.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"
#include "scenes/SquadTemplates.h"
#include "scenes/UiKit.h"

#include <algorithm>

namespace scenes_PreviewWorldTest {

namespace {

using battle::test::SquadTest;

// What the battle decides about a unit that joins: its stats, equipment effects and skill.
struct Joined {
    std::array<float, UnitBase::StatCount> applyStats{};
    int myTier = 0, level = 0, isWearItem = 0, shiled = 0;
    float evasionPercentage = 0.0f, shiledBatteryTime = 0.0f;
    bool isSkille = false;
    // Borrowed, not owned, and compared by address: two units match when they point at the same
    // SkillData object.
    const SkillData* skill = nullptr;

    static Joined Of(const Player& unit) {
        // The values follow the order in which the fields are declared, and two neighbours of the
        // same type could be swapped without a compile error, so a new field needs its value at
        // the matching place. The stats are copied, which lets a snapshot of the preview be
        // compared after the battle has begun.
        return {unit.applyStats,        unit.myTier,   unit.level,
                unit.isWearItem,        unit.shiled,   unit.evasionPercentage,
                unit.shiledBatteryTime, unit.isSkille, unit.skillData.get()};
    }
};

// Compares floats for equality without a tolerance, so the preview has to arrive at the very
// values the battle does. `what` names the unit in a failure message.
void ExpectSame(const Joined& preview, const Joined& battle, const char* what) {
    for (std::size_t i = 0; i < preview.applyStats.size(); ++i)
        EXPECT_EQ(preview.applyStats[i], battle.applyStats[i]) << what << ": stat " << i;
    EXPECT_EQ(preview.myTier, battle.myTier) << what;
    EXPECT_EQ(preview.level, battle.level) << what;
    EXPECT_EQ(preview.isWearItem, battle.isWearItem) << what;
    EXPECT_EQ(preview.shiled, battle.shiled) << what;
    EXPECT_EQ(preview.evasionPercentage, battle.evasionPercentage) << what;
    EXPECT_EQ(preview.shiledBatteryTime, battle.shiledBatteryTime) << what;
    EXPECT_EQ(preview.isSkille, battle.isSkille) << what;
    EXPECT_EQ(preview.skill, battle.skill) << what;
}

class PreviewWorldTest : public SquadTest {
protected:
    PreviewWorldTest() {
        // These are globals, set before the preview is built. InBattle later overwrites the scene
        // name, and the destructor clears it so that it does not reach the next test.
        GameStatic::currentSceneName = "MainScene";
        GameStatic::stageType = StageType::CampaignStage;
        world.Step(13); // the tables load
        engine::GameObject* canvas = UiKit::Canvas("LobbyCanvas", 0);
        view = UiKit::Rect("View", canvas->transform(), {0.0f, 0.0f}, {540.0f, 180.0f});
        preview = SquadTemplates::PreviewWorld(*view, At);
    }
    ~PreviewWorldTest() override { GameStatic::currentSceneName.clear(); }

    // Shown as a screen shows it, then turned into the unit.
    void Show(const CommonStatusInfo& unit) {
        // The world is built inactive, so it is switched on before it is given a unit.
        preview->gameObject()->SetActive(true);
        preview->PlayerActive(unit);
    }
    // Also usable before the first Show, when the player exists but is inactive.
    Player& Unit() const { return *preview->player; }
    // The argument includes inactive objects, so the camera is found while the world is still
    // hidden.
    engine::Camera* Eye() const { return preview->GetComponentInChildren<engine::Camera>(true); }
    int ShotsInFlight() const {
        int shots = 0;
        // Inactive attacks are part of the search, and the sum then leaves out those whose object
        // or a parent is switched off. An attack that is kept but switched off therefore counts as
        // no shot.
        for (const Attack* attack : preview->GetComponentsInChildren<Attack>(true))
            shots += attack->gameObject()->activeInHierarchy() ? 1 : 0;
        return shots;
    }
    // The battle of the party, and its member that is `unit`.
    Player& InBattle(const CommonStatusInfo& unit) {
        GameStatic::currentSceneName = "InGameScene";
        Begin(StageType::CampaignStage);
        const auto member = std::find_if(Squad().begin(), Squad().end(), [&](const engine::Ref<Player>& p) {
            // Heroes and normal units share one number range in playerIndex, with normal units
            // moved up by 1000: hero 4 is 4 and normal unit 4 is 1004.
            return p && p->playerData.playerIndex == (unit.unitType == UnitType::Hero ? unit.index : unit.index + 1000);
        });
        EXPECT_NE(member, Squad().end());
        return **member;
    }

    // Far from the origin, so that position tells the worlds apart: a shot within 20 units of this
    // point is the preview's, and a squad member below y -100 would have come from here.
    static constexpr engine::Vector3 At{0.0f, -1000.0f, 0.0f};
    engine::GameObject* view = nullptr;
    MIniInGameInfo* preview = nullptr;
};

TEST_F(PreviewWorldTest, TheWorldIsBuiltHiddenWithItsCameraDrawingIntoTheViewsTexture) {
    EXPECT_FALSE(preview->gameObject()->activeSelf());
    EXPECT_FALSE(Unit().gameObject()->activeSelf());
    ASSERT_NE(Eye(), nullptr);
    // Held by reference and searched again after the world is shown, when the same list must have
    // gained the camera.
    const auto& cameras = engine::Camera::allCameras();
    EXPECT_EQ(std::find(cameras.begin(), cameras.end(), Eye()), cameras.end()) << "a hidden world draws nothing";
    const auto* image = view->GetComponent<engine::RawImage>();
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->texture);
    // The view shows what the camera draws because both hold the same texture, whose size is that
    // of the 540 by 180 rectangle made in the fixture.
    EXPECT_EQ(image->texture, Eye()->targetTexture);
    EXPECT_EQ(image->texture->width(), 540);
    EXPECT_EQ(image->texture->height(), 180);
    EXPECT_FALSE(image->raycastTarget);

    preview->gameObject()->SetActive(true);
    EXPECT_NE(std::find(cameras.begin(), cameras.end(), Eye()), cameras.end());
    EXPECT_EQ(preview->transform()->position(), At);
}

TEST_F(PreviewWorldTest, AHeroWearingItsEquipmentHasTheStatsTheBattleGivesIt) {
    const auto hero = Hero(0, 3, 12);
    Wear(0, 3, 2, 6);
    Wear(0, 1, 1, 2);
    Show(*hero);
    // Taken before InBattle, since starting the battle does away with the preview.
    const Joined shown = Joined::Of(Unit());
    EXPECT_EQ(shown.isWearItem, 1) << "the armour's ability";
    EXPECT_NE(shown.skill, nullptr);
    EXPECT_EQ(Unit().commonState, CommonState::Idle);
    EXPECT_FALSE(Unit().die);
    ExpectSame(shown, Joined::Of(InBattle(*hero)), "hero 0");
}

TEST_F(PreviewWorldTest, ANormalUnitHasTheStatsTheBattleGivesIt) {
    const auto unit = Normal(4, 2, 6);
    Show(*unit);
    const Joined shown = Joined::Of(Unit());
    // A normal unit carries no skill, unlike the hero in the test above.
    EXPECT_EQ(shown.skill, nullptr);
    ExpectSame(shown, Joined::Of(InBattle(*unit)), "normal unit 4");
}

TEST_F(PreviewWorldTest, TheShotsInFlightVanishWhenAnotherUnitIsShown) {
    const auto first = Hero(0, 3, 12);
    const auto second = Normal(4, 2, 6);
    Show(*first);
    world.Step(Frames(3.0f));
    // Without a shot in the air, the count of zero after the second Show would prove nothing.
    ASSERT_GT(ShotsInFlight(), 0) << "the unit fires on its own timers";
    for (const Attack* attack : preview->GetComponentsInChildren<Attack>(false))
        EXPECT_LT(engine::Vector3::Distance(attack->transform()->position(), At), 20.0f)
            << "its shots fly in the preview's world";
    Show(*second);
    // No step lies between Show and this check, so the old shots must be gone by the time
    // PlayerActive returns and not a frame later.
    EXPECT_EQ(ShotsInFlight(), 0);
    world.Step(Frames(3.0f));
    EXPECT_GT(ShotsInFlight(), 0) << "the next unit fires in turn";
}

TEST_F(PreviewWorldTest, ABuffUnitsShareIsTakenBackWhenAnotherUnitIsShown) {
    // The preview's buff system is cast to the concrete type so that its three sums can be read.
    const auto* buffs = dynamic_cast<const BuffSystem*>(preview->buffSystem.get());
    ASSERT_NE(buffs, nullptr);
    // The first normal unit whose attack is a buff, and the first whose attack is not.
    std::shared_ptr<Item> buffer, plain;
    for (int index = 0; index < GameDefine::NormalUnitSize; ++index) {
        const auto type = static_cast<AttackType>(DataManager::Instance().playerDatas->at(1000 + index)->attackType);
        const bool buff =
            type == AttackType::SpeedBuff || type == AttackType::RangeBuff || type == AttackType::DamageBuff;
        // `pick` refers to one of the two slots, so the assignment below fills that slot. A filled
        // slot is left alone, which keeps the first match of each kind and creates at most two
        // units.
        std::shared_ptr<Item>& pick = buff ? buffer : plain;
        if (!pick) pick = Normal(index, 1, 3);
    }
    ASSERT_TRUE(buffer && plain);
    Show(*buffer);
    // The three sums are added together, so the test need not know which kind of buff the chosen
    // unit lends.
    const float once = buffs->speedNum + buffs->rangeNum + buffs->damageNum;
    EXPECT_GT(once, 0.0f);
    // Showing the same unit again must not add its share twice: a share of 0.2 has to read 0.2
    // afterwards, not 0.4.
    Show(*buffer);
    EXPECT_EQ(buffs->speedNum + buffs->rangeNum + buffs->damageNum, once) << "shown again, lent once";
    Show(*plain);
    EXPECT_EQ(buffs->speedNum + buffs->rangeNum + buffs->damageNum, 0.0f);
    for (const auto& mark : Unit().buffEffects)
        EXPECT_FALSE(mark->activeSelf()) << "the unit after it shows no buff";
}

TEST_F(PreviewWorldTest, NothingOfThePreviewIsLeftInTheBattle) {
    const auto hero = Hero(0, 3, 12);
    Show(*hero);
    world.Step(Frames(2.0f));
    // Makes sure there is something to leave behind when the battle starts, or the checks below
    // would pass for nothing.
    ASSERT_GT(ShotsInFlight(), 0);
    InBattle(*hero);
    EXPECT_EQ(engine::GameObject::Find("MIniInGameInfo"), nullptr);
    // The preview's camera is the one that draws into a texture, so a camera with a target here
    // would be a leftover.
    for (const engine::Camera* camera : engine::Camera::allCameras())
        EXPECT_FALSE(camera->targetTexture) << camera->gameObject()->name;
    for (const engine::Ref<Player>& member : Squad())
        EXPECT_FALSE(member->transform()->position().y < -100.0f) << "no member from the preview's world";
    // The party is one hero, so a second member would be the preview's player.
    EXPECT_EQ(Squad().size(), 1u);
}

TEST_F(PreviewWorldTest, ATelekinesisSkillFiresItsOrbShotsInItsOwnWorldBesideAnotherPreviewWorld) {
    // Hero 6's skill is telekinesis: orbs that fire straight shots of picture 29 through the attack
    // service. The other world shows the hero first, then hides.
    engine::GameObject* otherView = UiKit::Rect("OtherView", view->transform()->parent(), {}, {540.0f, 180.0f});
    MIniInGameInfo* other = SquadTemplates::PreviewWorld(*otherView, {0.0f, -2000.0f, 0.0f});
    const auto hero = Hero(6, 1, 10);
    // Counts by object name, so that the hero's other shots do not pass for orb shots. Inside the
    // lambda `world` is the preview handed in and hides the fixture's world.
    const auto orbShots = [](const MIniInGameInfo& world) {
        int shots = 0;
        for (const Attack* attack : world.GetComponentsInChildren<Attack>())
            shots += attack->gameObject()->name == "Shot_29(Clone)" ? 1 : 0;
        return shots;
    };
    other->gameObject()->SetActive(true);
    other->PlayerActive(*hero);
    // The other world has to fire first. Only then does the second half show that a world used
    // earlier and now hidden does not keep the shots of this one.
    ASSERT_TRUE(world.StepUntil([&] { return orbShots(*other) > 0; }, Frames(20.0f)));
    other->gameObject()->SetActive(false);
    Show(*hero);
    // If the orbs still fired into the hidden world, the count here would stay at zero until the
    // wait ran out.
    EXPECT_TRUE(world.StepUntil([&] { return orbShots(*preview) > 0; }, Frames(20.0f)));
}

} // namespace

} // namespace scenes_PreviewWorldTest
