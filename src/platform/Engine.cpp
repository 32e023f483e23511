/*
 * Drives the game one frame at a time and owns the platform and the scene. Run measures real time
 * and calls Step, which advances the clock, delivers queued work and events, runs physics and
 * updates, then routines, calls, tweens and animators, and ends by destroying, drawing and
 * presenting. The clock, scheduler, tweens, asset cache and input live outside the engine, so the
 * constructor resets them before it builds the scene. Live engines form a stack, and Current
 * returns the newest.
 */
#include "platform/Engine.hpp"

#include <algorithm>
#include <cassert>
#include <vector>

#include "platform/Animator.hpp"
#include "platform/Assets.hpp"
#include "platform/Behaviour.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/MainThreadQueue.hpp"
#include "platform/Time.hpp"
#include "platform/Ui.hpp"
#include "platform/detail/Lifecycle.hpp"
#include "platform/detail/TimeState.hpp"

namespace lk {
namespace {
std::vector<Engine*> g_live;  // most recent last
constexpr int kMaxStepsPerFrame = 8;
constexpr float kFixedStep = 0.02f;
constexpr float kMaxFrameTime = 1.f / 3;  // a stall (debugger, drag of the window) is not a leap in time

// An earlier step of the same loop may have disabled, hidden or destroyed a behaviour.
bool MayStep(const Behaviour* b) {
    return !b->IsDestroying() && b->enabled() && b->gameObject()->activeInHierarchy();
}

// Start comes before a behaviour's first step of any kind; false when Start took it out of play.
bool Started(Behaviour* b) {
    if (b->started_) return true;
    // Set before Start runs, so Start is not repeated when the behaviour disables itself in it and
    // is enabled again later.
    b->started_ = true;
    b->Start();
    return MayStep(b);
}
}  // namespace

struct Engine::Impl {
    std::unique_ptr<IPlatform> platform;
    // Declared after the platform so the scene (and its audio sources) goes first.
    std::unique_ptr<Scene> scene;
    bool quit = false;
    double fixedAccumulator = 0;
    std::vector<std::function<void(bool)>> pauseListeners;
    std::vector<std::function<void()>> frameEndListeners;

    void DispatchEvents(Engine& engine, const std::vector<AppEvent>& events);
    void FixedSteps();
    void Updates();
};

Engine::Engine(std::unique_ptr<IPlatform> platform) : impl_(std::make_unique<Impl>()) {
    impl_->platform = platform ? std::move(platform) : MakeHeadlessPlatform();
    detail::ResetClock();
    detail::ClearScheduler();
    detail::ClearTweens();
    Input::BeginFrame();
    Camera::main() = Camera{};
    Assets::ClearCache();  // clips and textures belong to the platform they were loaded on
    MainThreadQueue::MarkMainThread();
    // Registered before the scene is built, so code run by the scene's constructor can already use
    // Current.
    g_live.push_back(this);
    impl_->scene = std::make_unique<Scene>();
}

Engine::~Engine() {
    // The scene goes while the engine is still in g_live and the platform still exists, so
    // teardown code can reach both.
    impl_->scene.reset();
    Assets::ClearCache();
    detail::ClearTweens();
    detail::ClearScheduler();
    detail::PhysicsClear();
    g_live.erase(std::remove(g_live.begin(), g_live.end(), this), g_live.end());
}

Engine& Engine::Current() {
    assert(!g_live.empty() && "no engine running");
    return *g_live.back();
}

bool Engine::HasCurrent() { return !g_live.empty(); }
Scene& Engine::scene() { return *impl_->scene; }
IPlatform& Engine::platform() { return *impl_->platform; }
bool Engine::headless() const { return impl_->platform->headless(); }

void Engine::Impl::DispatchEvents(Engine& engine, const std::vector<AppEvent>& events) {
    for (AppEvent e : events) {
        if (e == AppEvent::None) continue;
        if (e == AppEvent::Quit) {
            engine.RequestQuit();
            continue;
        }
        bool away = e == AppEvent::FocusLost || e == AppEvent::Background;
        bool focus = e == AppEvent::FocusLost || e == AppEvent::FocusGained;
        for (auto* b : scene->ActiveBehaviours()) {
            if (focus) b->OnApplicationFocus(!away);
            else b->OnApplicationPause(away);
        }
        // The listeners are copied first, since one that adds another would invalidate the
        // iteration.
        for (auto& fn : std::vector(pauseListeners)) fn(away);
    }
}

void Engine::Impl::FixedSteps() {
    fixedAccumulator += Time::deltaTime();
    int steps = 0;
    // The small slack keeps rounding from delaying a step that is due. A deltaTime of 0.05 runs 2
    // steps and carries 0.01 over; a backlog of 0.33 runs 8 steps, and the 0.17 left is then
    // dropped.
    while (fixedAccumulator + 1e-7 >= kFixedStep && steps < kMaxStepsPerFrame) {
        fixedAccumulator -= kFixedStep;
        ++steps;
        for (auto* b : scene->ActiveBehaviours())
            if (MayStep(b) && Started(b)) b->FixedUpdate();
        detail::PhysicsStep(kFixedStep);
    }
    if (steps == kMaxStepsPerFrame && fixedAccumulator > kFixedStep) fixedAccumulator = 0;  // drop what we cannot catch up
}

void Engine::Impl::Updates() {
    for (auto* b : scene->ActiveBehaviours())
        if (MayStep(b) && !b->gameObject()->IsDestroying() && Started(b)) b->Update();
}

void Engine::Step(float realDt) {
    Impl& m = *impl_;
    detail::AdvanceClock(realDt);
    MainThreadQueue::Drain();
    m.DispatchEvents(*this, m.platform->PollEvents());
    Ui::ProcessPointer();
    m.FixedSteps();
    m.Updates();
    detail::StepRoutines();
    detail::StepInvokes();
    detail::StepTweens();
    detail::StepAnimators(*m.scene);
    // Destruction comes before drawing, so objects destroyed during this frame are not drawn in
    // it.
    m.scene->FlushDestroyed();
    m.platform->renderer().DrawScene(*m.scene);
    m.platform->Present();
    for (auto& fn : std::vector(m.frameEndListeners)) fn();
    // Presses, releases and scroll are cleared last, so input fed before Step or early in it stays
    // visible through the frame.
    Input::BeginFrame();
}

void Engine::Run() {
    IPlatform& p = *impl_->platform;
    double last = p.Now();
    while (!impl_->quit) {
        // A headless run steps 1/60 s whatever the machine's speed; a windowed one uses the
        // measured time, held between 0 and kMaxFrameTime, so a 2 s stall counts as 1/3 s.
        float dt = 1.f / 60;
        if (!p.headless()) {
            double now = p.Now();
            dt = static_cast<float>(std::clamp(now - last, 0.0, static_cast<double>(kMaxFrameTime)));
            last = now;
        }
        Step(dt);
    }
}

// Only sets the flag, so a quit raised inside Step lets that frame finish before Run leaves its
// loop.
void Engine::RequestQuit() { impl_->quit = true; }
bool Engine::quitRequested() const { return impl_->quit; }
void Engine::AddPauseListener(std::function<void(bool)> fn) {
    if (fn) impl_->pauseListeners.push_back(std::move(fn));
}
void Engine::AddFrameEndListener(std::function<void()> fn) {
    if (fn) impl_->frameEndListeners.push_back(std::move(fn));
}

}  // namespace lk
