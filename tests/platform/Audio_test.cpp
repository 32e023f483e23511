/*
 * Writes tiny made-up Ogg files to a temporary folder and uses them to check length parsing, clip
 * loading and playback. FakeOgg supplies just enough header to yield a length, and SoundDir stores
 * two such files and a broken one and makes their folder the asset root. The playback tests then
 * step the engine around the clip's length. They declare SoundDir before Engine, so the engine is
 * destroyed before the cached clips and the files go.
 */
#include "platform/Audio.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Time.hpp"
#include "platform/headless/OggInfo.hpp"

using namespace lk;
namespace fs = std::filesystem;

namespace {
// The smallest stream the reader accepts: an identification page and a last page with a granule.
std::string FakeOgg(uint32_t rate, uint64_t samples) {
    // Builds one page, with the granule as eight little-endian bytes. A single segment can state
    // at most 255 bytes, which both payloads here, 29 and 20 bytes, stay under.
    auto page = [](uint64_t granule, const std::string& payload) {
        std::string p = "OggS";
        p += '\0';                 // version
        p += '\x02';               // header type
        for (int i = 0; i < 8; ++i) p += static_cast<char>((granule >> (8 * i)) & 0xFF);
        p += std::string(12, '\0');  // serial, sequence, crc
        p += '\x01';               // one segment
        p += static_cast<char>(payload.size());
        return p + payload;
    };
    std::string id("\x01vorbis", 7);
    id += std::string(4, '\0');  // version
    id += '\x01';                // channels
    for (int i = 0; i < 4; ++i) id += static_cast<char>((rate >> (8 * i)) & 0xFF);
    id += std::string(13, '\0');
    // The length is the last page's granule divided by the rate, for example 12000 / 48000 = 0.25
    // s. The second payload is filler.
    return page(0, id) + page(samples, std::string(20, 'a'));
}

struct SoundDir {
    // The random suffix keeps test processes that run side by side out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("lk_snd_" + std::to_string(std::random_device{}()));
    SoundDir() {
        fs::create_directories(dir / "sound");
        // 22050 samples at 44100 Hz last 0.5 s; the music file below lasts 10 s.
        std::ofstream(dir / "sound/click.ogg", std::ios::binary) << FakeOgg(44100, 44100 / 2);
        std::ofstream(dir / "sound/BGM.ogg", std::ios::binary) << FakeOgg(22050, 22050 * 10);
        std::ofstream(dir / "sound/junk.ogg", std::ios::binary) << "not a sound";
        Assets::SetRoot(dir.string());
    }
    ~SoundDir() {
        // Without this, the next test could get a clip of this folder, since it loads the same
        // names from a new one.
        Assets::ClearCache();
        fs::remove_all(dir);
    }
};
}  // namespace

TEST(OggInfo, LengthFromHeaders) {
    struct Row {
        std::string bytes;
        double want;  // < 0: not Ogg Vorbis
    } rows[] = {
        {FakeOgg(44100, 44100), 1.0},
        {FakeOgg(48000, 12000), 0.25},
        {"OggS but nothing else", -1},
        {"", -1},
        {FakeOgg(0, 100), -1},
    };
    // A rate of 0 cannot give a length, as it would be the divisor, so it counts as unreadable
    // like the cut-off and empty inputs.
    for (auto& r : rows) {
        auto len = OggVorbisLength(r.bytes);
        if (r.want < 0) EXPECT_FALSE(len.has_value());
        else {
            ASSERT_TRUE(len.has_value());
            EXPECT_NEAR(*len, r.want, 1e-9);
        }
    }
}

TEST(Audio, HeadlessSourcePlaysForTheClipLength) {
    SoundDir sounds;
    Engine engine;
    AudioClip* clip = Assets::LoadClip("sound/click");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length, 0.5f, 1e-6);
    // The same pointer comes back, so a clip is loaded once and shared by those who ask for it.
    EXPECT_EQ(Assets::LoadClip("sound/click"), clip);
    auto* src = engine.scene().CreateObject("s")->AddComponent<AudioSource>();
    src->clip = clip;
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    Time::SetTimeScale(0);  // sound runs on real time
    // 20 frames are 0.33 s of the clip's 0.5 s.
    for (int i = 0; i < 20; ++i) engine.Step(1.f / 60);
    EXPECT_TRUE(src->isPlaying());
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    // A full second goes by while paused and must not count: about 0.17 s of the clip remain,
    // which the 12 frames (0.2 s) after UnPause use up.
    for (int i = 0; i < 60; ++i) engine.Step(1.f / 60);
    src->UnPause();
    EXPECT_TRUE(src->isPlaying());
    for (int i = 0; i < 12; ++i) engine.Step(1.f / 60);
    EXPECT_FALSE(src->isPlaying());
    // Pausing and resuming add no second start, and taking the list empties it.
    EXPECT_EQ(Audio::TakeStartedEffects(), std::vector<std::string>{"sound/click"});
    EXPECT_TRUE(Audio::TakeStartedEffects().empty());
}

TEST(Audio, MusicLoopsAndIsNotAnEffect) {
    SoundDir sounds;
    Engine engine;
    auto* src = engine.scene().CreateObject("m")->AddComponent<AudioSource>();
    src->clip = Assets::LoadClip("sound/BGM");
    ASSERT_NE(src->clip, nullptr);
    src->music = true;
    src->loop = true;
    src->Play();
    // 12 s on a 10 s clip, so only looping can keep it playing.
    for (int i = 0; i < 60 * 12; ++i) engine.Step(1.f / 60);
    EXPECT_TRUE(src->isPlaying());
    Audio::PauseAll();
    EXPECT_FALSE(src->isPlaying());
    Audio::ResumeAll();
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(Audio::TakeStartedEffects().empty());
}

TEST(Audio, MissingOrBrokenClipsAreNullNotFatal) {
    SoundDir sounds;
    Engine engine;
    SetLogToStderr(false);
    EXPECT_EQ(Assets::LoadClip("sound/nothing"), nullptr);
    // This file exists but is not Ogg, so it fails in parsing, whereas the one above fails because
    // there is no file.
    EXPECT_EQ(Assets::LoadClip("sound/junk"), nullptr);
    SetLogToStderr(true);
    auto* src = engine.scene().CreateObject("s")->AddComponent<AudioSource>();
    src->Play();  // no clip: nothing happens
    EXPECT_FALSE(src->isPlaying());
}
