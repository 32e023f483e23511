#include "platform/Render.hpp"

namespace lk {
bool SpriteAtlas::Load(const std::string& p) { path_ = p; return false; }
const Sprite* SpriteAtlas::GetSprite(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}
std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : sprites_) out.push_back(k);
    return out;
}
Rect Graphic::ScreenRect() const { return {}; }
Canvas* Graphic::canvas() const { return nullptr; }
std::vector<TextRun> ParseRichText(const std::string& text, Color base) { return {TextRun{text, base}}; }
std::string StripRichText(const std::string& text) { return text; }
int Utf8Length(const std::string& s) { return static_cast<int>(s.size()); }
std::vector<TextRun> LimitVisible(const std::vector<TextRun>& runs, int) { return runs; }
}  // namespace lk
