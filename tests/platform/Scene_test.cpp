/*
 * Checks the life of objects and components in a scene: ids, deferred destruction, callback order,
 * cloning, lookup and active state. Probe writes its callbacks as tag:name into a journal owned by
 * the test, so the order across several objects can be compared as one list. Destroy marks things
 * at once, but they are freed later, by FlushDestroyed or at the end of Engine::Step, so tests
 * hold Refs to see both stages. A journal has to be declared before the engine, because Probes
 * still write to it during teardown.
 */
#include "platform/Scene.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Animator.hpp"
#include "platform/Behaviour.hpp"
#include "platform/Engine.hpp"

using namespace lk;

namespace {
// Records its callbacks into a shared journal.
struct Probe : Behaviour {
    LK_CLONEABLE(Probe)
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    Ref<GameObject> link;  // remapped on clone
    void Note(const std::string& what) {
        // The journal is null while Awake runs inside AddComponent on an active object, so those
        // early callbacks go unrecorded.
        if (journal) journal->push_back(tag + ":" + what);
    }
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    std::function<void()> onUpdate;  // runs once, in the next Update
    void Update() override {
        Note("Update");
        // The callback is moved out and the member cleared before the call, because a moved-from
        // std::function has no guaranteed state. Clearing first also lets the callback set another
        // one for the next frame.
        if (auto fn = std::move(onUpdate)) {
            onUpdate = nullptr;
            fn();
        }
    }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Without this a clone's link would still point into the template it was copied from.
    void RemapRefs(const CloneMap& m) override { m.Remap(link); }
};
}  // namespace

TEST(Scene, InstanceIdsIncreaseAndNeverRepeat) {
    Engine engine;
    auto* a = engine.scene().CreateObject("a");
    auto* b = engine.scene().CreateObject("b");
    EXPECT_GT(a->InstanceId(), 0u);
    EXPECT_GT(b->InstanceId(), a->InstanceId());
    auto* p = a->AddComponent<Probe>();
    // Components draw their ids from the same rising sequence as objects.
    EXPECT_GT(p->InstanceId(), b->InstanceId());
}

TEST(Scene, DestroyingParentTakesChildrenAtFrameEnd) {
    std::vector<std::string> journal;  // outlives the engine: teardown still reports
    Engine engine;
    auto* parent = engine.scene().CreateObject("parent");
    auto* child = engine.scene().CreateObject("child", &parent->transform());
    auto* grandchild = engine.scene().CreateObject("grandchild", &child->transform());
    auto* probe = grandchild->AddComponent<Probe>();
    probe->journal = &journal;
    probe->tag = "g";
    Ref<GameObject> hp(parent), hc(child), hg(grandchild);
    Ref<Probe> hprobe(probe);

    engine.scene().Destroy(parent);
    // Still there until the frame ends.
    EXPECT_TRUE(hc.Alive());
    // The mark reaches the whole subtree at once, though just the parent was passed to Destroy and
    // nothing is freed yet.
    EXPECT_TRUE(child->IsDestroying());
    EXPECT_TRUE(grandchild->IsDestroying());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "g:OnDestroy"), 0);

    engine.Step(1.f / 60);
    EXPECT_FALSE(hp.Alive());
    EXPECT_FALSE(hc.Alive());
    EXPECT_FALSE(hg.Alive());
    EXPECT_FALSE(hprobe.Alive());
    EXPECT_EQ(hg.Get(), nullptr);
    // A Ref to something freed gives null but can still be told from one that was never set.
    EXPECT_FALSE(hg.IsUnset());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "g:OnDestroy"), 1);
    EXPECT_EQ(engine.scene().ObjectCount(), 0u);
}

TEST(Scene, DestroyedComponentGoesAloneAtFrameEnd) {
    Engine engine;
    auto* go = engine.scene().CreateObject("go");
    auto* probe = go->AddComponent<Probe>();
    Ref<Probe> h(probe);
    engine.scene().Destroy(probe);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);  // hidden at once
    EXPECT_TRUE(h.Alive());
    engine.scene().FlushDestroyed();
    EXPECT_FALSE(h.Alive());
    EXPECT_TRUE(Ref<GameObject>(go).Alive());
    EXPECT_TRUE(go->components().empty());
}

