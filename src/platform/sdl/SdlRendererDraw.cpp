// Scene traversal and the drawing of sprites, images and labels.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Scene.hpp"
#include "platform/Ui.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlText.hpp"

namespace lk {

namespace {

constexpr float kPi = 3.14159265358979f;

struct Mesh {
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
};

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

}  // namespace

Vec2 SdlRenderer::WorldToScreen(Vec3 w) const {
    const Camera& cam = Camera::main();
    float ppu = cam.PixelsPerUnit();
    return {(w.x - cam.position.x) * ppu + kScreenWidth / 2, (w.y - cam.position.y) * ppu + kScreenHeight / 2};
}

void SdlRenderer::Collect(Transform& t, std::vector<Item>& world, std::vector<Item>& screen, int& seq) {
    GameObject* go = t.gameObject();
    if (!go || !go->activeSelf() || go->IsDestroying()) return;
    for (auto& c : go->components()) {
        if (!c->enabled() || c->IsDestroying()) continue;
        if (auto* sr = dynamic_cast<SpriteRenderer*>(c.get())) {
            world.push_back({sr, sr->sortingOrder, seq++});
        } else if (auto* cv = dynamic_cast<Canvas*>(c.get())) {
            (cv->mode == Canvas::Mode::WorldSpace ? world : screen).push_back({cv, cv->sortingOrder, seq++});
        }
    }
    for (Transform* ch : t.children()) Collect(*ch, world, screen, seq);
}

void SdlRenderer::DrawFrame(Scene& scene) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = Clip{};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, 255);
    SDL_FRect table{0, 0, kScreenWidth, kScreenHeight};
    SDL_RenderFillRectF(renderer_, &table);

    std::vector<Item> world, screen;
    int seq = 0;
    for (GameObject* root : scene.Roots()) Collect(root->transform(), world, screen, seq);
    auto byOrder = [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    };
    std::sort(world.begin(), world.end(), byOrder);
    std::sort(screen.begin(), screen.end(), byOrder);
    for (const Item& it : world) {
        if (auto* sr = dynamic_cast<const SpriteRenderer*>(it.component))
            DrawSpriteRenderer(*sr);
        else if (auto* cv = dynamic_cast<const Canvas*>(it.component))
            DrawCanvas(*cv);
    }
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
void Submit(SDL_Renderer* r, SDL_Texture* tex, const Mesh& m) {
    if (m.v.empty() || m.idx.empty()) return;
    float x0 = m.v[0].position.x, x1 = x0, y0 = m.v[0].position.y, y1 = y0;
    for (auto& v : m.v) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    if (x1 < 0 || y1 < 0 || x0 > kScreenWidth || y0 > kScreenHeight) return;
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
                SDL_RenderCopyF(r, tex, &isrc, &dst);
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
    Submit(renderer_, te.texture, m);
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
    Submit(renderer_, tex, m);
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
    Submit(renderer_, r.texture, m);
}

}  // namespace lk
