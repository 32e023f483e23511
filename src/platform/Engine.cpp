#include "platform/Engine.hpp"

#include <vector>

namespace lk {
namespace {
Engine* g_current = nullptr;
}
struct Engine::Impl {
    std::unique_ptr<IPlatform> platform;
    Scene scene;
    bool quit = false;
    std::vector<std::function<void(bool)>> pauseListeners;
    std::vector<std::function<void()>> frameEndListeners;
};
Engine::Engine(std::unique_ptr<IPlatform> platform) : impl_(std::make_unique<Impl>()) {
    impl_->platform = platform ? std::move(platform) : MakeHeadlessPlatform();
    g_current = this;
}
Engine::~Engine() {
    if (g_current == this) g_current = nullptr;
}
Engine& Engine::Current() { return *g_current; }
bool Engine::HasCurrent() { return g_current != nullptr; }
Scene& Engine::scene() { return impl_->scene; }
IPlatform& Engine::platform() { return *impl_->platform; }
bool Engine::headless() const { return impl_->platform->headless(); }
void Engine::Step(float) {}
void Engine::Run() {}
void Engine::RequestQuit() { impl_->quit = true; }
bool Engine::quitRequested() const { return impl_->quit; }
void Engine::AddPauseListener(std::function<void(bool)> fn) { impl_->pauseListeners.push_back(std::move(fn)); }
void Engine::AddFrameEndListener(std::function<void()> fn) { impl_->frameEndListeners.push_back(std::move(fn)); }
}  // namespace lk
