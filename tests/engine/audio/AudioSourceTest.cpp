/*
 * Checks how an audio source starts, scales and ends its sounds, and how clips get their length
 * from WAV data. A recording backend takes the place of real output and lists the voices playing,
 * so the tests compare voices and volumes instead of sound. Time passes only when the test world
 * is stepped, which makes the end of a clip predictable. The clip tests need no source: they parse
 * bytes directly or load a file through the resource root.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine::engine_audio_AudioSourceTest {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto recording = std::make_unique<RecordingAudioBackend>();
        // The audio system takes ownership in the next line, so the raw pointer is kept first to
        // inspect the voices later.
        backend = recording.get();
        AudioSystem::Current().SetBackend(std::move(recording));
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    // Gives the volume of the first voice that plays the clip, or -1 if none does, which keeps a
    // muted voice (0) apart from an ended one.
    float Level(const char* clip) const {
        for (const auto& [voice, v] : backend->voices())
            if (v.clip == clip) return v.volume;
        return -1;
    }

    test::TestWorld world;
    RecordingAudioBackend* backend = nullptr;
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> music = AudioClip::Create("Music", 10);
    std::shared_ptr<AudioClip> hit = AudioClip::Create("Hit", 0.5f);
    std::shared_ptr<AudioClip> coin = AudioClip::Create("Coin", 0.5f);
};

TEST_F(AudioSourceTest, VolumeChangesApplyToWhatPlays) {
    source->clip = music;
    source->Play();
    source->PlayOneShot(hit, 0.5f);
    source->SetVolume(0.4f);
    EXPECT_FLOAT_EQ(Level("Music"), 0.4f);
    EXPECT_FLOAT_EQ(Level("Hit"), 0.2f) << "a one-shot plays at its scale times the source's volume";
    AudioListener::SetVolume(0.5f);
    // The listener's volume multiplies the source's: 0.5 * 0.4 = 0.2. Muting then sets the level
    // to 0 but does not end the voice.
    EXPECT_FLOAT_EQ(Level("Music"), 0.2f);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(Level("Music"), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndWhenPlayedOut) {
    source->PlayOneShot(hit);
    world.Step(6);
    // Starts a second voice while the first is still within its half second; one-shots do not
    // replace one another.
    source->PlayOneShot(hit);
    source->PlayOneShot(coin);
    EXPECT_EQ(backend->Playing("Hit"), 2);
    EXPECT_EQ(backend->Playing("Coin"), 1);
    EXPECT_TRUE(source->isPlaying());
    // Enough for the one-shots started last to play out their 0.5 seconds; the first Hit began six
    // steps earlier.
    world.Step(30);
    EXPECT_EQ(backend->Playing("Hit"), 0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheClipAndItsOneShots) {
    source->clip = music;
    source->Play();
    source->PlayOneShot(hit);
    source->PlayOneShot(coin);
    source->Stop();
    EXPECT_TRUE(backend->voices().empty());
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndLoopKeepsPlaying) {
    source->clip = music;
    source->loop = true;
    source->Play();
    world.Step(30);
    source->Play();
    // Two starts but one voice: playing again replaces the running voice and puts the time back to
    // 0.
    EXPECT_EQ(backend->Starts("Music"), 2);
    EXPECT_EQ(backend->Playing("Music"), 1);
    EXPECT_EQ(source->time(), 0);
    // As 30 steps play out half a second, these 720 cover at least 12 seconds, more than the
    // clip's 10, so just the loop can keep it playing.
    world.Step(60 * 12);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisabledOrHiddenSourcePlaysNothing) {
    source->clip = music;
    source->gameObject()->SetActive(false);
    source->Play();
    source->PlayOneShot(hit);
    EXPECT_TRUE(backend->voices().empty());
    source->gameObject()->SetActive(true);
    // The earlier Play call on the hidden object started nothing; showing the object starts the
    // clip, and only once.
    EXPECT_EQ(backend->Playing("Music"), 1) << "play on awake when shown";
    source->SetEnabled(false);
    EXPECT_TRUE(backend->voices().empty()) << "disabling ends its sounds";
}

TEST(AudioClip, LengthFromFileHeaders) {
    // A mono 16-bit WAV at 8000 Hz with 16000 bytes of samples: one second.
    std::vector<std::uint8_t> wav = {'R', 'I', 'F', 'F', 0,  0, 0,   0,   'W', 'A',  'V',  'E',  'f', 'm',  't',
                                     ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0x40, 0x1F, 0,    0,   0x80, 0x3E,
                                     0,   0,   2,   0,   16, 0, 'd', 'a', 't', 'a',  0x80, 0x3E, 0,   0};
    // Appends the samples as zeros. At two bytes per sample and 8000 samples a second, 16000 bytes
    // last one second.
    wav.resize(wav.size() + 16000);
    const auto clip = AudioClip::FromFile(wav, "Beep", "Sound/Beep.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length, 1);
    EXPECT_EQ(clip->frequency, 8000);
    // The echo is a global setting, so it is switched back on below for the tests that follow.
    Debug::SetEcho(false);
    EXPECT_EQ(AudioClip::FromFile(std::vector<std::uint8_t>{'R', 'I', 'F', 'F'}, "Bad", "Bad.wav"), nullptr);
    // A chunk that claims 2^32 - 8 bytes ends the file instead of being stepped over forever.
    const std::vector<std::uint8_t> endless = {'R', 'I', 'F', 'F', 0,   0,   0,    0,    'W',  'A',
                                               'V', 'E', 'L', 'I', 'S', 'T', 0xF8, 0xFF, 0xFF, 0xFF};
    // The 8-byte chunk header plus 2^32 - 8 is exactly 2^32, which is 0 in 32-bit arithmetic; a
    // reader stepping that way would stay on the same chunk.
    EXPECT_EQ(AudioClip::FromFile(endless, "Endless", "Endless.wav"), nullptr);
    Debug::SetEcho(true);
}

TEST(AudioClip, LoadsFromPackagedFiles) {
    test::TestWorld world;
    const auto root = world.persistentPath() / "Resources";
    Resources::SetRoot(root);
    std::filesystem::create_directories(root / "Sound");
    // The length of 44 is given because the header contains NUL bytes, at which a plain literal
    // would be cut.
    std::string wav("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1F\0\0\x80\x3E\0\0\x02\0\x10\0data\x40\x1F\0\0",
                    44);
    wav += std::string(8000, '\0');
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is loaded. Binary mode keeps the bytes from being translated.
    std::ofstream(root / "Sound/Beep.wav", std::ios::binary) << wav;
    // The name is relative to the resource root and has no extension; the loader finds the .wav
    // file itself. Its 8000 bytes of samples make half a second.
    const auto clip = Resources::Load<AudioClip>("Sound/Beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length, 0.5f);
    EXPECT_EQ(clip->path, (root / "Sound/Beep.wav").string()) << "the file the samples are played from";
}

} // namespace
} // namespace engine::engine_audio_AudioSourceTest
