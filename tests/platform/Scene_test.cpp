#include "platform/Scene.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
        if (journal) journal->push_back(tag + ":" + what);
    }
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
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
    EXPECT_TRUE(child->IsDestroying());
    EXPECT_TRUE(grandchild->IsDestroying());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "g:OnDestroy"), 0);

    engine.Step(1.f / 60);
    EXPECT_FALSE(hp.Alive());
    EXPECT_FALSE(hc.Alive());
    EXPECT_FALSE(hg.Alive());
    EXPECT_FALSE(hprobe.Alive());
    EXPECT_EQ(hg.Get(), nullptr);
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
    EXPECT_NEAR(clabel->position().x, 10.5f, 1e-5);

    clone->SetActive(true);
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
    EXPECT_EQ(Layers::GetMask({"parent", "child", "nope"}), (1 << 9) | (1 << 10));
}

TEST(Scene, CloneUnderItsOwnTemplateIsAPlainCopy) {
    Engine engine;
    auto* tmpl = engine.scene().CreateObject("t");
    engine.scene().CreateObject("a", &tmpl->transform());
    GameObject* clone = engine.scene().Instantiate(*tmpl, &tmpl->transform());
    EXPECT_EQ(clone->transform().parent(), &tmpl->transform());
    EXPECT_EQ(clone->transform().childCount(), 1);
    EXPECT_EQ(tmpl->transform().childCount(), 2);
}
