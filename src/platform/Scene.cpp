/*
 * Owns the game objects and carries them from creation through waking to deferred destruction.
 * CreateObject and Instantiate add objects, Reconcile brings each behaviour's Awake, OnEnable and
 * OnDisable into line with its object's active state, and Destroy only marks and queues, leaving
 * callbacks and freeing to FlushDestroyed. Because marked objects stay in memory until then, the
 * searches skip them by their flag. Two side lists, one of behaviours and one of objects with
 * animators, spare ActiveBehaviours and ActiveAnimators a walk over all objects. The layer name
 * table at the end is shared by all scenes.
 */
#include "platform/Scene.hpp"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

#include "platform/Animator.hpp"
#include "platform/Behaviour.hpp"
#include "platform/Log.hpp"
#include "platform/detail/Lifecycle.hpp"

namespace lk {

struct Scene::Impl {
    std::vector<std::unique_ptr<GameObject>> objects;  // creation order
    // Every behaviour, by its object's creation order and then its own place on the object; and the
    // objects that have animators, in creation order.
    std::vector<Behaviour*> behaviours;
    std::vector<GameObject*> withAnimators;
    size_t behavioursSeen = 0;  // how many the last walk found
    std::vector<Ref<GameObject>> pendingObjects;
    std::vector<Ref<Component>> pendingComponents;
};

namespace detail {

// Awake comes before the first OnEnable, and a disabled behaviour on an active object gets it too.
// Each flag is set before its callback, so a callback that leads back here does not run it again.
void ReconcileBehaviour(Behaviour& b) {
    GameObject* go = b.gameObject();
    if (!go || go->IsDestroying() || b.IsDestroying()) return;
    if (go->activeInHierarchy() && !b.awoken_) {
        b.awoken_ = true;
        b.Awake();
    }
    // Worked out after Awake, which may have disabled the behaviour or destroyed its object.
    bool on = b.enabled() && go->activeInHierarchy() && !b.IsDestroying() && !go->IsDestroying();
    if (on && !b.enabledNotified_) {
        b.enabledNotified_ = true;
        b.OnEnable();
    } else if (!on && b.enabledNotified_) {
        b.enabledNotified_ = false;
        b.OnDisable();
    }
    // Routines belong to an active object; hiding it ends them.
    if (!go->activeInHierarchy()) StopRoutinesOf(&b);
}

namespace {
void CollectTree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (auto* ch : go.transform().children()) CollectTree(*ch->gameObject(), out);
}
}  // namespace

// The tree is listed up front, so callbacks may reparent objects without upsetting the walk; an
// object they hide or destroy is judged by its state when its turn comes.
void Reconcile(GameObject& root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (auto* go : tree) {
        // by index: a callback may add components
        for (size_t i = 0; i < go->components().size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(go->components()[i].get())) ReconcileBehaviour(*b);
        PhysicsRefresh(*go);
    }
}

}  // namespace detail

Scene::Scene() : impl_(std::make_unique<Impl>()) {}

// Callbacks run for all objects before any is freed, so OnDisable and OnDestroy can still reach
// the others. Both loops go by index because a callback may add objects or components.
Scene::~Scene() {
    // Managers clear their instances in OnDestroy, so tearing down the scene tells them.
    for (size_t k = 0; k < impl_->objects.size(); ++k) {
        GameObject* go = impl_->objects[k].get();
        for (size_t i = 0; i < go->components().size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->components()[i].get());
            if (!b) continue;
            if (b->enabledNotified_) {
                b->enabledNotified_ = false;
                b->OnDisable();
            }
            if (b->awoken_) {
                b->awoken_ = false;
                b->OnDestroy();
            }
        }
    }
    for (auto& go : impl_->objects) go->destroying_ = true;
    while (!impl_->objects.empty()) impl_->objects.pop_back();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    impl_->objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* go = impl_->objects.back().get();
    if (parent) {
        go->transform_.parent_ = parent;
        parent->children_.push_back(&go->transform_);
        detail::HierarchyChanged();
    }
    return go;
}

