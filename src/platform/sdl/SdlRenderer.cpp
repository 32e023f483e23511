#include "platform/sdl/SdlRenderer.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.hpp"
#include "platform/sdl/SdlText.hpp"

namespace lk {

SdlRenderer::SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, const std::string& fontPath)
    : window_(window), renderer_(renderer), text_(std::make_unique<SdlText>(renderer, fontPath)) {}

SdlRenderer::~SdlRenderer() {
    text_.reset();
    for (auto& t : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    if (frame_) SDL_DestroyTexture(frame_);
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
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    hasFrame_ = false;
    frameDirty_ = true;
}

bool SdlRenderer::EnsureFrameTexture() {
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return false;
    // The letterboxed 16:9 area in output pixels.
    float k = std::min(ow / kScreenWidth, oh / kScreenHeight);
    int fw = std::max(1, static_cast<int>(std::lround(kScreenWidth * k)));
    int fh = std::max(1, static_cast<int>(std::lround(kScreenHeight * k)));
    if (frame_ && !frameDirty_ && fw == frameW_ && fh == frameH_) return true;
    frameDirty_ = false;
    if (frame_ && fw == frameW_ && fh == frameH_) return true;
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, fw, fh);
    hasFrame_ = false;
    if (!frame_) {
        Log(std::string("renderer: cannot make the frame texture: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    frameW_ = fw;
    frameH_ = fh;
    k_ = fw / kScreenWidth;
    return true;
}

void SdlRenderer::Present() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (frame_ && hasFrame_) {
        // The logical size makes SDL letterbox this into the window.
        SDL_Rect dst{0, 0, static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight)};
        SDL_RenderCopy(renderer_, frame_, nullptr, &dst);
    }
    SDL_RenderPresent(renderer_);
}

bool SdlRenderer::Screenshot(const std::string& path) {
    if (!frame_ || !hasFrame_) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, frameW_, frameH_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frame_);
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
    SDL_SetRenderTarget(renderer_, previous);
    bool ok = rc == 0;
    if (ok) {
        // Opaque: the frame has no meaningful alpha.
        for (int y = 0; y < s->h; ++y) {
            Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) row[x] |= 0xFF000000u;
        }
        ok = IMG_SavePNG(s, path.c_str()) == 0;
    }
    if (!ok) Log("screenshot: cannot write " + path + ": " + SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace lk
