/*
 * Loads named sprite rectangles from a JSON and PNG pair, works out where a graphic lies, and
 * turns colour-tagged text into runs of one colour each. An atlas is filled by Load and then read
 * by name. Text goes through ParseRichText first and LimitVisible cuts the resulting runs, so tags
 * neither count towards the limit nor get split by it.
 */
#include "platform/Render.hpp"

#include <nlohmann/json.hpp>

#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"

namespace lk {

// --- atlases -------------------------------------------------------------------------------------

bool SpriteAtlas::Load(const std::string& pathWithoutExtension) {
    path_ = pathWithoutExtension;
    // Cleared before anything is read, so a failed load leaves the atlas empty instead of keeping
    // old sprites.
    sprites_.clear();
    const std::string jsonRel = pathWithoutExtension + ".json";
    auto text = Assets::ReadText(jsonRel);
    if (!text) {
        Log("SpriteAtlas: missing " + Assets::Path(jsonRel));
        return false;
    }
    // The false turns off exceptions: malformed text yields a discarded value, tested next.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("frames") || !doc["frames"].is_object()) {
        Log("SpriteAtlas: " + jsonRel + ": expected {\"frames\": {...}}");
        return false;
    }
    // Without a current engine the texture stays -1, and the names and rectangles still load.
    int texture = -1;
    if (Engine::HasCurrent()) texture = Engine::Current().platform().renderer().LoadTexture(
                                   Assets::Path(pathWithoutExtension + ".png"));
    for (auto& [name, f] : doc["frames"].items()) {
        RectI r;
        bool ok = f.is_object();
        for (auto [key, dst] : {std::pair{"x", &r.x}, std::pair{"y", &r.y}, std::pair{"w", &r.w}, std::pair{"h", &r.h}}) {
            if (!ok) break;
            auto it = f.find(key);
            ok = it != f.end() && it->is_number_integer();
            if (ok) *dst = it->get<int>();
        }
        // One bad frame rejects the whole atlas. A zero width or height passes, but a number
        // written as 1.0 does not count as an integer.
        if (!ok || r.w < 0 || r.h < 0) {
            Log("SpriteAtlas: " + jsonRel + ": frames." + name + ": expected integer x, y, w, h");
            sprites_.clear();
            return false;
        }
        sprites_[name] = Sprite{name, texture, r};
    }
    return true;
}

// The pointer refers to the stored entry, so a later Load, which clears the map, invalidates it.
const Sprite* SpriteAtlas::GetSprite(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : sprites_) out.push_back(k);
    return out;
}

// --- graphics ------------------------------------------------------------------------------------

Rect Graphic::ScreenRect() const {
    if (!gameObject()) return {-size.x / 2, -size.y / 2, size.x, size.y};
    const Transform& t = gameObject()->transform();
    Vec3 p = t.position();
    Vec3 s = t.lossyScale();
    // The absolute value keeps a mirrored graphic's size positive: size 10 x 4 at (5, 5) with
    // scale (-2, 1) gives x -5, y 3, width 20, height 4.
    float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    return {p.x - w / 2, p.y - h / 2, w, h};
}

// The search starts at the graphic's own object and climbs, so the nearest canvas wins.
Canvas* Graphic::canvas() const {
    for (const Transform* t = gameObject() ? &gameObject()->transform() : nullptr; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c;
    return nullptr;
}

// --- rich text -----------------------------------------------------------------------------------
// Written by hand: only the colour tag is needed, with a visible-character limit that keeps tags.

namespace {
bool NamedColor(const std::string& name, Color& out) {
    static const std::pair<const char*, Color> kNames[] = {
        {"red", {255, 0, 0, 255}},      {"green", {0, 128, 0, 255}},   {"blue", {0, 0, 255, 255}},
        {"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 255}},     {"yellow", {255, 255, 0, 255}},
        {"orange", {255, 165, 0, 255}},  {"grey", {128, 128, 128, 255}}, {"gray", {128, 128, 128, 255}},
    };
    for (auto& [n, c] : kNames)
        if (name == n) {
            out = c;
            return true;
        }
    return false;
}

// Skips empty text and joins neighbours of equal colour, so no run is empty and adjacent runs
// differ in colour.
void Push(std::vector<TextRun>& runs, const std::string& text, Color c) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == c) runs.back().text += text;
    else runs.push_back({text, c});
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

// The stack holds the open colours with base at the bottom: "a<color=red>b</color>c" gives a in
// base, b in red, c in base. Whatever is not a recognised tag stays in the text as written.
std::vector<TextRun> ParseRichText(const std::string& text, Color base) {
    std::vector<TextRun> runs;
    std::vector<Color> stack{base};
    std::string pending;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                // The size check keeps base on the stack, so back() is valid throughout; a closing
                // tag with nothing open is plain text.
                if (tag == "/color" && stack.size() > 1) {
                    // Text gathered so far belongs to the old colour, so it is pushed before the
                    // stack changes.
                    Push(runs, pending, stack.back());
                    pending.clear();
                    stack.pop_back();
                    i = close + 1;
                    continue;
                }
                if (tag.rfind("color=", 0) == 0) {
                    std::string value = tag.substr(6);
                    // At least two characters are needed, or a lone quote would match itself and
                    // make size() - 2 wrap around.
                    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                        value = value.substr(1, value.size() - 2);
                    Color c;
                    if (Color::FromHex(value.c_str(), c) || NamedColor(value, c)) {
                        Push(runs, pending, stack.back());
                        pending.clear();
                        stack.push_back(c);
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        // Only one character is consumed, so in "<<color=red>" the first bracket becomes text and
        // the tag after it is still found.
        pending += text[i++];
    }
    Push(runs, pending, stack.back());
    return runs;
}

std::string StripRichText(const std::string& text) {
    std::string out;
    for (auto& r : ParseRichText(text, Color{})) out += r.text;
    return out;
}

// Counts code points by skipping continuation bytes, so a letter followed by a combining accent
// counts as two.
int Utf8Length(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

// A negative n means no limit and 0 gives no runs. The limit spans all runs: "ab" and "cd" with n
// = 3 give "ab" and "c".
std::vector<TextRun> LimitVisible(const std::vector<TextRun>& runs, int n) {
    if (n < 0) return runs;
    std::vector<TextRun> out;
    for (auto& r : runs) {
        if (n <= 0) break;
        size_t i = 0;
        int taken = 0;
        while (i < r.text.size() && taken < n) {
            // Takes a lead byte together with its continuation bytes, so the cut never falls
            // inside a character.
            ++i;
            while (i < r.text.size() && IsContinuation(static_cast<unsigned char>(r.text[i]))) ++i;
            ++taken;
        }
        out.push_back({r.text.substr(0, i), r.color});
        n -= taken;
    }
    return out;
}

}  // namespace lk
