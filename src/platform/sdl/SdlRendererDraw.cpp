// Scene traversal and the drawing of sprites, images and labels.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "platform/Ui.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlText.hpp"

namespace lk {

// Triangles of one texture, in the target's logical pixels.
struct SdlMesh {
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
};

namespace {

using Mesh = SdlMesh;
constexpr float kPi = 3.14159265358979f;

// Local points are output pixels around the centre, y up; the centre is in output pixels, y down.
struct Placement {
    float cx = 0, cy = 0;
    float cosA = 1, sinA = 0;
    SDL_FPoint Map(float lx, float ly) const {
        float rx = lx * cosA - ly * sinA;
        float ry = lx * sinA + ly * cosA;
        return {cx + rx, cy - ry};
    }
};

SDL_Color ToSdl(Color c) { return {c.r, c.g, c.b, c.a}; }

// Cards cached at most this many frames after they were last seen, and looks drawn at most this
// many a frame (the rest are drawn layer by layer meanwhile).
constexpr uint64_t kLookKeepFrames = 120;
// Output pixels a side of the blocks in which what opaque cards hide is reckoned.
constexpr int kBlock = 8;
constexpr int kLookRendersPerFrame = 24;

// The look key: raw bytes of what decides a card's pixels.
template <class T>
void Put(std::string& key, const T& v) {
    key.append(reinterpret_cast<const char*>(&v), sizeof v);
}
// A length in output pixels, to 1/64 pixel: what a card's layers lie at, free of float noise.
int32_t Quantise(float px) { return static_cast<int32_t>(std::lround(px * 64)); }

}  // namespace

Vec2 SdlRenderer::WorldToScreen(Vec3 w) const {
    const Camera& cam = Camera::main();
    float ppu = cam.PixelsPerUnit();
    return {(w.x - cam.position.x) * ppu + kScreenWidth / 2 + shift_.x,
            (w.y - cam.position.y) * ppu + kScreenHeight / 2 + shift_.y};
}

void SdlRenderer::Collect(Transform& t, std::vector<Item>& world, std::vector<Item>& screen, int& seq) {
    GameObject* go = t.gameObject();
    if (!go || !go->activeSelf() || go->IsDestroying()) return;
    for (auto& c : go->components()) {
        if (!c->enabled() || c->IsDestroying()) continue;
        // By exact type (nothing derives from either): a full table is thousands of components a
        // frame, and a failed dynamic_cast walks the type's bases comparing names.
        const Component& comp = *c;
        const std::type_info& type = typeid(comp);
        if (type == typeid(SpriteRenderer)) {
            auto* sr = static_cast<SpriteRenderer*>(c.get());
            world.push_back({sr, sr->sortingOrder, seq++, true});
        } else if (type == typeid(Canvas)) {
            auto* cv = static_cast<Canvas*>(c.get());
            (cv->mode == Canvas::Mode::WorldSpace ? world : screen).push_back({cv, cv->sortingOrder, seq++, false});
        }
    }
    for (Transform* ch : t.children()) Collect(*ch, world, screen, seq);
}

void SdlRenderer::DrawFrame(Scene& scene, SDL_Texture* target) {
    std::vector<Item> world, screen;
    int seq = 0;
    for (GameObject* root : scene.Roots()) Collect(root->transform(), world, screen, seq);
    auto byOrder = [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    };
    std::sort(world.begin(), world.end(), byOrder);
    std::sort(screen.begin(), screen.end(), byOrder);
    std::vector<Group> groups;
    PrepareLooks(world, groups);  // may draw into the atlas, so before the frame's target is set

    SDL_SetRenderTarget(renderer_, target);
    if (target) SDL_RenderSetScale(renderer_, k_, k_);  // a texture target draws in its own pixels
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = Clip{};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (target || fillsOutput_) {
        // The ground is opaque and covers the whole output: clearing to it is the cheapest fill.
        SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, 255);
        SDL_RenderClear(renderer_);
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);  // the letterbox bars
        SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, 255);
        SDL_FRect table{0, 0, kScreenWidth, kScreenHeight};
        SDL_RenderFillRectF(renderer_, &table);
    }

    FindVisible(groups);
    // What lies under all the cards from the atlas (the cloth) need not be drawn where their faces are.
    size_t firstCard = world.size();
    for (const Group& g : groups)
        if (g.look && g.look->cell >= 0) {
            firstCard = g.item;
            break;
        }
    size_t next = 0;  // the next group of the world list
    for (size_t i = 0; i < world.size(); ++i) {
        underCards_ = i < firstCard && firstCard < world.size();
        if (next < groups.size() && groups[next].item == i) {
            const Group& g = groups[next++];
            if (g.look && g.look->cell >= 0) {
                AddLookQuad(g, next - 1);
                ++i;  // its canvas is in the look
                continue;
            }
        }
        FlushLooks();
        const Item& it = world[i];
        if (it.sprite)
            DrawSpriteRenderer(*static_cast<const SpriteRenderer*>(it.component));
        else
            DrawCanvas(*static_cast<const Canvas*>(it.component));
    }
    underCards_ = false;
    FlushLooks();
    for (const Item& it : screen) DrawCanvas(*static_cast<const Canvas*>(it.component));

    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = Clip{};
}

