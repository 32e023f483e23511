#pragma once
// Draws the scene with an SDL_Renderer. Each frame is drawn into an off-screen texture the size of the
// letterboxed area in output pixels, so a screenshot can be taken at any time and text is rasterised
// at the real output scale; Present() shows that texture in the window.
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

    /// Shows the last drawn frame in the window, letterboxed to 16:9.
    void Present();
    /// The device lost its textures (Android, some drivers): load them again from their files.
    void ReloadTextures();
    /// The window size changed: the frame texture is remade on the next draw.
    void OutputChanged() { frameDirty_ = true; }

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
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // output pixels
    };

    bool EnsureFrameTexture();
    void Collect(Transform& t, std::vector<Item>& world, std::vector<Item>& screen, int& seq);
    void DrawSpriteRenderer(const SpriteRenderer& sr);
    void DrawCanvas(const Canvas& canvas);
    void DrawCanvasTree(const Transform& t, const Canvas& canvas, bool world, Clip clip);
    void DrawImage(const Image& img, bool world);
    void DrawLabel(const Label& label, bool world);
    void ApplyClip(const Clip& c);

    // Maps a point of the world or of the logical screen (y up) to output pixels (y down).
    float PxX(float screenX) const { return screenX * k_; }
    float PxY(float screenY) const { return (kScreenHeight - screenY) * k_; }
    Vec2 WorldToScreen(Vec3 w) const;

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlText> text_;
    SDL_Texture* frame_ = nullptr;
    int frameW_ = 0, frameH_ = 0;
    bool frameDirty_ = true;
    bool hasFrame_ = false;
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
