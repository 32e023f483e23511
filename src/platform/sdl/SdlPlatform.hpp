#pragma once
// The real front end over SDL2: a resizable landscape window showing the logical 1280 x 720 screen
// letterboxed, mouse and first-touch input, app lifecycle events, drawing, text and sound.
#include <memory>
#include <string>

#include "platform/Backend.hpp"

struct SDL_Window;
struct SDL_Renderer;

namespace lk {

class SdlRenderer;
class SdlAudio;
class SdlInput;

struct SdlOptions {
    std::string title = "灵卡";
    int width = 1280, height = 720;
    bool vsync = true;
    std::string fontPath;  ///< empty: the bundled subset under the assets root, else the system CJK font
};

/// A window with its renderer and mixer; nullptr (with the reason in error) when no window can be made.
std::unique_ptr<IPlatform> MakeSdlPlatform(const SdlOptions& options, std::string* error);

class SdlPlatform : public IPlatform {
public:
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    /// nullptr with the reason in error when SDL, the window or the renderer cannot start.
    static std::unique_ptr<SdlPlatform> Create(const SdlOptions& options, std::string* error);

    std::vector<AppEvent> PollEvents() override;
    IRenderer& renderer() override;
    IAudioBackend& audio() override;
    double Now() override;
    void Present() override;
    bool headless() const override { return false; }

    /// The next free "screenshot-<n>.png" in the current folder (never overwrites one).
    static std::string NextScreenshotName();

    SDL_Window* window() const { return window_; }

private:
    explicit SdlPlatform(const SdlOptions& options);
    void CapFrameRate();

    SdlOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<SdlInput> input_;
    bool vsyncActive_ = false;
    double lastPresent_ = 0;
    unsigned long long start_ = 0;
    int fastFrames_ = 0;
};

}  // namespace lk
