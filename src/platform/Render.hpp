#pragma once
// What can be drawn: sprites from atlases, sprite renderers, canvases with images and rich-text labels.
// The renderer draws, each frame, first world-space things sorted by sorting order (ties: hierarchy
// order), then screen-space canvases by sorting order. A canvas's graphics draw in hierarchy order
// at the canvas's sorting order.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.hpp"
#include "platform/Object.hpp"

namespace lk {

struct Sprite {
    std::string name;
    int texture = -1;  ///< backend texture of the atlas; -1 headless
    RectI rect;        ///< pixels in the atlas
};

class SpriteAtlas {
public:
    /// Loads "<path>.json" (and the backend loads "<path>.png"). false with a log line on failure.
    bool Load(const std::string& pathWithoutExtension);
    /// nullptr when the atlas has no such frame.
    const Sprite* GetSprite(const std::string& name) const;
    const std::string& path() const { return path_; }
    std::vector<std::string> Names() const;

private:
    std::string path_;
    std::map<std::string, Sprite> sprites_;
};

class SpriteRenderer : public Component {
public:
    LK_CLONEABLE(SpriteRenderer)
    const Sprite* sprite = nullptr;
    Color color{};
    int sortingOrder = 0;
    Vec2 size{1.1f, 1.3f};  ///< drawn size in world units, centred on the transform
};

/// Draws its Graphic descendants. WorldSpace: their units are world units; ScreenSpace: screen pixels.
class Canvas : public Component {
public:
    enum class Mode { ScreenSpace, WorldSpace };
    LK_CLONEABLE(Canvas)
    Mode mode = Mode::WorldSpace;
    int sortingOrder = 0;
};

enum class TextAlign { Left, Center, Right };

/// Something a canvas draws: a box of `size` centred on its transform (pivot in the centre).
class Graphic : public Component {
public:
    Color color{};
    Vec2 size{100, 30};
    bool raycastTarget = true;  ///< takes part in UI hit tests
    /// World- or screen-space box (by the canvas's mode), lower-left corner and size.
    Rect ScreenRect() const;
    Canvas* canvas() const;  ///< nearest canvas above, or nullptr
};

class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    LK_CLONEABLE(Image)
    const Sprite* sprite = nullptr;  ///< nullptr: a plain rectangle of `color`
    float fillAmount = 1.f;
    FillMethod fillMethod = FillMethod::None;
    bool preserveAspect = false;
};

/// Rich text: <color=#RRGGBB>, <color=red>, </color>; a visible-character limit (-1 none).
class Label : public Graphic {
public:
    LK_CLONEABLE(Label)
    std::string text;
    float fontSize = 24;  ///< pixels (screen space) or world units (world space)
    TextAlign align = TextAlign::Center;
    int maxVisibleCharacters = -1;
    bool bold = false;
    bool wrap = true;
    bool outline = false;
};

/// One run of text in one colour, after parsing the tags.
struct TextRun {
    std::string text;
    Color color;
};
/// Parses rich text into runs; unknown tags stay as text. base is the colour outside any tag.
std::vector<TextRun> ParseRichText(const std::string& text, Color base);
/// Text without tags.
std::string StripRichText(const std::string& text);
/// Number of UTF-8 code points.
int Utf8Length(const std::string& s);
/// The first n code points of the tag-free text, with tags kept around them.
std::vector<TextRun> LimitVisible(const std::vector<TextRun>& runs, int n);

}  // namespace lk
