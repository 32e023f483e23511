/*
 * Turns styled strings into SDL textures and keeps them in a cache. Get loads a font on first use,
 * builds a key from the text and style, and on a miss has Rasterise lay the text out, draw it on a
 * transparent canvas and upload that. Layout measures through Advance, and both work on fonts from
 * a small pool that closes the least recently used one. The pool's fonts read from the single font
 * file held in memory. Each EndFrame call advances the frame counter by which unused textures
 * expire, so it should follow the frame's Get calls.
 */
#include "platform/sdl/SdlText.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/Assets.hpp"
#include "platform/Log.hpp"
#include "platform/sdl/TextLayout.hpp"

namespace lk {

namespace {

// Font sizes step by whole pixels up to 48 and by 4 above: a label that grows in a tween then
// needs few fonts and rasters, and the small difference is made up when drawing.
int QuantiseSize(float px) {
    int p = static_cast<int>(std::lround(px));
    // Rounds to the nearest multiple of 4, halves going up: 49 gives 51 / 4 * 4 = 48, while 50
    // gives 52.
    if (p > 48) p = (p + 2) / 4 * 4;
    return std::clamp(p, 1, 400);
}

// Non-premultiplied "over" of src onto dst (both ARGB8888) at x, y; SDL's own blend darkens the
// anti-aliased edges when the destination is transparent.
void Composite(SDL_Surface* dst, SDL_Surface* src, int ox, int oy) {
    // Clips pixel by pixel on all four sides, so the origin may be negative and src may overhang
    // dst.
    for (int y = 0; y < src->h; ++y) {
        int dy = oy + y;
        if (dy < 0 || dy >= dst->h) continue;
        const Uint32* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        Uint32* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            int dx = ox + x;
            if (dx < 0 || dx >= dst->w) continue;
            Uint32 sp = s[x];
            unsigned sa = sp >> 24;
            if (sa == 0) continue;
            Uint32 dp = d[dx];
            unsigned da = dp >> 24;
            // Over an empty pixel the source is copied whole, so the colour stored under zero
            // alpha never mixes in.
            if (sa == 255 || da == 0) {
                d[dx] = sp;
                continue;
            }
            // With both alphas at 128, fa is 0.502, fb is 0.25 and oa is 0.752, stored as 192.
            // Colours are weighted by fa and fb, then divided by oa to stay non-premultiplied; oa
            // cannot be zero because sa is above zero here.
            float fa = sa / 255.f, fb = da / 255.f * (1 - fa), oa = fa + fb;
            auto mix = [&](int shift) {
                float c = (((sp >> shift) & 0xFF) * fa + ((dp >> shift) & 0xFF) * fb) / oa;
                return static_cast<Uint32>(std::lround(c)) << shift;
            };
            d[dx] = (static_cast<Uint32>(std::lround(oa * 255)) << 24) | mix(16) | mix(8) | mix(0);
        }
    }
}

// Encodes one code point in one to four bytes: U+00E9 becomes C3 A9.
std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Takes ownership of s. The result is either s itself or a converted copy with s already freed, so
// the caller frees only what comes back. A failed render or conversion gives null.
SDL_Surface* ToArgb(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

}  // namespace

SdlText::SdlText(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), overridePath_(std::move(fontPath)) {}

// Fonts must be closed before TTF_Quit, and the cached textures belong to renderer_, which
// therefore has to be alive here while any remain.
SdlText::~SdlText() {
    DropTextures();
    for (auto& [key, f] : fonts_) TTF_CloseFont(f.font);
    fonts_.clear();
    if (ttfInit_) TTF_Quit();
}

// Members are assigned only at the very end, so a file that fails leaves the earlier state
// untouched. An unknown size, an empty file and a short read all count as failure.
bool SdlText::OpenFile(const std::string& path) {
    if (path.empty()) return false;
    // Through SDL's file layer, which also reads from inside an Android package.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    Sint64 size = SDL_RWsize(rw);
    std::vector<unsigned char> data(size > 0 ? static_cast<size_t>(size) : 0);
    size_t got = data.empty() ? 0 : SDL_RWread(rw, data.data(), 1, data.size());
    SDL_RWclose(rw);
    if (data.empty() || got != data.size()) return false;
    // The 1 hands the stream to SDL_ttf to close; the bytes stay with data. Size 16 serves only to
    // test the file and read its faces.
    TTF_Font* probe = TTF_OpenFontIndexRW(SDL_RWFromConstMem(data.data(), int(data.size())), 1, 16, 0);
    if (!probe) {
        Log("text: " + path + " is not a usable font: " + TTF_GetError());
        return false;
    }
    // A collection holds several faces: take the Simplified Chinese one.
    int face = 0;
    long faces = TTF_FontFaces(probe);
    TTF_CloseFont(probe);
    for (long i = 0; i < faces && faces > 1; ++i) {
        TTF_Font* f = TTF_OpenFontIndexRW(SDL_RWFromConstMem(data.data(), int(data.size())), 1, 16, i);
        if (!f) continue;
        const char* family = TTF_FontFaceFamilyName(f);
        // Copied because the family name belongs to the font closed on the next line.
        std::string name = family ? family : "";
        TTF_CloseFont(f);
        if (name.size() >= 3 && name.ends_with(" SC")) {
            face = static_cast<int>(i);
            break;
        }
    }
    // Fonts opened later read from this buffer for as long as they are open, so it must not change
    // while fonts_ holds any. EnsureFont keeps to that by loading once, before the first Font
    // call.
    fontData_ = std::move(data);
    faceIndex_ = face;
    resolvedPath_ = path;
    return true;
}

bool SdlText::EnsureFont() {
    // The first outcome is final: after a failure, later calls return at once without touching
    // files or logging again.
    if (tried_) return ok_;
    tried_ = true;
    // SDL_ttf counts its users, so each text system holds and releases its own reference.
    if (TTF_Init() != 0) {
        Log(std::string("text: SDL_ttf cannot start: ") + TTF_GetError() + "; labels will not be drawn");
        return false;
    }
    ttfInit_ = true;
    std::vector<std::string> tried;
    if (!overridePath_.empty()) {
        if (OpenFile(overridePath_)) {
            ok_ = true;
        } else {
            Log("text: cannot open the font " + overridePath_ + "; trying the default fonts");
            tried.push_back(overridePath_);
        }
    }
    if (!ok_) {
        for (const std::string& p : {Assets::Path(kBundledFont), std::string(kSystemFont)}) {
            if (OpenFile(p)) {
                ok_ = true;
                break;
            }
            tried.push_back(p);
        }
    }
    if (!ok_) {
        std::string list;
        for (auto& p : tried) list += (list.empty() ? "" : ", ") + p;
        Log("text: no font could be opened (tried " + list + "); labels will not be drawn");
        return false;
    }
    return true;
}

// The returned font stays owned by fonts_ and is valid until a later call evicts it. Rasterise
// holds two at once, which relies on kMaxFonts being at least 2: the fill font, just stamped, is
// then not the oldest when the outline font is requested.
TTF_Font* SdlText::Font(int px, bool bold, int outline) {
    FontKey key{px, bold, outline};
    ++fontUses_;
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUsed = fontUses_;
        return it->second.font;
    }
    if (fonts_.size() >= kMaxFonts) {
        // Labels are kept as textures, so a font is needed only to rasterise: a closed one is simply
        // opened again. Its advances go with it, as a new font may come back at the same address.
        auto lru = std::min_element(fonts_.begin(), fonts_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUsed < b.second.lastUsed;
        });
        TTF_Font* old = lru->second.font;
        // Keys sort by font and then by code point, so this range covers exactly the entries of
        // the closing font.
        advances_.erase(advances_.lower_bound({old, 0}), advances_.upper_bound({old, ~char32_t{0}}));
        TTF_CloseFont(old);
        fonts_.erase(lru);
    }
    TTF_Font* f =
        TTF_OpenFontIndexRW(SDL_RWFromConstMem(fontData_.data(), int(fontData_.size())), 1, px, faceIndex_);
    if (!f) return nullptr;
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts_[key] = OpenFont{f, fontUses_};
    return f;
}

