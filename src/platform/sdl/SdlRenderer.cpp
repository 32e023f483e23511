/*
 * Holds the loaded PNG textures, addressed by their index in textures_, and draws a scene at the
 * largest scale that fits the output. Loading also records which stretches of each pixel row are
 * opaque, so that Opaque can tell whether a source rectangle may be drawn without blending.
 * DrawScene remembers its scene, and Screenshot draws that scene again into an off-screen texture.
 * After a device reset ReloadTextures rebuilds the textures in place, so indices handed out
 * earlier stay valid.
 */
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

// Every texture here belongs to the SDL renderer, which this class does not destroy; it must
// outlive this object.
SdlRenderer::~SdlRenderer() {
    DropLooks();
    text_.reset();
    for (auto& t : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
}

namespace {

// The runs of at least kOpaqueRun opaque pixels of every row: a large sprite that lies wholly in them
// (a table cloth, a panel) is drawn without blending, which need not read what lies under it.
constexpr int kOpaqueRun = 64;

// The runs of row y are runs[rowStart[y]] up to, not including, runs[rowStart[y + 1]], so rowStart
// ends with one entry more than there are rows. Each run is a half-open pair of columns: opaque
// pixels 10 to 99 give {10, 100}, which is 90 long and kept, while {150, 200} is only 50 long and
// dropped.
void FindOpaqueRuns(SDL_Surface* s, std::vector<uint32_t>& rowStart, std::vector<std::pair<int, int>>& runs) {
    rowStart.assign(1, 0);
    runs.clear();
    const SDL_PixelFormat* f = s->format;
    bool alpha = f->Amask != 0;
    bool fullyOpaque = !alpha && f->palette == nullptr && !SDL_HasColorKey(s);
    if (!fullyOpaque && !(alpha && f->BytesPerPixel == 4)) {
        // All zeros make every row's range empty, so Opaque refuses any rectangle of this texture.
        rowStart.assign(static_cast<size_t>(s->h) + 1, 0);  // nothing known to be opaque
        return;
    }
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        if (fullyOpaque) {
            runs.push_back({0, s->w});
        } else {
            const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            int start = -1;
            // Goes one step past the last column, where solid is false without reading a pixel, to
            // close a run that reaches the right edge.
            for (int x = 0; x <= s->w; ++x) {
                bool solid = x < s->w && (row[x] & f->Amask) == f->Amask;
                if (solid && start < 0) start = x;
                if (!solid && start >= 0) {
                    if (x - start >= kOpaqueRun) runs.push_back({start, x});
                    start = -1;
                }
            }
        }
        rowStart.push_back(static_cast<uint32_t>(runs.size()));
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

}  // namespace

// A path already loaded gives its old index. A failed load adds no entry, so the next call tries
// the file again.
int SdlRenderer::LoadTexture(const std::string& pngPath) {
    for (size_t i = 0; i < textures_.size(); ++i)
        if (textures_[i].path == pngPath && textures_[i].texture) return static_cast<int>(i);
    SDL_Surface* surface = IMG_Load(pngPath.c_str());
    SDL_Texture* tex = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (!tex) {
        Log("renderer: cannot load " + pngPath + ": " + (surface ? SDL_GetError() : IMG_GetError()));
        if (surface) SDL_FreeSurface(surface);
        return -1;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    TextureEntry e;
    e.path = pngPath;
    e.texture = tex;
    SDL_QueryTexture(tex, nullptr, nullptr, &e.w, &e.h);
    // Needs the surface's pixels, so it comes before the surface is freed.
    FindOpaqueRuns(surface, e.rowStart, e.opaqueRuns);
    SDL_FreeSurface(surface);
    textures_.push_back(std::move(e));
    return static_cast<int>(textures_.size()) - 1;
}

// Each row of r must lie within a single run. Columns 20 to 90 fit in {10, 100}, but one
// transparent pixel between them would split the run and fail the test. The right edge needs no
// check of its own, because no run ends beyond the texture's width.
bool SdlRenderer::Opaque(const TextureEntry& te, const RectI& r) {
    if (r.w < kOpaqueRun || r.h < kOpaqueRun || r.x < 0 || r.y < 0 || r.y + r.h > te.h ||
        te.rowStart.size() != static_cast<size_t>(te.h) + 1)
        return false;
    for (int y = r.y; y < r.y + r.h; ++y) {
        bool inside = false;
        for (uint32_t i = te.rowStart[y]; i < te.rowStart[y + 1] && !inside; ++i)
            inside = te.opaqueRuns[i].first <= r.x && r.x + r.w <= te.opaqueRuns[i].second;
        if (!inside) return false;
    }
    return true;
}

// Sizes and opaque runs are kept from the first load. An entry that fails to reload keeps its
// index but has a null texture.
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

// The smaller ratio decides: an output of 1920 x 1200 for a 1280 x 720 screen gives k = 1.5 and an
// area of 1920 x 1080, so fills is false. On failure none of the results are written.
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
    outW_ = w;
    outH_ = h;
    // Only a borrowed pointer, kept for Screenshot.
    lastScene_ = &scene;
    ++frame_;
    DrawFrame(scene, nullptr);
    text_->EndFrame();
}

// Switching the cache off does not free what it already holds; DropLooks does that.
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

// When an engine exists, the remembered pointer is compared with its current scene before use, so
// a scene that has since been replaced is not drawn.
bool SdlRenderer::Screenshot(const std::string& path) {
    // The scene of the last frame is unchanged until the next frame runs: draw it again, off-screen.
    if (!lastScene_ || (Engine::HasCurrent() && &Engine::Current().scene() != lastScene_)) return false;
    int w = 0, h = 0;
    // Measured before the target is switched, because SDL reports the target's size while one is
    // set.
    if (!OutputArea(w, h)) return false;
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) {
        Log(std::string("screenshot: no off-screen texture: ") + SDL_GetError());
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // Without a surface the target is never switched, so there is nothing to restore.
    bool ok = s && SDL_SetRenderTarget(renderer_, target) == 0;
    if (ok) {
        k_ = w / kScreenWidth;
        outW_ = w;
        outH_ = h;
        DrawFrame(*lastScene_, target);
        // Reads from the current target, so it must come before the switch back, which happens
        // even if the read fails.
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