void SdlRenderer::ApplyClip(const Clip& c) {
    if (c.on == clip_.on && (!c.on || (c.x0 == clip_.x0 && c.y0 == clip_.y0 && c.x1 == clip_.x1 && c.y1 == clip_.y1)))
        return;
    clip_ = c;
    if (!c.on) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    int x0 = static_cast<int>(std::floor(c.x0)), y0 = static_cast<int>(std::floor(c.y0));
    int x1 = static_cast<int>(std::ceil(c.x1)), y1 = static_cast<int>(std::ceil(c.y1));
    // An empty clip rect would mean "no clipping" to SDL: keep one pixel off-screen instead.
    SDL_Rect r = x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::DrawCanvas(const Canvas& canvas) {
    DrawCanvasTree(canvas.transform(), canvas, canvas.mode == Canvas::Mode::WorldSpace, Clip{});
}

void SdlRenderer::DrawCanvasTree(const Transform& t, const Canvas& canvas, bool world, Clip clip) {
    GameObject* go = t.gameObject();
    if (!go || !go->activeSelf() || go->IsDestroying()) return;
    ApplyClip(clip);
    for (auto& c : go->components()) {
        if (!c->enabled() || c->IsDestroying()) continue;
        if (auto* img = dynamic_cast<const Image*>(c.get()))
            DrawImage(*img, world);
        else if (auto* label = dynamic_cast<const Label*>(c.get()))
            DrawLabel(*label, world);
    }
    // A scroll view shows its content only inside its own box.
    if (auto* scroll = go->GetComponent<ScrollRect>(); scroll && scroll->enabled()) {
        if (auto* g = go->GetComponent<Graphic>()) {
            Vec3 p = t.position();
            Vec3 s = t.lossyScale();
            float unit = world ? Camera::main().PixelsPerUnit() : 1.f;
            Vec2 c = world ? WorldToScreen(p) : p.xy();
            float hw = std::abs(g->size.x * s.x) * unit / 2, hh = std::abs(g->size.y * s.y) * unit / 2;
            Clip box{true, PxX(c.x - hw), PxY(c.y + hh), PxX(c.x + hw), PxY(c.y - hh)};
            if (clip.on) {
                box.x0 = std::max(box.x0, clip.x0);
                box.y0 = std::max(box.y0, clip.y0);
                box.x1 = std::min(box.x1, clip.x1);
                box.y1 = std::min(box.y1, clip.y1);
            }
            clip = box;
        }
    }
    for (Transform* ch : t.children()) {
        GameObject* cg = ch->gameObject();
        if (!cg) continue;
        // A nested canvas is drawn on its own, at its own sorting order.
        if (auto* nested = cg->GetComponent<Canvas>(); nested && nested->enabled() && nested != &canvas) continue;
        DrawCanvasTree(*ch, canvas, world, clip);
    }
    ApplyClip(clip);
}

namespace {

// Draws a textured or plain polygon unless it lies wholly outside the screen. An upright rectangle
// goes through the plain copy and fill calls, which every renderer does fastest.
// cullW, cullH: the target's size; bounds, when given, grows by the polygon's box. opaque: every
// pixel of the texture drawn is opaque, and so is the colour: blending would change nothing.
template <class Box>
void Submit(SDL_Renderer* r, SDL_Texture* tex, const Mesh& m, float cullW, float cullH, Box* bounds,
            bool opaque = false) {
    if (m.v.empty() || m.idx.empty()) return;
    float x0 = m.v[0].position.x, x1 = x0, y0 = m.v[0].position.y, y1 = y0;
    for (auto& v : m.v) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    if (x1 < 0 || y1 < 0 || x0 > cullW || y0 > cullH) return;
    if (bounds) {
        bounds->x0 = std::min(bounds->x0, x0);
        bounds->y0 = std::min(bounds->y0, y0);
        bounds->x1 = std::max(bounds->x1, x1);
        bounds->y1 = std::max(bounds->y1, y1);
    }
    if (m.v.size() == 4 && m.idx.size() == 6) {
        const SDL_Vertex &a = m.v[0], &b = m.v[1], &c = m.v[2];  // top left, top right, bottom right
        bool upright = a.position.y == b.position.y && b.position.x == c.position.x &&
                       a.position.x < b.position.x && b.position.y < c.position.y;
        if (upright) {
            SDL_FRect dst{a.position.x, a.position.y, b.position.x - a.position.x, c.position.y - b.position.y};
            SDL_Color col = a.color;
            if (!tex) {
                SDL_SetRenderDrawColor(r, col.r, col.g, col.b, col.a);
                SDL_RenderFillRectF(r, &dst);
                return;
            }
            int tw = 0, th = 0;
            if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) == 0 && a.tex_coord.x <= b.tex_coord.x &&
                b.tex_coord.y <= c.tex_coord.y) {
                SDL_FRect src{a.tex_coord.x * tw, a.tex_coord.y * th, (b.tex_coord.x - a.tex_coord.x) * tw,
                              (c.tex_coord.y - b.tex_coord.y) * th};
                SDL_Rect isrc{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                              static_cast<int>(std::lround(src.w)), static_cast<int>(std::lround(src.h))};
                if (isrc.w <= 0 || isrc.h <= 0) return;
                SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
                SDL_SetTextureAlphaMod(tex, col.a);
                if (opaque && col.a == 255) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
                SDL_RenderCopyF(r, tex, &isrc, &dst);
                if (opaque && col.a == 255) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                return;
            }
        }
    }
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    SDL_RenderGeometry(r, tex, m.v.data(), static_cast<int>(m.v.size()), m.idx.data(),
                       static_cast<int>(m.idx.size()));
}

// A rectangle of local corners (lx0, ly0)-(lx1, ly1) with texture coordinates u0..u1, v0..v1 (v down).
void AddRect(Mesh& m, const Placement& p, float lx0, float ly0, float lx1, float ly1, float u0, float v0,
             float u1, float v1, SDL_Color c) {
    int base = static_cast<int>(m.v.size());
    m.v.push_back({p.Map(lx0, ly1), c, {u0, v0}});
    m.v.push_back({p.Map(lx1, ly1), c, {u1, v0}});
    m.v.push_back({p.Map(lx1, ly0), c, {u1, v1}});
    m.v.push_back({p.Map(lx0, ly0), c, {u0, v1}});
    for (int i : {0, 1, 2, 0, 2, 3}) m.idx.push_back(base + i);
}