// If one glyph measures 11 wide and two measure 21, the advance is 10. A failed measurement is
// cached as 0.
float SdlText::Advance(TTF_Font* font, char32_t c) {
    auto key = std::make_pair(font, c);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    // The pen advance inside a run, as SDL_ttf renders it: synthetic bold widens each glyph beyond
    // the advance its metrics report, so measure one glyph against two.
    std::string one = Utf8(c), two = one + one;
    int w1 = 0, w2 = 0, h = 0;
    float adv = 0;
    if (TTF_SizeUTF8(font, one.c_str(), &w1, &h) == 0 && TTF_SizeUTF8(font, two.c_str(), &w2, &h) == 0)
        adv = static_cast<float>(std::max(0, w2 - w1));
    advances_[key] = adv;
    return adv;
}

// The texture remains owned by the cache, so callers should ask again each frame rather than keep
// it. Failed rasters are cached too, as entries without a texture.
const RenderedText& SdlText::Get(const std::string& text, const TextStyle& style) {
    if (text.empty() || !EnsureFont()) return none_;
    int px = QuantiseSize(style.pixelSize);
    // The wrap width is converted to raster pixels: size 50 is rasterised at 52, so a box of 200
    // becomes 208.
    int box = style.wrap ? static_cast<int>(std::lround(style.boxWidth * px / style.pixelSize)) : 0;
    // Whatever changes the pixels must be part of the key, or a label would get another one's
    // texture. Base alpha is left out because Rasterise overrides it with 255.
    std::string key = text;
    key += '\x1f';
    key += std::to_string(px) + ',' + std::to_string(box) + ',' + std::to_string(int(style.align)) + ',' +
           std::to_string(style.bold) + std::to_string(style.wrap) + std::to_string(style.outline) + ',' +
           std::to_string(style.maxVisible) + ',' + std::to_string(style.base.r) + ',' +
           std::to_string(style.base.g) + ',' + std::to_string(style.base.b);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        TextStyle s = style;
        s.boxWidth = static_cast<float>(box);
        Entry e;
        e.rendered = Rasterise(text, s, px);
        e.rendered.scale = style.pixelSize / px;
        ++rasterCount_;
        it = cache_.emplace(std::move(key), e).first;
    }
    it->second.lastUsed = frame_;
    return it->second.rendered;
}

