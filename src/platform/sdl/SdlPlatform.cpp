#include "platform/sdl/SdlPlatform.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <filesystem>

#include "platform/Log.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlInput.hpp"
#include "platform/sdl/SdlRenderer.hpp"

namespace lk {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
}

std::unique_ptr<IPlatform> MakeSdlPlatform(const SdlOptions& options, std::string* error) {
    return SdlPlatform::Create(options, error);
}

SdlPlatform::SdlPlatform(const SdlOptions& options) : options_(options) {}

SdlPlatform::~SdlPlatform() {
    renderer_.reset();  // its textures go before the SDL renderer
    audio_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::unique_ptr<SdlPlatform>();
    };
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("cannot start SDL video: ") + SDL_GetError());

    std::unique_ptr<SdlPlatform> p(new SdlPlatform(options));
    int w = options.width > 0 ? options.width : 1280;
    int h = options.height > 0 ? options.height : 720;
    p->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!p->window_) return fail(std::string("cannot make a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(p->window_, 320, 180);

    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    p->sdlRenderer_ = SDL_CreateRenderer(p->window_, -1, flags);
    if (!p->sdlRenderer_) {
        std::string why = SDL_GetError();
        p->sdlRenderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (!p->sdlRenderer_) return fail("cannot make a renderer: " + why + "; " + SDL_GetError());
        Log("window: no accelerated renderer (" + why + "); drawing in software");
    }
    // Mouse and touch coordinates arrive in this logical space; the frame is letterboxed into it.
    SDL_RenderSetLogicalSize(p->sdlRenderer_, static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight));
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(p->sdlRenderer_, &info);
    p->vsyncActive_ = options.vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC);

    IMG_Init(IMG_INIT_PNG);
    p->renderer_ = std::make_unique<SdlRenderer>(p->window_, p->sdlRenderer_, options.fontPath);
    p->audio_ = std::make_unique<SdlAudio>();
    p->input_ = std::make_unique<SdlInput>();
    p->start_ = SDL_GetPerformanceCounter();
    Log(std::string("window: ") + std::to_string(w) + "x" + std::to_string(h) + ", renderer " +
        (info.name ? info.name : "?") + (p->vsyncActive_ ? ", vsync" : ", frame cap 60/s"));
    return p;
}

std::vector<AppEvent> SdlPlatform::PollEvents() {
    std::vector<AppEvent> out;
    input_->BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        AppEvent a = input_->Handle(e);
        if (a != AppEvent::None) out.push_back(a);
        // On a phone the next poll may block until the app comes back: let the game see this now
        // (it saves the table) and leave the rest of the queue for the next frame.
        if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERBACKGROUND) break;
    }
    if (input_->TakeDeviceReset()) renderer_->ReloadTextures();
    if (input_->TakeScreenshotRequest()) {
        std::string name = NextScreenshotName();
        if (renderer_->Screenshot(name)) Log("screenshot: " + name);
    }
    return out;
}

IRenderer& SdlPlatform::renderer() { return *renderer_; }
IAudioBackend& SdlPlatform::audio() { return *audio_; }

double SdlPlatform::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlPlatform::Present() {
    renderer_->Present();
    CapFrameRate();
}

void SdlPlatform::CapFrameRate() {
    double now = Now();
    double spent = now - lastPresent_;
    if (vsyncActive_) {
        // Some drivers claim vsync and return at once; after a run of such frames, cap by hand.
        fastFrames_ = spent < kFrameSeconds / 3 ? fastFrames_ + 1 : 0;
        if (fastFrames_ > 30) {
            vsyncActive_ = false;
            Log("window: vsync does not hold the frame rate; capping at 60/s");
        }
    }
    // Vsync that returns well before the frame is due (a software GL on a busy machine) must not run
    // the game past 60/s either: the driver then queues frames without bound, and memory with them.
    if (spent < (vsyncActive_ ? kFrameSeconds * 0.75 : kFrameSeconds)) {
        Uint32 ms = static_cast<Uint32>((kFrameSeconds - spent) * 1000.0);
        if (ms > 0) SDL_Delay(ms);
    }
    lastPresent_ = Now();
}

std::string SdlPlatform::NextScreenshotName() {
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::string name = "screenshot-" + std::to_string(n) + ".png";
        if (!std::filesystem::exists(name, ec)) return name;
    }
}

}  // namespace lk
