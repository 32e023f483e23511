/*
 * Runs delayed and repeating calls for behaviours and passes routine requests on to the scheduler.
 * Pending calls share one static list, each record tagged with its owner and the id its handle
 * carries. Cancelling only marks records; StepInvokes, called once a frame by Engine::Step, fires
 * what is due by game time and then removes the marked ones.
 */
#include "platform/Behaviour.hpp"

#include <algorithm>
#include <vector>

#include "platform/Log.hpp"
#include "platform/detail/Lifecycle.hpp"
#include "platform/detail/RoutineScheduler.hpp"
#include "platform/detail/TimeState.hpp"

namespace lk {
namespace {
struct InvokeRecord {
    uint64_t id;
    const Behaviour* owner;
    std::function<void()> fn;
    double due;
    float rate;  // < 0: once
    bool cancelled = false;
};

std::vector<InvokeRecord>& Invokes() {
    static std::vector<InvokeRecord> list;
    return list;
}
// Ids start at 1, so a default InvokeHandle, whose id is 0, matches no record.
uint64_t g_nextInvoke = 1;

bool OwnerLive(const Behaviour* b) {
    return b && !b->IsDestroying() && b->gameObject() && !b->gameObject()->IsDestroying();
}
}  // namespace

// awoken_, started_ and enabledNotified_ are not copied and take their false defaults, so a clone
// gets its own Start even if the original has had one.
Behaviour::Behaviour(const Behaviour& o) : Component(o) {}

Behaviour::~Behaviour() {
    detail::StopRoutinesOf(this);
    detail::CancelInvokesOf(this);
}

RoutineHandle Behaviour::StartCoroutine(Routine r) {
    if (!gameObject() || !OwnerLive(this) || !gameObject()->activeInHierarchy()) {
        Log("StartCoroutine: " + (gameObject() ? gameObject()->name() : std::string("?")) +
            " is inactive or destroyed; the routine does not start");
        return {};
    }
    return RoutineHandle(detail::Launch(this, std::move(r)));
}

void Behaviour::StopCoroutine(const RoutineHandle& h) {
    if (h.State() && h.State()->owner == this) detail::Stop(*h.State());
}

void Behaviour::StopAllCoroutines() { detail::StopRoutinesOf(this); }

InvokeHandle Behaviour::Invoke(std::function<void()> fn, float delay) {
    if (!fn) return {};
    uint64_t id = g_nextInvoke++;
    Invokes().push_back({id, this, std::move(fn), detail::Clock().time + std::max(0.f, delay), -1.f});
    return {id};
}

InvokeHandle Behaviour::InvokeRepeating(std::function<void()> fn, float delay, float rate) {
    if (!fn) return {};
    uint64_t id = g_nextInvoke++;
    // A negative rate is raised to 0, because a negative one marks a single call in the record.
    Invokes().push_back({id, this, std::move(fn), detail::Clock().time + std::max(0.f, delay), std::max(0.f, rate)});
    return {id};
}

void Behaviour::CancelInvoke(InvokeHandle h) {
    // Marks instead of erasing: fn may cancel from inside StepInvokes, which walks the list by
    // index.
    for (auto& r : Invokes())
        if (r.id == h.id && r.owner == this) r.cancelled = true;
}

void Behaviour::CancelInvoke() { detail::CancelInvokesOf(this); }

bool Behaviour::IsInvoking() const {
    for (auto& r : Invokes())
        if (r.owner == this && !r.cancelled) return true;
    return false;
}

namespace detail {

void CancelInvokesOf(const Behaviour* owner) {
    for (auto& r : Invokes())
        if (r.owner == owner) r.cancelled = true;
}

void StepInvokes() {
    constexpr double kSlack = 1e-5;
    constexpr int kMaxCatchUp = 64;  // a repeating call fires at most this often in one frame
    auto& list = Invokes();
    size_t n = list.size();  // calls made during this step wait for the next
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        for (int k = 0; k < kMaxCatchUp; ++k) {
            InvokeRecord& r = list[i];
            // Tested before OwnerLive, which reads through owner: the destructor leaves its
            // records here, marked, with a pointer to a freed object.
            if (r.cancelled) break;
            if (!OwnerLive(r.owner)) {
                r.cancelled = true;
                break;
            }
            if (Clock().time + kSlack < r.due) break;
            auto fn = r.fn;  // the call may push more records and move this one
            // The record is updated before the call, since r may dangle afterwards. With due 1.0
            // and rate 0.1 at time 1.25 the loop fires for 1.0, 1.1 and 1.2 and leaves due near
            // 1.3.
            bool once = r.rate < 0;
            if (once) r.cancelled = true;
            else if (r.rate > 0) r.due += r.rate;
            else r.due = Clock().time;  // rate 0: once a frame
            fn();
            if (once || list[i].rate <= 0) break;
        }
    }
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& r) { return r.cancelled; }), list.end());
}

void ClearScheduler() {
    ClearRoutines();
    Invokes().clear();
}

}  // namespace detail
}  // namespace lk
