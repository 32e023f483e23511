#include "platform/sdl/SdlRenderer.hpp"

#include "platform/sdl/SdlText.hpp"

namespace lk {

SdlRenderer::SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, const std::string& fontPath)
    : window_(window), renderer_(renderer), text_(std::make_unique<SdlText>(renderer, fontPath)) {}
SdlRenderer::~SdlRenderer() = default;
int SdlRenderer::LoadTexture(const std::string&) { return -1; }
void SdlRenderer::DrawScene(Scene&) {}
bool SdlRenderer::Screenshot(const std::string&) { return false; }
void SdlRenderer::Present() {}
void SdlRenderer::ReloadTextures() {}

}  // namespace lk
