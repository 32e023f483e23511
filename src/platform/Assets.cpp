/*
 * Resolves paths against one root folder and loads text, atlases and sound clips from it. Atlases
 * and clips are cached under the path exactly as the caller wrote it, and the cache owns them:
 * callers get plain pointers that last until ClearCache. Text is read from disk on each call.
 * SetRoot does not empty the caches, so entries loaded under an earlier root stay.
 */
#include "platform/Assets.hpp"

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "platform/Audio.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Render.hpp"

namespace lk::Assets {
namespace {
std::string g_root = "assets";
// Failures are cached too (as nullptr), so a missing asset is reported once.
std::map<std::string, std::unique_ptr<SpriteAtlas>> g_atlases;
std::map<std::string, std::unique_ptr<AudioClip>> g_clips;
}  // namespace

// Trailing slashes are cut because Path adds its own; a root of just "/" is kept.
void SetRoot(const std::string& dir) {
    g_root = dir;
    while (g_root.size() > 1 && g_root.back() == '/') g_root.pop_back();
}

const std::string& Root() { return g_root; }

std::string Path(const std::string& rel) {
    // Paths that start with a slash bypass the root.
    if (g_root.empty() || (!rel.empty() && rel.front() == '/')) return rel;
    return g_root + "/" + rel;
}

std::optional<std::string> ReadText(const std::string& rel) {
    std::ifstream in(Path(rel), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

SpriteAtlas* LoadAtlas(const std::string& rel) {
    auto it = g_atlases.find(rel);
    if (it != g_atlases.end()) return it->second.get();
    auto atlas = std::make_unique<SpriteAtlas>();
    if (!atlas->Load(rel)) atlas.reset();  // Load logged why
    return (g_atlases[rel] = std::move(atlas)).get();
}

AudioClip* LoadClip(const std::string& path) {
    auto it = g_clips.find(path);
    if (it != g_clips.end()) return it->second.get();
    std::string file = path;
    // The length test comes first because size() - 4 would wrap around on a shorter name and make
    // compare throw.
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".ogg") != 0) file += ".ogg";
    std::unique_ptr<AudioClip> clip;
    // This failure is cached like the others, so a clip should first be requested once an engine
    // exists.
    if (!Engine::HasCurrent()) {
        Log("Assets::LoadClip: no engine to load " + path);
    } else if (!std::ifstream(Path(file))) {
        Log("Assets::LoadClip: missing " + Path(file));
    } else {
        float length = 0;
        int id = Engine::Current().platform().audio().LoadClip(Path(file), length);
        if (id < 0) Log("Assets::LoadClip: cannot decode " + Path(file));
        else clip.reset(new AudioClip{path, length, id});
    }
    return (g_clips[path] = std::move(clip)).get();
}

// Frees the atlases and clips themselves, so no AudioSource may go on using a clip loaded before
// this call.
void ClearCache() {
    g_atlases.clear();
    g_clips.clear();
}

}  // namespace lk::Assets
