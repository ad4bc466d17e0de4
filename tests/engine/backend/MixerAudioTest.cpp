/*
 * Runs MixerAudio behind the AudioSystem and checks what reaches SDL_mixer when an AudioSource
 * plays. Each test calls Install first, which picks the SDL audio driver, hands the backend over
 * and makes a speaker and a two second clip. The tests then play through the source and look up
 * each voice's channel by its number, where -1 means that it has none. They cover live volume, a
 * missing device, a clip held in memory and a file that cannot be read.
 */
#include "engine/backend/MixerAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine::engine_backend_MixerAudioTest {
namespace {

// A mono 16-bit WAV of `seconds` of a quiet square wave.
std::filesystem::path WriteWav(const std::filesystem::path& path, float seconds) {
    // Two bytes a sample: 2 seconds give 44100 samples and 88200 bytes. The RIFF size below is 36
    // more, the header without its first 8 bytes.
    const std::uint32_t rate = 22050, samples = static_cast<std::uint32_t>(seconds * rate), bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Writes the host's byte order, which must be little-endian for a valid WAV.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2),
        u16(2), u16(16), out.write("data", 4), u32(bytes);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>((i / 50) % 2 ? 2000 : -2000));
    return path;
}

class MixerAudioTest : public ::testing::Test {
protected:
    void Install(const char* driver) {
        // Set before the backend is made, as SDL reads the variable when its audio starts; the 1
        // replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", driver, 1);
        auto backend = std::make_unique<MixerAudio>();
        // The pointer is taken before the move, which gives ownership away; mixer only observes.
        mixer = backend.get();
        AudioSystem::Current().SetBackend(std::move(backend));
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        clip = AudioClip::Create("Beep", 2.0f);
        clip->path = WriteWav(world.persistentPath() / "beep.wav", 2.0f).string();
    }

    test::TestWorld world;
    MixerAudio* mixer = nullptr;
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> clip;
};

TEST_F(MixerAudioTest, OneShotsLayerOnChannelsOfTheirOwnWithLiveVolume) {
    Install("dummy");
    ASSERT_TRUE(mixer->hasDevice());
    source->SetVolume(0.5f);
    source->PlayOneShot(clip, 1.0f);
    source->PlayOneShot(clip, 0.5f);
    // Voices are numbered from 1 in the order they start.
    const int first = mixer->ChannelOf(1), second = mixer->ChannelOf(2);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second);
    // SDL_mixer's full volume is 128, so 0.5 x 1.0 gives 64 and 0.5 x 0.5 gives 32. A volume of -1
    // asks without setting.
    EXPECT_EQ(Mix_Volume(first, -1), 64);
    EXPECT_EQ(Mix_Volume(second, -1), 32);
    source->SetVolume(1.0f);
    EXPECT_EQ(Mix_Volume(first, -1), 128);
    EXPECT_EQ(Mix_Volume(second, -1), 64);
    source->Stop();
    EXPECT_EQ(mixer->ChannelOf(1), -1);
    EXPECT_EQ(mixer->ChannelOf(2), -1);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioTest, WithoutADeviceSoundIsSilentAndNothingFails) {
    // Captures from before Install, so that a warning logged while the backend is set up counts
    // too.
    LogCapture log;
    Install("no-such-driver");
    EXPECT_FALSE(mixer->hasDevice());
    EXPECT_EQ(log.Count(LogType::Warning, "No audio device"), 1);
    source->clip = clip;
    source->Play();
    source->PlayOneShot(clip);
    // The source still reports playing although its voice has no channel.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(mixer->ChannelOf(1), -1);
    world.Step();
    source->Stop();
}

TEST_F(MixerAudioTest, AClipWhoseFileLivesInMemoryPlaysFromItsBytes) {
    Install("dummy");
    std::ifstream in(clip->path, std::ios::binary);
    auto inMemory = AudioClip::Create("Beep", 2.0f);
    inMemory->data =
        std::make_shared<const std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Names no file on disk, so the sound can only come from data.
    inMemory->path = "voice.bundle:Assets/Beep.wav";
    source->PlayOneShot(inMemory);
    EXPECT_GE(mixer->ChannelOf(1), 0);
    source->Stop();
}

TEST_F(MixerAudioTest, AClipWithoutAReadableFileIsSilentWithAnError) {
    LogCapture log;
    Install("dummy");
    auto broken = AudioClip::Create("Broken", 1.0f);
    broken->path = (world.persistentPath() / "missing.wav").string();
    source->PlayOneShot(broken);
    source->PlayOneShot(broken);
    EXPECT_EQ(mixer->ChannelOf(1), -1);
    // Two plays of the same clip log one error, not two.
    EXPECT_EQ(log.Count(LogType::Error, "missing.wav"), 1);
}

} // namespace
} // namespace engine::engine_backend_MixerAudioTest