namespace {
// Copies objects without their components, parent before children, leaving out children already
// marked for destruction. made[i] is the clone of sources[i], which Instantiate relies on to pair
// components, and made[0] is the root.
void CloneTree(Scene& scene, const GameObject& src, Transform* parent, CloneMap& map, std::vector<GameObject*>& made,
               std::vector<const GameObject*>& sources) {
    // A snapshot taken first: the clone may be going under a part of the template itself.
    const std::vector<Transform*> kids = src.transform().children();
    GameObject* go = scene.CreateObject(src.name(), parent);
    go->SetTag(src.tag());
    go->SetLayer(src.layer());
    // active_ is private; the clone starts as active as its template
    if (!src.activeSelf()) go->SetActive(false);
    go->transform().SetLocalPosition(src.transform().localPosition());
    go->transform().SetLocalScale(src.transform().localScale());
    go->transform().SetLocalAngle(src.transform().localAngle());
    map.Add(&src, go);
    made.push_back(go);
    sources.push_back(&src);
    for (auto* ch : kids)
        if (!ch->gameObject()->IsDestroying()) CloneTree(scene, *ch->gameObject(), &go->transform(), map, made, sources);
}
}  // namespace

// Runs in passes over the whole copy: bare objects, components, RemapRefs, OnAttached and finally
// waking. Remapping has to wait until all components are in the map, since one on the first object
// may refer to one on the last. If the template itself is switched off, its clone stays off too
// and Reconcile wakes nothing.
GameObject* Scene::Instantiate(const GameObject& tmpl, Transform* parent) {
    CloneMap map;
    std::vector<GameObject*> made;
    std::vector<const GameObject*> sources;
    // Build the bare tree inactive at the root so nothing wakes half built.
    CloneTree(*this, tmpl, parent, map, made, sources);
    GameObject* root = made.front();
    bool rootActive = tmpl.activeSelf();
    root->active_ = false;
    detail::HierarchyChanged();

    std::vector<Component*> comps;
    for (size_t i = 0; i < made.size(); ++i) {
        for (auto& c : sources[i]->components()) {
            if (c->IsDestroying()) continue;
            auto copy = c->Clone();
            copy->owner_ = made[i];
            copy->destroying_ = false;
            map.Add(c.get(), copy.get());
            comps.push_back(copy.get());
            // The component list is filled directly here, so the object's count is adjusted by
            // hand, matched by the -1 in FlushDestroyed.
            made[i]->Counted(*copy, 1);
            made[i]->components_.push_back(std::move(copy));
        }
    }
    for (auto* c : comps) c->RemapRefs(map);
    for (auto* c : comps) c->OnAttached();
    root->active_ = rootActive;
    detail::HierarchyChanged();
    detail::Reconcile(*root);
    return root;
}

// The whole tree is marked before the physics refresh, so each refresh already sees its object as
// dying. Null and repeated calls do nothing.
void Scene::Destroy(GameObject* go) {
    if (!go || go->destroying_) return;
    std::vector<GameObject*> tree;
    detail::CollectTree(*go, tree);
    for (auto* g : tree) g->destroying_ = true;
    impl_->pendingObjects.emplace_back(go);
    for (auto* g : tree) detail::PhysicsRefresh(*g);
}

void Scene::Destroy(Component* c) {
    if (!c || c->destroying_) return;
    c->destroying_ = true;
    impl_->pendingComponents.emplace_back(c);
    if (c->gameObject()) detail::PhysicsRefresh(*c->gameObject());
}

namespace {
// OnDestroy reaches only behaviours that woke, and OnDisable only those last told they were on.
// Routines and invokes are cut after the callbacks, so those started by the callbacks end too.
void EndBehaviour(Behaviour& b) {
    if (b.enabledNotified_) {
        b.enabledNotified_ = false;
        b.OnDisable();
    }
    if (b.awoken_) {
        b.awoken_ = false;
        b.OnDestroy();
    }
    detail::StopRoutinesOf(&b);
    detail::CancelInvokesOf(&b);
}
}  // namespace