// A pie from 12 o'clock clockwise over fill of the turn, cut to the box.
void AddRadial(Mesh& m, const Placement& p, float hw, float hh, float fill, float u0, float v0, float u1,
               float v1, SDL_Color c) {
    auto vertex = [&](float nx, float ny) {
        SDL_FPoint tc{u0 + (nx + 1) / 2 * (u1 - u0), v0 + (1 - (ny + 1) / 2) * (v1 - v0)};
        return SDL_Vertex{p.Map(nx * hw, ny * hh), c, tc};
    };
    auto boundary = [](float deg, float& nx, float& ny) {
        float a = deg * kPi / 180;
        float cx = std::cos(a), cy = std::sin(a);
        float k = std::max(std::abs(cx), std::abs(cy));
        nx = cx / k;
        ny = cy / k;
    };
    std::vector<float> angles{90.f};
    float end = 90.f - 360.f * fill;
    for (float corner : {45.f, -45.f, -135.f, -225.f})
        if (corner < 90.f && corner > end) angles.push_back(corner);
    angles.push_back(end);
    int centre = static_cast<int>(m.v.size());
    m.v.push_back(vertex(0, 0));
    for (float a : angles) {
        float nx, ny;
        boundary(a, nx, ny);
        m.v.push_back(vertex(nx, ny));
    }
    for (size_t i = 1; i + 1 < angles.size() + 1; ++i) {
        m.idx.push_back(centre);
        m.idx.push_back(centre + static_cast<int>(i));
        m.idx.push_back(centre + static_cast<int>(i) + 1);
    }
}

}  // namespace

void SdlRenderer::DrawSpriteRenderer(const SpriteRenderer& sr) {
    const Sprite* sp = sr.sprite;
    if (!sp || sp->texture < 0 || sp->texture >= static_cast<int>(textures_.size())) return;
    const TextureEntry& te = textures_[sp->texture];
    if (!te.texture || te.w <= 0 || te.h <= 0) return;
    const Transform& t = sr.transform();
    Vec3 s = t.lossyScale();
    float unit = Camera::main().PixelsPerUnit();
    Vec2 c = WorldToScreen(t.position());
    float a = t.angle() * kPi / 180;
    Placement p{PxX(c.x), PxY(c.y), std::cos(a), std::sin(a)};
    float hw = sr.size.x * s.x * unit / 2, hh = sr.size.y * s.y * unit / 2;
    Mesh m;
    AddRect(m, p, -hw, -hh, hw, hh, float(sp->rect.x) / te.w, float(sp->rect.y) / te.h,
            float(sp->rect.x + sp->rect.w) / te.w, float(sp->rect.y + sp->rect.h) / te.h, ToSdl(sr.color));
    bool opaque = Opaque(te, sp->rect);
    if (underCards_ && !lookBounds_ && a == 0 && hw > 0 && hh > 0 && DrawUncovered(te.texture, m, opaque)) return;
    Submit(renderer_, te.texture, m, cullW_, cullH_, lookBounds_, opaque);
}

