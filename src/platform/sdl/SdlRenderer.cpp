#include "platform/sdl/SdlRenderer.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/sdl/SdlText.hpp"

namespace lk {

SdlRenderer::SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, const std::string& fontPath)
    : window_(window), renderer_(renderer), text_(std::make_unique<SdlText>(renderer, fontPath)) {}

SdlRenderer::~SdlRenderer() {
    DropLooks();
    text_.reset();
    for (auto& t : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
}

int SdlRenderer::LoadTexture(const std::string& pngPath) {
    for (size_t i = 0; i < textures_.size(); ++i)
        if (textures_[i].path == pngPath && textures_[i].texture) return static_cast<int>(i);
    SDL_Texture* tex = IMG_LoadTexture(renderer_, pngPath.c_str());
    if (!tex) {
        Log("renderer: cannot load " + pngPath + ": " + IMG_GetError());
        return -1;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    TextureEntry e;
    e.path = pngPath;
    e.texture = tex;
    SDL_QueryTexture(tex, nullptr, nullptr, &e.w, &e.h);
    textures_.push_back(e);
    return static_cast<int>(textures_.size()) - 1;
}

void SdlRenderer::ReloadTextures() {
    DropLooks();
    text_->DropTextures();
    for (auto& t : textures_) {
        if (t.texture) SDL_DestroyTexture(t.texture);
        t.texture = IMG_LoadTexture(renderer_, t.path.c_str());
        if (!t.texture) {
            Log("renderer: cannot reload " + t.path + ": " + IMG_GetError());
            continue;
        }
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    }
}

bool SdlRenderer::OutputArea(int& w, int& h, bool* fills) {
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return false;
    float k = std::min(ow / kScreenWidth, oh / kScreenHeight);
    w = std::max(1, static_cast<int>(std::lround(kScreenWidth * k)));
    h = std::max(1, static_cast<int>(std::lround(kScreenHeight * k)));
    if (fills) *fills = w == ow && h == oh;
    return true;
}

void SdlRenderer::DrawScene(Scene& scene) {
    int w = 0, h = 0;
    if (!OutputArea(w, h, &fillsOutput_)) return;
    k_ = w / kScreenWidth;
    lastScene_ = &scene;
    ++frame_;
    DrawFrame(scene, nullptr);
    text_->EndFrame();
}

void SdlRenderer::SetLookCache(bool on) { lookCache_ = on; }

size_t SdlRenderer::lookCount() const {
    size_t n = 0;
    for (const Look* l : cellOwner_) n += l != nullptr;
    return n;
}

void SdlRenderer::DropLooks() {
    if (atlas_) SDL_DestroyTexture(atlas_);
    atlas_ = nullptr;
    atlasK_ = 0;
    cellOwner_.clear();
    looks_.clear();
}

void SdlRenderer::Present() { SDL_RenderPresent(renderer_); }

bool SdlRenderer::Screenshot(const std::string& path) {
    // The scene of the last frame is unchanged until the next frame runs: draw it again, off-screen.
    if (!lastScene_ || (Engine::HasCurrent() && &Engine::Current().scene() != lastScene_)) return false;
    int w = 0, h = 0;
    if (!OutputArea(w, h)) return false;
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) {
        Log(std::string("screenshot: no off-screen texture: ") + SDL_GetError());
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = s && SDL_SetRenderTarget(renderer_, target) == 0;
    if (ok) {
        k_ = w / kScreenWidth;
        DrawFrame(*lastScene_, target);
        ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
        SDL_SetRenderTarget(renderer_, nullptr);  // back to the window's logical size and scale
    }
    if (ok) {
        // Opaque: the frame has no meaningful alpha.
        for (int y = 0; y < s->h; ++y) {
            Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) row[x] |= 0xFF000000u;
        }
        ok = IMG_SavePNG(s, path.c_str()) == 0;
    }
    if (!ok) Log("screenshot: cannot write " + path + ": " + SDL_GetError());
    if (s) SDL_FreeSurface(s);
    SDL_DestroyTexture(target);
    return ok;
}

}  // namespace lk
