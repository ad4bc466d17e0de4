/*
 * Drives the sound system frame by frame and checks what reaches the audio backend: channel
 * volumes and their saved files, music fades, layered and pooled effects, hit sounds, voices and
 * the single surviving instance. Each test places a system, calls it, steps the world where time
 * matters, then reads the channel sources, the effect pool or the recorded starts and playing
 * counts. Stored volumes are read when the system starts, so a test that needs other values saves
 * them before placing it.
 */
#include "UiTest.h"

#include "common/BaseSave.h"
#include "engine/audio/AudioClip.h"
#include "ui/AudioPlay.h"
#include "ui/SoundPool.h"

namespace ui_SoundSystemTest {

namespace {

using engine::GameObject;

class SoundSystemTest : public ui::test::UiTest {
protected:
    // Dereferences the channel without a check, so the system must have been placed first.
    engine::AudioSource& Music(SoundSystem& sound) { return *sound.sound[SoundSystem::Music]; }
    // Frames until `done` holds (at most 600).
    int FramesUntil(const std::function<bool()>& done) {
        int frames = 0;
        // The condition is tested before the step, so one that already holds gives 0. Reaching the
        // cap returns 600 without failing; the caller's range check has to catch that.
        while (!done() && frames < 600) {
            world.Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(SoundSystemTest, TheFirstStartWritesTheDefaultVolumesAndPlaysAtThem) {
    SoundSystem& sound = PlaceSoundSystem();
    struct Case {
        const char* file;
        float volume;
        SoundSystem::Channel channel;
    };
    for (const Case& c : {Case{SoundSystem::BgmVolumeFile, 0.2f, SoundSystem::Music},
                          Case{SoundSystem::EffVolumeFile, 0.2f, SoundSystem::Effect},
                          Case{SoundSystem::VoiceVolumeFile, 1.0f, SoundSystem::Voice}}) {
        ASSERT_TRUE(BaseSave::CommonFileExist(c.file)) << c.file;
        EXPECT_FLOAT_EQ(BaseSave::CommonLoadBinary<float>(c.file), c.volume) << c.file;
        EXPECT_FLOAT_EQ(sound.sound[c.channel]->volume(), c.volume) << c.file;
    }
    sound.SetEffVolume(0.0f);
    sound.SetBGMVolume(0.5f);
    EXPECT_FLOAT_EQ(BaseSave::CommonLoadBinary<float>(SoundSystem::BgmVolumeFile), 0.5f);
    // The music file holds 0.5 from SetBGMVolume. This call asks for 0.1, so a file still holding
    // 0.5 shows that it changes the channels without writing.
    sound.SetVolume(0.1f, 0.1f, 0.1f);
    EXPECT_FLOAT_EQ(BaseSave::CommonLoadBinary<float>(SoundSystem::BgmVolumeFile), 0.5f) << "SetVolume saves nothing";
}

TEST_F(SoundSystemTest, SavedVolumesAreReadAtTheNextStart) {
    // A stored 0 has to count as a saved value and not fall back to the 0.2 default, while the
    // voice file, which this test does not write, still gives its default of 1.
    BaseSave::CommonSaveBinary<float>(SoundSystem::BgmVolumeFile, 0.0f);
    SoundSystem& sound = PlaceSoundSystem();
    EXPECT_FLOAT_EQ(sound.BGMVolume(), 0.0f);
    EXPECT_FLOAT_EQ(sound.VoiceVolume(), 1.0f);
}

TEST_F(SoundSystemTest, SetBgmFadesOutAndInOverOneAndAHalfSecondsEach) {
    SoundSystem& sound = PlaceSoundSystem();
    sound.PlayBGMSound("town1");
    ASSERT_EQ(Music(sound).clip->name, "town1");
    // The name equals the running track's, so a shortcut that skips equal names would fail the
    // counts below.
    sound.SetBgm("town1");
    const int out = FramesUntil([&] { return Music(sound).volume() <= 0.0f; });
    // 1.5 seconds are 90 frames at 60 a second; the tolerance of 2 absorbs rounding in the summed
    // steps.
    EXPECT_NEAR(out, 90, 2) << "the track already playing still fades out";
    world.Step();
    EXPECT_EQ(audio().Starts("town1"), 2) << "and starts again";
    const int in = FramesUntil([&] { return Music(sound).volume() >= 0.2f; });
    EXPECT_NEAR(in, 90, 2);
    // The wait ends at 0.2 or slightly above it. One more frame lets the fade finish on the stored
    // value, which is why the next check compares exactly.
    world.Step();
    EXPECT_EQ(Music(sound).volume(), 0.2f) << "exactly the stored volume at the end";
}

TEST_F(SoundSystemTest, AnInterruptedFadeComesBackToTheStoredVolume) {
    SoundSystem& sound = PlaceSoundSystem();
    sound.PlayBGMSound("town1");
    sound.SetBgm("battle1");
    // Half of the 90-frame fade brings 0.2 down to about 0.1. The second change begins there, and
    // its fade in must aim for the stored 0.2, not for the level it found.
    world.Step(45);
    ASSERT_NEAR(Music(sound).volume(), 0.1f, 0.01f);
    sound.SetBgm("battle2");
    world.Step(400);
    EXPECT_EQ(Music(sound).clip->name, "battle2");
    EXPECT_FLOAT_EQ(Music(sound).volume(), 0.2f);
    EXPECT_EQ(audio().Starts("battle1"), 0) << "the first change never reached its swap";
}

TEST_F(SoundSystemTest, SetBgmWithNoTrackYetStartsTheNewOneSilentAndFadesItIn) {
    SoundSystem& sound = PlaceSoundSystem();
    sound.SetBgm("boss");
    EXPECT_EQ(Music(sound).clip->name, "boss");
    // The first fade step has already run inside SetBgm, before any frame is stepped: 0.2 / 1.5
    // per second times one frame, about 0.0022 at 60 frames a second.
    EXPECT_FLOAT_EQ(Music(sound).volume(), 0.0f + 0.2f / 1.5f * engine::Time::deltaTime());
    world.Step(100);
    EXPECT_FLOAT_EQ(Music(sound).volume(), 0.2f);
}

TEST_F(SoundSystemTest, AnUnknownTrackLeavesTheMusicSilent) {
    SoundSystem& sound = PlaceSoundSystem();
    sound.PlayBGMSound("town1");
    engine::Debug::SetEcho(false);
    sound.SetBgm("nowhere");
    // Long enough for the 90-frame fade out and the swap, so the old track has had its chance to
    // end.
    world.Step(200);
    engine::Debug::SetEcho(true);
    EXPECT_FALSE(Music(sound).isPlaying());
}

TEST_F(SoundSystemTest, InterfaceSoundsLayerOnTheEffectChannelAndSilenceOrUnknownNamesPlayNothing) {
    SoundSystem& sound = PlaceSoundSystem();
    sound.PlayUISound("ui_click");
    sound.PlayUISound("ui_click");
    sound.PlayUISound("x");
    sound.PlayUISound("nowhere");
    EXPECT_EQ(audio().Playing("ui_click"), 2);
    // Counting the backend calls as well shows that "x" and the unknown name never got that far.
    EXPECT_EQ(audio().calls().size(), 2u);
}

TEST_F(SoundSystemTest, TwentySixOverlappingEffectsGrowThePoolToTwentySix) {
    SoundSystem& sound = PlaceSoundSystem();
    SoundPool& pool = *sound.soundPool;
    // A player leaves audio_case while it plays. The 25 idle ones cover 25 requests, so the 26th
    // has to make a new player.
    ASSERT_EQ(pool.audio_case.size(), 25u);
    for (int i = 0; i < 26; ++i)
        sound.PlayEffectSound("coin", {1.0f, 2.0f, 9.0f});
    EXPECT_EQ(audio().Playing("coin"), 26);
    EXPECT_TRUE(pool.audio_case.empty());
    auto players = pool.GetComponentsInChildren<AudioPlay>(true);
    EXPECT_EQ(players.size(), 26u);
    // The last player is the added one. It takes x and y from the request, but the z of 9 is
    // replaced by the system's own value.
    EXPECT_EQ(players.back()->transform()->position(), engine::Vector3(1.0f, 2.0f, sound.asd));
    world.Step(30);
    EXPECT_EQ(pool.audio_case.size(), 26u) << "the 26th stays in the pool";
    EXPECT_FALSE(players.back()->gameObject()->activeSelf());
}

TEST_F(SoundSystemTest, AHitSoundStartsOnceAFrameWhateverTheHits) {
    SoundSystem& sound = PlaceSoundSystem();
    // No frame is stepped between these calls, so five requests give one start. After the step,
    // two more requests add only one: 1 + 1 = 2.
    for (int i = 0; i < 5; ++i)
        sound.PlayHitSound("coin", {});
    sound.PlayHitSound("Silence", {});
    EXPECT_EQ(audio().Starts("coin"), 1);
    world.Step();
    sound.PlayHitSound("coin", {});
    sound.PlayHitSound("coin", {});
    EXPECT_EQ(audio().Starts("coin"), 2) << "once again in the next frame";
}

TEST_F(SoundSystemTest, AMutedEffectStillTakesAndReturnsAPlayer) {
    SoundSystem& sound = PlaceSoundSystem();
    sound.SetEffVolume(0.0f);
    sound.PlayEffectSound("coin", {});
    // Volume 0 does not skip playback: one of the 25 players is taken, plays at volume 0 and is
    // back within 30 frames.
    EXPECT_EQ(sound.soundPool->audio_case.size(), 24u);
    ASSERT_EQ(audio().Playing("coin"), 1);
    EXPECT_FLOAT_EQ(audio().voices().begin()->second.volume, 0.0f);
    world.Step(30);
    EXPECT_EQ(sound.soundPool->audio_case.size(), 25u);
}

TEST_F(SoundSystemTest, TheFirstRegistrationOfAVoiceWinsAndVoicesPlayOnChannelTwo) {
    SoundSystem& sound = PlaceSoundSystem();
    auto first = engine::AudioClip::Create("hero00", 1.0f);
    auto second = engine::AudioClip::Create("hero00", 2.0f);
    // Both clips share the name that keys the tables, so only the pointers tell them apart. The
    // tables are filled in opposite orders, so each must keep a different clip.
    sound.SetInGameVoice(first);
    sound.SetInGameVoice(second);
    sound.SetEventVoice(second);
    sound.SetEventVoice(first);
    EXPECT_EQ(sound.inGamevoiceSound.at("hero00"), first);
    EXPECT_EQ(sound.eventvoiceSound.at("hero00"), second);

    engine::AudioSource& voice = *sound.sound[SoundSystem::Voice];
    sound.PlayVoiceSound("hero00", true);
    sound.PlayVoiceSound("hero00", false);
    EXPECT_EQ(audio().Playing("hero00"), 2) << "one replacing, one layered";
    sound.PlayVoiceSound("nobody", true);
    EXPECT_FALSE(voice.isPlaying()) << "a single voice stops the channel first, known or not";
    // The channel was just stopped by the unknown name, so the voice running afterwards comes from
    // this call alone.
    sound.VoiceSound("hero00");
    sound.VoiceSound("x");
    EXPECT_TRUE(voice.isPlaying()) << "silence leaves the running voice";
    sound.StopVoice();
    EXPECT_FALSE(voice.isPlaying());
}

TEST_F(SoundSystemTest, TheFirstSystemSurvivesSceneLoadsAndALaterOneRemovesItself) {
    SoundSystem& first = PlaceSoundSystem();
    engine::Instantiate(BuildSoundSystem);
    // The later system's removal is counted only after a frame has passed.
    world.Step();
    EXPECT_EQ(engine::FindObjectsOfType<SoundSystem>().size(), 1u);
    EXPECT_EQ(&SoundSystem::Instance(), &first);
    EXPECT_EQ(first.gameObject()->scene().name(), "DontDestroyOnLoad");
}

} // namespace

} // namespace ui_SoundSystemTest
