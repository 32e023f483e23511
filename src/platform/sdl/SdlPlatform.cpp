#include "platform/sdl/SdlPlatform.hpp"

#include <SDL2/SDL.h>

#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlInput.hpp"
#include "platform/sdl/SdlRenderer.hpp"

namespace lk {

std::unique_ptr<IPlatform> MakeSdlPlatform(const SdlOptions& options, std::string* error) {
    return SdlPlatform::Create(options, error);
}

SdlPlatform::SdlPlatform(const SdlOptions& options) : options_(options) {}
SdlPlatform::~SdlPlatform() = default;

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlOptions&, std::string* error) {
    if (error) *error = "not yet";
    return nullptr;
}

std::vector<AppEvent> SdlPlatform::PollEvents() { return {}; }
IRenderer& SdlPlatform::renderer() { return *renderer_; }
IAudioBackend& SdlPlatform::audio() { return *audio_; }
double SdlPlatform::Now() { return 0; }
void SdlPlatform::Present() {}
std::string SdlPlatform::NextScreenshotName() { return "screenshot-1.png"; }
void SdlPlatform::CapFrameRate() {}

}  // namespace lk
