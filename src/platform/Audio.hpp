#pragma once
// Audio sources and clips. Clips load by path ("sound/click" -> <assets>/sound/click.ogg).
// Without a sound device the sources behave the same: they "play" for the clip's length.
#include <memory>
#include <string>

#include "platform/Object.hpp"

namespace lk {

struct AudioClip {
    std::string path;
    float length = 0;  ///< seconds
    int backendId = -1;
};

class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource&);
    ~AudioSource() override;
    LK_CLONEABLE(AudioSource)

    AudioClip* clip = nullptr;
    float volume = 1;
    bool loop = false;
    /// The one music stream rather than an effect channel.
    bool music = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    void SetVolume(float v);

    int channel_ = -1;  ///< engine side
    float startedAt_ = -1, pausedAt_ = -1;
    bool paused_ = false;
};

namespace Audio {
/// Every effect started since the last call, by clip path (the driver's dump).
std::vector<std::string> TakeStartedEffects();
void PauseAll();
void ResumeAll();
}  // namespace Audio

}  // namespace lk
