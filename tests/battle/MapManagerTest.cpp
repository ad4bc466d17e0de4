/*
 * Scrolls the field frame by frame and checks that three positions, one tile apart, keep forming
 * an unbroken strip while the lowest keeps jumping to the top. Speed and field kind are read from
 * the run's shared data, which the tests change between steps. Guides mark the positions and the
 * shown tiles must stand on them, whichever kind each one shows. The decoration pool and a plain
 * mover are driven by the same frames, so a paused clock has to stop them as well.
 */
#include "BattleTest.h"

#include "battle/field/MapManager.h"
#include "battle/field/MapObjectManager.h"
#include "battle/field/MapScrollMove.h"
#include "battle/field/ScrollMap.h"
#include "battle/flow/InGameData.h"
#include "common/MyTime.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace battle_MapManagerTest {

namespace {

using battle::test::BattleTest;
using engine::GameObject;

constexpr float Frame = engine::test::TestWorld::FrameStep;

// Returns a factory, not a tile. The name is captured by value because the factory is called long
// after the argument is gone.
engine::Template Tile(const std::string& name) {
    return [name](engine::Transform* parent) {
        GameObject* tile = GameObject::Create(name, parent);
        tile->AddComponent<ScrollMap>();
        return tile;
    };
}

class MapManagerTest : public BattleTest {
protected:
    MapManagerTest() {
        data = GameObject::Create("InGameData")->AddComponent<InGameData>();
        // Speed, kind and tile templates are in place before the first step, after which the tests
        // expect kind 2 to be on show.
        data->scrollSpeed = 2.0f;
        data->mapKind = 2;
        map = GameObject::Create("MapManager")->AddComponent<MapManager>();
        for (int kind = 0; kind < 8; ++kind)
            map->maps.push_back(Tile("Kind" + std::to_string(kind)));
        map->empty = Tile("Guide");
        data->mapManager = map;
        world.Step();
    }

    // The decoration manager, wired before it wakes as a scene would have it.
    static MapObjectManager* Decorations() {
        GameObject* object = GameObject::Create("MapObjects");
        object->SetActive(false);
        auto* decorations = object->AddComponent<MapObjectManager>();
        decorations->mapObject = [](engine::Transform* parent) {
            GameObject* decoration = GameObject::Create("Decoration", parent);
            decoration->AddComponent<engine::SpriteRenderer>();
            return decoration;
        };
        // Activation fills the pool at once: a test counts ten decorations right after this call,
        // with no step between.
        object->SetActive(true);
        return decorations;
    }

    // Walks the triples of all kinds, not just the current one, because during a field change
    // tiles of different kinds are shown together.
    std::vector<ScrollMap*> Shown() const {
        std::vector<ScrollMap*> shown;
        for (const auto& triple : map->scrollMaps)
            for (const engine::Ref<ScrollMap>& tile : triple)
                if (tile && tile->gameObject()->activeSelf()) shown.push_back(tile.get());
        return shown;
    }
    // Sorted because a jump turns the lowest position into the highest; afterwards index 0 is the
    // lowest again and neighbours can be compared.
    static std::vector<float> Heights(std::vector<ScrollMap*> tiles) {
        std::vector<float> heights;
        for (const ScrollMap* tile : tiles)
            heights.push_back(tile->transform()->position().y);
        std::sort(heights.begin(), heights.end());
        return heights;
    }
    std::vector<ScrollMap*> Guides() const {
        std::vector<ScrollMap*> guides;
        for (const engine::Ref<ScrollMap>& guide : map->emptyMaps)
            guides.push_back(guide.get());
        return guides;
    }
    // The three positions stand one tile apart, and the shown tiles on the guides.
    void ExpectStrip() const {
        const std::vector<float> guides = Heights(Guides());
        const std::vector<float> tiles = Heights(Shown());
        ASSERT_EQ(guides.size(), 3u);
        ASSERT_EQ(tiles.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(tiles[i], guides[i], 1e-3f);
            if (i > 0) {
                EXPECT_NEAR(guides[i] - guides[i - 1], 35.1f, 1e-3f);
            }
        }
    }
    // The seconds between the jumps of the strip over `frames` frames.
    std::vector<float> JumpIntervals(int frames) {
        // Finds jumps by watching the highest guide, then turns their times into intervals.
        // Scrolling only lowers the guides, so a rise of more than one unit between two frames can
        // only be a jump: just before it the highest stands near 0, just after it near 35.1.
        std::vector<float> jumps;
        std::vector<float> before = Heights(Guides());
        for (int f = 1; f <= frames; ++f) {
            world.Step();
            const std::vector<float> now = Heights(Guides());
            if (now.back() > before.back() + 1.0f) jumps.push_back(static_cast<float>(f) * Frame);
            before = now;
        }
        std::vector<float> intervals;
        for (std::size_t i = 1; i < jumps.size(); ++i)
            intervals.push_back(jumps[i] - jumps[i - 1]);
        // The first interval runs from the start of the measurement to the first jump, so jumps at
        // 17.55 and 35.1 seconds give 17.55 twice.
        if (!jumps.empty()) intervals.insert(intervals.begin(), jumps.front());
        return intervals;
    }

