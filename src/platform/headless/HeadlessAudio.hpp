#pragma once
// A sound backend with no device: clips "play" for their length on real time, read from the Ogg
// headers, so everything that waits for a sound to end behaves as with a device.
#include <map>
#include <string>
#include <vector>

#include "platform/Backend.hpp"

namespace lk {

class HeadlessAudio : public IAudioBackend {
public:
    int LoadClip(const std::string& path, float& length) override;
    int Play(int clipId, float volume, bool loop, bool music) override;
    void Stop(int channel, bool music) override;
    void Pause(int channel, bool music) override;
    void Resume(int channel, bool music) override;
    void SetVolume(int channel, bool music, float volume) override;
    bool IsPlaying(int channel, bool music) override;
    void PauseAll() override;
    void ResumeAll() override;

private:
    struct Voice {
        float length = 0;
        bool loop = false;
        double startedAt = 0;
        double pausedAt = -1;  ///< real time it was paused, -1 when running
        bool pausedAll = false;
    };
    Voice* Find(int channel, bool music);
    std::vector<float> clipLengths_;
    std::map<int, Voice> voices_;  ///< channel 0 is the music
    int nextChannel_ = 1;
};

}  // namespace lk
