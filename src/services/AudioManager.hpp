#pragma once
// The one sound service: a music source and a fixed pool of ten effect sources. Callers load clips
// by path ("sound/click") or hand a clip in; a missing clip plays nothing.
#include <deque>
#include <string>
#include <vector>

#include "platform/Audio.hpp"
#include "platform/Behaviour.hpp"

class AudioManager : public lk::Behaviour {
public:
    LK_CLONEABLE(AudioManager)
    AudioManager() = default;
    AudioManager(const AudioManager&);
    ~AudioManager() override;

    static AudioManager* GetInstance();

    void PlayBgm(lk::AudioClip* clip, bool loop, float volume);
    void PlayBgm(const std::string& path, bool loop, float volume);
    void StopBgm();
    void PauseBgm();
    void ResumeBgm();
    void ChangeBgmVolume(float volume);
    void DisableBgm(bool value);
    void PlayEffect(lk::AudioClip* clip, float volume);
    void PlayEffect(const std::string& path, float volume);
    /// The volume of every effect the game plays.
    static constexpr float kEffectVolume = 0.6f;
    /// Plays an effect at kEffectVolume on the running service; nothing when there is none (unit tests).
    static void PlayGameEffect(const std::string& path);
    void StopEffect();
    void ChangeEffectVolume(float volume);
    void DisableEffect(bool value);
    void UpdateBgmDisable(bool value);
    void UpdateEffectDisable(bool value);
    void StopAll();
    void DisableFocusWatcher();
    void EnableFocusWatcher();
    /// Going to the background pauses the music and silences the effects; coming back resumes.
    void PauseAll();
    void ResumeAll();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    /// Free sources (front: freed longest ago) and sources in use, in the order taken.
    const std::deque<lk::AudioSource*>& FreeEffects() const { return _effects; }
    const std::vector<lk::AudioSource*>& PlayingEffects() const { return _playingEffects; }
    lk::AudioSource* BgmSource() const { return _bgm; }
    lk::AudioClip* BgmClip() const { return _bgmClip; }
    bool BgmIsPlaying() const { return _bgmIsPlaying; }
    bool BgmIsPaused() const { return _bgmIsPaused; }
    float BgmVolume() const { return _bgmVolume; }

    static constexpr int DEFAULT_EFFECT_MAX_COUNT = 10;

    bool _disableFocusWatcher = false;
    bool _disableBgm = false;
    bool _disableEffect = false;

protected:
    void Init();
    void Dispose();

private:
    void PlayBgmInner(lk::AudioClip* clip, bool loop, float volume);
    void StopBgmInner();
    void PauseBgmInner();
    void ResumeBgmInner();
    void DisableBgmInner(bool value);
    void PlayEffectInner(lk::AudioClip* clip, float volume);
    lk::AudioSource* GetEffect();
    lk::Routine HandleEffect(lk::AudioSource* source);

    lk::AudioSource* _bgm = nullptr;
    bool _bgmIsPlaying = false;
    bool _bgmIsPaused = false;
    std::deque<lk::AudioSource*> _effects;
    std::vector<lk::AudioSource*> _playingEffects;
    lk::AudioClip* _bgmClip = nullptr;
    float _bgmVolume = 0.25f;
    bool inited_ = false;

    static AudioManager* Instance;
};