TEST(Scene, DestroyInOnDestroyCascadesInTheSameFlush) {
    Engine engine;
    struct Chain : Behaviour {
        LK_CLONEABLE(Chain)
        GameObject* next = nullptr;
        // Runs while the flush is already under way. The flush has to take in objects marked by
        // such callbacks, so b is gone after the single call below.
        void OnDestroy() override {
            if (next) gameObject()->scene().Destroy(next);
        }
    };
    auto* a = engine.scene().CreateObject("a");
    auto* b = engine.scene().CreateObject("b");
    a->AddComponent<Chain>()->next = b;
    Ref<GameObject> hb(b);
    engine.scene().Destroy(a);
    engine.scene().FlushDestroyed();
    EXPECT_FALSE(hb.Alive());
}

TEST(Scene, AwakeAtOnceOnActiveObjectAndLaterOnInactiveOne) {
    std::vector<std::string> journal;  // outlives the engine: teardown still reports
    Engine engine;
    auto* on = engine.scene().CreateObject("on");
    auto* p = on->AddComponent<Probe>();
    p->journal = &journal;  // set after Awake: Awake already ran inside AddComponent
    EXPECT_TRUE(p->awoken_);

    auto* off = engine.scene().CreateObject("off");
    off->SetActive(false);
    auto* q = off->AddComponent<Probe>();
    q->journal = &journal;
    q->tag = "q";
    EXPECT_FALSE(q->awoken_);
    off->SetActive(true);
    // Only q shows up: p woke before it had a journal, and its object isn't switched afterwards.
    // Awake comes once, at the first activation, while OnEnable and OnDisable follow the later
    // switches too.
    EXPECT_EQ(journal, (std::vector<std::string>{"q:Awake", "q:OnEnable"}));
    off->SetActive(false);
    off->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"q:Awake", "q:OnEnable", "q:OnDisable", "q:OnEnable"}));
}

TEST(Scene, StartRunsOnceBeforeFirstUpdate) {
    std::vector<std::string> journal;  // outlives the engine: teardown still reports
    Engine engine;
    auto* go = engine.scene().CreateObject("go");
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    p->journal = &journal;
    go->SetActive(true);
    engine.Step(1.f / 60);
    engine.Step(1.f / 60);
    // The tag is left empty, hence the leading colons. Start isn't part of the activation; it
    // waits for the first step and runs just ahead of Update.
    EXPECT_EQ(journal, (std::vector<std::string>{":Awake", ":OnEnable", ":Start", ":Update", ":Update"}));
}

TEST(Scene, DeactivatingParentDisablesChildBehaviours) {
    std::vector<std::string> journal;  // outlives the engine: teardown still reports
    Engine engine;
    auto* parent = engine.scene().CreateObject("parent");
    auto* child = engine.scene().CreateObject("child", &parent->transform());
    auto* p = child->AddComponent<Probe>();
    p->journal = &journal;
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child keeps its own switch on and is off only because of its parent, so showing the
    // parent is enough to enable its behaviour again.
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{":OnDisable", ":OnEnable"}));
}

TEST(Scene, CloneWakesAfterWholeTreeAndRemapsRefs) {
    std::vector<std::string> journal;  // outlives the engine: teardown still reports
    Engine engine;
    auto* tmpl = engine.scene().CreateObject("card");
    tmpl->SetActive(false);
    tmpl->SetTag("normal");
    auto* label = engine.scene().CreateObject("label", &tmpl->transform());
    label->transform().SetLocalPosition({0.5f, 0.25f, 0});
    auto* p = tmpl->AddComponent<Probe>();
    p->journal = &journal;
    p->link = Ref<GameObject>(label);
    auto* outside = engine.scene().CreateObject("outside");
    auto* q = label->AddComponent<Probe>();
    q->journal = &journal;
    q->tag = "label";
    q->link = Ref<GameObject>(outside);

    auto* holder = engine.scene().CreateObject("holder");
    holder->transform().SetLocalPosition({10, 0, 0});
    // The clone copies journal and tag too, so its Probes write to the same list. That is how the
    // empty check below can tell that nothing woke.
    GameObject* clone = engine.scene().Instantiate(*tmpl, &holder->transform());
    EXPECT_TRUE(journal.empty());  // inactive template: nothing wakes yet
    ASSERT_NE(clone, tmpl);
    EXPECT_EQ(clone->tag(), "normal");
    auto* cp = clone->GetComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    Transform* clabel = clone->transform().Find("label");
    ASSERT_NE(clabel, nullptr);
    EXPECT_EQ(cp->link.Get(), clabel->gameObject());  // inside the tree: remapped
    EXPECT_EQ(clabel->gameObject()->GetComponent<Probe>()->link.Get(), outside);  // outside: kept
    // The label keeps its local 0.5 under a clone that sits at local 0 in the holder: 10 + 0 + 0.5
    // = 10.5.
    EXPECT_NEAR(clabel->position().x, 10.5f, 1e-5);

    clone->SetActive(true);
    // Waking goes from the root down, and the root's Awake and OnEnable are both done before the
    // label's turn.
    EXPECT_EQ(journal, (std::vector<std::string>{":Awake", ":OnEnable", "label:Awake", "label:OnEnable"}));
    EXPECT_FALSE(p->awoken_);  // the template itself stays asleep
}

