#pragma once
// Text through SDL2_ttf. Fonts are opened per pixel size and style from one file kept in memory
// (SDL_ttf keeps its own glyph cache per font); whole labels are cached as textures keyed by what
// decides their pixels, so an unchanged label is never rasterised again. Entries unused for a while
// are dropped. Only the few most recently used fonts stay open: each costs about 160 KB, and a label
// tweened in size passes through a size a frame.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Render.hpp"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace lk {

struct TextStyle {
    float pixelSize = 24;  ///< output pixels
    float boxWidth = 0;    ///< output pixels; wraps inside it when wrap is on
    TextAlign align = TextAlign::Center;
    bool bold = false;
    bool wrap = true;
    bool outline = false;
    int maxVisible = -1;
    Color base{};  ///< colour outside any tag (alpha is applied when drawing, not here)
};

struct RenderedText {
    SDL_Texture* texture = nullptr;  ///< nullptr: nothing to draw (empty text, no font)
    int w = 0, h = 0;                ///< pixels of the texture
    float scale = 1;                 ///< draw the texture this much larger (sizes are rasterised in steps)
};

class SdlText {
public:
    explicit SdlText(SDL_Renderer* renderer, std::string fontPath = {});
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    /// Opens the font on first use: the override, else the bundled subset under the assets root, else
    /// the system CJK font. false (logged once) when none can be opened; labels then draw nothing.
    bool EnsureFont();
    /// The label's pixels, rasterised now or taken from the cache.
    const RenderedText& Get(const std::string& text, const TextStyle& style);
    /// Ends a frame: drops labels unused for kKeepFrames frames.
    void EndFrame();
    /// The device lost its textures: forget the cached labels.
    void DropTextures();

    const std::string& fontPath() const { return resolvedPath_; }
    size_t cacheSize() const { return cache_.size(); }
    /// Fonts open now (one per pixel size and style in recent use).
    size_t openFonts() const { return fonts_.size(); }
    /// Labels rasterised since start (the cache's misses).
    uint64_t rasterCount() const { return rasterCount_; }

    static constexpr int kKeepFrames = 90;
    /// Fonts kept open at most; the least recently used is closed to open another.
    static constexpr size_t kMaxFonts = 8;
    static constexpr const char* kBundledFont = "fonts/NotoSansSC-subset.otf";
    static constexpr const char* kSystemFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

private:
    using FontKey = std::tuple<int, bool, int>;  // pixel size, bold, outline width
    TTF_Font* Font(int px, bool bold, int outline);
    float Advance(TTF_Font* font, char32_t c);
    RenderedText Rasterise(const std::string& text, const TextStyle& style, int px);
    bool OpenFile(const std::string& path);

    SDL_Renderer* renderer_;
    std::string overridePath_;
    std::string resolvedPath_;
    bool tried_ = false;
    bool ok_ = false;
    bool ttfInit_ = false;
    std::vector<unsigned char> fontData_;
    int faceIndex_ = 0;
    struct OpenFont {
        TTF_Font* font = nullptr;
        uint64_t lastUsed = 0;  ///< fontUses_ at its last use
    };
    std::map<FontKey, OpenFont> fonts_;
    uint64_t fontUses_ = 0;
    std::map<std::pair<TTF_Font*, char32_t>, float> advances_;

    struct Entry {
        RenderedText rendered;
        uint64_t lastUsed = 0;
    };
    std::map<std::string, Entry> cache_;
    uint64_t frame_ = 0;
    uint64_t rasterCount_ = 0;
    RenderedText none_;
};

}  // namespace lk