// An upright textured rectangle drawn only over the blocks no card face covers, as a few rectangles
// sampled exactly as the whole would be. false when nothing of it is covered (drawn whole instead).
bool SdlRenderer::DrawUncovered(SDL_Texture* tex, const Mesh& m, bool opaque) {
    int gw = (outW_ + kBlock - 1) / kBlock, gh = (outH_ + kBlock - 1) / kBlock;
    if (covered_.size() != static_cast<size_t>(gw) * gh || gw <= 0 || gh <= 0) return false;
    const SDL_Vertex &tl = m.v[0], &br = m.v[2];  // AddRect's corners: top left, bottom right
    float X0 = tl.position.x * k_, Y0 = tl.position.y * k_, X1 = br.position.x * k_, Y1 = br.position.y * k_;
    float qx0 = std::max(0.f, X0), qy0 = std::max(0.f, Y0);
    float qx1 = std::min(float(outW_), X1), qy1 = std::min(float(outH_), Y1);
    if (!(qx0 < qx1 && qy0 < qy1) || !(X0 < X1 && Y0 < Y1)) return false;
    int bx0 = static_cast<int>(qx0) / kBlock, by0 = static_cast<int>(qy0) / kBlock;
    int bx1 = std::min(gw, static_cast<int>(std::ceil(qx1)) / kBlock + 1);
    int by1 = std::min(gh, static_cast<int>(std::ceil(qy1)) / kBlock + 1);
    bool any = false;
    for (int by = by0; by < by1 && !any; ++by)
        for (int bx = bx0; bx < bx1 && !any; ++bx) any = covered_[static_cast<size_t>(by) * gw + bx] != 0;
    if (!any) return false;
    // Rows of blocks into runs of uncovered ones; rows of the same runs merged.
    std::vector<Piece> pieces, open;
    std::vector<std::pair<int, int>> runs, last;
    bool first = true;
    for (int by = by0; by < by1; ++by) {
        runs.clear();
        const uint8_t* row = &covered_[static_cast<size_t>(by) * gw];
        for (int bx = bx0; bx < bx1;) {
            if (row[bx]) {
                ++bx;
                continue;
            }
            int start = bx;
            while (bx < bx1 && !row[bx]) ++bx;
            runs.push_back({start * kBlock, bx * kBlock});
        }
        if (!first && runs == last) {
            for (Piece& p : open) p.y1 = (by + 1) * kBlock;
        } else {
            pieces.insert(pieces.end(), open.begin(), open.end());
            open.clear();
            for (auto& r : runs) open.push_back({r.first, by * kBlock, r.second, (by + 1) * kBlock});
            last = runs;
            first = false;
        }
    }
    pieces.insert(pieces.end(), open.begin(), open.end());
    // Cut to the rectangle; texture coordinates and colour as the whole rectangle has them.
    Mesh out;
    float du = (br.tex_coord.x - tl.tex_coord.x) / (X1 - X0), dv = (br.tex_coord.y - tl.tex_coord.y) / (Y1 - Y0);
    for (const Piece& p : pieces) {
        float x0 = std::max(X0, float(p.x0)), y0 = std::max(Y0, float(p.y0));
        float x1 = std::min(X1, float(p.x1)), y1 = std::min(Y1, float(p.y1));
        if (!(x0 < x1 && y0 < y1)) continue;
        SDL_FPoint uv0{tl.tex_coord.x + (x0 - X0) * du, tl.tex_coord.y + (y0 - Y0) * dv};
        SDL_FPoint uv1{tl.tex_coord.x + (x1 - X0) * du, tl.tex_coord.y + (y1 - Y0) * dv};
        if (x1 == X1) uv1.x = br.tex_coord.x;
        if (y1 == Y1) uv1.y = br.tex_coord.y;
        int base = static_cast<int>(out.v.size());
        out.v.push_back({{x0 / k_, y0 / k_}, tl.color, uv0});
        out.v.push_back({{x1 / k_, y0 / k_}, tl.color, {uv1.x, uv0.y}});
        out.v.push_back({{x1 / k_, y1 / k_}, tl.color, uv1});
        out.v.push_back({{x0 / k_, y1 / k_}, tl.color, {uv0.x, uv1.y}});
        for (int i : {0, 1, 2, 0, 2, 3}) out.idx.push_back(base + i);
    }
    if (out.idx.empty()) return true;  // wholly covered
    bool none = opaque && tl.color.a == 255;
    if (none) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderGeometry(renderer_, tex, out.v.data(), static_cast<int>(out.v.size()), out.idx.data(),
                       static_cast<int>(out.idx.size()));
    if (none) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlRenderer::DrawImage(const Image& img, bool world) {
    if (img.color.a == 0) return;
    const Transform& t = img.transform();
    SDL_Texture* tex = nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    float aspect = 0;
    if (const Sprite* sp = img.sprite) {
        // A sprite whose picture failed to load draws nothing rather than a coloured box.
        if (sp->texture < 0 || sp->texture >= static_cast<int>(textures_.size())) return;
        const TextureEntry& te = textures_[sp->texture];
        if (!te.texture || te.w <= 0 || te.h <= 0) return;
        tex = te.texture;
        u0 = float(sp->rect.x) / te.w;
        v0 = float(sp->rect.y) / te.h;
        u1 = float(sp->rect.x + sp->rect.w) / te.w;
        v1 = float(sp->rect.y + sp->rect.h) / te.h;
        if (sp->rect.h > 0) aspect = float(sp->rect.w) / sp->rect.h;
    }
    Vec3 s = t.lossyScale();
    float unit = world ? Camera::main().PixelsPerUnit() : 1.f;
    Vec2 c = world ? WorldToScreen(t.position()) : t.position().xy();
    float a = t.angle() * kPi / 180;
    Placement p{PxX(c.x), PxY(c.y), std::cos(a), std::sin(a)};
    float hw = img.size.x * s.x * unit / 2, hh = img.size.y * s.y * unit / 2;
    if (img.preserveAspect && aspect > 0 && hh != 0 && hw != 0) {
        float box = std::abs(hw / hh);
        if (box > aspect)
            hw = std::copysign(std::abs(hh) * aspect, hw);
        else
            hh = std::copysign(std::abs(hw) / aspect, hh);
    }
    float fill = std::clamp(img.fillAmount, 0.f, 1.f);
    SDL_Color col = ToSdl(img.color);
    Mesh m;
    switch (img.fillMethod) {
        case Image::FillMethod::None:
            AddRect(m, p, -hw, -hh, hw, hh, u0, v0, u1, v1, col);
            break;
        case Image::FillMethod::Horizontal:
            if (fill <= 0) return;
            AddRect(m, p, -hw, -hh, -hw + 2 * hw * fill, hh, u0, v0, u0 + (u1 - u0) * fill, v1, col);
            break;
        case Image::FillMethod::Vertical:
            if (fill <= 0) return;
            AddRect(m, p, -hw, -hh, hw, -hh + 2 * hh * fill, u0, v1 - (v1 - v0) * fill, u1, v1, col);
            break;
        case Image::FillMethod::Radial360:
            if (fill <= 0) return;
            if (fill >= 1)
                AddRect(m, p, -hw, -hh, hw, hh, u0, v0, u1, v1, col);
            else
                AddRadial(m, p, hw, hh, fill, u0, v0, u1, v1, col);
            break;
    }
    Submit(renderer_, tex, m, cullW_, cullH_, lookBounds_);
}

void SdlRenderer::DrawLabel(const Label& label, bool world) {
    if (label.text.empty() || label.color.a == 0 || label.maxVisibleCharacters == 0) return;
    const Transform& t = label.transform();
    Vec3 s = t.lossyScale();
    float unit = world ? Camera::main().PixelsPerUnit() : 1.f;
    float px = label.fontSize * std::abs(s.y) * unit * k_;  // rasterised in output pixels
    if (!(px >= 1.f) || px > 2000.f) return;                // too small to read, or nonsense
    float bw = std::abs(label.size.x * s.x) * unit;          // logical pixels
    TextStyle style;
    style.pixelSize = px;
    style.boxWidth = bw * k_;
    style.align = label.align;
    style.bold = label.bold;
    style.wrap = label.wrap;
    style.outline = label.outline;
    style.maxVisible = label.maxVisibleCharacters;
    style.base = label.color;
    const RenderedText& r = text_->Get(label.text, style);
    if (!r.texture) return;

    Vec2 c = world ? WorldToScreen(t.position()) : t.position().xy();
    float a = t.angle() * kPi / 180;
    Placement p{PxX(c.x), PxY(c.y), std::cos(a), std::sin(a)};
    float tw = r.w * r.scale / k_, th = r.h * r.scale / k_;
    float left = label.align == TextAlign::Left    ? -bw / 2
                 : label.align == TextAlign::Right ? bw / 2 - tw
                                                   : -tw / 2;
    float top = th / 2;
    if (a == 0) {
        // Whole output pixels keep unrotated text sharp.
        left = std::round((p.cx + left) * k_) / k_ - p.cx;
        top = p.cy - std::round((p.cy - top) * k_) / k_;
    }
    Mesh m;
    AddRect(m, p, left, top - th, left + tw, top, 0, 0, 1, 1, SDL_Color{255, 255, 255, label.color.a});
    Submit(renderer_, r.texture, m, cullW_, cullH_, lookBounds_);
}

// ---- Card looks ----------------------------------------------------------------------------------
// A card's layers (its sprite, name, picture, badges and their labels) are half a dozen draws, each
// with its own texture; a full table is thousands of texture switches a frame, which cost a software
// rasteriser more than the pixels and a phone GPU a draw call each. A card whose layers are as they
// were is drawn instead from a cell of the look atlas, where its layers were drawn once, with the
// card's centre on a whole output pixel: the cells of consecutive cards go out in one draw call.
// The atlas holds premultiplied colours, which the plain blend makes of straight-alpha layers drawn
// over a clear cell, so one quad of it blends exactly as its layers did one by one.

bool SdlRenderer::LookKey(const SpriteRenderer& sr, const Canvas& cv, Vec2 centre, std::string& key) const {
    const Transform& t = sr.transform();
    if (t.angle() != 0) return false;  // a turning card is drawn as it turns
    Put(key, k_);
    const Sprite* sp = sr.sprite;
    if (sp && sp->texture >= 0 && sp->texture < static_cast<int>(textures_.size()) &&
        textures_[sp->texture].texture && textures_[sp->texture].w > 0 && textures_[sp->texture].h > 0) {
        Put(key, sp->texture);
        Put(key, sp->rect.x);
        Put(key, sp->rect.y);
        Put(key, sp->rect.w);
        Put(key, sp->rect.h);
    } else {
        Put(key, int32_t{-1});
    }
    Vec3 s = t.lossyScale();
    float unit = Camera::main().PixelsPerUnit() * k_;
    float hw = sr.size.x * s.x * unit / 2, hh = sr.size.y * s.y * unit / 2;
    if (!Inside(0, 0, hw, hh)) return false;
    Put(key, Quantise(hw));
    Put(key, Quantise(hh));
    Put(key, sr.color);
    return KeyCanvasTree(cv.transform(), cv, centre, key);
}

// Whether a box of half sizes hw, hh (output pixels) at rel from a card's centre fits its cell.
bool SdlRenderer::Inside(float relX, float relY, float hw, float hh) const {
    if (!atlas_) return true;  // the cell is made to fit the first card; its layers are checked as drawn
    return std::abs(relX) + std::abs(hw) <= cellW_ / 2.f && std::abs(relY) + std::abs(hh) <= cellH_ / 2.f;
}

// What DrawCanvasTree would draw, relative to the card's centre; false for what no look can hold
// (a turned layer, a scroll view's clip).
bool SdlRenderer::KeyCanvasTree(const Transform& t, const Canvas& canvas, Vec2 centre, std::string& key) const {
    GameObject* go = t.gameObject();
    if (!go || !go->activeSelf() || go->IsDestroying()) return true;
    float unit = Camera::main().PixelsPerUnit();
    for (auto& c : go->components()) {
        if (!c->enabled() || c->IsDestroying()) continue;
        auto* img = dynamic_cast<const Image*>(c.get());
        auto* label = img ? nullptr : dynamic_cast<const Label*>(c.get());
        if (!img && !label) continue;
        if (t.angle() != 0) return false;
        Vec3 s = t.lossyScale();
        Vec2 rel = WorldToScreen(t.position()) - centre;
        if (img) {
            if (img->color.a == 0) continue;
            int32_t tex = -1;
            RectI rect{};
            if (const Sprite* sp = img->sprite) {
                if (sp->texture < 0 || sp->texture >= static_cast<int>(textures_.size())) continue;
                const TextureEntry& te = textures_[sp->texture];
                if (!te.texture || te.w <= 0 || te.h <= 0) continue;
                tex = sp->texture;
                rect = sp->rect;
            }
            float hw = img->size.x * s.x * unit * k_ / 2, hh = img->size.y * s.y * unit * k_ / 2;
            if (!Inside(rel.x * k_, rel.y * k_, hw, hh)) return false;  // a bar above the card
            Put(key, 'I');
            Put(key, tex);
            Put(key, rect.x);
            Put(key, rect.y);
            Put(key, rect.w);
            Put(key, rect.h);
            Put(key, Quantise(rel.x * k_));
            Put(key, Quantise(rel.y * k_));
            Put(key, Quantise(hw));
            Put(key, Quantise(hh));
            Put(key, img->preserveAspect);
            Put(key, static_cast<int32_t>(img->fillMethod));
            Put(key, std::clamp(img->fillAmount, 0.f, 1.f));
            Put(key, img->color);
        } else {
            if (label->text.empty() || label->color.a == 0 || label->maxVisibleCharacters == 0) continue;
            float px = label->fontSize * std::abs(s.y) * unit * k_;
            if (!(px >= 1.f) || px > 2000.f) continue;
            if (!Inside(rel.x * k_, rel.y * k_, label->size.x * s.x * unit * k_ / 2, label->size.y * s.y * unit * k_ / 2))
                return false;
            Put(key, 'L');
            Put(key, Quantise(rel.x * k_));
            Put(key, Quantise(rel.y * k_));
            Put(key, px);
            Put(key, std::abs(label->size.x * s.x) * unit);
            Put(key, static_cast<int32_t>(label->align));
            Put(key, label->bold);
            Put(key, label->wrap);
            Put(key, label->outline);
            Put(key, static_cast<int32_t>(label->maxVisibleCharacters));
            Put(key, label->color);
            Put(key, static_cast<uint32_t>(label->text.size()));
            key += label->text;
        }
    }
    if (auto* scroll = go->GetComponent<ScrollRect>(); scroll && scroll->enabled()) return false;
    for (Transform* ch : t.children()) {
        GameObject* cg = ch->gameObject();
        if (!cg) continue;
        if (auto* nested = cg->GetComponent<Canvas>(); nested && nested->enabled() && nested != &canvas) continue;
        if (!KeyCanvasTree(*ch, canvas, centre, key)) return false;
    }
    return true;
}

void SdlRenderer::PrepareLooks(const std::vector<Item>& world, std::vector<Group>& groups) {
    if (!lookCache_ || !lookCacheOk_) return;
    if (atlas_ && atlasK_ != k_) DropLooks();  // another output scale: other pixels
    if (frame_ % 60 == 0) {
        for (auto it = looks_.begin(); it != looks_.end();) {
            if (it->second.lastSeen + kLookKeepFrames < frame_) {
                if (it->second.cell >= 0) cellOwner_[it->second.cell] = nullptr;
                it = looks_.erase(it);
            } else {
                ++it;
            }
        }
    }
    std::vector<size_t> pending;  // groups whose look is drawn now
    for (size_t i = 0; i + 1 < world.size(); ++i) {
        if (!world[i].sprite || world[i + 1].sprite) continue;
        auto* sr = static_cast<const SpriteRenderer*>(world[i].component);
        auto* cv = static_cast<const Canvas*>(world[i + 1].component);
        if (cv->transform().parent() != &sr->transform()) continue;
        Vec2 centre = WorldToScreen(sr->transform().position());
        keyBuf_.clear();
        if (!LookKey(*sr, *cv, centre, keyBuf_)) continue;
        auto [it, fresh] = looks_.try_emplace(keyBuf_);
        Look& look = it->second;
        if (fresh) look.firstSeen = frame_;
        look.lastSeen = frame_;
        groups.push_back({i, centre, &look});
        // A look new this frame may be a step of an animation: it waits a frame to be cached.
        if (look.cell < 0 && !look.direct && look.firstSeen < frame_) pending.push_back(groups.size() - 1);
        ++i;
    }
    int budget = kLookRendersPerFrame;
    bool onAtlas = false;
    for (size_t gi : pending) {
        Group& g = groups[gi];
        Look& look = *g.look;
        if (look.cell >= 0 || look.direct) continue;  // another card of the same look
        if (budget-- <= 0) break;
        const auto& sr = *static_cast<const SpriteRenderer*>(world[g.item].component);
        const auto& cv = *static_cast<const Canvas*>(world[g.item + 1].component);
        if (!atlas_ && !EnsureAtlas(sr)) {
            if (!lookCacheOk_) groups.clear();  // the looks are gone
            return;
        }
        int cell = FreeCell();
        if (cell < 0 && rows_ < maxRows_) {
            // Full: a taller atlas. The looks it held are drawn in layers this frame, cached again after.
            for (Look* l : cellOwner_)
                if (l) l->cell = -1;
            if (!MakeAtlas(std::min(maxRows_, rows_ * 2))) {
                groups.clear();  // the looks are gone
                return;
            }
            onAtlas = false;
            cell = FreeCell();
        }
        if (cell < 0) cell = EvictCell();
        if (cell < 0) break;
        if (!onAtlas) {
            if (SDL_SetRenderTarget(renderer_, atlas_) != 0) {
                Log(std::string("renderer: cards drawn layer by layer, the look atlas cannot be drawn into: ") +
                    SDL_GetError());
                lookCacheOk_ = false;
                DropLooks();
                groups.clear();
                return;
            }
            SDL_RenderSetScale(renderer_, k_, k_);
            SDL_RenderSetClipRect(renderer_, nullptr);
            clip_ = Clip{};
            onAtlas = true;
        }
        look.cell = cell;
        cellOwner_[cell] = &look;
        RenderLook(sr, cv, g.centre, look);
        ++lookRenders_;
    }
}

bool SdlRenderer::EnsureAtlas(const SpriteRenderer& sr) {
    // Cells of the first card's size and a margin, in 4-pixel steps; a larger card is drawn directly.
    Vec3 s = sr.transform().lossyScale();
    float unit = Camera::main().PixelsPerUnit() * k_;
    int w = static_cast<int>(std::ceil(std::abs(sr.size.x * s.x) * unit)) + 8;
    int h = static_cast<int>(std::ceil(std::abs(sr.size.y * s.y) * unit)) + 8;
    cellW_ = (w + 3) / 4 * 4;
    cellH_ = (h + 3) / 4 * 4;
    int maxW = 2048, maxH = 2048;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        if (info.max_texture_width > 0) maxW = std::min(maxW, info.max_texture_width);
        if (info.max_texture_height > 0) maxH = std::min(maxH, info.max_texture_height);
    }
    // Two rows of eight to begin with, as many as a table needs up to 128 looks.
    cols_ = std::min(8, maxW / cellW_);
    maxRows_ = std::min(16, maxH / cellH_);
    if (cols_ < 1 || maxRows_ < 1) return false;
    return MakeAtlas(std::min(2, maxRows_));
}

