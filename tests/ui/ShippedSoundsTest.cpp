// The shipped sounds: every effect the effect-sound table names, every music track the game asks
// for and every voice clip the voice lists name (all eight kinds of every hero) is there, loads
// through the engine's audio loader and, decoded by the mixer the desktop plays with, is heard as
// meant: not silent, not clipped, its loudness in its kind's band, a one-shot's ends faded to near
// zero, and a music track a loop whose end runs into its start without a jump.
#include "ShippedGame.h"
#include "UiTest.h"

#include "common/GameDefine.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/TextFormat.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Resources.h"
#include "ui/SoundData.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace ui_ShippedSoundsTest {

namespace {

constexpr int Rate = 44100;
const std::filesystem::path Data = std::filesystem::path(GAME_TEST_DIR) / ".." / ".." / "data";
const std::filesystem::path VoiceFolder = Data / "Patch" / "Assets" / "Patch_Bundle" / "Sound";

double Db(double level) {
    return 20.0 * std::log10(std::max(level, 1e-9) / 32768.0);
}

// One sound as the mixer hears it: 16-bit mono samples at 44.1 kHz.
struct Heard {
    std::vector<std::int16_t> samples;

    double seconds() const { return static_cast<double>(samples.size()) / Rate; }
    int Peak() const {
        int peak = 0;
        for (std::int16_t s : samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }
    // The RMS level of the loudest 50 ms (windows every 10 ms), in dB of full scale.
    double LoudestDb() const {
        constexpr std::size_t Window = Rate / 20, Hop = Rate / 100;
        double loudest = 0;
        for (std::size_t at = 0; at + Window <= std::max(samples.size(), Window); at += Hop) {
            double sum = 0;
            const std::size_t end = std::min(samples.size(), at + Window);
            for (std::size_t i = at; i < end; ++i)
                sum += double(samples[i]) * samples[i];
            loudest = std::max(loudest, sum / Window);
        }
        return Db(std::sqrt(loudest));
    }
    double RmsDb() const {
        double sum = 0;
        for (std::int16_t s : samples)
            sum += double(s) * s;
        return Db(std::sqrt(sum / double(std::max<std::size_t>(samples.size(), 1))));
    }
    // The step from each sample to the next, as a sorted list.
    std::vector<int> Steps() const {
        std::vector<int> steps;
        for (std::size_t i = 1; i < samples.size(); ++i)
            steps.push_back(std::abs(samples[i] - samples[i - 1]));
        std::sort(steps.begin(), steps.end());
        return steps;
    }
};

// Kinds of sound with what is asked of each: the loudness band of the loudest 50 ms (music: of the
// whole loop), the longest length, and whether it is a loop.
struct Kind {
    const char* name;
    double quietestDb, loudestDb;
    double shortest, longest;
    bool loop;
};
constexpr Kind Effect{"effect", -19.0, -9.0, 0.02, 2.0, false};
constexpr Kind Music{"music", -22.0, -16.0, 20.0, 60.0, true};
constexpr Kind Voice{"voice", -18.0, -9.0, 0.2, 3.0, false};

// The loudest a sample may be (half a decibel under full scale), and how near zero a one-shot's
// first and last samples are (1% of full scale).
constexpr int ClipLevel = 30934;
constexpr int NearZero = 328;

class ShippedSoundsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        open =
            SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudioDevice(Rate, AUDIO_S16SYS, 1, 1024, nullptr, 0) == 0;
    }
    static void TearDownTestSuite() {
        if (open) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Decodes a file the way the desktop mixer does; empty when it cannot.
    static Heard Decode(const std::filesystem::path& file) {
        Heard heard;
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        EXPECT_NE(chunk, nullptr) << file << ": " << Mix_GetError();
        if (!chunk) return heard;
        const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        heard.samples.assign(samples, samples + chunk->alen / sizeof(std::int16_t));
        Mix_FreeChunk(chunk);
        return heard;
    }

    // Everything asked of one sound, whose engine clip says `length` seconds.
    static void ExpectHeard(const std::filesystem::path& file, const Kind& kind, float length) {
        const std::string what = std::string(kind.name) + " " + file.filename().string();
        const Heard heard = Decode(file);
        ASSERT_FALSE(heard.samples.empty()) << what;
        // SDL_mixer may drop a Vorbis stream's last partial block (512 samples at 22.05 kHz); the
        // voices end in silence long enough for that.
        EXPECT_NEAR(heard.seconds(), length, 0.03) << what << ": the engine's length";
        EXPECT_GE(heard.seconds(), kind.shortest) << what;
        EXPECT_LE(heard.seconds(), kind.longest) << what;
        EXPECT_LT(heard.Peak(), ClipLevel) << what << " clips";
        const double level = kind.loop ? heard.RmsDb() : heard.LoudestDb();
        EXPECT_GE(level, kind.quietestDb) << what << " is too quiet";
        EXPECT_LE(level, kind.loudestDb) << what << " is too loud";
        if (kind.loop) {
            // The step from the last sample into the first is one the music takes inside itself.
            const std::vector<int> steps = heard.Steps();
            const int join = std::abs(heard.samples.front() - heard.samples.back());
            EXPECT_LE(join, steps[steps.size() * 999 / 1000]) << what << ": the loop jumps where it joins";
        } else {
            EXPECT_LE(std::abs(heard.samples.front()), NearZero) << what << " starts with a click";
            EXPECT_LE(std::abs(heard.samples.back()), NearZero) << what << " ends with a click";
        }
    }

    static inline bool open = false;
    engine::test::TestWorld world;
};

TEST_F(ShippedSoundsTest, EveryEffectTheTableNamesAndEveryMusicTrackIsThereAndSoundsAsMeant) {
    ASSERT_TRUE(open) << SDL_GetError();
    ui::test::LoadShippedTables(world);
    const std::shared_ptr<SoundData> data = SoundData::Load();
    ASSERT_NE(data, nullptr);
    const nlohmann::json listed =
        nlohmann::json::parse(*engine::AtomicFile::Read(Data / "Resources" / "Sounds" / "SoundData.json"));
    std::map<std::string, std::shared_ptr<engine::AudioClip>> effects, music;
    for (const SoundInfo& info : data->effect_Sound)
        effects[info.soundName] = info.soundFile;
    for (const SoundInfo& info : data->back_Sound)
        music[info.soundName] = info.soundFile;
    EXPECT_EQ(effects.size(), listed["effect"].size()) << "every listed effect loads";
    EXPECT_EQ(music.size(), listed["bgm"].size()) << "every listed track loads";

    std::set<std::string> named;
    for (const auto& [group, names] : GameStatic::effectSoundNames)
        named.insert(names.begin(), names.end());
    ASSERT_FALSE(named.empty());
    for (const std::string& name : named)
        EXPECT_TRUE(effects.contains(name)) << "the effect-sound table names " << name;
    for (const char* track : {"town1", "town2", "battle1", "battle2", "boss"})
        EXPECT_TRUE(music.contains(track)) << track;

    for (const auto& [clips, kind] : {std::pair{&effects, Effect}, std::pair{&music, Music}})
        for (const auto& [name, clip] : *clips) {
            EXPECT_EQ(clip->frequency, Rate) << name;
            EXPECT_EQ(clip->channels, 1) << name;
            ExpectHeard(clip->path, kind, clip->length);
        }
}

TEST_F(ShippedSoundsTest, EveryHeroHasEveryVoiceTheGamePlaysAndEachClipTheListsNameSoundsAsMeant) {
    ASSERT_TRUE(open) << SDL_GetError();
    const nlohmann::json inGame =
        nlohmann::json::parse(*engine::AtomicFile::Read(VoiceFolder / "Json" / "InGameVoice.json"));
    const std::vector<std::string> names = inGame["list"].get<std::vector<std::string>>();
    const std::set<std::string> listed(names.begin(), names.end());
    EXPECT_EQ(listed.size(), names.size()) << "no clip is listed twice";
    // Kinds 1 to 8 (idle, entry, rank up, fall, special skill, battle start, boss defeated, attack),
    // five variants each.
    for (int hero = 0; hero < GameDefine::HeroUnitSize; ++hero)
        for (int kind = 1; kind <= 8; ++kind)
            for (int variant = 0; variant < 5; ++variant) {
                const std::string name = engine::Format("kr_hero{0:D2}0{1}{2}", hero, kind, variant);
                EXPECT_TRUE(listed.contains(name)) << name;
            }
    const nlohmann::json story =
        nlohmann::json::parse(*engine::AtomicFile::Read(VoiceFolder / "Json" / "EventVoice.json"));
    EXPECT_TRUE(story["list"].empty()) << "no story voices ship yet";

    for (const std::string& name : names) {
        const std::filesystem::path file = VoiceFolder / "InGameVoice" / (name + ".ogg");
        const std::optional<std::string> bytes = engine::AtomicFile::Read(file);
        ASSERT_TRUE(bytes) << file;
        const std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::FromFile(
            {reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, name, file.string());
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->channels, 1) << name;
        ExpectHeard(file, Voice, clip->length);
    }
}

} // namespace

} // namespace ui_ShippedSoundsTest
