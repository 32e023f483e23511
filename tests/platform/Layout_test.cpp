/*
 * Builds object trees from JSON text and checks both outcomes: a full tree whose components carry
 * the given values, or null with an exact error and nothing left in the scene. The first test puts
 * many kinds of member into one document and looks the objects up with Transform::Find. The second
 * runs a table of broken documents against one shared engine, comparing the object count before
 * and after each load.
 */
#include "platform/Layout.hpp"

#include <gtest/gtest.h>

#include "platform/Animator.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Physics.hpp"
#include "platform/Render.hpp"
#include "platform/Ui.hpp"

using namespace lk;

TEST(Layout, BuildsTheTreeWithItsComponents) {
    Engine engine;
    // Must come before the load: the text refers to the layer by name, and a name that is not
    // defined is an error, as the next test shows.
    Layers::Define(9, "parent");
    // The dot in names such as GameView.stopBtn is part of the name; only a slash separates the
    // steps of a path given to Find.
    const char* text = R"({
      "name": "GameView", "canvas": {"mode": "screen", "order": 3},
      "children": [
        {"name": "GameView.stopBtn", "pos": [100, 50], "image": {"size": [80, 40], "color": "#C83434"}, "button": {},
         "children": [{"name": "caption", "label": {"text": "<color=red>停</color>", "fontSize": 20, "align": "left"}}]},
        {"name": "GameView.music", "toggle": {"on": true, "graphicOn": "check"},
         "children": [{"name": "check", "image": {}}]},
        {"name": "card", "active": false, "tag": "normal", "layer": "parent", "scale": [2, 2, 1],
         "body": {"type": "kinematic", "simulated": false}, "box": {"size": [1.1, 1.3], "offset": [0, 0.1]}},
        {"name": "fx", "animator": {"realTime": true, "states": [{"name": "die", "length": 0.5, "event": "HumanEndEvent"}]}}
      ]})";
    std::string err;
    // The path serves as the name of the source, which error messages start with.
    GameObject* root = Layout::LoadText(engine.scene(), text, "layout/game.json", nullptr, &err);
    ASSERT_NE(root, nullptr) << err;
    EXPECT_TRUE(root->activeSelf());
    auto* cv = root->GetComponent<Canvas>();
    ASSERT_NE(cv, nullptr);
    EXPECT_EQ(cv->mode, Canvas::Mode::ScreenSpace);
    EXPECT_EQ(cv->sortingOrder, 3);

    Transform* stop = root->transform().Find("GameView.stopBtn");
    ASSERT_NE(stop, nullptr);
    // The root has no "pos" of its own, so the child's position equals the one in the text.
    EXPECT_NEAR(stop->position().x, 100, 1e-5);
    EXPECT_NE(stop->gameObject()->GetComponent<Button>(), nullptr);
    // The text gives six digits and no alpha, which is then filled in as 255.
    EXPECT_EQ(stop->gameObject()->GetComponent<Image>()->color, (Color{0xC8, 0x34, 0x34, 255}));
    auto* label = stop->Find("caption")->gameObject()->GetComponent<Label>();
    // The colour markup stays in the label's text; loading does not strip or interpret it.
    EXPECT_EQ(label->text, "<color=red>停</color>");
    EXPECT_EQ(label->align, TextAlign::Left);

    auto* toggle = root->transform().Find("GameView.music")->gameObject()->GetComponent<Toggle>();
    EXPECT_TRUE(toggle->isOn());
    // The text names the child, and the loader turns the name into the object itself. That link
    // can only be made once the child has been built.
    EXPECT_EQ(toggle->graphicOn.Get(), root->transform().Find("GameView.music/check")->gameObject());

    GameObject* card = root->transform().Find("card")->gameObject();
    // An inactive object is still built in full and can be found, so its components can be checked
    // below.
    EXPECT_FALSE(card->activeSelf());
    EXPECT_EQ(card->tag(), "normal");
    EXPECT_EQ(card->layer(), 9);
    EXPECT_EQ(card->GetComponent<Rigidbody2D>()->bodyType(), BodyType::Kinematic);
    EXPECT_FALSE(card->GetComponent<Rigidbody2D>()->simulated());
    EXPECT_NEAR(card->GetComponent<BoxCollider2D>()->offset().y, 0.1f, 1e-6);

    auto* an = root->transform().Find("fx")->gameObject()->GetComponent<Animator>();
    ASSERT_NE(an, nullptr);
    EXPECT_TRUE(an->realTime);
    ASSERT_EQ(an->states.size(), 1u);
    // The member is called "event" in the text but lands in endEvent.
    EXPECT_EQ(an->states[0].endEvent, "HumanEndEvent");
    EXPECT_NEAR(an->states[0].length, 0.5f, 1e-6);
}

TEST(Layout, StrictErrorsNameTheMember) {
    Engine engine;
    struct Row {
        const char* json;
        // The whole message is compared: source, path to the member, then the reason. Indices
        // count from 0, so a bad font size in the second child reads children[1].label.fontSize.
        const char* want;
    } rows[] = {
        {R"({"name": "a", "colour": 1})", "x.json: colour: unknown member"},
        {R"({"name": "a", "children": [{"name": "b"}, {"name": "c", "label": {"fontSize": "big"}}]})",
         "x.json: children[1].label.fontSize: expected a number"},
        {R"({"pos": [1, 2]})", "x.json: name: required"},
        {R"({"name": "a", "pos": [1]})", "x.json: pos: expected an array of 2 to 3 numbers"},
        {R"({"name": "a", "canvas": {"mode": "paper"}})", "x.json: canvas.mode: expected one of \"screen\", \"world\""},
        {R"({"name": "a", "image": {"color": "red"}})", "x.json: image.color: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
        {R"({"name": "a", "layer": "nowhere"})", "x.json: layer: unknown layer \"nowhere\""},
        {R"({"name": "a", "toggle": {"graphicOn": "ghost"}})", "x.json: toggle.graphicOn: no child named \"ghost\""},
        {R"({"name": "a", "animator": {"states": [{"name": "s", "speed": 2}]}})",
         "x.json: animator.states[0].speed: unknown member"},
        {R"([1, 2])", "x.json: expected an object"},
    };
    SetLogToStderr(false);
    for (auto& r : rows) {
        std::string err;
        // Counted afresh for each row. A load that fails midway, say in the second child after the
        // first was fine, must leave the count as it was.
        size_t before = engine.scene().AllObjects().size();
        EXPECT_EQ(Layout::LoadText(engine.scene(), r.json, "x.json", nullptr, &err), nullptr) << r.json;
        EXPECT_EQ(err, r.want);
        EXPECT_EQ(engine.scene().AllObjects().size(), before) << "half-built tree left behind: " << r.json;
    }
    std::string err;
    EXPECT_EQ(Layout::LoadText(engine.scene(), "{\"name\": ", "x.json", nullptr, &err), nullptr);
    // rfind with position 0 matches only at the very start, so this tests the prefix and leaves
    // the rest of the message open.
    EXPECT_EQ(err.rfind("x.json: invalid JSON", 0), 0u) << err;
    // Load takes a file rather than text, so a missing one has its own message, separate from that
    // for invalid JSON.
    EXPECT_EQ(Layout::Load(engine.scene(), "layout/none.json", nullptr, &err), nullptr);
    EXPECT_NE(err.find("cannot read"), std::string::npos);
    SetLogToStderr(true);
}