bool SdlRenderer::MakeAtlas(int rows) {
    if (atlas_) SDL_DestroyTexture(atlas_);  // the renderer draws into the window again if it was the target
    rows_ = rows;
    atlas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, cols_ * cellW_,
                               rows_ * cellH_);
    SDL_BlendMode premultiplied =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    if (!atlas_ || SDL_SetTextureBlendMode(atlas_, premultiplied) != 0) {
        Log(std::string("renderer: cards drawn layer by layer, no look atlas here: ") + SDL_GetError());
        if (atlas_) SDL_DestroyTexture(atlas_);
        atlas_ = nullptr;
        lookCacheOk_ = false;
        cellOwner_.clear();
        looks_.clear();
        return false;
    }
    SDL_SetTextureScaleMode(atlas_, SDL_ScaleModeNearest);  // drawn 1:1 on whole pixels
    atlasK_ = k_;
    cellOwner_.assign(static_cast<size_t>(cols_ * rows_), nullptr);
    return true;
}

int SdlRenderer::FreeCell() const {
    for (size_t c = 0; c < cellOwner_.size(); ++c)
        if (!cellOwner_[c]) return static_cast<int>(c);
    return -1;
}

int SdlRenderer::EvictCell() {
    // The look longest off the screen gives up its cell; none that is on it this frame.
    int best = -1;
    uint64_t oldest = frame_;
    for (size_t c = 0; c < cellOwner_.size(); ++c)
        if (cellOwner_[c]->lastSeen < oldest) {
            oldest = cellOwner_[c]->lastSeen;
            best = static_cast<int>(c);
        }
    if (best >= 0) {
        cellOwner_[best]->cell = -1;
        cellOwner_[best] = nullptr;
    }
    return best;
}

