/*
 * Turns the mouse state of a frame into clicks, toggles and scrolling. A press stores the widget
 * and the scroll view under the pointer in g_state, and holding may turn it into a drag. The
 * release repeats the hit test and acts only if it finds the same widget and nothing was dragged.
 * The wheel works without a press.
 */
#include "platform/Ui.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Engine.hpp"
#include "platform/Input.hpp"

namespace lk {

void Button::Click() {
    // Runs over a copy, since a handler may add or clear listeners. interactable is not looked at
    // here; ProcessPointer tests it.
    for (auto& fn : std::vector(onClick))
        if (fn) fn();
}

void Toggle::SetIsOn(bool on, bool notify) {
    bool changed = on != isOn_;
    // State and check mark are updated before the handlers run, so isOn() already gives them the
    // new value. The mark is set even when nothing changed.
    isOn_ = on;
    if (auto* g = graphicOn.Get()) g->SetActive(on);
    if (changed && notify)
        for (auto& fn : std::vector(onValueChanged))
            if (fn) fn(on);
}

void ScrollRect::SetScroll(float s) {
    float view = 0;
    if (gameObject())
        if (auto* g = gameObject()->GetComponent<Graphic>()) view = g->ScreenRect().h;
    // Content shorter than the view gives a range of zero. With content 500 and view 300, a
    // request for 250 ends at 200.
    float max = std::max(0.f, contentHeight - view);
    scroll = std::clamp(s, 0.f, max);
    GameObject* c = content.Get();
    if (!c) return;
    Vec3 p = c->transform().localPosition();
    // Taken once only: reading it again after a scroll would add the old offset to the new one.
    if (!haveBase_) {
        contentBaseY_ = p.y;
        haveBase_ = true;
    }
    c->transform().SetLocalPosition({p.x, contentBaseY_ + scroll, p.z});
}

namespace Ui {
namespace {
struct PointerState {
    Ref<Button> button;
    Ref<Toggle> toggle;
    Ref<ScrollRect> scroll;
    Vec2 pressAt{}, last{};
    bool dragged = false;
};
PointerState g_state;
constexpr float kDragThreshold = 10;  // pixels before a press on a scroll view becomes a drag

struct Hit {
    Graphic* graphic = nullptr;
    int order = 0;
    size_t index = 0;
};

void Collect(Transform& t, Vec2 p, size_t& index, Hit& best) {
    GameObject* go = t.gameObject();
    if (go->IsDestroying() || !go->activeSelf()) return;
    for (auto& c : go->components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->enabled() || !g->raycastTarget || g->IsDestroying()) continue;
        Canvas* cv = g->canvas();
        if (!cv || cv->mode != Canvas::Mode::ScreenSpace || !cv->enabled()) continue;
        // Counts graphics the pointer misses too, so the index is a position in hierarchy order
        // across all roots, parents before children.
        ++index;
        if (!g->ScreenRect().Contains(p)) continue;
        // Higher canvas first; within it, the later one in hierarchy order is drawn on top.
        if (!best.graphic || cv->sortingOrder > best.order || (cv->sortingOrder == best.order && index > best.index))
            best = {g, cv->sortingOrder, index};
    }
    for (auto* ch : t.children()) Collect(*ch, p, index, best);
}

Graphic* TopGraphic(Vec2 p) {
    if (!Engine::HasCurrent()) return nullptr;
    Hit best;
    size_t index = 0;
    for (auto* root : Engine::Current().scene().Roots()) Collect(root->transform(), p, index, best);
    return best.graphic;
}

template <class T>
T* Up(Graphic* g) {
    for (Transform* t = g ? &g->gameObject()->transform() : nullptr; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<T>(); c && c->enabled()) return c;
    return nullptr;
}

// The widget a press lands on: the nearest button or toggle above the topmost graphic.
void Target(Vec2 p, Button*& button, Toggle*& toggle, ScrollRect*& scroll) {
    Graphic* g = TopGraphic(p);
    button = nullptr;
    toggle = nullptr;
    // Looked up separately from the button or toggle, because a press on a button inside a scroll
    // view may still become a drag.
    scroll = Up<ScrollRect>(g);
    for (Transform* t = g ? &g->gameObject()->transform() : nullptr; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        // Disabled widgets are passed over and the walk goes on upward. One that is merely not
        // interactable still stops it, and so shields those above.
        if (auto* b = go->GetComponent<Button>(); b && b->enabled()) {
            button = b;
            return;
        }
        if (auto* tg = go->GetComponent<Toggle>(); tg && tg->enabled()) {
            toggle = tg;
            return;
        }
    }
}
}  // namespace

Button* ButtonAt(Vec2 screen) {
    Button* b;
    Toggle* t;
    ScrollRect* s;
    Target(screen, b, t, s);
    return b;
}

void ProcessPointer() {
    Vec2 p = Input::mousePosition();
    PointerState& st = g_state;
    if (Input::GetMouseButtonDown(0)) {
        Button* b;
        Toggle* t;
        ScrollRect* s;
        Target(p, b, t, s);
        st.button = Ref<Button>(b);
        st.toggle = Ref<Toggle>(t);
        st.scroll = Ref<ScrollRect>(s);
        st.pressAt = st.last = p;
        st.dragged = false;
    }
    if (Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0)) {
        if (auto* s = st.scroll.Get()) {
            // The threshold counts from the press, the scrolling from the last frame. Pressed at
            // 100, then at 108 and 112, the drag starts at 112 and scrolls by 4, without a jump of
            // 12.
            if (!st.dragged && std::fabs(p.y - st.pressAt.y) > kDragThreshold) st.dragged = true;
            if (st.dragged) s->SetScroll(s->scroll + (p.y - st.last.y));
        }
        st.last = p;
    }
    if (Input::GetMouseButtonUp(0)) {
        if (!st.dragged) {
            Button* b;
            Toggle* t;
            ScrollRect* s;
            Target(p, b, t, s);
            if (b && b == st.button.Get() && b->interactable && b->gameObject()->activeInHierarchy()) b->Click();
            if (t && t == st.toggle.Get() && t->interactable && t->gameObject()->activeInHierarchy())
                t->SetIsOn(!t->isOn(), true);
        }
        st = PointerState{};
    }
    if (float wheel = Input::mouseScrollDelta(); wheel != 0) {
        Button* b;
        Toggle* t;
        ScrollRect* s;
        Target(p, b, t, s);
        // A positive wheel delta moves toward the top: from scroll 100, one step of 40 gives 60.
        if (s) s->SetScroll(s->scroll - wheel * s->wheelStep);
    }
}
}  // namespace Ui
}  // namespace lk
