#include "platform/sdl/SdlText.hpp"

namespace lk {

SdlText::SdlText(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), overridePath_(std::move(fontPath)) {}
SdlText::~SdlText() = default;
bool SdlText::EnsureFont() { return false; }
const RenderedText& SdlText::Get(const std::string&, const TextStyle&) { return none_; }
void SdlText::EndFrame() {}
void SdlText::DropTextures() {}

}  // namespace lk