void SdlRenderer::RenderLook(const SpriteRenderer& sr, const Canvas& cv, Vec2 centre, Look& look) {
    // The cell in the atlas's logical pixels (y down), cleared to nothing.
    float x0 = float(look.cell % cols_ * cellW_) / k_, y0 = float(look.cell / cols_ * cellH_) / k_;
    float w = cellW_ / k_, h = cellH_ / k_;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_FRect cell{x0, y0, w, h};
    SDL_RenderFillRectF(renderer_, &cell);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The card's layers as they lie around its centre, that centre on the cell's middle.
    shift_ = Vec2{x0 + w / 2, kScreenHeight - (y0 + h / 2)} - centre;
    Box bounds;
    lookBounds_ = &bounds;
    cullW_ = cols_ * cellW_ / k_;
    cullH_ = rows_ * cellH_ / k_;
    DrawSpriteRenderer(sr);
    DrawCanvas(cv);
    shift_ = {0, 0};
    lookBounds_ = nullptr;
    cullW_ = kScreenWidth;
    cullH_ = kScreenHeight;
    constexpr float kSlack = 0.01f;
    if (bounds.x0 < x0 - kSlack || bounds.y0 < y0 - kSlack || bounds.x1 > x0 + w + kSlack ||
        bounds.y1 > y0 + h + kSlack) {
        // Something reaches past the cell (a long name): this look is always drawn layer by layer.
        cellOwner_[look.cell] = nullptr;
        look.cell = -1;
        look.direct = true;
        return;
    }
    if (bounds.x1 < bounds.x0 || bounds.y1 < bounds.y0) {
        look.x0 = look.y0 = look.x1 = look.y1 = 0;  // no layer draws anything
        return;
    }
    // Only what the layers cover is drawn of the cell: its margin would be pixels filled for nothing.
    look.x0 = std::clamp(static_cast<int>(std::floor((bounds.x0 - x0) * k_)), 0, cellW_);
    look.y0 = std::clamp(static_cast<int>(std::floor((bounds.y0 - y0) * k_)), 0, cellH_);
    look.x1 = std::clamp(static_cast<int>(std::ceil((bounds.x1 - x0) * k_)), look.x0, cellW_);
    look.y1 = std::clamp(static_cast<int>(std::ceil((bounds.y1 - y0) * k_)), look.y0, cellH_);
    // The face: the largest inset of the card's sprite that is all opaque, as drawn, rounded inwards.
    // Layers over it blend onto opaque pixels, which stay opaque.
    look.ox0 = look.oy0 = look.ox1 = look.oy1 = 0;
    const Sprite* sp = sr.sprite;
    if (!sp || sr.color.a != 255 || sp->texture < 0 || sp->texture >= static_cast<int>(textures_.size())) return;
    const TextureEntry& te = textures_[sp->texture];
    Vec3 s = sr.transform().lossyScale();
    float unit = Camera::main().PixelsPerUnit() * k_;
    float hw = std::abs(sr.size.x * s.x) * unit / 2, hh = std::abs(sr.size.y * s.y) * unit / 2;
    if (sp->rect.w <= 0 || sp->rect.h <= 0 || hw <= 0 || hh <= 0) return;
    for (int d : {0, 2, 4, 8, 12, 16, 24, 32}) {
        RectI inner{sp->rect.x + d, sp->rect.y + d, sp->rect.w - 2 * d, sp->rect.h - 2 * d};
        if (inner.w <= 0 || inner.h <= 0) return;
        if (!Opaque(te, inner)) continue;
        // One texel more inwards: linear sampling reads half a texel past where it draws.
        float ix = (d + 1) * 2 * hw / sp->rect.w, iy = (d + 1) * 2 * hh / sp->rect.h;
        look.ox0 = static_cast<int>(std::ceil(cellW_ / 2.f - hw + ix));
        look.oy0 = static_cast<int>(std::ceil(cellH_ / 2.f - hh + iy));
        look.ox1 = std::max(look.ox0, static_cast<int>(std::floor(cellW_ / 2.f + hw - ix)));
        look.oy1 = std::max(look.oy0, static_cast<int>(std::floor(cellH_ / 2.f + hh - iy)));
        return;
    }
}

