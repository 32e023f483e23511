/*
 * Provides a platform with no window or input: it reports no events, draws nothing and fails
 * texture loads and screenshots, while its audio still keeps time.
 */
#include "platform/Backend.hpp"
#include "platform/Time.hpp"
#include "platform/headless/HeadlessAudio.hpp"

namespace lk {
namespace {
class NullRenderer : public IRenderer {
public:
    int LoadTexture(const std::string&) override { return -1; }
    void DrawScene(Scene&) override {}
    bool Screenshot(const std::string&) override { return false; }
};

class HeadlessPlatform : public IPlatform {
public:
    std::vector<AppEvent> PollEvents() override { return {}; }
    IRenderer& renderer() override { return renderer_; }
    IAudioBackend& audio() override { return audio_; }
    // The same clock that HeadlessAudio reads, so platform time and the ends of sounds agree.
    double Now() override { return Time::unscaledTime(); }
    bool headless() const override { return true; }

private:
    NullRenderer renderer_;
    HeadlessAudio audio_;
};
}  // namespace

std::unique_ptr<IPlatform> MakeHeadlessPlatform() { return std::make_unique<HeadlessPlatform>(); }
}  // namespace lk
