/*
 * Exercises the effect pool and the music source of AudioManager by stepping an engine that holds
 * little else. An effect moves a source from the free list to the playing list, and the source
 * returns once the clip's length has passed in real time. For music, the manager remembers a clip
 * and a volume that can differ from what the source is playing. Several cases depend on that
 * difference.
 */
#include "services/AudioManager.hpp"

#include <gtest/gtest.h>

#include "platform/Engine.hpp"
#include "platform/Time.hpp"

namespace {
constexpr float kFrame = 1.f / 60;

struct AudioFixture : ::testing::Test {
    lk::Engine engine;
    AudioManager* audio = nullptr;
    // The lengths of 0.5 s and 2 s set when a source returns. Cases run 0.7 s and 2.2 s, which
    // leaves 0.2 s of margin.
    lk::AudioClip shortClip{"sound/test_short", 0.5f, -1};
    lk::AudioClip longClip{"sound/test_long", 2.f, -1};
    lk::AudioClip music{"sound/test_music", 30.f, -1};

    void SetUp() override {
        lk::GameObject* go = engine.scene().CreateObject("AudioManager");
        audio = go->AddComponent<AudioManager>();
        if (AudioManager::GetInstance() != audio) audio->Awake();
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine.Step(kFrame);
    }
    size_t Free() const { return audio->FreeEffects().size(); }
    size_t Busy() const { return audio->PlayingEffects().size(); }
};
}  // namespace

TEST_F(AudioFixture, CreatesMusicAndTenEffectSources) {
    EXPECT_EQ(AudioManager::GetInstance(), audio);
    ASSERT_NE(audio->BgmSource(), nullptr);
    EXPECT_EQ(Free(), 10u);
    EXPECT_EQ(Busy(), 0u);
    EXPECT_NEAR(audio->BgmVolume(), 0.25f, 1e-6);
}

TEST_F(AudioFixture, EleventhEffectIsSilentUntilASourceReturns) {
    // Ten plays use up the pool, so the next request finds no free source.
    for (int i = 0; i < 10; ++i) audio->PlayEffect(&longClip, 0.6f);
    EXPECT_EQ(Free(), 0u);
    lk::AudioSource* first = audio->PlayingEffects().front();
    audio->PlayEffect(&shortClip, 0.6f);  // dropped: no queue, no stealing
    EXPECT_EQ(Busy(), 10u);
    for (auto* s : audio->PlayingEffects()) EXPECT_EQ(s->clip, &longClip);

    Run(2.2f);
    EXPECT_EQ(Free(), 10u);
    // Sources are taken from the front of the free list and return to its back. After all ten have
    // come back in order, the front is again the one used first.
    audio->PlayEffect(&shortClip, 0.6f);
    ASSERT_EQ(Busy(), 1u);
    EXPECT_EQ(audio->PlayingEffects().front(), first) << "the source freed longest ago is reused first";
    EXPECT_NEAR(first->volume, 0.6f, 1e-6);
}

// A frozen game clock (pause, year end) must not hold the pool: sources come back on real time.
TEST_F(AudioFixture, SourcesReturnOnRealTimeWhileGameTimeStandsStill) {
    lk::Time::SetTimeScale(0);
    for (int i = 0; i < 10; ++i) audio->PlayEffect(&shortClip, 0.6f);
    EXPECT_EQ(Free(), 0u);
    // Steps 42 frames with the time scale at 0. A return timed by game time would never come due
    // here.
    Run(0.7f);
    EXPECT_EQ(Free(), 10u);
    audio->PlayEffect(&shortClip, 0.6f);
    EXPECT_EQ(Busy(), 1u);
}

