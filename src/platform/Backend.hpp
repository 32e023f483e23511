#pragma once
// What a backend supplies: events, drawing, sound. The SDL2 backends live in sdl/, the null ones
// used by tests and --headless in headless/.
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.hpp"
#include "platform/Render.hpp"

namespace lk {

class Scene;

enum class AppEvent { None, Quit, FocusLost, FocusGained, Background, Foreground };

class IRenderer {
public:
    virtual ~IRenderer() = default;
    /// Loads the PNG of an atlas; returns a texture id, -1 on failure (headless: -1, not an error).
    virtual int LoadTexture(const std::string& pngPath) = 0;
    /// Draws the whole scene for this frame.
    virtual void DrawScene(Scene& scene) = 0;
    /// Writes the last drawn frame as PNG; false when there is nothing to write.
    virtual bool Screenshot(const std::string& path) = 0;
};

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    /// Loads the clip; fills length in seconds. Returns an id, -1 on failure.
    virtual int LoadClip(const std::string& path, float& length) = 0;
    /// Starts a clip; returns a channel (or 0 for music), -1 on failure.
    virtual int Play(int clipId, float volume, bool loop, bool music) = 0;
    virtual void Stop(int channel, bool music) = 0;
    virtual void Pause(int channel, bool music) = 0;
    virtual void Resume(int channel, bool music) = 0;
    virtual void SetVolume(int channel, bool music, float volume) = 0;
    virtual bool IsPlaying(int channel, bool music) = 0;
    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;
};

class IPlatform {
public:
    virtual ~IPlatform() = default;
    /// Feeds Input and returns the app events of this frame.
    virtual std::vector<AppEvent> PollEvents() = 0;
    virtual IRenderer& renderer() = 0;
    virtual IAudioBackend& audio() = 0;
    /// Seconds, monotonic.
    virtual double Now() = 0;
    /// Waits for the display (vsync) or sleeps out the frame; headless: returns at once.
    virtual void Present() {}
    virtual bool headless() const = 0;
};

/// Headless backends: no window, no sound device, frames back to back.
std::unique_ptr<IPlatform> MakeHeadlessPlatform();

}  // namespace lk