void Scene::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until nothing is pending.
    for (int round = 0; round < 64; ++round) {
        if (impl_->pendingObjects.empty() && impl_->pendingComponents.empty()) return;
        // Taken out of the members so that Destroy calls from callbacks queue up for the next
        // round instead of growing the lists being walked.
        auto objs = std::move(impl_->pendingObjects);
        auto comps = std::move(impl_->pendingComponents);
        impl_->pendingObjects.clear();
        impl_->pendingComponents.clear();

        for (auto& ref : comps) {
            Component* c = ref.Get();
            // A component on a dying object is left to the object pass below, which ends its
            // behaviours.
            if (!c || !c->gameObject() || c->gameObject()->destroying_) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c)) EndBehaviour(*b);
            GameObject* go = c->gameObject();
            c->OnDetached();
            auto& list = go->components_;
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->get() == c) {
                    go->Counted(*c, -1);
                    list.erase(it);
                    break;
                }
        }

        std::vector<GameObject*> dead;
        std::unordered_set<GameObject*> deadSet;
        // If a child and then its parent were destroyed in one frame, the child is reached twice:
        // by itself and through the parent's tree. The set lets it in once, so its callbacks run
        // once.
        for (auto& ref : objs) {
            GameObject* go = ref.Get();
            if (!go || deadSet.count(go)) continue;
            std::vector<GameObject*> tree;
            detail::CollectTree(*go, tree);
            for (auto* g : tree)
                if (deadSet.insert(g).second) dead.push_back(g);
        }
        // These callbacks run before any link is cut below or any of these objects is freed.
        for (auto* go : dead)
            for (size_t i = 0; i < go->components().size(); ++i)
                if (auto* b = dynamic_cast<Behaviour*>(go->components()[i].get())) EndBehaviour(*b);
        detail::HierarchyChanged();  // parents are cut below
        for (auto* go : dead) {
            Transform& t = go->transform_;
            if (t.parent_ && !deadSet.count(t.parent_->gameObject())) {
                auto& sib = t.parent_->children_;
                sib.erase(std::remove(sib.begin(), sib.end(), &t), sib.end());
                t.parent_ = nullptr;
            }
            // A child not in the set came under this object after the collection; it lives on as a
            // root.
            for (auto* ch : t.children_)
                if (!deadSet.count(ch->gameObject())) ch->parent_ = nullptr;  // moved out during OnDestroy
        }
        // Free children before parents (reverse of collection order).
        std::vector<std::unique_ptr<GameObject>> doomed;
        auto& objects = impl_->objects;
        // Stable, so the survivors keep creation order, which FindByName and the other searches go
        // by.
        auto keep = std::stable_partition(objects.begin(), objects.end(),
                                          [&](const std::unique_ptr<GameObject>& g) { return !deadSet.count(g.get()); });
        for (auto it = keep; it != objects.end(); ++it) doomed.push_back(std::move(*it));
        objects.erase(keep, objects.end());
        std::unordered_map<GameObject*, size_t> rank;
        for (size_t i = 0; i < dead.size(); ++i) rank[dead[i]] = i;
        std::sort(doomed.begin(), doomed.end(), [&](auto& a, auto& b) { return rank[a.get()] > rank[b.get()]; });
        while (!doomed.empty()) doomed.pop_back();
    }
    Log("Scene::FlushDestroyed: destruction kept cascading; the rest waits for the next frame");
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& go : impl_->objects)
        if (!go->destroying_ && go->activeInHierarchy() && go->tag() == tag) out.push_back(go.get());
    return out;
}

GameObject* Scene::FindByName(std::string_view name) const {
    for (auto& go : impl_->objects)
        if (!go->destroying_ && go->name() == name) return go.get();
    return nullptr;
}

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(impl_->objects.size());
    for (auto& go : impl_->objects)
        if (!go->destroying_) out.push_back(go.get());
    return out;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    for (auto& go : impl_->objects)
        if (!go->destroying_ && !go->transform().parent()) out.push_back(go.get());
    return out;
}