void SdlRenderer::LookOrigin(const Group& g, int& x, int& y) const {
    // The card's centre on the nearest whole output pixel corner, the cell 1:1 around it.
    x = static_cast<int>(std::lround(PxX(g.centre.x) * k_)) - cellW_ / 2;
    y = static_cast<int>(std::lround(PxY(g.centre.y) * k_)) - cellH_ / 2;
}

// Back to front over the cards from the atlas, on a grid of blocks: a card is drawn only over the
// blocks that the opaque faces of the cards drawn after it do not wholly cover (as a few rectangles:
// runs of blocks, row by row, rows of the same runs merged); then the blocks wholly inside its own
// face are marked. What is left out lies under opaque pixels drawn later: the picture is the same,
// and a crowded table fills each pixel about once instead of three times.
void SdlRenderer::FindVisible(const std::vector<Group>& groups) {
    pieces_.clear();
    pieceStart_.assign(groups.size() + 1, 0);
    lookPixels_ = 0;
    int gw = (outW_ + kBlock - 1) / kBlock, gh = (outH_ + kBlock - 1) / kBlock;
    if (gw <= 0 || gh <= 0) return;
    covered_.assign(static_cast<size_t>(gw) * gh, 0);
    std::vector<Piece> open, card;  // the rectangles growing down from the row above; of this card
    std::vector<std::pair<int, int>> runs, last;
    // Filled from the back: pieces of group n are collected, then moved to their place.
    std::vector<std::vector<Piece>> byGroup(groups.size());
    for (size_t n = groups.size(); n-- > 0;) {
        const Group& g = groups[n];
        if (!g.look || g.look->cell < 0) continue;
        const Look& l = *g.look;
        int x = 0, y = 0;
        LookOrigin(g, x, y);
        int qx0 = std::max(0, x + l.x0), qy0 = std::max(0, y + l.y0);
        int qx1 = std::min(outW_, x + l.x1), qy1 = std::min(outH_, y + l.y1);
        if (qx0 >= qx1 || qy0 >= qy1) continue;  // off the output
        open.clear();
        card.clear();
        last.clear();
        for (int by = qy0 / kBlock; by * kBlock < qy1; ++by) {
            runs.clear();
            const uint8_t* row = &covered_[static_cast<size_t>(by) * gw];
            for (int bx = qx0 / kBlock; bx * kBlock < qx1;) {
                if (row[bx]) {
                    ++bx;
                    continue;
                }
                int start = bx;
                while (bx * kBlock < qx1 && !row[bx]) ++bx;
                runs.push_back({std::max(qx0, start * kBlock), std::min(qx1, bx * kBlock)});
            }
            int top = std::max(qy0, by * kBlock), bottom = std::min(qy1, (by + 1) * kBlock);
            if (runs == last) {
                for (Piece& p : open) p.y1 = bottom;
            } else {
                card.insert(card.end(), open.begin(), open.end());
                open.clear();
                for (auto& r : runs) open.push_back({r.first, top, r.second, bottom});
                last = runs;
            }
        }
        card.insert(card.end(), open.begin(), open.end());
        byGroup[n] = card;
        if (l.ox1 <= l.ox0 || l.oy1 <= l.oy0) continue;
        // Blocks wholly inside the face, rounded inwards.
        int fx0 = std::max(0, x + l.ox0), fy0 = std::max(0, y + l.oy0);
        int fx1 = std::min(outW_, x + l.ox1), fy1 = std::min(outH_, y + l.oy1);
        int bx0 = (fx0 + kBlock - 1) / kBlock, by0 = (fy0 + kBlock - 1) / kBlock;
        // The last partial block of the output counts as whole where the face reaches its edge.
        int bx1 = fx1 == outW_ ? gw : fx1 / kBlock, by1 = fy1 == outH_ ? gh : fy1 / kBlock;
        for (int by = by0; by < by1; ++by)
            std::fill(covered_.begin() + static_cast<ptrdiff_t>(by) * gw + bx0,
                      covered_.begin() + static_cast<ptrdiff_t>(by) * gw + std::max(bx0, bx1), uint8_t{1});
    }
    for (size_t n = 0; n < groups.size(); ++n) {
        for (const Piece& p : byGroup[n]) lookPixels_ += static_cast<uint64_t>(p.x1 - p.x0) * (p.y1 - p.y0);
        pieces_.insert(pieces_.end(), byGroup[n].begin(), byGroup[n].end());
        pieceStart_[n + 1] = static_cast<uint32_t>(pieces_.size());
    }
}

