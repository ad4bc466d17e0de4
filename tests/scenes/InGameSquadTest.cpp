/*
 * Puts a ten-unit squad into a campaign battle under four touch schemes in turn and checks that it
 * stands within the screen, with its tail below its head and no errors logged. The fixture fills
 * the icon lists, FullParty fills the roster, and Shoot takes a picture after one more step. The
 * passes share one world and one UserData, so each pass clears the data, then sets up the party
 * and the scheme before it calls Begin.
 */
#include "battle/SquadTest.h"

#include "common/SpriteTable.h"
#include "engine/backend/Screenshot.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/SpriteRenderer.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace scenes_InGameSquadTest {

namespace {

using battle::test::SquadTest;

std::filesystem::path PictureFolder(const engine::test::TestWorld& world) {
    // The variable decides where pictures go, and the world's own folder is the fallback. A
    // variable set to an empty value still counts as set and gives an empty path.
    const char* folder = std::getenv("GAME_SCREENSHOT_DIR");
    return folder ? std::filesystem::path(folder) : world.persistentPath();
}

class InGameSquadTest : public SquadTest {
protected:
    InGameSquadTest() {
        const auto list = [](const char* name) {
            // A table that does not load gives an empty list, so the constructor never reads
            // through a null table.
            const auto table = SpriteTable::Load(std::string("SpriteTables/") + name);
            return table ? table->sprties : SpriteZip::Sprites{};
        };
        SpriteZip::Instance().unitHeroIcons = list("HeroIcon");
        SpriteZip::Instance().unitNormalIcons = list("NormalIcon");
    }
    // A full squad: five heroes and five normal units of several tiers.
    void FullParty() {
        for (int hero : {0, 3, 5, 7, 9})
            Hero(hero, hero % 4 + 1, 10);
        for (int unit : {1, 4, 8, 11, 13})
            Normal(unit, unit % 3, 5);
    }
    void Shoot(const std::string& name) {
        world.Step();
        EXPECT_TRUE(engine::Screenshot((PictureFolder(world) / ("Squad_" + name + ".png")).string()));
    }
};

TEST_F(InGameSquadTest, ATenUnitSquadStandsInFormationInsideTheFieldUnderEachScheme) {
    engine::LogCapture log;
    struct Case {
        TouchType scheme;
        const char* name;
    };
    for (const Case& c : {Case{TouchType::DirectOne, "DirectOne"}, Case{TouchType::DirectTwo, "DirectTwo"},
                          Case{TouchType::Button2, "Button2"}, Case{TouchType::Rectangle, "Rectangle"}}) {
        SCOPED_TRACE(c.name);
        UserData::Instance().Clear();
        FullParty();
        BaseSave::SaveBinary(InputManager::TouchTypeSave, static_cast<std::int32_t>(c.scheme));
        Begin(StageType::CampaignStage);
        // Fatal on a mismatch, because front() and back() below need a squad that is not empty.
        ASSERT_EQ(Squad().size(), 10u);
        world.Step(Frames(3.0f));
        const engine::Camera* camera = engine::Camera::main();
        for (const auto& unit : Squad()) {
            const engine::Vector3 at = camera->WorldToScreenPoint(unit->MyPosition());
            EXPECT_GT(at.x, 0.0f);
            EXPECT_LT(at.x, 1080.0f);
            EXPECT_GT(at.y, 0.0f);
            EXPECT_LT(at.y, 1920.0f);
        }
        // The rows trail behind the head.
        EXPECT_LT(Squad().back()->MyPosition().y, Squad().front()->MyPosition().y);
        if (c.scheme == TouchType::Rectangle) engine::Input::script()->TouchDown(0, {300.0f, 350.0f});
        if (c.scheme == TouchType::DirectTwo) engine::Input::script()->TouchDown(0, {700.0f, 200.0f});
        world.Step(10);
        manager->SetApplyStats(0, 20.0f);
        manager->SetInvincible(5.0f);
        Shoot(c.name);
        // Sent in all four passes, although two of them put no finger down, so that no touch is
        // carried into the next scheme.
        engine::Input::script()->TouchUp(0);
        world.Step(2);
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

} // namespace

} // namespace scenes_InGameSquadTest