// Two playing sources leave eight free, at indexes 0 to 7. Stopping goes from the last to the
// first, so b lands at 8 and a at 9, which also decides the order of reuse.
TEST_F(AudioFixture, StopEffectFreesEverySourceInReverseOrder) {
    audio->PlayEffect(&longClip, 0.6f);
    audio->PlayEffect(&longClip, 0.6f);
    lk::AudioSource* a = audio->PlayingEffects()[0];
    lk::AudioSource* b = audio->PlayingEffects()[1];
    audio->StopEffect();
    EXPECT_EQ(Busy(), 0u);
    ASSERT_EQ(Free(), 10u);
    EXPECT_EQ(audio->FreeEffects()[8], b);
    EXPECT_EQ(audio->FreeEffects()[9], a);
    Run(2.2f);  // the pending returns find nothing to move
    // If a late return added its source again, the list would hold more than ten.
    EXPECT_EQ(Free(), 10u);
}

// A null clip, an unknown path and the off switch each end the call before a source is taken, so a
// failed play cannot shrink the pool.
TEST_F(AudioFixture, SwitchedOffOrMissingEffectsTakeNoSource) {
    audio->PlayEffect(nullptr, 0.6f);
    audio->PlayEffect("sound/no_such_clip", 0.6f);
    EXPECT_EQ(Busy(), 0u);
    audio->_disableEffect = true;
    audio->PlayEffect(&shortClip, 0.6f);
    EXPECT_EQ(Busy(), 0u);
}

TEST_F(AudioFixture, DisableEffectStopsWhatSoundsButTheFieldDoesNot) {
    audio->PlayEffect(&longClip, 0.6f);
    audio->_disableEffect = true;  // what the settings toggle writes: sounding effects play on
    EXPECT_EQ(Busy(), 1u);
    audio->_disableEffect = false;
    audio->DisableEffect(true);
    EXPECT_EQ(Busy(), 0u);
}

// While music plays, a second call leaves the source alone and updates only the remembered values:
// the source keeps its clip, while BgmClip and BgmVolume report the new clip and 0.9.
TEST_F(AudioFixture, SecondPlayBgmOnlyRemembersItsArguments) {
    audio->PlayBgm(&music, true, 0.5f);
    EXPECT_TRUE(audio->BgmIsPlaying());
    EXPECT_EQ(audio->BgmSource()->clip, &music);
    lk::AudioClip other{"sound/other", 10.f, -1};
    audio->PlayBgm(&other, false, 0.9f);
    EXPECT_EQ(audio->BgmSource()->clip, &music);
    EXPECT_EQ(audio->BgmClip(), &other);
    EXPECT_NEAR(audio->BgmVolume(), 0.9f, 1e-6);
}

// The volume goes from 0.5 to 0.1, and the call made while music is off then stores 0.4, which is
// what the restart uses. The restart also loops, although both calls passed false.
TEST_F(AudioFixture, DisableBgmRestartsTheRememberedClipLoopingAtItsVolume) {
    audio->PlayBgm(&music, false, 0.5f);
    audio->ChangeBgmVolume(0.1f);
    audio->DisableBgm(true);
    EXPECT_FALSE(audio->BgmIsPlaying());
    audio->PlayBgm(&music, false, 0.4f);  // switched off: remembered only
    EXPECT_FALSE(audio->BgmIsPlaying());
    audio->DisableBgm(false);
    EXPECT_TRUE(audio->BgmIsPlaying());
    EXPECT_TRUE(audio->BgmSource()->loop);
    EXPECT_NEAR(audio->BgmSource()->volume, 0.4f, 1e-6);
}

// Music is paused rather than stopped, so returning to the foreground resumes it. The effect is
// ended and its source goes back to the pool.
TEST_F(AudioFixture, BackgroundPausesMusicAndSilencesEffects) {
    audio->PlayBgm(&music, true, 0.5f);
    audio->PlayEffect(&longClip, 0.6f);
    audio->OnApplicationPause(true);
    EXPECT_TRUE(audio->BgmIsPaused());
    EXPECT_EQ(Busy(), 0u);
    audio->OnApplicationPause(false);
    EXPECT_FALSE(audio->BgmIsPaused());
    EXPECT_TRUE(audio->BgmIsPlaying());
}
