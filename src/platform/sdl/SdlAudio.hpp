#pragma once
// Sound through SDL2_mixer: one music stream and 32 effect channels. Clips are decoded once; their
// length comes from the decoded samples (or the stream's duration for long music). With no sound
// device the dummy driver stands in, so clip lengths and channels behave the same.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Backend.hpp"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace lk {

class SdlAudio : public IAudioBackend {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int LoadClip(const std::string& path, float& length) override;
    int Play(int clipId, float volume, bool loop, bool music) override;
    void Stop(int channel, bool music) override;
    void Pause(int channel, bool music) override;
    void Resume(int channel, bool music) override;
    void SetVolume(int channel, bool music, float volume) override;
    bool IsPlaying(int channel, bool music) override;
    void PauseAll() override;
    void ResumeAll() override;

    /// The mixer opened (on a real device or on the dummy driver).
    bool open() const { return open_; }
    /// The name of the audio driver in use ("dummy" without a sound device).
    const std::string& driver() const { return driver_; }

    static constexpr int kChannels = 32;
    /// Seconds of a decoded buffer.
    static float BufferSeconds(uint32_t bytes, int frequency, int channels, uint16_t format);
    /// Files larger than this are streamed as music rather than decoded whole.
    static constexpr long kStreamBytes = 1L << 20;
    /// Clips longer than this (by their Ogg headers) are streamed as music too.
    static constexpr double kStreamSeconds = 10;

private:
    struct Clip {
        std::string path;
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
        bool streamOnly = false;
        float length = 0;
    };
    // An effect handle is the channel plus its play generation, so a stale handle never touches a
    // newer sound that reuses the channel.
    int Handle(int channel) const { return channel + kChannels * generation_[channel]; }
    int ChannelOf(int handle) const;
    bool OpenMixer();

    bool open_ = false;
    std::string driver_;
    int frequency_ = 0, channels_ = 0;
    uint16_t format_ = 0;
    std::vector<Clip> clips_;
    int generation_[kChannels] = {};
    Mix_Music* current_ = nullptr;
    bool allPaused_ = false;
    std::vector<int> pausedByAll_;
    bool musicPausedByAll_ = false;
};

}  // namespace lk
