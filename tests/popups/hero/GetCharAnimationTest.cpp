// The reward reveal: the card each reward type fills, the state it plays, and when the card's button
// shows.
#include "HeroTest.h"

#include <functional>

namespace popups_hero_GetCharAnimationTest {

namespace {

using hero::test::HeroTest;
using Sprite = std::shared_ptr<engine::Sprite>;
using WORDNAME = GlobalData::WORDNAME;

// Runs reveals on the one card of the hero scene. OnGetChar fills the images and texts, starts the
// animator state and hides the button; the world's steps then move the state on until the card's
// update finds it at EndTime, hides the animated part and shows the button. The tests compare the
// card right after the call and count the frames up to the button. As the card is reused, what one
// reveal leaves behind must not reach the next.
class GetCharAnimationTest : public HeroTest {
protected:
    GetCharAnimationTest() { OpenScene(); }

    engine::AnimatorStateInfo State() const { return card().animator->GetCurrentAnimatorStateInfo(0); }
    bool ButtonShown() const { return card().btns[0]->activeSelf(); }
    bool Animating() const { return card().getCharObject->activeSelf(); }
    // Steps until the card's button shows; the frames it took (-1 when it never does).
    int FramesUntilTheButton(int maxFrames = 600) {
        // Looks before it steps, so a button already shown gives 0. A result above 0 therefore
        // proves that the card waited.
        for (int frames = 0; frames <= maxFrames; ++frames) {
            if (ButtonShown()) return frames;
            world.Step();
        }
        return -1;
    }
    // The frames a state of the reveal's controller takes to reach 0.99 of its length.
    int FramesOf(const std::string& state) const {
        const auto& states = card().animator->runtimeAnimatorController()->states;
        const auto found = std::find_if(states.begin(), states.end(), [&](const auto& s) { return s.name == state; });
        // An EXPECT does not leave the function, and an ASSERT cannot be used where a value is
        // returned. The check below keeps the end iterator from being read.
        EXPECT_NE(found, states.end()) << state;
        // Rounded up because the button needs a whole frame at or past the mark: for a state of 1
        // s and frames of 0.02 s, 0.99 / 0.02 = 49.5 gives 50.
        return found == states.end() ? 0
                                     : static_cast<int>(std::ceil(found->length * GetCharAnimation::EndTime /
                                                                  engine::test::TestWorld::FrameStep));
    }
};

TEST_F(GetCharAnimationTest, TheControllerHoldsTheSixStatesOfTheReveals) {
    const auto& states = card().animator->runtimeAnimatorController()->states;
    std::vector<std::string> names;
    for (const auto& state : states) {
        names.push_back(state.name);
        // The card waits for a state to come near its end, so the states play once. A length of 0
        // would let the button show with no reveal to see.
        EXPECT_FALSE(state.loop) << state.name;
        EXPECT_GT(state.length, 0.0f) << state.name;
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"result11", "result12", "result21", "result22", "result32", "result41"}));
}

