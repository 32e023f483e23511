/*
 * Plays one music track and a pool of short effects on audio sources that Awake adds to the
 * object. Most public calls pass through Self to the registered instance, where an Inner method
 * does the work. An effect source moves from _effects to _playingEffects when taken, and back when
 * its clip's time is up or StopEffect runs. The last requested music clip and volume are
 * remembered, so DisableBgm can silence the music and later start it again.
 */
#include "services/AudioManager.hpp"

#include <algorithm>

#include "platform/Assets.hpp"
#include "platform/Object.hpp"

AudioManager* AudioManager::Instance = nullptr;

// Only settings are copied; copied source pointers would leave two managers driving the same
// sources.
AudioManager::AudioManager(const AudioManager& o)
    : lk::Behaviour(o),
      _disableFocusWatcher(o._disableFocusWatcher),
      _disableBgm(o._disableBgm),
      _disableEffect(o._disableEffect),
      _bgmVolume(o._bgmVolume) {}  // a copy makes its own sources when it wakes

AudioManager::~AudioManager() {
    if (Instance == this) Instance = nullptr;
}

AudioManager* AudioManager::GetInstance() { return Instance; }

void AudioManager::Awake() {
    Instance = this;
    Init();
}

void AudioManager::OnDestroy() {
    Dispose();
    if (Instance == this) Instance = nullptr;
}

void AudioManager::Init() {
    // A second pass would add another eleven sources to the object: one for music and ten for
    // effects.
    if (inited_) return;
    inited_ = true;
    _bgm = gameObject()->AddComponent<lk::AudioSource>();
    _bgm->music = true;
    for (int i = 0; i < DEFAULT_EFFECT_MAX_COUNT; ++i) _effects.push_back(gameObject()->AddComponent<lk::AudioSource>());
}

void AudioManager::Dispose() {
    _bgmClip = nullptr;
    _effects.clear();
    _playingEffects.clear();
}

// Every public operation works on the registered instance, whichever object it is called on.
static AudioManager& Self(AudioManager* me) {
    // Until an instance has registered itself, the call works on the object it was made on.
    auto* inst = AudioManager::GetInstance();
    return inst ? *inst : *me;
}

void AudioManager::PlayBgm(lk::AudioClip* clip, bool loop, float volume) { Self(this).PlayBgmInner(clip, loop, volume); }
void AudioManager::PlayBgm(const std::string& path, bool loop, float volume) {
    PlayBgm(lk::Assets::LoadClip(path), loop, volume);
}
void AudioManager::StopBgm() { Self(this).StopBgmInner(); }
void AudioManager::PauseBgm() { Self(this).PauseBgmInner(); }
void AudioManager::ResumeBgm() { Self(this).ResumeBgmInner(); }
void AudioManager::DisableBgm(bool value) { Self(this).DisableBgmInner(value); }
void AudioManager::PlayEffect(lk::AudioClip* clip, float volume) { Self(this).PlayEffectInner(clip, volume); }
void AudioManager::PlayEffect(const std::string& path, float volume) {
    auto& s = Self(this);
    if (s._disableEffect) return;  // no need to load what will not play
    s.PlayEffectInner(lk::Assets::LoadClip(path), volume);
}

void AudioManager::PlayGameEffect(const std::string& path) {
    if (AudioManager* a = GetInstance()) a->PlayEffect(path, kEffectVolume);
}

void AudioManager::PlayBgmInner(lk::AudioClip* clip, bool loop, float volume) {
    // Stored ahead of the checks, so a request made while music is disabled is the one
    // DisableBgm(false) starts later. While music is already playing, a request updates only these
    // two values and the current clip goes on.
    _bgmClip = clip;
    _bgmVolume = volume;
    if (_disableBgm || _bgmIsPlaying) return;
    if (!_bgm || !clip) return;  // a missing clip is remembered but plays nothing
    _bgmIsPlaying = true;
    _bgm->SetVolume(volume);
    _bgm->clip = clip;
    _bgm->loop = loop;
    _bgm->Play();
}

void AudioManager::StopBgmInner() {
    // The remembered clip survives a stop, which lets DisableBgm(false) start it again.
    if (!_bgmIsPlaying) return;
    _bgmIsPlaying = false;
    if (_bgm) _bgm->Stop();
}