TEST(Scene, FindByTagNameAndPathSkipDestroyed) {
    Engine engine;
    auto& s = engine.scene();
    auto* a = s.CreateObject("a");
    auto* b = s.CreateObject("b", &a->transform());
    auto* c = s.CreateObject("c", &b->transform());
    a->SetTag("normal");
    c->SetTag("normal");
    EXPECT_EQ(s.FindGameObjectsWithTag("normal").size(), 2u);
    // Find follows a path of names from the transform's children downwards, while FindDeep reaches
    // "c" two levels down by its bare name.
    EXPECT_EQ(a->transform().Find("b/c"), &c->transform());
    EXPECT_EQ(a->transform().Find("b/x"), nullptr);
    EXPECT_EQ(a->transform().FindDeep("c"), &c->transform());
    EXPECT_EQ(s.FindByName("c"), c);
    s.Destroy(c);
    EXPECT_EQ(s.FindGameObjectsWithTag("normal").size(), 1u);
    EXPECT_EQ(s.FindByName("c"), nullptr);
}

TEST(Scene, LayersByName) {
    Layers::Define(9, "parent");
    Layers::Define(10, "child");
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("parent"), 9);
    EXPECT_EQ(Layers::NameToLayer("nope"), -1);
    EXPECT_EQ(Layers::LayerToName(10), "child");
    // An unknown name adds no bit: NameToLayer gives -1 for it, which is no valid shift, and the
    // mask stays 512 + 1024 = 1536.
    EXPECT_EQ(Layers::GetMask({"parent", "child", "nope"}), (1 << 9) | (1 << 10));
}

TEST(Scene, CloneUnderItsOwnTemplateIsAPlainCopy) {
    Engine engine;
    auto* tmpl = engine.scene().CreateObject("t");
    engine.scene().CreateObject("a", &tmpl->transform());
    GameObject* clone = engine.scene().Instantiate(*tmpl, &tmpl->transform());
    EXPECT_EQ(clone->transform().parent(), &tmpl->transform());
    // The copy holds the one child that was there before. If it took in the clone being attached,
    // it would contain itself. The template ends up with "a" and the clone.
    EXPECT_EQ(clone->transform().childCount(), 1);
    EXPECT_EQ(tmpl->transform().childCount(), 2);
}

TEST(Scene, UpdatesRunInCreationOrderWhenBehavioursComeAndGo) {
    std::vector<std::string> journal;  // outlives the engine: teardown still reports
    Engine engine;
    Scene& scene = engine.scene();
    auto* a = scene.CreateObject("a");
    auto* b = scene.CreateObject("b");
    auto* c = scene.CreateObject("c");
    auto add = [&](GameObject* go, const std::string& tag) {
        auto* p = go->AddComponent<Probe>();
        p->journal = &journal;
        p->tag = tag;
        return p;
    };
    // Runs one frame and returns the tags of the Probes it updated, in order: "b:Update" becomes
    // "b". Start, OnEnable and the like are dropped; 7 is the length of ":Update".
    auto frame = [&] {
        journal.clear();
        engine.Step(1.f / 60);
        std::vector<std::string> updates;
        for (auto& j : journal)
            if (j.size() > 7 && j.compare(j.size() - 7, 7, ":Update") == 0) updates.push_back(j.substr(0, j.size() - 7));
        return updates;
    };
    using V = std::vector<std::string>;
    Probe* pb = add(b, "b");
    EXPECT_EQ(frame(), V{"b"});
    Probe* pa = add(a, "a1");  // an older object that gets its first behaviour late goes first
    add(c, "c");
    EXPECT_EQ(frame(), (V{"a1", "b", "c"}));
    scene.Destroy(pa);
    EXPECT_EQ(frame(), (V{"b", "c"})) << "destroyed this frame: no more updates";
    EXPECT_EQ(frame(), (V{"b", "c"}));
    add(a, "a2");
    Probe* pa3 = add(a, "a3");  // an object's own behaviours in the order they came
    EXPECT_EQ(frame(), (V{"a2", "a3", "b", "c"}));
    scene.Destroy(pa3);
    // This frame isn't checked; it lets the destroyed behaviour be freed, so the next one tests
    // the order without it.
    frame();
    EXPECT_EQ(frame(), (V{"a2", "b", "c"}));
    // Added during the loop: first updated in the next frame. Disabled during the loop: at once.
    auto* d = scene.CreateObject("d");
    // b's turn comes before c's, so disabling c here takes effect before it would have been
    // updated.
    pb->onUpdate = [&] {
        add(d, "d");
        c->GetComponent<Probe>()->SetEnabled(false);
    };
    EXPECT_EQ(frame(), (V{"a2", "b"}));
    EXPECT_EQ(frame(), (V{"a2", "b", "d"}));
    c->GetComponent<Probe>()->SetEnabled(true);
    b->SetActive(false);
    EXPECT_EQ(frame(), (V{"a2", "c", "d"}));
    b->SetActive(true);
    scene.Destroy(a);
    // The clone is the newest object, so it goes after d although its source c comes before d. It
    // needs a tag of its own to be told from c.
    Probe* clone = scene.Instantiate(*c, nullptr)->GetComponent<Probe>();
    clone->journal = &journal;
    clone->tag = "c'";
    EXPECT_EQ(frame(), (V{"b", "c", "d", "c'"}));
    scene.Destroy(b);
    scene.Destroy(c);
    frame();
    EXPECT_EQ(frame(), (V{"d", "c'"}));
}