TEST_F(GetCharAnimationTest, EveryRewardTypeFillsItsCardAndPlaysItsState) {
    const SpriteZip& zip = SpriteZip::Instance();
    // The expected icon comes from the data's own lookup, so the cases check that the card puts it
    // in image 2, not which picture the lookup picks.
    const auto reward = [](RewardType type, int kind) { return data().GetRewardImage(type, kind, -1); };
    const auto word = [](WORDNAME table, const std::string& key) { return Word(table, key); };
    struct Case {
        RewardType type;
        int kind, count, drawType;
        // The pictures of images 0 to 4; none for a hidden image.
        std::array<Sprite, 5> pictures;
        std::string name, count_text, state;
    };
    const std::string pieceWord = word(WORDNAME::WordUI, "Piece");
    // The count is read by type. Goods show it as it is, and pieces add a word, except that 0
    // leaves the text empty. For units and equipment it picks the backgrounds instead: count 2
    // gives tierBg 2 and 2 + 12 = 14. The draw type matters only to some types here: a unit plays
    // result22 for 2 and result21 for 0, while money plays result11 for both. The first case fills
    // all five images and the second only one, so pictures left over would show.
    const Case cases[] = {
        {RewardType::Piece,
         4,
         0,
         2,
         {zip.unitHeroIllust[4], zip.unitHeroIllust[4], zip.unitHeroIcons[4], zip.etcImgaes[2], zip.tierBg[12]},
         word(WORDNAME::HeroName, "Hero_4"),
         "",
         "result32"},
        {RewardType::Money,
         0,
         500,
         2,
         {nullptr, nullptr, reward(RewardType::Money, 0), nullptr, nullptr},
         word(WORDNAME::GoodsName, "Gold"),
         "500",
         "result11"},
        {RewardType::Money,
         1,
         30,
         0,
         {nullptr, nullptr, reward(RewardType::Money, 1), nullptr, nullptr},
         word(WORDNAME::GoodsName, "Vel"),
         "30",
         "result11"},
        {RewardType::Scroll,
         0,
         7,
         2,
         {nullptr, nullptr, reward(RewardType::Scroll, 0), nullptr, nullptr},
         word(WORDNAME::GoodsName, "NormalScroll"),
         "7",
         "result11"},
        {RewardType::Scroll,
         1,
         8,
         1,
         {nullptr, nullptr, reward(RewardType::Scroll, 1), nullptr, nullptr},
         word(WORDNAME::GoodsName, "HeroScroll"),
         "8",
         "result11"},
        {RewardType::Tiket,
         2,
         3,
         0,
         {nullptr, nullptr, reward(RewardType::Tiket, 2), nullptr, nullptr},
         word(WORDNAME::GoodsName, "Ticket2"),
         "3",
         "result11"},
        {RewardType::Piece,
         4,
         15,
         1,
         {zip.unitHeroIllust[4], zip.unitHeroIllust[4], reward(RewardType::Piece, 4), zip.etcImgaes[2], zip.tierBg[12]},
         word(WORDNAME::HeroName, "Hero_4"),
         "15 " + pieceWord,
         "result41"},
        {RewardType::Unit,
         6,
         2,
         2,
         {zip.unitNormalIllust[6], zip.unitNormalIllust[6], reward(RewardType::Unit, 6), zip.tierBg[2], zip.tierBg[14]},
         word(WORDNAME::NormalUnitName, "Normal_6"),
         "",
         "result22"},
        {RewardType::Unit,
         6,
         2,
         0,
         {zip.unitNormalIllust[6], zip.unitNormalIllust[6], reward(RewardType::Unit, 6), zip.tierBg[2], zip.tierBg[14]},
         word(WORDNAME::NormalUnitName, "Normal_6"),
         "",
         "result21"},
        {RewardType::Equipment,
         9,
         3,
         2,
         {nullptr, nullptr, reward(RewardType::Equipment, 9), zip.tierBg[3], zip.tierBg[15]},
         word(WORDNAME::EquipmentName, "Equip_9"),
         "",
         "result12"},
        {RewardType::Equipment,
         9,
         3,
         0,
         {nullptr, nullptr, reward(RewardType::Equipment, 9), zip.tierBg[3], zip.tierBg[15]},
         word(WORDNAME::EquipmentName, "Equip_9"),
         "",
         "result11"},
    };
    // One after the other, as a card shows them: nothing of a reveal stays on the next one's card.
    for (const Case& c : cases) {
        const std::string what = c.name + " draw " + std::to_string(c.drawType);
        card().OnGetChar(c.type, c.kind, c.count, c.drawType);
        EXPECT_TRUE(card().gameObject()->activeSelf()) << what;
        for (std::size_t i = 0; i < c.pictures.size(); ++i) {
            const engine::Image& image = *card().images[i];
            EXPECT_EQ(image.gameObject()->activeSelf(), c.pictures[i] != nullptr) << what << ", image " << i;
            // Only a shown image has to hold the right sprite; a hidden one may keep that of an
            // earlier reveal.
            if (c.pictures[i]) {
                EXPECT_EQ(image.sprite, c.pictures[i]) << what << ", image " << i;
            }
        }
        EXPECT_EQ(card().textBoxes[0]->text, c.name) << what;
        EXPECT_EQ(card().textBoxes[1]->text, c.count_text) << what;
        EXPECT_EQ(State().name, c.state) << what;
        // Read before any step, so the state must already have changed inside OnGetChar.
        EXPECT_FLOAT_EQ(State().normalizedTime, 0.0f) << what;
        EXPECT_TRUE(card().isPlaying) << what;
        EXPECT_FALSE(ButtonShown()) << what;
        // Moves the state off its start, so that the next case's check for time 0 means something
        // even where it plays the same state again.
        world.Step(10);
    }
}