RenderedText SdlText::Rasterise(const std::string& text, const TextStyle& style, int px) {
    RenderedText out;
    TTF_Font* font = Font(px, style.bold, 0);
    if (!font) return out;
    int outlineW = style.outline ? std::max(1, px / 24) : 0;
    TTF_Font* outlineFont = outlineW ? Font(px, style.bold, outlineW) : nullptr;

    Color base = style.base;
    base.a = 255;
    auto runs = ParseRichText(text, base);
    auto advance = [this, font](char32_t c) { return Advance(font, c); };
    auto lines = TextLayout::Layout(runs, advance, style.wrap ? style.boxWidth : 0);

    int lineSkip = std::max(1, TTF_FontLineSkip(font));
    float widest = 0;
    bool any = false;
    // Hidden glyphs count towards the width and the number of lines, so text revealed step by step
    // through maxVisible keeps its size and alignment. Text showing only spaces gets no texture.
    for (auto& l : lines) {
        widest = std::max(widest, l.width);
        for (auto& g : l.glyphs)
            if (g.code != U' ' && (style.maxVisible < 0 || g.index < style.maxVisible)) any = true;
    }
    if (!any) return out;
    // A widest line of 100.3 with an outline of 2 gives 101 + 4 + 2 = 107.
    int w = static_cast<int>(std::ceil(widest)) + 2 * outlineW + 2;  // +2: glyphs may reach past their advance
    int h = lineSkip * static_cast<int>(lines.size()) + 2 * outlineW;
    // Longer than any screen: cut rather than allocate without bound.
    w = std::min(w, 8192);
    h = std::min(h, 8192);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        if (info.max_texture_width > 0) w = std::min(w, info.max_texture_width);
        if (info.max_texture_height > 0) h = std::min(h, info.max_texture_height);
    }
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return out;
    SDL_FillRect(canvas, nullptr, 0);

    for (size_t li = 0; li < lines.size(); ++li) {
        const LaidLine& line = lines[li];
        // Lines align within the widest line, not the wrap box: with a widest of 100, a line of 60
        // starts at 40 for right and 20 for centre.
        float lx = style.align == TextAlign::Left    ? 0
                   : style.align == TextAlign::Right ? widest - line.width
                                                      : (widest - line.width) / 2;
        int y = static_cast<int>(li) * lineSkip;
        // Runs of one colour are rendered in one call; the visible limit cuts a run short.
        size_t i = 0;
        while (i < line.glyphs.size()) {
            const LaidGlyph& first = line.glyphs[i];
            if (style.maxVisible >= 0 && first.index >= style.maxVisible) break;
            std::string seg;
            size_t j = i;
            // The first glyph passes both tests, so j always moves past i and the outer loop ends.
            while (j < line.glyphs.size() && line.glyphs[j].color == first.color &&
                   (style.maxVisible < 0 || line.glyphs[j].index < style.maxVisible))
                seg += line.glyphs[j++].utf8;
            // Each run starts from its laid-out position, so rounding does not build up from run
            // to run.
            int x = static_cast<int>(std::lround(lx + first.x));
            SDL_Color c{first.color.r, first.color.g, first.color.b, first.color.a};
            if (outlineFont) {
                SDL_Color dark{20, 16, 12, first.color.a};
                // The outline goes down first and the fill covers its middle. An outlined glyph
                // extends outlineW further on each side, hence the same shift for the fill below:
                // at 48 px, 2 pixels right and down.
                if (SDL_Surface* s = ToArgb(TTF_RenderUTF8_Blended(outlineFont, seg.c_str(), dark))) {
                    Composite(canvas, s, x, y);
                    SDL_FreeSurface(s);
                }
            }
            if (SDL_Surface* s = ToArgb(TTF_RenderUTF8_Blended(font, seg.c_str(), c))) {
                Composite(canvas, s, x + outlineW, y + outlineW);
                SDL_FreeSurface(s);
            }
            i = j;
        }
    }
    out.texture = SDL_CreateTextureFromSurface(renderer_, canvas);
    SDL_FreeSurface(canvas);
    if (!out.texture) return out;
    // Plain alpha blending fits the non-premultiplied pixels that Composite leaves.
    SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
    out.w = w;
    out.h = h;
    return out;
}

void SdlText::EndFrame() {
    ++frame_;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // An entry last fetched in frame 10 goes when frame_ reaches 11 + kKeepFrames; every Get
        // restarts the count.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.rendered.texture) SDL_DestroyTexture(it->second.rendered.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

// Fonts and measured advances stay, so the next Get only has to rasterise again.
void SdlText::DropTextures() {
    for (auto& [key, e] : cache_)
        if (e.rendered.texture) SDL_DestroyTexture(e.rendered.texture);
    cache_.clear();
}

}  // namespace lk
