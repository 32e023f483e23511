/*
 * Checks the SDL sound backend through its public calls: the length worked out from a raw buffer,
 * clips loaded from disk, and the handles that playing gives back. WriteWav puts a small file in
 * the temp folder, LoadClip turns it into a clip id and a length, Play turns the id into a handle,
 * and Stop, Pause and IsPlaying take that handle with the same music flag that Play was given.
 * Failures come back as -1. The fixture opens a fresh SdlAudio for each test.
 */
#include "platform/sdl/SdlAudio.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

using lk::SdlAudio;

namespace {

// A mono 16-bit WAV of the given length: the mixer decodes it like any clip.
std::string WriteWav(const std::string& name, int rate, float seconds) {
    // Per process: ctest runs the tests side by side.
    auto path = (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name)).string();
    // Cut down to whole samples: 22050 * 0.75 is 16537.5 and gives 16537, so a decoded length can
    // fall just short of the one asked for.
    uint32_t samples = static_cast<uint32_t>(rate * seconds);
    uint32_t dataBytes = samples * 2;
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8, plus the samples.
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(dataBytes);
    std::vector<int16_t> pcm(samples, 0);
    // A sawtooth from -10000 to 9800 that starts over every 100 samples, so the clip is not
    // silence.
    for (uint32_t i = 0; i < samples; ++i) pcm[i] = static_cast<int16_t>((i % 100) * 200 - 10000);
    f.write(reinterpret_cast<const char*>(pcm.data()), dataBytes);
    // The stream closes as the function returns, so the file is complete before the caller loads
    // it.
    return path;
}

}  // namespace

// Length is bytes over frequency, channels and bytes per sample: 176400 / (44100 * 2 * 2) is 1
// second. The float case has 4 bytes a sample.
TEST(SdlAudio, BufferSeconds) {
    struct Case {
        uint32_t bytes;
        int freq, channels;
        uint16_t format;
        float seconds;
    } cases[] = {
        {44100 * 2 * 2, 44100, 2, AUDIO_S16SYS, 1.f},
        {22050 * 2, 44100, 1, AUDIO_S16SYS, 0.5f},
        {48000 * 4 * 2 * 3, 48000, 2, AUDIO_F32SYS, 3.f},
        {1000, 0, 2, AUDIO_S16SYS, 0.f},  // no frequency: no length rather than a division by zero
    };
    for (auto& c : cases) EXPECT_NEAR(SdlAudio::BufferSeconds(c.bytes, c.freq, c.channels, c.format), c.seconds, 1e-4);
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio_ = std::make_unique<SdlAudio>();
        // A skip here keeps the test body from running, but TearDown still runs.
        if (!audio_->open()) GTEST_SKIP() << "no mixer, not even on the dummy driver";
    }
    void TearDown() override {
        audio_.reset();
        // With an error code, remove does not throw, and a name this test never wrote is no error.
        std::error_code ec;
        for (const char* f : {"lk_audio_len.wav", "lk_audio_loop.wav", "lk_audio_pause.wav", "lk_audio_junk.ogg"})
            std::filesystem::remove(std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + f), ec);
    }
    std::unique_ptr<SdlAudio> audio_;
};

TEST_F(SdlAudioTest, ClipLengthComesFromTheDecodedClip) {
    float length = 0;
    int id = audio_->LoadClip(WriteWav("lk_audio_len.wav", 22050, 0.75f), length);
    ASSERT_GE(id, 0);
    EXPECT_NEAR(length, 0.75f, 0.01f);
    // The same file again is the same clip.
    float again = 0;
    // Writing again gives the same path and bytes. The repeat must return the old id and still
    // fill in the length.
    EXPECT_EQ(audio_->LoadClip(WriteWav("lk_audio_len.wav", 22050, 0.75f), again), id);
    EXPECT_NEAR(again, length, 1e-6);
}

TEST_F(SdlAudioTest, MissingOrBrokenClipIsRefused) {
    // Starts at 1, so the zero below proves that a failed load resets it.
    float length = 1;
    EXPECT_EQ(audio_->LoadClip("/nonexistent/sound/click", length), -1);
    EXPECT_EQ(length, 0.f);
    auto junk = (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_lk_audio_junk.ogg")).string();
    std::ofstream(junk) << "not a sound";
    EXPECT_EQ(audio_->LoadClip(junk, length), -1);
    EXPECT_EQ(audio_->Play(-1, 1, false, false), -1);
    EXPECT_EQ(audio_->Play(999, 1, false, true), -1);
}

TEST_F(SdlAudioTest, StaleHandleDoesNotTouchTheNextSoundOnItsChannel) {
    float length = 0;
    int id = audio_->LoadClip(WriteWav("lk_audio_loop.wav", 22050, 0.5f), length);
    ASSERT_GE(id, 0);
    int first = audio_->Play(id, 0.6f, true, false);
    ASSERT_GE(first, 0);
    audio_->Stop(first, false);
    EXPECT_FALSE(audio_->IsPlaying(first, false));
    int second = audio_->Play(id, 0.6f, true, false);  // takes the freed channel again
    ASSERT_GE(second, 0);
    // Clip and arguments are the same, yet the handle must differ, or an old handle could not be
    // told from a new one.
    EXPECT_NE(second, first);
    // If a handle meant only its channel, these two calls would silence the second sound.
    audio_->Stop(first, false);
    audio_->Pause(first, false);
    EXPECT_TRUE(audio_->IsPlaying(second, false));
    audio_->Stop(second, false);
}

TEST_F(SdlAudioTest, ResumeAllLeavesASoundPausedOnItsOwn) {
    float length = 0;
    int id = audio_->LoadClip(WriteWav("lk_audio_pause.wav", 22050, 0.5f), length);
    ASSERT_GE(id, 0);
    int a = audio_->Play(id, 0.6f, true, false);
    int b = audio_->Play(id, 0.6f, true, false);
    int music = audio_->Play(id, 0.5f, true, true);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    // Music answers with handle 0, which is a success.
    ASSERT_EQ(music, 0);
    // Paused before PauseAll on purpose: ResumeAll has to remember which sounds were already
    // paused and leave them so.
    audio_->Pause(b, false);
    audio_->PauseAll();
    EXPECT_FALSE(audio_->IsPlaying(a, false));
    EXPECT_FALSE(audio_->IsPlaying(music, true));
    audio_->ResumeAll();
    EXPECT_TRUE(audio_->IsPlaying(a, false));
    EXPECT_FALSE(audio_->IsPlaying(b, false));
    EXPECT_TRUE(audio_->IsPlaying(music, true));
    audio_->Stop(music, true);
    EXPECT_FALSE(audio_->IsPlaying(music, true));
}

#ifdef LINGKA_SOURCE_ASSETS
TEST_F(SdlAudioTest, EveryGameSoundDecodes) {
    const char* names[] = {"BGM", "click", "tanchuang", "kaibao", "hecheng", "chushou", "jiesuan", "start"};
    for (const char* n : names) {
        std::string path = std::string(LINGKA_SOURCE_ASSETS) + "/sound/" + n;  // the extension is found
        if (!std::filesystem::exists(path + ".ogg")) continue;  // the content may not be there yet
        float length = 0;
        EXPECT_GE(audio_->LoadClip(path, length), 0) << n;
        // Wide bounds that catch an empty clip or a length in the wrong unit.
        EXPECT_GT(length, 0.02f) << n;
        EXPECT_LT(length, 600.f) << n;
    }
}
#endif