TEST_F(GetCharAnimationTest, TheButtonWaitsUntilTheStateHasPlayedNinetyNinePercent) {
    card().OnGetChar(RewardType::Piece, 2, 0, 2);
    EXPECT_TRUE(Animating());
    // The state's time as each frame's update reads it (the animation step comes after the updates).
    std::vector<float> seen;
    // The limit of 600 frames ends the loop if the button never shows; the assertion after it then
    // fails.
    for (int frame = 0; frame < 600 && !ButtonShown(); ++frame) {
        seen.push_back(State().normalizedTime);
        EXPECT_TRUE(Animating());
        world.Step();
    }
    ASSERT_TRUE(ButtonShown());
    // Two values are needed below: with fewer, the unsigned size - 2 would wrap round and index
    // far outside the vector.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_GE(seen.back(), GetCharAnimation::EndTime);
    // The last time read is at or past 0.99 and the one before it is below, which ties the button
    // to the first update that could see the mark.
    EXPECT_LT(seen[seen.size() - 2], GetCharAnimation::EndTime) << "it did not show earlier";
    EXPECT_FALSE(Animating()) << "the animated part hides";
    EXPECT_FALSE(card().isPlaying);
    EXPECT_TRUE(card().gameObject()->activeSelf()) << "the card stays until its button closes it";
    finger.Click("GetCharCloseBtn");
    EXPECT_FALSE(card().gameObject()->activeSelf());
}

TEST_F(GetCharAnimationTest, ARevealWithoutARowStillWaitsForTheCurrentState) {
    // Run to its end first, so that the card holds a known name and a finished state when the
    // reveal without a row comes.
    card().OnGetChar(RewardType::Money, 0, 100, 2);
    ASSERT_GT(FramesUntilTheButton(), 0);
    const std::string name = card().textBoxes[0]->text;
    card().OnGetChar(RewardType::ETC, 3, 1, 2);
    EXPECT_FALSE(ButtonShown());
    EXPECT_TRUE(Animating());
    EXPECT_EQ(card().textBoxes[0]->text, name) << "shows nothing new";
    // The animated part starts again in its default state.
    EXPECT_EQ(State().name, "result11");
    // One frame of tolerance, because the update reads the time before that frame's animation
    // step: a state that passes the mark in frame 50 is seen in frame 51.
    EXPECT_NEAR(FramesUntilTheButton(), FramesOf("result11"), 1);
}

TEST_F(GetCharAnimationTest, ANewRevealDuringOneRestartsIt) {
    card().OnGetChar(RewardType::Piece, 2, 0, 2);
    // Stops partway through. If the second reveal went on from here, its button would come up to
    // 60 frames early and the count below would miss.
    world.Step(60);
    card().OnGetChar(RewardType::Piece, 5, 0, 2);
    EXPECT_EQ(State().name, "result32");
    EXPECT_FLOAT_EQ(State().normalizedTime, 0.0f) << "the same state from its start";
    EXPECT_EQ(card().images[0]->sprite, SpriteZip::Instance().unitHeroIllust[5]);
    EXPECT_NEAR(FramesUntilTheButton(), FramesOf("result32"), 1);

    // Equipment uses image 3 and money does not, so the image must be hidden again although the
    // first reveal was cut short.
    card().OnGetChar(RewardType::Equipment, 3, 1, 2);
    world.Step(30);
    card().OnGetChar(RewardType::Money, 0, 5, 0);
    EXPECT_EQ(State().name, "result11");
    EXPECT_FALSE(card().images[3]->gameObject()->activeSelf());
    EXPECT_NEAR(FramesUntilTheButton(), FramesOf("result11"), 1);
}

TEST_F(GetCharAnimationTest, ARevealRightAfterAFinishedOnePlaysItsOwnStateToTheEnd) {
    // The second reveal plays the same state as the finished one before it, the third a different
    // one. In both, the old state's time is already past the mark when the new reveal starts.
    for (const auto& [type, state] :
         {std::pair(RewardType::Money, "result11"), std::pair(RewardType::Money, "result11"),
          std::pair(RewardType::Unit, "result22")}) {
        card().OnGetChar(type, 1, 1, 2);
        EXPECT_FALSE(ButtonShown()) << state;
        world.Step();
        EXPECT_FALSE(ButtonShown()) << state << ": the state left by the reveal before does not finish it";
        // The 1 added is the step made above, before the counting began.
        EXPECT_NEAR(FramesUntilTheButton() + 1, FramesOf(state), 1) << state;
    }
}

} // namespace

} // namespace popups_hero_GetCharAnimationTest
