#pragma once
// Draws the scene with an SDL_Renderer straight into the window, in the logical 1280 x 720 space that
// SDL letterboxes; text is rasterised at the real output scale, so it stays sharp on high-DPI screens.
// A screenshot draws the last drawn scene again into a texture of the output size and reads it back.
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.hpp"
#include "platform/Input.hpp"
#include "platform/Render.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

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

private:
    struct Item {
        const Component* component;  // a SpriteRenderer or a Canvas
        int order;
        int sequence;  // hierarchy order, for ties
    };
    struct Clip {
        bool on = false;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // logical pixels, y down
    };

    /// Output size of the letterboxed 16:9 area; false when there is none (a minimised window).
    bool OutputArea(int& w, int& h);
    /// Everything of one frame, into the current target.
    void DrawFrame(Scene& scene);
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
    Clip clip_;

    struct TextureEntry {
        std::string path;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    std::vector<TextureEntry> textures_;
};

}  // namespace lk