    InGameData* data = nullptr;
    MapManager* map = nullptr;
};

TEST_F(MapManagerTest, TheStripStandsOnThreeGuidesWithTheRunsFieldKindShown) {
    EXPECT_EQ(map->currentMapKind, 2);
    // Exact values hold because the fixture's single step has not moved the strip yet.
    EXPECT_EQ(Heights(Guides()), (std::vector<float>{-35.1f, 0.0f, 35.1f}));
    for (const ScrollMap* tile : Shown())
        EXPECT_EQ(tile->mapKind, 2);
    EXPECT_EQ(Shown().size(), 3u);
    // The limit is two tiles below the centre. The lowest guide starts at -35.1, so it travels one
    // tile before it jumps.
    EXPECT_FLOAT_EQ(map->emptyMaps[0]->limitDis, -70.2f);
}

TEST_F(MapManagerTest, APositionJumpsEvery1755SecondsAndEvery585WhileDashing) {
    struct Case {
        float speed;
        float seconds;
    };
    // The expected times are the tile length over the speed: 35.1 / 2 = 17.55 and 35.1 / 6 = 5.85.
    for (const Case& c : {Case{2.0f, 17.55f}, Case{6.0f, 5.85f}}) {
        SCOPED_TRACE(c.speed);
        data->scrollSpeed = c.speed;
        const std::vector<float> intervals = JumpIntervals(static_cast<int>(c.seconds * 4.2f / Frame));
        // The run lasts 4.2 intervals, enough for four jumps. It also leaves the strip a fifth of
        // a tile down, so the second speed's first jump comes early and its check starts at the
        // second interval. The tolerance covers jumps being seen only at frame ends.
        ASSERT_GE(intervals.size(), 4u);
        // The first jump comes when the lowest position has gone one tile down.
        for (std::size_t i = c.speed == 2.0f ? 0 : 1; i < intervals.size(); ++i)
            EXPECT_NEAR(intervals[i], c.seconds, 1.5f * Frame) << "jump " << i;
        ExpectStrip();
    }
}

TEST_F(MapManagerTest, LongFramesKeepThePositionsOneTileApart) {
    // At speed 6 a third of a second moves the strip 2 units, and 35.1 is no multiple of 2, so
    // positions overshoot the limit. The overshoot has to be carried into the jump, or a gap would
    // open and grow. The 200 frames cover 400 units, more than eleven tiles.
    world.engine().SetFixedStep(1.0f / 3.0f);
    data->scrollSpeed = 6.0f;
    for (int f = 0; f < 200; ++f) {
        world.Step();
        ExpectStrip();
        // A failed ASSERT leaves only the helper, so the loop stops itself instead of repeating
        // the failure for each remaining frame.
        if (HasFailure()) break;
    }
}

TEST_F(MapManagerTest, AFieldChangeHandsEachPositionOverAsItJumpsAndAQuickSecondChangeTakesTheRest) {
    data->scrollSpeed = 6.0f;
    // The new kind goes into the shared data first, because the change call takes no argument.
    data->mapKind = 5;
    map->ChangeScrollMap();
    EXPECT_EQ(map->previousMapKind, 2);
    const auto kinds = [&] {
        std::vector<int> shown;
        for (const ScrollMap* tile : Shown())
            shown.push_back(tile->mapKind);
        std::sort(shown.begin(), shown.end());
        return shown;
    };
    // The wait ends at the first handover, so the second change arrives while two positions still
    // show kind 2 and one shows 5.
    ASSERT_TRUE(world.StepUntil([&] { return kinds() == std::vector<int>{2, 2, 5}; }, 400));
    ExpectStrip();
    data->mapKind = 7;
    map->ChangeScrollMap();
    ASSERT_TRUE(world.StepUntil([&] { return kinds() == std::vector<int>{7, 7, 7}; }, 1200));
    ExpectStrip();
    // More scrolling after the change is complete, to catch a late handover that would bring kind
    // 5 back.
    world.Step(400);
    EXPECT_EQ(kinds(), (std::vector<int>{7, 7, 7}));
}

TEST_F(MapManagerTest, APausedGameClockStopsTilesGuidesDecorationsAndMovers) {
    MapObjectManager* decorations = Decorations();
    decorations->createTime = 0.1f;
    GameObject* mover = GameObject::Create("Mover");
    mover->AddComponent<MapScrollMove>();
    world.Step(30);
    MyTime::SetTimeZero();
    const std::vector<float> tiles = Heights(Shown());
    const std::vector<float> guides = Heights(Guides());
    const float moved = mover->transform()->position().y;
    // Proves that the mover was really moving before the pause, at the fixture's speed of 2;
    // without this the equality below would mean little.
    EXPECT_NEAR(moved, -2.0f * 30.0f * Frame, 1e-3f);
    std::vector<float> decorationHeights;
    for (const auto& [decoration, factor] : decorations->mapObjects)
        decorationHeights.push_back(decoration->position().y);
    world.Step(60);
    // Compared exactly, as a paused frame must add nothing, not merely little.
    EXPECT_EQ(Heights(Shown()), tiles);
    EXPECT_EQ(Heights(Guides()), guides);
    EXPECT_EQ(mover->transform()->position().y, moved);
    for (std::size_t i = 0; i < decorationHeights.size(); ++i)
        EXPECT_EQ(decorations->mapObjects[i].first->position().y, decorationHeights[i]);
    // The game clock is static and would stay stopped for the tests that follow.
    MyTime::SetTimeOne();
}

TEST_F(MapManagerTest, WithAllTenDecorationsOnScreenTheNextIsANewFasterOne) {
    MapObjectManager* decorations = Decorations();
    decorations->objects = {engine::Sprite::Create("a", {64, 64}), engine::Sprite::Create("b", {64, 64})};
    ASSERT_EQ(decorations->mapObjects.size(), 10u);
    for (const auto& [decoration, factor] : decorations->mapObjects) {
        EXPECT_FALSE(decoration->gameObject()->activeSelf());
        EXPECT_GE(factor, 1.1f);
        EXPECT_LE(factor, 1.5f);
    }
    // One a frame: the first is still far above the bottom when the eleventh comes.
    decorations->createTime = Frame * 0.5f;
    // The interval is half a frame, so each step brings one decoration: ten steps use up the pool
    // and the eleventh has to make a new one.
    world.Step(11);
    ASSERT_EQ(decorations->mapObjects.size(), 11u);
    // The added decoration's range lies exactly 1 above the pool's 1.1 to 1.5.
    EXPECT_GE(decorations->mapObjects.back().second, 2.1f);
    EXPECT_LE(decorations->mapObjects.back().second, 2.5f);
    for (const auto& [decoration, factor] : decorations->mapObjects)
        EXPECT_TRUE(decoration->gameObject()->activeSelf());
    // Such a long interval keeps new decorations away during the twelve seconds in which the
    // eleven leave the screen.
    decorations->createTime = 1000.0f;
    world.Step(static_cast<int>(12.0f / Frame));
    for (const auto& [decoration, factor] : decorations->mapObjects)
        EXPECT_FALSE(decoration->gameObject()->activeSelf()) << "below -12 a decoration goes back to the pool";
    EXPECT_EQ(decorations->mapObjects.size(), 11u) << "the pool never shrinks";
}

} // namespace

} // namespace battle_MapManagerTest
