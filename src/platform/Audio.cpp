/*
 * Tracks what each source is playing and forwards its commands to the current engine's audio
 * backend. channel_ is -1 while the source has no channel, and the methods test it before they
 * address the backend. Without an engine Backend returns nullptr, and Play then leaves the source
 * as it was.
 */
#include "platform/Audio.hpp"

#include <vector>

#include "platform/Engine.hpp"
#include "platform/Time.hpp"

namespace lk {
namespace {
std::vector<std::string> g_started;

IAudioBackend* Backend() { return Engine::HasCurrent() ? &Engine::Current().platform().audio() : nullptr; }
}  // namespace

// The channel and timing fields are left at their defaults: with a shared channel_, destroying the
// copy would stop the original's sound.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip(o.clip), volume(o.volume), loop(o.loop), music(o.music) {}

AudioSource::~AudioSource() {
    if (channel_ >= 0) Stop();
}

void AudioSource::Play() {
    if (!clip) return;
    auto* b = Backend();
    if (!b) return;
    // A source holds one channel at a time, so playing again cuts off its previous sound.
    if (channel_ >= 0) b->Stop(channel_, music);
    channel_ = b->Play(clip->backendId, volume, loop, music);
    startedAt_ = Time::unscaledTime();
    pausedAt_ = -1;
    paused_ = false;
    if (!music) g_started.push_back(clip->path);
}

void AudioSource::Stop() {
    if (auto* b = Backend(); b && channel_ >= 0) b->Stop(channel_, music);
    channel_ = -1;
    paused_ = false;
}

void AudioSource::Pause() {
    if (channel_ < 0 || paused_) return;
    if (auto* b = Backend()) b->Pause(channel_, music);
    paused_ = true;
    pausedAt_ = Time::unscaledTime();
}

void AudioSource::UnPause() {
    if (channel_ < 0 || !paused_) return;
    if (auto* b = Backend()) b->Resume(channel_, music);
    paused_ = false;
    // Moves the start forward by the length of the pause, so isPlaying does not count it. Started
    // at 10, paused at 12 and resumed at 15, the start becomes 13 and 2 seconds count as played.
    startedAt_ += Time::unscaledTime() - pausedAt_;
    pausedAt_ = -1;
}

bool AudioSource::isPlaying() const {
    if (channel_ < 0 || paused_ || !clip) return false;
    // Effect channels are reused: past the clip's end the channel may be someone else's.
    if (!loop && Time::unscaledTime() - startedAt_ >= clip->length) return false;
    auto* b = Backend();
    return b && b->IsPlaying(channel_, music);
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (auto* b = Backend(); b && channel_ >= 0) b->SetVolume(channel_, music, v);
}

namespace Audio {
std::vector<std::string> TakeStartedEffects() {
    std::vector<std::string> out;
    // The swap empties the list, so each started effect is reported once.
    out.swap(g_started);
    return out;
}
void PauseAll() {
    if (auto* b = Backend()) b->PauseAll();
}
void ResumeAll() {
    if (auto* b = Backend()) b->ResumeAll();
}
}  // namespace Audio
}  // namespace lk
