#pragma once
// Draws the scene with an SDL_Renderer straight into the window, in the logical 1280 x 720 space that
// SDL letterboxes; text is rasterised at the real output scale, so it stays sharp on high-DPI screens.
// A screenshot draws the last drawn scene again into a texture of the output size and reads it back.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Backend.hpp"
#include "platform/Input.hpp"
#include "platform/Render.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace lk {

class SdlText;
class Canvas;
class Transform;

class SdlRenderer : public IRenderer {
public:
    /// Borrows window and renderer (the platform owns them). fontPath: see SdlOptions.
    SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, const std::string& fontPath);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int LoadTexture(const std::string& pngPath) override;
    void DrawScene(Scene& scene) override;
    bool Screenshot(const std::string& path) override;

    /// Shows the drawn frame in the window.
    void Present();
    /// The device lost its textures (Android, some drivers): load them again from their files.
    void ReloadTextures();

    SdlText& text() { return *text_; }
    /// Output pixels per logical screen pixel of the last frame.
    float outputScale() const { return k_; }

    /// The table's colour behind everything.
    static constexpr Color kBackground{46, 64, 56, 255};

    /// Cards (a sprite with the world canvas right under it) whose picture is unchanged from the
    /// frame before are drawn once into a cell of a look atlas and then as one quad of it, all such
    /// cards in a row in one draw call. On by default where the renderer can (render targets and a
    /// premultiplied blend); off, every card is drawn layer by layer (the looks held are kept).
    void SetLookCache(bool on);
    bool lookCacheActive() const { return lookCache_ && lookCacheOk_; }
    /// Looks drawn into the atlas since start (the look cache's misses), and looks held now.
    uint64_t lookRenders() const { return lookRenders_; }
    size_t lookCount() const;
    /// Output pixels filled from the atlas in the last frame (less than the cards' area where they
    /// overlap: what opaque cards drawn later hide is left out).
    uint64_t lookPixels() const { return lookPixels_; }

private:
    struct Item {
        const Component* component;  // a SpriteRenderer or a Canvas
        int order;
        int sequence;  // hierarchy order, for ties
        bool sprite;   // a SpriteRenderer
    };
    struct Clip {
        bool on = false;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // logical pixels, y down
    };

    // The look of a card: the cell of the atlas it is drawn in.
    struct Look {
        int cell = -1;           // -1: not drawn yet
        uint64_t firstSeen = 0;  // frames
        uint64_t lastSeen = 0;
        bool direct = false;  // does not fit a cell: always drawn layer by layer
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // what its layers cover, output pixels of the cell
        int ox0 = 0, oy0 = 0, ox1 = 0, oy1 = 0;  // where it is opaque (its face), the same pixels
    };
    struct Piece {
        int x0, y0, x1, y1;  // output pixels
    };
    // A sprite at `item` of the sorted world list and the canvas right after it.
    struct Group {
        size_t item;
        Vec2 centre;  // of the sprite, logical screen pixels, y up
        Look* look = nullptr;
    };
    struct Box {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    };

    /// Output size of the letterboxed 16:9 area; false when there is none (a minimised window).
    /// fills: the area is the whole output (no bars).
    bool OutputArea(int& w, int& h, bool* fills = nullptr);
    /// Everything of one frame, into target (nullptr: the window).
    void DrawFrame(Scene& scene, SDL_Texture* target);
    /// Finds the cards of the sorted world list and draws into the atlas the looks they lack.
    void PrepareLooks(const std::vector<Item>& world, std::vector<Group>& groups);
    bool LookKey(const SpriteRenderer& sr, const Canvas& cv, Vec2 centre, std::string& key) const;
    bool KeyCanvasTree(const Transform& t, const Canvas& canvas, Vec2 centre, std::string& key) const;
    bool Inside(float relX, float relY, float hw, float hh) const;
    bool EnsureAtlas(const SpriteRenderer& sr);
    bool MakeAtlas(int rows);
    int FreeCell() const;
    int EvictCell();
    void RenderLook(const SpriteRenderer& sr, const Canvas& cv, Vec2 centre, Look& look);
    /// Where a card of the atlas lies on the output (its cell's corner), whole pixels.
    void LookOrigin(const Group& g, int& x, int& y) const;
    /// The parts of each card from the atlas that no opaque card drawn after it hides.
    void FindVisible(const std::vector<Group>& groups);
    void AddLookQuad(const Group& g, size_t n);
    bool DrawUncovered(SDL_Texture* tex, const struct SdlMesh& m, bool opaque);
    void FlushLooks();
    void DropLooks();
    void Collect(Transform& t, std::vector<Item>& world, std::vector<Item>& screen, int& seq);
    void DrawSpriteRenderer(const SpriteRenderer& sr);
    void DrawCanvas(const Canvas& canvas);
    void DrawCanvasTree(const Transform& t, const Canvas& canvas, bool world, Clip clip);
    void DrawImage(const Image& img, bool world);
    void DrawLabel(const Label& label, bool world);
    void ApplyClip(const Clip& c);

    // Maps a point of the logical screen (y up) to drawing coordinates (y down).
    static float PxX(float screenX) { return screenX; }
    static float PxY(float screenY) { return kScreenHeight - screenY; }
    Vec2 WorldToScreen(Vec3 w) const;

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlText> text_;
    Scene* lastScene_ = nullptr;  // the scene of the last frame, drawn again for a screenshot
    float k_ = 1;
    bool fillsOutput_ = true;
    Clip clip_;
    uint64_t frame_ = 0;

    // The look atlas: a grid of cells of output pixels, premultiplied, drawn 1:1.
    bool lookCache_ = true;
    bool lookCacheOk_ = true;  // false once the renderer could not make the atlas
    SDL_Texture* atlas_ = nullptr;
    float atlasK_ = 0;
    int cellW_ = 0, cellH_ = 0, cols_ = 0, rows_ = 0, maxRows_ = 0;
    std::vector<Look*> cellOwner_;
    std::unordered_map<std::string, Look> looks_;
    uint64_t lookRenders_ = 0;
    std::string keyBuf_;
    std::vector<uint8_t> covered_;  // blocks of output pixels wholly under opaque cards
    std::vector<Piece> pieces_;     // of the cards of this frame, group by group
    std::vector<uint32_t> pieceStart_;
    int outW_ = 0, outH_ = 0;
    uint64_t lookPixels_ = 0;
    bool underCards_ = false;  // what is drawn now lies under every card from the atlas
    std::vector<SDL_Vertex> lookVerts_;
    std::vector<int> lookIdx_;
    // While a look is drawn: added to world positions, where meshes are culled, and their bounds.
    Vec2 shift_{0, 0};
    float cullW_ = kScreenWidth, cullH_ = kScreenHeight;
    Box* lookBounds_ = nullptr;

    struct TextureEntry {
        std::string path;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::vector<uint32_t> rowStart;                // per row, its first run; one more at the end
        std::vector<std::pair<int, int>> opaqueRuns;  // long runs of opaque pixels, [first, second)
    };
    /// Whether every pixel of r is opaque (only large rectangles are known to be).
    static bool Opaque(const TextureEntry& te, const RectI& r);
    std::vector<TextureEntry> textures_;
};

}  // namespace lk