void AudioManager::PauseBgmInner() {
    // Pausing leaves _bgmIsPlaying true, so a PlayBgm call during the pause starts nothing new.
    if (_bgmIsPaused) return;
    _bgmIsPaused = true;
    if (_bgm) _bgm->Pause();
}

void AudioManager::ResumeBgmInner() {
    if (!_bgmIsPaused) return;
    _bgmIsPaused = false;
    if (_bgm) _bgm->UnPause();
}

void AudioManager::ChangeBgmVolume(float volume) {
    auto& s = Self(this);
    // The new volume is not remembered: a restart through DisableBgm goes back to the one given to
    // PlayBgm.
    if (s._bgm) s._bgm->SetVolume(volume);
}

void AudioManager::DisableBgmInner(bool value) {
    if (value == _disableBgm) return;
    _disableBgm = value;
    // The restart always loops, whatever the original request asked for, because the loop setting
    // is not remembered.
    if (value) StopBgmInner();
    else if (_bgmClip) PlayBgmInner(_bgmClip, true, _bgmVolume);
}

void AudioManager::PlayEffectInner(lk::AudioClip* clip, float volume) {
    if (_disableEffect) return;
    if (!clip) return;  // missing asset: silent, and no source is held for it
    lk::AudioSource* src = GetEffect();
    // With all ten sources busy the new sound is dropped; none that is playing gets cut off for
    // it.
    if (!src) return;
    src->clip = clip;
    src->SetVolume(volume);
    // The clip must be set by now, because HandleEffect reads its length to time the source's
    // return.
    StartCoroutine(HandleEffect(src));
    src->Play();
}

lk::AudioSource* AudioManager::GetEffect() {
    if (_effects.empty()) return nullptr;
    // Taking from the front and returning to the back rotates the work through the whole pool.
    lk::AudioSource* src = _effects.front();
    _effects.pop_front();
    _playingEffects.push_back(src);
    return src;
}

// The source comes back after its clip's length in real time: a frozen game clock (pause, year end)
// must not hold the pool, or ten sounds in such a stretch would silence the rest.
lk::Routine AudioManager::HandleEffect(lk::AudioSource* source) {
    float length = source->clip ? source->clip->length : 0.f;
    co_await lk::WaitForSecondsRealtime{length};
    source->Stop();
    // StopEffect may already have returned this source. Adding it again would put it in the free
    // list twice and let two sounds share it.
    auto it = std::find(_playingEffects.begin(), _playingEffects.end(), source);
    if (it != _playingEffects.end()) {
        _playingEffects.erase(it);
        _effects.push_back(source);
    }
}

void AudioManager::StopEffect() {
    auto& s = Self(this);
    // Sources go back latest first: with A, B and C playing, the free list gains C, B, A in that
    // order.
    for (auto it = s._playingEffects.rbegin(); it != s._playingEffects.rend(); ++it) {
        s._effects.push_back(*it);
        (*it)->Stop();
    }
    s._playingEffects.clear();
}

void AudioManager::ChangeEffectVolume(float volume) {
    for (auto* src : Self(this)._effects) src->SetVolume(volume);
}

void AudioManager::DisableEffect(bool value) {
    auto& s = Self(this);
    if (value == s._disableEffect) return;
    s._disableEffect = value;
    // Switching effects off also cuts those now playing; switching them on starts nothing, since
    // stopped effects are not remembered.
    if (value) s.StopEffect();
}

// Unlike DisableBgm and DisableEffect, these two set the flag on this very object and neither stop
// nor start any sound.
void AudioManager::UpdateBgmDisable(bool value) { _disableBgm = value; }
void AudioManager::UpdateEffectDisable(bool value) { _disableEffect = value; }

void AudioManager::StopAll() {
    StopBgm();
    StopEffect();
}

void AudioManager::DisableFocusWatcher() { Self(this)._disableFocusWatcher = true; }
void AudioManager::EnableFocusWatcher() { Self(this)._disableFocusWatcher = false; }

void AudioManager::PauseAll() {
    PauseBgm();
    // Effects are stopped outright, not paused, so ResumeAll brings back the music alone.
    StopEffect();
}

void AudioManager::ResumeAll() {
    if (!Self(this)._disableBgm) ResumeBgm();
}

// A phone app sent to the background must fall silent; it picks the music up again on return.
void AudioManager::OnApplicationPause(bool paused) {
    if (paused) PauseAll();
    else ResumeAll();
}