// Objects marked for destruction count until the flush frees them, so this can exceed
// AllObjects().size().
size_t Scene::ObjectCount() const { return impl_->objects.size(); }

void Scene::NotifyActivated(GameObject& go) { detail::Reconcile(go); }

// Objects and components are numbered as they are made, and an object's components lie in the order
// they were made, so the numbers keep both lists in the order of a walk over the objects.
void Scene::ListBehaviour(Behaviour& b, bool on) {
    // Sorted by object number, then component number: with (3, 7) and (5, 9) listed, (3, 12) goes
    // between them. The behaviour must already have an object, as the comparison reads its number.
    auto& list = impl_->behaviours;
    auto at = std::lower_bound(list.begin(), list.end(), &b, [](const Behaviour* x, const Behaviour* y) {
        uint64_t gx = x->gameObject()->InstanceId(), gy = y->gameObject()->InstanceId();
        return gx != gy ? gx < gy : x->InstanceId() < y->InstanceId();
    });
    bool there = at != list.end() && *at == &b;
    if (on && !there) list.insert(at, &b);
    else if (!on && there) list.erase(at);
}

// The object is listed while its animator count is above zero. Going from 0 to 1 inserts it, 1 to
// 2 returns early, and 1 to 0 removes it.
void Scene::Relist(GameObject& go) {
    bool want = go.animators_ > 0;
    if (go.listedAnimators_ == want) return;
    go.listedAnimators_ = want;
    auto& list = impl_->withAnimators;
    auto at = std::lower_bound(list.begin(), list.end(), &go,
                               [](const GameObject* a, const GameObject* b) { return a->InstanceId() < b->InstanceId(); });
    if (want) list.insert(at, &go);
    else if (at != list.end() && *at == &go) list.erase(at);
}

// Returns a copy, so behaviours may be listed or unlisted while the caller walks it. A behaviour
// that has not had Awake is left out.
std::vector<Behaviour*> Scene::ActiveBehaviours() const {
    std::vector<Behaviour*> out;
    out.reserve(impl_->behavioursSeen);  // one allocation, not one per doubling
    const GameObject* last = nullptr;
    bool live = false;
    for (Behaviour* b : impl_->behaviours) {
        if (const GameObject* go = b->gameObject(); go != last) {  // an object's behaviours lie together
            last = go;
            live = !go->destroying_ && go->activeInHierarchy();
        }
        if (live && b->enabled() && !b->IsDestroying() && b->awoken_) out.push_back(b);
    }
    impl_->behavioursSeen = out.size();
    return out;
}

std::vector<Animator*> Scene::ActiveAnimators() const {
    std::vector<Animator*> out;
    for (GameObject* go : impl_->withAnimators) {
        if (go->destroying_ || !go->activeInHierarchy()) continue;
        for (auto& c : go->components())
            if (c->isAnimator_ && !c->IsDestroying()) out.push_back(static_cast<Animator*>(c.get()));
    }
    return out;
}

namespace Layers {
namespace {
// Built on first use, so Define works even from another file's static initialiser.
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

void Define(int index, const std::string& name) {
    if (index < 0 || index >= 32) {
        Log("Layers::Define: layer " + std::to_string(index) + " is out of range");
        return;
    }
    Names()[index] = name;
}

int NameToLayer(const std::string& name) {
    // Undefined layers hold empty names, so without this check an empty name would match the first
    // of them, layer 1 at the start.
    if (name.empty()) return -1;
    auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (n[i] == name) return i;
    return -1;
}

std::string LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[layer] : std::string(); }

// Sets one bit per known name and skips unknown ones: "Default" and "UI" at their initial places
// give 1 | 32 = 33, and no known name gives 0.
int GetMask(std::initializer_list<std::string> names) {
    int mask = 0;
    for (auto& name : names)
        if (int l = NameToLayer(name); l >= 0) mask |= 1 << l;
    return mask;
}
}  // namespace Layers

}  // namespace lk
