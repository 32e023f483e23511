#pragma once
// Assets by path under one root folder.
#include <optional>
#include <string>

namespace lk {
struct AudioClip;
class SpriteAtlas;

namespace Assets {
void SetRoot(const std::string& dir);
const std::string& Root();
/// The path joined to the root, e.g. "data/Item.csv".
std::string Path(const std::string& rel);
/// Whole file, or nothing when it cannot be read.
std::optional<std::string> ReadText(const std::string& rel);
/// Cached; nullptr (and a log line) when missing or broken.
SpriteAtlas* LoadAtlas(const std::string& relWithoutExtension);
/// "sound/click" -> sound/click.ogg. Cached; nullptr (and a log line) when missing.
AudioClip* LoadClip(const std::string& path);
void ClearCache();
}  // namespace Assets
}  // namespace lk
