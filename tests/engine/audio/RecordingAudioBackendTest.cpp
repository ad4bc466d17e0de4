/*
 * Runs a long series of starts and stops through the recording backend, then checks three views of
 * it: the bounded list of calls, the start counts per clip that outlive that list, and the voices
 * still sounding. Clearing it and starting one more voice shows that the list and the counts begin
 * anew.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

namespace engine::engine_audio_RecordingAudioBackendTest {
namespace {

TEST(RecordingAudioBackendTest, TheRecordKeepsTheLastCallsInOrderAndCountsEveryStart) {
    RecordingAudioBackend backend;
    const std::shared_ptr<AudioClip> hit = AudioClip::Create("Hit", 0.5f);
    const std::shared_ptr<AudioClip> coin = AudioClip::Create("Coin", 0.5f);
    const int starts = static_cast<int>(RecordingAudioBackend::Kept) + 500;
    for (int voice = 1; voice <= starts; ++voice) {
        // Odd voices play Hit and even ones Coin, and each voice adds two calls to the record.
        backend.Start(voice, voice % 2 ? *hit : *coin, 1.0f, false);
        backend.Stop(voice);
    }
    const std::vector<RecordingAudioBackend::Call> calls = backend.calls();
    ASSERT_EQ(calls.size(), RecordingAudioBackend::Kept) << "bounded";
    EXPECT_EQ(calls.back().kind, RecordingAudioBackend::Kind::Stop);
    EXPECT_EQ(calls.back().voice, starts);
    EXPECT_EQ(calls[calls.size() - 2].kind, RecordingAudioBackend::Kind::Start);
    EXPECT_EQ(calls[calls.size() - 2].clip, "Coin");
    // At two calls a voice the record holds Kept / 2 voices: were Kept 1000, starts would be 1500
    // and the oldest voice kept 1001.
    EXPECT_EQ(calls.front().voice, starts - static_cast<int>(RecordingAudioBackend::Kept) / 2 + 1) << "oldest first";
    EXPECT_EQ(backend.Starts("Hit") + backend.Starts("Coin"), starts) << "counts go back past the record";
    EXPECT_TRUE(backend.voices().empty());

    backend.Clear();
    EXPECT_TRUE(backend.calls().empty());
    EXPECT_EQ(backend.Starts("Hit"), 0);
    backend.Start(starts + 1, *hit, 0.5f, true);
    backend.SetVolume(starts + 1, 0.25f);
    ASSERT_EQ(backend.calls().size(), 2u);
    EXPECT_EQ(backend.calls()[1].clip, "Hit");
    EXPECT_EQ(backend.Playing("Hit"), 1);
    EXPECT_FLOAT_EQ(backend.voices().at(starts + 1).volume, 0.25f);
}

} // namespace
} // namespace engine::engine_audio_RecordingAudioBackendTest