void SdlRenderer::AddLookQuad(const Group& g, size_t n) {
    const Look& l = *g.look;
    int ox = 0, oy = 0;
    LookOrigin(g, ox, oy);
    float aw = float(cols_ * cellW_), ah = float(rows_ * cellH_);
    float cx = float(l.cell % cols_ * cellW_) - ox, cy = float(l.cell / cols_ * cellH_) - oy;
    SDL_Color white{255, 255, 255, 255};
    for (uint32_t i = pieceStart_[n]; i < pieceStart_[n + 1]; ++i) {
        const Piece& p = pieces_[i];
        float x0 = p.x0 / k_, y0 = p.y0 / k_, x1 = p.x1 / k_, y1 = p.y1 / k_;
        float u0 = (cx + p.x0) / aw, v0 = (cy + p.y0) / ah, u1 = (cx + p.x1) / aw, v1 = (cy + p.y1) / ah;
        int base = static_cast<int>(lookVerts_.size());
        lookVerts_.push_back({{x0, y0}, white, {u0, v0}});
        lookVerts_.push_back({{x1, y0}, white, {u1, v0}});
        lookVerts_.push_back({{x1, y1}, white, {u1, v1}});
        lookVerts_.push_back({{x0, y1}, white, {u0, v1}});
        for (int k : {0, 1, 2, 0, 2, 3}) lookIdx_.push_back(base + k);
    }
}

void SdlRenderer::FlushLooks() {
    if (lookIdx_.empty()) return;
    SDL_RenderGeometry(renderer_, atlas_, lookVerts_.data(), static_cast<int>(lookVerts_.size()), lookIdx_.data(),
                       static_cast<int>(lookIdx_.size()));
    lookVerts_.clear();
    lookIdx_.clear();
}

}  // namespace lk
