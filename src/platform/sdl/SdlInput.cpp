#include "platform/sdl/SdlInput.hpp"

#include <SDL2/SDL.h>

namespace lk {

AppEvent SdlInput::Handle(const SDL_Event&) { return AppEvent::None; }
bool SdlInput::TakeScreenshotRequest() { bool r = screenshot_; screenshot_ = false; return r; }
bool SdlInput::TakeResized() { bool r = resized_; resized_ = false; return r; }
bool SdlInput::TakeDeviceReset() { bool r = deviceReset_; deviceReset_ = false; return r; }

}  // namespace lk
