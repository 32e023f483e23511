#include "platform/Backend.hpp"

namespace lk {
namespace {
class NullRenderer : public IRenderer {
public:
    int LoadTexture(const std::string&) override { return -1; }
    void DrawScene(Scene&) override {}
    bool Screenshot(const std::string&) override { return false; }
};
class NullAudio : public IAudioBackend {
public:
    int LoadClip(const std::string&, float& length) override { length = 0; return -1; }
    int Play(int, float, bool, bool) override { return -1; }
    void Stop(int, bool) override {}
    void Pause(int, bool) override {}
    void Resume(int, bool) override {}
    void SetVolume(int, bool, float) override {}
    bool IsPlaying(int, bool) override { return false; }
    void PauseAll() override {}
    void ResumeAll() override {}
};
class HeadlessPlatform : public IPlatform {
public:
    std::vector<AppEvent> PollEvents() override { return {}; }
    IRenderer& renderer() override { return renderer_; }
    IAudioBackend& audio() override { return audio_; }
    double Now() override { return 0; }
    bool headless() const override { return true; }
private:
    NullRenderer renderer_;
    NullAudio audio_;
};
}  // namespace
std::unique_ptr<IPlatform> MakeHeadlessPlatform() { return std::make_unique<HeadlessPlatform>(); }
}  // namespace lk
