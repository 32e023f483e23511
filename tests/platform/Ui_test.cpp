/*
 * Feeds pointer and wheel input to an engine and checks which control receives it and what state
 * results. Input is only queued up by the feed calls; a following engine step turns it into
 * clicks, toggles or scrolling. Hit tests can also be asked directly, with no step, and they go
 * through canvas order, hierarchy order and the images that accept raycasts.
 */
#include "platform/Ui.hpp"

#include <gtest/gtest.h>

#include "platform/Engine.hpp"
#include "platform/Input.hpp"

using namespace lk;

namespace {
// Owns the engine for one test, so the objects its helpers return are valid only while it lives.
struct Screen {
    Engine engine;
    GameObject* Canvas_(int order) {
        auto* go = engine.scene().CreateObject("canvas");
        auto* cv = go->AddComponent<Canvas>();
        cv->mode = Canvas::Mode::ScreenSpace;
        cv->sortingOrder = order;
        return go;
    }
    // The Image supplies the area that can be hit. It extends to both sides of the given position,
    // which is why a 50-wide button at 100 takes a tap at (110, 90).
    GameObject* Widget(GameObject* canvas, const char* name, Vec2 at, Vec2 size) {
        auto* go = engine.scene().CreateObject(name, &canvas->transform());
        go->transform().SetLocalPosition({at.x, at.y, 0});
        go->AddComponent<Image>()->size = size;
        return go;
    }
    // Press and release each get their own step, so the press has been handled before the release
    // arrives.
    void Tap(Vec2 p) {
        Input::FeedPointer(p, true);
        engine.Step(1.f / 60);
        Input::FeedPointer(p, false);
        engine.Step(1.f / 60);
    }
};
}  // namespace

TEST(Ui, PressAndReleaseOnAButtonClicksIt) {
    Screen s;
    auto* cv = s.Canvas_(0);
    auto* b = s.Widget(cv, "b", {100, 100}, {50, 50})->AddComponent<Button>();
    int clicks = 0;
    b->AddListener([&] { ++clicks; });
    s.Tap({110, 90});
    EXPECT_EQ(clicks, 1);
    s.Tap({200, 200});
    EXPECT_EQ(clicks, 1);
    // Press on it, release elsewhere: no click.
    Input::FeedPointer({100, 100}, true);
    s.engine.Step(1.f / 60);
    Input::FeedPointer({300, 300}, false);
    s.engine.Step(1.f / 60);
    EXPECT_EQ(clicks, 1);
    // A button that is not interactable ignores even a full press and release on it.
    b->interactable = false;
    s.Tap({100, 100});
    EXPECT_EQ(clicks, 1);
}

TEST(Ui, TopmostCanvasThenLastInHierarchyWins) {
    Screen s;
    auto* low = s.Canvas_(0);
    auto* high = s.Canvas_(5);
    auto* under = s.Widget(high, "under", {100, 100}, {50, 50})->AddComponent<Button>();
    auto* over = s.Widget(high, "over", {100, 100}, {50, 50})->AddComponent<Button>();
    auto* lowB = s.Widget(low, "low", {100, 100}, {50, 50})->AddComponent<Button>();
    (void)under;
    (void)lowB;
    // The higher sorting order beats the lower canvas, and between two siblings in the same place
    // the later one wins.
    EXPECT_EQ(Ui::ButtonAt({100, 100}), over);
    over->gameObject()->SetActive(false);
    EXPECT_EQ(Ui::ButtonAt({100, 100}), under);
    // Without raycastTarget the image lets the hit through, here down to the lower canvas.
    under->gameObject()->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(Ui::ButtonAt({100, 100}), lowB);
    // A plain panel on top blocks what is below it.
    s.Widget(high, "panel", {100, 100}, {400, 400});
    EXPECT_EQ(Ui::ButtonAt({100, 100}), nullptr);
}

TEST(Ui, ChildGraphicCountsForItsButton) {
    Screen s;
    auto* cv = s.Canvas_(0);
    auto* b = s.Widget(cv, "b", {100, 100}, {20, 20})->AddComponent<Button>();
    auto* icon = s.engine.scene().CreateObject("icon", &b->gameObject()->transform());
    icon->transform().SetLocalPosition({30, 0, 0});
    icon->AddComponent<Image>()->size = {20, 20};
    // The button's own image spans 90 to 110 and the icon 120 to 140, so x = 130 hits only the
    // icon and the button is found through its parent.
    EXPECT_EQ(Ui::ButtonAt({130, 100}), b);
}

TEST(Ui, ToggleFlipsOnClickAndSilentSetDoesNotNotify) {
    Screen s;
    auto* cv = s.Canvas_(0);
    auto* t = s.Widget(cv, "t", {100, 100}, {40, 40})->AddComponent<Toggle>();
    std::vector<bool> seen;
    t->AddListener([&](bool on) { seen.push_back(on); });
    s.Tap({100, 100});
    s.Tap({100, 100});
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // Two taps left the toggle off, so this really changes it; false as the second argument keeps
    // the listener from being called.
    t->SetIsOn(true, false);
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(seen.size(), 2u);
}

TEST(Ui, ScrollRectDragsAndWheelsWithinItsRange) {
    Screen s;
    auto* cv = s.Canvas_(0);
    auto* view = s.Widget(cv, "view", {640, 360}, {200, 300});
    auto* content = s.engine.scene().CreateObject("content", &view->transform());
    auto* sc = view->AddComponent<ScrollRect>();
    // Content 500 high in a view 300 high gives a scroll range of 0 to 200.
    sc->content = Ref<GameObject>(content);
    sc->contentHeight = 500;
    Input::FeedPointer({640, 300}, true);
    s.engine.Step(1.f / 60);
    Input::FeedMove({640, 380});
    s.engine.Step(1.f / 60);
    Input::FeedPointer({640, 380}, false);
    s.engine.Step(1.f / 60);
    // Dragging from y 300 to 380 scrolls by the same 80 units and lifts the content by as much.
    EXPECT_NEAR(sc->scroll, 80, 1e-4);
    EXPECT_NEAR(content->transform().localPosition().y, 80, 1e-4);
    // The wheel acts on what lies under the pointer, so it is first brought back over the view.
    Input::FeedMove({640, 360});
    for (int i = 0; i < 10; ++i) {
        Input::FeedScroll(-1);  // down
        s.engine.Step(1.f / 60);
    }
    EXPECT_NEAR(sc->scroll, 200, 1e-4);  // 500 - 300
    Input::FeedMove({10, 10});  // outside: the wheel does nothing here
    Input::FeedScroll(5);
    s.engine.Step(1.f / 60);
    // A positive wheel step over the view would have lowered the value from its limit, so 200
    // shows it was ignored.
    EXPECT_NEAR(sc->scroll, 200, 1e-4);
}