TEST(Scene, AnimatorsAdvanceOnlyOnActiveObjects) {
    Engine engine;
    Scene& scene = engine.scene();
    auto* parent = scene.CreateObject("parent");
    parent->SetActive(false);
    auto* fx = scene.CreateObject("fx", &parent->transform());
    auto* anim = fx->AddComponent<Animator>();
    anim->states.push_back({"play", 1.f, true, {}, 1, 1, 1, 1, ""});
    anim->Play("play");
    engine.Step(0.25f);
    EXPECT_EQ(anim->normalizedTime(), 0.f);
    EXPECT_EQ(scene.ActiveAnimators(), std::vector<Animator*>{});
    parent->SetActive(true);
    engine.Step(0.25f);
    // The step taken while the parent was off adds nothing: two steps of 0.25 have passed but just
    // one counts.
    EXPECT_NEAR(anim->normalizedTime(), 0.25f, 1e-5);
    auto* later = scene.CreateObject("later")->AddComponent<Animator>();
    EXPECT_EQ(scene.ActiveAnimators(), (std::vector<Animator*>{anim, later}));
    scene.Destroy(anim);
    engine.Step(0.25f);
    EXPECT_EQ(scene.ActiveAnimators(), std::vector<Animator*>{later});
}

TEST(Scene, ActiveInHierarchyFollowsEveryChangeOfTheTree) {
    Engine engine;
    Scene& scene = engine.scene();
    auto* top = scene.CreateObject("top");
    auto* mid = scene.CreateObject("mid", &top->transform());
    auto* leaf = scene.CreateObject("leaf", &mid->transform());
    auto* hidden = scene.CreateObject("hidden");
    hidden->SetActive(false);
    // The rows build on each other: mid stays off from its own row on, so putting leaf back under
    // it turns leaf off until mid is shown. The leaf's own switch is never touched.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool leafActive;
    } steps[] = {
        {"all on", [] {}, true},
        {"top off", [&] { top->SetActive(false); }, false},
        {"top on", [&] { top->SetActive(true); }, true},
        {"mid off", [&] { mid->SetActive(false); }, false},
        {"leaf moved to the root", [&] { leaf->transform().SetParent(nullptr); }, true},
        {"leaf moved under a hidden object", [&] { leaf->transform().SetParent(&hidden->transform()); }, false},
        {"the hidden object shown", [&] { hidden->SetActive(true); }, true},
        {"leaf back under mid, still off", [&] { leaf->transform().SetParent(&mid->transform()); }, false},
        {"mid on", [&] { mid->SetActive(true); }, true},
        {"a new child of a hidden object", [&] {
             hidden->SetActive(false);
             // The lambdas capture by reference, so this replaces the leaf that the check below
             // reads. A new object has to take on its parent's hidden state from the start.
             leaf = scene.CreateObject("leaf2", &hidden->transform());
         },
         false},
    };
    for (auto& s : steps) {
        for (auto* go : {top, mid, leaf, hidden}) (void)go->activeInHierarchy();  // answers kept from before the change
        s.change();
        EXPECT_EQ(leaf->activeInHierarchy(), s.leafActive) << s.what;
    }
}
