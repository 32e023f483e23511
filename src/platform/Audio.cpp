#include "platform/Audio.hpp"

#include <vector>

namespace lk {
AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip(o.clip), volume(o.volume), loop(o.loop), music(o.music) {}
AudioSource::~AudioSource() = default;
void AudioSource::Play() {}
void AudioSource::Stop() {}
void AudioSource::Pause() {}
void AudioSource::UnPause() {}
bool AudioSource::isPlaying() const { return false; }
void AudioSource::SetVolume(float v) { volume = v; }
namespace Audio {
std::vector<std::string> TakeStartedEffects() { return {}; }
void PauseAll() {}
void ResumeAll() {}
}  // namespace Audio
}  // namespace lk
