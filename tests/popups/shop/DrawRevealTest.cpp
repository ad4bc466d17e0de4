// The draw reveal: each item's start and result states by grade, its card, the two skips, the
// pieces' hero voice, and `isDirecting` as the tutorials read it.
#include "DrawTest.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/TextFormat.h"
#include "engine/render/AnimatorController.h"
#include "ui/SoundSystem.h"

namespace popups_shop_DrawRevealTest {

namespace {

using WORDNAME = GlobalData::WORDNAME;

// These tests press the shop's draw buttons against scripted rewards, step frames until a state or
// the result list comes up, and then compare the recorded state names, the card and the sound
// starts. A start state is named by a prefix and a grade digit, and the result state that follows
// ends in the same digit. Two tests skip the play-through: one calls the naming and card-filling
// functions directly over a table of rewards, the other looks the state names up in the animator.
class DrawRevealTest : public shop::test::DrawTest {
protected:
    // The five voices of a hero's piece reveal, as the login would have handed them over.
    static void GiveVoices(int hero) {
        // Each variant gets its own one-second clip under its own name, so hero 3 has
        // "kr_hero03020" to "kr_hero03024".
        for (int variant = 0; variant < 5; ++variant)
            SoundSystem::Instance().SetInGameVoice(engine::AudioClip::Create(Voice(hero, variant), 1.0f));
    }
    static std::string Voice(int hero, int variant) { return engine::Format("kr_hero{0:D2}02{1}", hero, variant); }
    // Sums the starts over all five variants, so a test needn't know which one the reveal picked.
    // The count is cumulative over the whole test, not per draw.
    int VoiceStarts(int hero) {
        int starts = 0;
        for (int variant = 0; variant < 5; ++variant)
            starts += audio().Starts(Voice(hero, variant));
        return starts;
    }
    static const SpriteZip& zip() { return SpriteZip::Instance(); }
};

TEST_F(DrawRevealTest, ATenPieceResultOfANormalDrawRevealsItsHeroAtGradeTwo) {
    OpenShop();
    goods().gold = 3000;
    draws = {RewardInfo(RewardType::Piece, 3, 10)};
    Press("GachaNormalOnceBtn");
    bool portrait = false;
    // The card is sampled on each frame spent in the result state, because it can't be read there
    // once the list has replaced the reveal. The last such frame decides, and if the state never
    // comes up `portrait` stays false.
    ASSERT_TRUE(Serve([&] {
        if (State() == "result32")
            portrait = Shown(GachaCard::IconImage) == zip().unitHeroIcons.at(3) &&
                       Shown(GachaCard::IllustImage) == zip().unitHeroIllust.at(3) &&
                       CardText(GachaCard::NameText) == Word(WORDNAME::HeroName, "Hero_3") &&
                       CardText(GachaCard::CountText).empty();
        return shop().isDirecting;
    }));
    // Ten pieces are grade 2, so both names end in 2. A state is recorded once however many frames
    // it lasts, which makes this the full sequence for one item.
    EXPECT_EQ(states, (std::vector<std::string>{"normalstart2", "result32"}));
    EXPECT_TRUE(portrait) << "the hero's portrait and illustration, its name and no count";
}

TEST_F(DrawRevealTest, SkipDuringTheThirdRevealSkipsTheRestAndTheListShowsAllTen) {
    OpenShop();
    goods().tiket[0] = 10;
    Press("EventTenBtn");
    // `draws` is left empty, so all ten items are the same normal scroll and the same states come
    // round again. The third start is recognised by its count, not by its name.
    ASSERT_TRUE(UntilStarted("eventstart", 3));
    Press("SkipBtn");
    // Taken after the tap, so only requests made between the skip and the list are compared below.
    // The ten draw requests were answered before the reveal began and must not show up among them.
    const std::size_t askedBefore = net.sent.size();
    ASSERT_TRUE(UntilList());
    EXPECT_EQ(Started("eventstart"), 3) << "no reveal after the third";
    std::vector<NetWorkURLType> after;
    for (std::size_t i = askedBefore; i < net.sent.size(); ++i)
        after.push_back(net.sent[i].netWorkURLType);
    EXPECT_EQ(after, (std::vector<NetWorkURLType>{NetWorkURLType::Get_NormalCharacts, NetWorkURLType::Get_Equipments}));
    EXPECT_FALSE(RevealShown());
    EXPECT_FALSE(shop().isSkip);
    // The list reveals a slot every 0.2 s.
    world.Step(6);
    // Ten slots 0.2 s apart need about two seconds. A few frames in, the list must still be
    // partial, and the longer wait below completes it.
    EXPECT_LT(Listed().size(), 10u);
    world.Step(120);
    EXPECT_EQ(Listed().size(), 10u);
}

TEST_F(DrawRevealTest, IsDirectingIsOffFromTheRevealUntilTheListAndAgainAfterDone) {
    OpenShop();
    goods().gold = 30000;
    EXPECT_FALSE(shop().isDirecting);
    Press("GachaNormalTenBtn");
    ASSERT_TRUE(UntilStarted("normalstart", 1));
    // Starts true and can only be cleared, so a single wrong frame anywhere in the reveal fails
    // the test.
    bool offDuringReveal = true;
    ASSERT_TRUE(Serve([&] {
        if (RevealShown() && shop().isDirecting) offDuringReveal = false;
        // Waits on the popup itself rather than on `isDirecting`, as the other tests do through
        // `UntilList`, because the flag is what is being tested here.
        return shop().rewardPopup->activeSelf();
    }));
    EXPECT_TRUE(offDuringReveal);
    EXPECT_TRUE(shop().isDirecting) << "the list shows";
    // Only a few frames pass before Done, so the list is still filling when it is closed. The 120
    // frames stepped afterwards would be enough to finish it if closing didn't stop it.
    world.Step(3);
    Press("DoneBtn");
    EXPECT_FALSE(shop().isDirecting);
    EXPECT_FALSE(shop().rewardPopup->activeSelf());
    world.Step(120);
    EXPECT_LT(Listed().size(), 10u) << "the list's staggered reveal stopped";
}

// A tap cuts the wait in progress only: the start state ends at once, the result state then runs
// its course.
TEST_F(DrawRevealTest, OnceSkipCutsOnlyTheWaitInProgress) {
    OpenShop();
    goods().vel = 100;
    draws = {RewardInfo(RewardType::Equipment, 4, 2)};
    Press("GachaEpicOnceBtn");
    ASSERT_TRUE(UntilStarted("epicstart2", 1));
    world.Step(5);
    // The tap must land while the start state is less than half played. Were it about to end by
    // itself, reaching the result state two frames later would prove nothing about the skip.
    ASSERT_EQ(State(), "epicstart2");
    ASSERT_LT(StateTime(), 0.5f);
    Press("OnceSkipBtn");
    world.Step(2);
    EXPECT_EQ(State(), "result12") << "the start state's wait was cut";
    // Counts the frames from here until the reveal hides. Two frames have already gone by since
    // the tap, so the bound below is a little under the clip's full length.
    int frames = 0;
    ASSERT_TRUE(Serve([&] {
        ++frames;
        return !RevealShown();
    }));
    // The result state's clip is a second long.
    EXPECT_GE(frames, 55) << "the result state's wait ran its course";
}

TEST_F(DrawRevealTest, APieceRevealPlaysItsHerosVoiceAloneOnTheVoiceChannelUnlessSkipped) {
    GiveVoices(3);
    OpenShop();
    // Two tickets pay for the two single draws, and each draw takes one of the two identical
    // rewards.
    goods().tiket[1] = 2;
    draws = {RewardInfo(RewardType::Piece, 3, 2), RewardInfo(RewardType::Piece, 3, 2)};
    Press("GachaNormalOnceBtn");
    ASSERT_TRUE(UntilList());
    EXPECT_EQ(VoiceStarts(3), 1);
    // Looks at what is playing as the list opens, whereas `VoiceStarts` counts starts. Together
    // they show that one variant was started and that no second one overlaps it.
    int voices = 0;
    for (const auto& [channel, voice] : audio().voices())
        if (voice.clip.starts_with("kr_hero")) ++voices;
    EXPECT_EQ(voices, 1) << "alone";
    Press("DoneBtn");

    Press("GachaNormalOnceBtn");
    // The recorded states carry over from the first draw, which already holds one "result41", so
    // the second draw's is number two. The tap comes as that state begins, before its voice has
    // started, and the total therefore stays at 1.
    ASSERT_TRUE(UntilStarted("result41", 2));
    Press("OnceSkipBtn");
    ASSERT_TRUE(UntilList());
    EXPECT_EQ(VoiceStarts(3), 1) << "a skipped reveal plays no voice";
}

TEST_F(DrawRevealTest, EachRewardTypeStartsAtItsGradeAndShowsItsCard) {
    OpenShop();
    data().heroList[5]->isOwn = false;
    // Below ten, the card's count is the number, two spaces and this word. At ten, the hero's
    // portrait replaces the piece picture and the count is left out.
    const auto piece = Word(WORDNAME::WordUI, "Piece");
    // `Shown` gives null both for an image that is switched off and for one without a sprite, so a
    // null here means only that no picture is visible.
    const auto none = std::shared_ptr<engine::Sprite>();
    // The first digit of a result is 1 for goods and equipment, 2 for units, 3 for ten pieces and
    // 4 for fewer. Units and equipment take `tierBg` at their tier as frame and at 12 + tier as
    // tier picture: tier 3 gives 3 and 15. Tier -13 is used for the low case because 12 - 13 = -1
    // puts both look-ups below the list, while tier -1 would still reach entry 11.
    const struct Case {
        const char* what;
        RewardInfo reward;
        const char* start;
        const char* result;
        std::string name;
        std::string count;
        std::shared_ptr<engine::Sprite> illust;
        std::shared_ptr<engine::Sprite> icon;
        std::shared_ptr<engine::Sprite> frame;
        std::shared_ptr<engine::Sprite> tier;
    } cases[] = {
        {"gold",
         {RewardType::Money, 0, 5000},
         "gearstart1",
         "result11",
         Word(WORDNAME::GoodsName, "Gold"),
         "5000",
         none,
         zip().moneys.at(0),
         zip().etcImgaes.at(2),
         none},
        {"gems",
         {RewardType::Money, 1, 300},
         "gearstart1",
         "result11",
         Word(WORDNAME::GoodsName, "Vel"),
         "300",
         none,
         zip().moneys.at(1),
         zip().etcImgaes.at(2),
         none},
        {"hero scrolls",
         {RewardType::Scroll, 1, 20},
         "gearstart1",
         "result11",
         Word(WORDNAME::GoodsName, "HeroScroll"),
         "20",
         none,
         zip().scrolls.at(1),
         zip().etcImgaes.at(2),
         none},
        {"epic tickets",
         {RewardType::Tiket, 2, 3},
         "gearstart1",
         "result11",
         Word(WORDNAME::GoodsName, "Ticket2"),
         "3",
         none,
         zip().tikets.at(2),
         zip().etcImgaes.at(2),
         none},
        {"a few pieces",
         {RewardType::Piece, 5, 9},
         "gearstart1",
         "result41",
         Word(WORDNAME::HeroName, "Hero_5"),
         "9  " + piece,
         zip().unitHeroIllust.at(5),
         zip().pieces.at(5),
         zip().etcImgaes.at(2),
         zip().tierBg.at(12)},
        {"ten pieces",
         {RewardType::Piece, 5, 10},
         "gearstart2",
         "result32",
         Word(WORDNAME::HeroName, "Hero_5"),
         "",
         zip().unitHeroIllust.at(5),
         zip().unitHeroIcons.at(5),
         zip().etcImgaes.at(2),
         zip().tierBg.at(12)},
        {"a tier-1 unit",
         {RewardType::Unit, 7, 1},
         "gearstart1",
         "result21",
         Word(WORDNAME::NormalUnitName, "Normal_7"),
         "",
         zip().unitNormalIllust.at(7),
         zip().unitNormalIcons.at(7),
         zip().tierBg.at(1),
         zip().tierBg.at(13)},
        {"a tier-2 unit",
         {RewardType::Unit, 7, 2},
         "gearstart2",
         "result22",
         Word(WORDNAME::NormalUnitName, "Normal_7"),
         "",
         zip().unitNormalIllust.at(7),
         zip().unitNormalIcons.at(7),
         zip().tierBg.at(2),
         zip().tierBg.at(14)},
        {"tier-0 equipment",
         {RewardType::Equipment, 9, 0},
         "gearstart1",
         "result11",
         Word(WORDNAME::EquipmentName, "Equip_9"),
         "",
         none,
         zip().equipments.at(9),
         zip().tierBg.at(0),
         zip().tierBg.at(12)},
        {"tier-3 equipment",
         {RewardType::Equipment, 9, 3},
         "gearstart2",
         "result12",
         Word(WORDNAME::EquipmentName, "Equip_9"),
         "",
         none,
         zip().equipments.at(9),
         zip().tierBg.at(3),
         zip().tierBg.at(15)},
        // The card's kind and tier look-ups stay within their lists: a value beyond shows no picture.
        {"a unit of a tier beyond the frames",
         {RewardType::Unit, 7, 30},
         "gearstart2",
         "result22",
         Word(WORDNAME::NormalUnitName, "Normal_7"),
         "",
         zip().unitNormalIllust.at(7),
         zip().unitNormalIcons.at(7),
         none,
         none},
        {"a unit of a tier below the frames",
         {RewardType::Unit, 7, -13},
         "gearstart1",
         "result21",
         Word(WORDNAME::NormalUnitName, "Normal_7"),
         "",
         zip().unitNormalIllust.at(7),
         zip().unitNormalIcons.at(7),
         none,
         none},
        {"a unit of a kind beyond the units",
         {RewardType::Unit, 40, 1},
         "gearstart1",
         "result21",
         "Not KeyNormal_40",
         "",
         none,
         none,
         zip().tierBg.at(1),
         zip().tierBg.at(13)},
        {"ten pieces of a kind beyond the heroes",
         {RewardType::Piece, 30, 10},
         "gearstart2",
         "result32",
         "Not KeyHero_30",
         "",
         none,
         none,
         zip().etcImgaes.at(2),
         zip().tierBg.at(12)},
    };
    // All cases fill the same card in turn, so each also checks that nothing stays from the one
    // before: the tier-0 equipment must drop the illustration of the tier-2 unit ahead of it.
    for (const Case& c : cases) {
        int grade = 0;
        EXPECT_EQ(ShopPopup::GetGachaName("gearstart", c.reward, grade), c.start) << c.what;
        // The expected grade is read off the last character of the start state, "gearstart2"
        // giving 2, so a start name in the table must end in its grade digit.
        EXPECT_EQ(grade, c.start[std::string_view(c.start).size() - 1] - '0') << c.what;
        EXPECT_EQ(GachaCard::Fill(shop(), c.reward, grade), c.result) << c.what;
        EXPECT_EQ(CardText(GachaCard::NameText), c.name) << c.what;
        EXPECT_EQ(CardText(GachaCard::CountText), c.count) << c.what;
        EXPECT_EQ(Shown(GachaCard::IllustImage), c.illust) << c.what;
        EXPECT_EQ(Shown(GachaCard::BackIllustImage), c.illust) << c.what;
        EXPECT_EQ(Shown(GachaCard::IconImage), c.icon) << c.what;
        EXPECT_EQ(Shown(GachaCard::FrameImage), c.frame) << c.what;
        EXPECT_EQ(Shown(GachaCard::TierImage), c.tier) << c.what;
    }
    int grade = 0;
    // The grade is still written for such a type: it goes in as 0 and comes out as 1.
    EXPECT_EQ(ShopPopup::GetGachaName("epicstart", RewardInfo(RewardType::ETC, 1, 5), grade), "epicstart")
        << "a type without a card: the prefix alone";
    EXPECT_EQ(grade, 1);
    EXPECT_EQ(GachaCard::Fill(shop(), RewardInfo(RewardType::ETC, 1, 5), 1), "") << "no card";
}

TEST_F(DrawRevealTest, TheRevealAnimatorHasAStateForEveryStateItPlays) {
    OpenShop();
    ASSERT_NE(gacha().runtimeAnimatorController(), nullptr);
    const engine::AnimatorController& controller = *gacha().runtimeAnimatorController();
    // There is no "result31" or "result42" because ten pieces come at grade 2 and fewer at grade
    // 1.
    std::vector<std::string> names{"result11", "result12", "result21", "result22", "result32", "result41"};
    // Goes through the shop's own list of draw kinds, so a kind added there is checked here
    // without an edit. The bare prefix is included because `GetGachaName` returns it for a reward
    // without a card.
    for (const ShopPopup::DrawKind& kind : ShopPopup::DrawKinds)
        for (const char* grade : {"", "1", "2"})
            names.push_back(std::string(kind.prefix) + grade);
    for (const std::string& name : names)
        EXPECT_GE(controller.FindState(name), 0) << name;
}

} // namespace

} // namespace popups_shop_DrawRevealTest
