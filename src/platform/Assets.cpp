#include "platform/Assets.hpp"

namespace lk::Assets {
namespace {
std::string g_root = "assets";
}
void SetRoot(const std::string& dir) { g_root = dir; }
const std::string& Root() { return g_root; }
std::string Path(const std::string& rel) { return g_root + "/" + rel; }
std::optional<std::string> ReadText(const std::string&) { return std::nullopt; }
SpriteAtlas* LoadAtlas(const std::string&) { return nullptr; }
AudioClip* LoadClip(const std::string&) { return nullptr; }
void ClearCache() {}
}  // namespace lk::Assets
