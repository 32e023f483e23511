#include "platform/Physics.hpp"
#include "platform/Render.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/Behaviour.hpp"
#include "platform/Log.hpp"
#include "platform/detail/Lifecycle.hpp"

namespace lk {
namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kRad = kPi / 180.f;

// What we remember of a body: its owner and the pose we last agreed on with the transform.
struct BodyRec {
    GameObject* go = nullptr;
    Rigidbody2D* rb = nullptr;  // nullptr: a collider's own static body
    b2Vec2 pos{0, 0};
    float angle = 0;            // degrees
    float still = 0;            // seconds in a row under Box2D's sleep tolerances
    uint32_t seen = 0;          // stamp of the last island walk that reached it
};
// Per fixture: the collider and the world scale it was built for.
struct FixtureRec {
    Collider2D* collider = nullptr;
    Vec2 scale{1, 1};
};

BodyRec* RecOf(b2Body* b) { return reinterpret_cast<BodyRec*>(b->GetUserData().pointer); }
FixtureRec* RecOf(b2Fixture* f) { return reinterpret_cast<FixtureRec*>(f->GetUserData().pointer); }

std::array<uint32_t, 32> g_ignore{};  // bit j of g_ignore[i]: layers i and j do not collide
bool g_boxesChanged = true;            // the thinnest solid box is to be measured again

struct Pending {
    Ref<Collider2D> a, b;
};

class Filter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        auto* ca = RecOf(fa)->collider;
        auto* cb = RecOf(fb)->collider;
        if (ca->gameObject() == cb->gameObject()) return false;
        return !Physics2D::GetIgnoreLayerCollision(ca->gameObject()->layer(), cb->gameObject()->layer());
    }
};

class Listener : public b2ContactListener {
public:
    std::vector<Pending> began;
    void BeginContact(b2Contact* c) override {
        began.push_back({Ref<Collider2D>(RecOf(c->GetFixtureA())->collider),
                         Ref<Collider2D>(RecOf(c->GetFixtureB())->collider)});
    }
};

struct World {
    b2World world{b2Vec2(0, 0)};
    Filter filter;
    Listener listener;
    World() {
        world.SetContactFilter(&filter);
        world.SetContactListener(&listener);
    }
};

World*& WorldPtr() {
    static World* w = nullptr;
    return w;
}

b2World& W() {
    if (!WorldPtr()) WorldPtr() = new World;
    return WorldPtr()->world;
}

b2BodyType ToB2(BodyType t) {
    switch (t) {
        case BodyType::Dynamic: return b2_dynamicBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

bool Live(const GameObject* go) { return go && !go->IsDestroying() && go->activeInHierarchy(); }

b2Body* MakeBody(GameObject& go, Rigidbody2D* rb) {
    b2BodyDef def;
    def.type = rb ? ToB2(rb->bodyType()) : b2_staticBody;
    Vec3 p = go.transform().position();
    def.position.Set(p.x, p.y);
    def.angle = go.transform().angle() * kRad;
    auto* rec = new BodyRec{&go, rb, def.position, go.transform().angle()};
    def.userData.pointer = reinterpret_cast<uintptr_t>(rec);
    if (rb) {
        def.linearDamping = rb->linearDrag();
        def.angularDamping = rb->angularDrag();
        def.fixedRotation = rb->freezeRotation();
    }
    return W().CreateBody(&def);
}

void FreeBody(b2Body* b) {
    if (!b) return;
    g_boxesChanged = true;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        auto* fr = RecOf(f);
        if (fr->collider) fr->collider->fixture_ = nullptr;
        delete fr;
    }
    delete RecOf(b);
    W().DestroyBody(b);
}

void FreeFixture(Collider2D& c) {
    auto* f = static_cast<b2Fixture*>(c.fixture_);
    if (!f) return;
    g_boxesChanged = true;
    delete RecOf(f);
    f->GetBody()->DestroyFixture(f);
    c.fixture_ = nullptr;
}

void ApplyMass(Rigidbody2D& rb) {
    auto* b = static_cast<b2Body*>(rb.body_);
    if (!b || b->GetType() != b2_dynamicBody) return;
    b2MassData md;
    b->GetMassData(&md);
    md.mass = rb.mass() > 0 ? rb.mass() : 1;
    if (md.I <= 0 || b->GetFixtureList() == nullptr) md.I = md.mass * 0.1f;
    b->SetMassData(&md);
}

Vec2 ScaleXY(const GameObject& go) {
    Vec3 s = go.transform().lossyScale();
    return {std::fabs(s.x), std::fabs(s.y)};
}

void MakeFixture(Collider2D& c) {
    GameObject& go = *c.gameObject();
    auto* box = dynamic_cast<BoxCollider2D*>(&c);
    if (!box) return;
    b2Body* body = nullptr;
    if (auto* rb = go.GetComponent<Rigidbody2D>()) {
        body = static_cast<b2Body*>(rb->body_);
    } else {
        if (!c.ownBody_) c.ownBody_ = MakeBody(go, nullptr);
        body = static_cast<b2Body*>(c.ownBody_);
    }
    if (!body) return;
    Vec2 s = ScaleXY(go);
    // Box2D needs a real area; a flattened card still gets a sliver.
    float hx = std::max(box->size().x * s.x * 0.5f, 0.001f), hy = std::max(box->size().y * s.y * 0.5f, 0.001f);
    b2PolygonShape shape;
    shape.SetAsBox(hx, hy, b2Vec2(box->offset().x * s.x, box->offset().y * s.y), 0);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.isSensor = c.isTrigger();
    fd.density = 1;
    fd.friction = 0.4f;
    fd.restitution = 0;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(new FixtureRec{&c, s});
    c.fixture_ = body->CreateFixture(&fd);
    g_boxesChanged = true;
    // A box that comes back (a card let go, a box resized) may lie on sleeping neighbours: they
    // meet only if one of the two is awake.
    body->SetAwake(true);
    if (auto* rb = go.GetComponent<Rigidbody2D>()) ApplyMass(*rb);
}

bool WantsFixture(const Collider2D& c) {
    return c.enabled() && !c.IsDestroying() && c.gameObject() && !c.gameObject()->IsDestroying();
}

// Moves bodies to where code put their transforms.
void PushTransforms() {
    if (!WorldPtr()) return;
    for (b2Body* b = W().GetBodyList(); b; b = b->GetNext()) {
        BodyRec* r = RecOf(b);
        Vec3 p = r->go->transform().position();
        float a = r->go->transform().angle();
        if (p.x != r->pos.x || p.y != r->pos.y || a != r->angle) {
            r->pos.Set(p.x, p.y);
            r->angle = a;
            b->SetTransform(r->pos, a * kRad);
            b->SetAwake(true);
            r->still = 0;
        }
        // Scale changes (a card popping up) resize the boxes.
        for (b2Fixture* f = b->GetFixtureList(); f;) {
            b2Fixture* next = f->GetNext();
            FixtureRec* fr = RecOf(f);
            if (fr->collider && !(ScaleXY(*r->go) == fr->scale)) {
                Collider2D* c = fr->collider;
                FreeFixture(*c);
                MakeFixture(*c);
            }
            f = next;
        }
    }
}

void PullTransforms() {
    for (b2Body* b = W().GetBodyList(); b; b = b->GetNext()) {
        BodyRec* r = RecOf(b);
        if (!r->rb || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        b2Vec2 bp = b->GetPosition();
        if (bp == r->pos && (r->rb->freezeRotation() || b->GetAngle() == r->angle * kRad)) continue;
        Transform& t = r->go->transform();
        Vec3 cur = t.position();
        t.SetPosition({bp.x, bp.y, cur.z});
        if (!r->rb->freezeRotation()) {
            float world = b->GetAngle() / kRad;
            float parent = t.parent() ? t.parent()->angle() : 0.f;
            t.SetLocalAngle(world - parent);
        }
        Vec3 now = t.position();
        r->pos.Set(now.x, now.y);
        r->angle = t.angle();
    }
}

bool Still(const b2Body& b) {
    constexpr float lin = b2_linearSleepTolerance * b2_linearSleepTolerance;
    constexpr float ang = b2_angularSleepTolerance * b2_angularSleepTolerance;
    return b.IsSleepingAllowed() && b2Dot(b.GetLinearVelocity(), b.GetLinearVelocity()) <= lin &&
           b.GetAngularVelocity() * b.GetAngularVelocity() <= ang;
}

// Box2D puts an island to sleep only once its position pass has cleared every overlap. Cards jammed
// against the table's edges and each other never get there and would be solved all game long, still
// but awake. So an island whose bodies have all kept under Box2D's sleep tolerances for its time to
// sleep goes to sleep all the same. Box2D wakes it as ever (a push, a velocity, a touch by an awake
// body, a switch of its simulation), and so do a move of its transform and a new box.
void SleepStillIslands(float dt) {
    static uint32_t stamp = 0;
    static std::vector<b2Body*> island, stack;
    bool any = false;
    for (b2Body* b = W().GetBodyList(); b; b = b->GetNext()) {
        BodyRec* r = RecOf(b);
        if (b->GetType() == b2_staticBody || !b->IsAwake() || !b->IsEnabled() || !Still(*b)) {
            r->still = 0;
            continue;
        }
        r->still += dt;
        any |= r->still >= b2_timeToSleep;
    }
    if (!any) return;
    ++stamp;
    // The islands as Box2D builds them: bodies joined by touching, enabled, solid contacts, never
    // through a static body.
    for (b2Body* seed = W().GetBodyList(); seed; seed = seed->GetNext()) {
        BodyRec* sr = RecOf(seed);
        if (sr->seen == stamp || sr->still < b2_timeToSleep) continue;
        island.clear();
        stack.assign(1, seed);
        sr->seen = stamp;
        bool sleepy = true;
        while (!stack.empty()) {
            b2Body* b = stack.back();
            stack.pop_back();
            island.push_back(b);
            sleepy &= RecOf(b)->still >= b2_timeToSleep;
            for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) {
                b2Contact* c = e->contact;
                if (!c->IsEnabled() || !c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())
                    continue;
                b2Body* o = e->other;
                BodyRec* orr = RecOf(o);
                if (o->GetType() == b2_staticBody || orr->seen == stamp) continue;
                orr->seen = stamp;
                stack.push_back(o);
            }
        }
        if (!sleepy) continue;
        for (b2Body* b : island) {
            b->SetAwake(false);
            RecOf(b)->still = 0;
        }
    }
}

// Half the thickness of the thinnest solid box that does not move by itself (walls, edges, zones).
float ThinnestWall() {
    static float thinnest = 0;
    if (!g_boxesChanged) return thinnest;
    g_boxesChanged = false;
    thinnest = std::numeric_limits<float>::infinity();
    for (b2Body* b = W().GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_dynamicBody) continue;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            if (f->IsSensor() || f->GetType() != b2Shape::e_polygon) continue;
            auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
            b2Vec2 lo = poly->m_vertices[0], hi = lo;
            for (int i = 1; i < poly->m_count; ++i) {
                lo = b2Min(lo, poly->m_vertices[i]);
                hi = b2Max(hi, poly->m_vertices[i]);
            }
            thinnest = std::min(thinnest, 0.5f * std::min(hi.x - lo.x, hi.y - lo.y));
        }
    }
    return thinnest;
}

// Box2D's continuous pass keeps a body from going through a wall in one step; it costs a time of
// impact for every body near a wall, every step (a fifth of a year on a full table). Cards pushed
// apart move a few hundredths of a unit a step, so the pass runs only in the steps where some body
// moves, by slide or by turn, a quarter of the thinnest wall's thickness.
bool NeedsContinuous(float dt) {
    const float reach = 0.5f * ThinnestWall();
    for (b2Body* b = W().GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_dynamicBody || !b->IsAwake() || !b->IsEnabled()) continue;
        float step = b->GetLinearVelocity().Length() * dt;
        if (float w = std::fabs(b->GetAngularVelocity()); w > 0) {
            float radius = 0;
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                const b2AABB& box = f->GetAABB(0);
                radius = std::max(radius, (box.upperBound - box.lowerBound).Length() * 0.5f +
                                              (box.GetCenter() - b->GetWorldCenter()).Length());
            }
            step += w * dt * radius;
        }
        if (step >= reach) return true;
    }
    return false;
}

void Dispatch(Collider2D* self, Collider2D* other, bool trigger) {
    GameObject* go = self->gameObject();
    if (!go || go->IsDestroying() || !other->gameObject() || other->gameObject()->IsDestroying()) return;
    Collision2D c;
    c.gameObject = other->gameObject();
    c.collider = other;
    c.otherCollider = self;
    std::vector<Behaviour*> comps;  // a handler may add components
    for (auto& comp : go->components())
        if (comp->isBehaviour() && !comp->IsDestroying()) comps.push_back(static_cast<Behaviour*>(comp.get()));
    for (auto* b : comps) {
        if (!b->enabled() || b->IsDestroying() || !b->awoken_) continue;
        if (trigger) b->OnTriggerEnter2D(c);
        else b->OnCollisionEnter2D(c);
    }
}

bool Queryable(const Collider2D* c, int mask) {
    if (!c || !c->enabled() || c->IsDestroying()) return false;
    const GameObject* go = c->gameObject();
    if (!Live(go)) return false;
    if (!(mask & (1 << go->layer()))) return false;
    if (auto* rb = c->attachedRigidbody(); rb && !rb->simulated()) return false;
    auto* f = static_cast<b2Fixture*>(c->fixture_);
    return f && f->GetBody()->IsEnabled();
}

template <class Fn>
void ForFixturesIn(const b2AABB& box, Fn&& fn) {
    struct Cb : b2QueryCallback {
        Fn* fn;
        bool ReportFixture(b2Fixture* f) override {
            (*fn)(f);
            return true;
        }
    } cb;
    cb.fn = &fn;
    W().QueryAABB(&cb, box);
}

// Stable order for results: creation order of the colliders.
void SortById(std::vector<Collider2D*>& v) {
    std::sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->InstanceId() < b->InstanceId(); });
}

std::vector<Collider2D*> OverlapShape(const b2Shape& shape, const b2Transform& xf, int mask) {
    PushTransforms();
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    std::vector<Collider2D*> out;
    ForFixturesIn(box, [&](b2Fixture* f) {
        Collider2D* c = RecOf(f)->collider;
        if (!Queryable(c, mask)) return;
        if (b2TestOverlap(&shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) out.push_back(c);
    });
    SortById(out);
    return out;
}
}  // namespace

// --- Rigidbody2D ---------------------------------------------------------------------------------

Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o),
      bodyType_(o.bodyType_),
      simulated_(o.simulated_),
      freezeRotation_(o.freezeRotation_),
      linearDrag_(o.linearDrag_),
      angularDrag_(o.angularDrag_),
      mass_(o.mass_) {}

Rigidbody2D::~Rigidbody2D() {
    if (body_) OnDetached();
}

void Rigidbody2D::OnAttached() {
    if (body_ || !gameObject()) return;
    GameObject& go = *gameObject();
    // Colliders that came first sit on their own static bodies; they move over to this one.
    for (auto* c : go.GetComponents<Collider2D>()) {
        FreeFixture(*c);
        if (c->ownBody_) {
            FreeBody(static_cast<b2Body*>(c->ownBody_));
            c->ownBody_ = nullptr;
        }
    }
    body_ = MakeBody(go, this);
    static_cast<b2Body*>(body_)->SetLinearVelocity(b2Vec2(pendingVelocity_.x, pendingVelocity_.y));
    static_cast<b2Body*>(body_)->SetAngularVelocity(pendingAngular_ * kRad);
    for (auto* c : go.GetComponents<Collider2D>())
        if (WantsFixture(*c)) MakeFixture(*c);
    ApplyMass(*this);
    detail::PhysicsRefresh(go);
}

void Rigidbody2D::OnDetached() {
    if (!body_) return;
    FreeBody(static_cast<b2Body*>(body_));
    body_ = nullptr;
    // Left-behind colliders fall back to static bodies of their own.
    if (GameObject* go = gameObject(); go && !go->IsDestroying()) {
        for (auto& comp : go->components())
            if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && WantsFixture(*c)) MakeFixture(*c);
    }
}

void Rigidbody2D::SetBodyType(BodyType t) {
    bodyType_ = t;
    g_boxesChanged = true;
    if (auto* b = static_cast<b2Body*>(body_)) {
        b->SetType(ToB2(t));
        ApplyMass(*this);
    }
}

Vec2 Rigidbody2D::velocity() const {
    if (auto* b = static_cast<b2Body*>(body_)) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
    return pendingVelocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    pendingVelocity_ = v;
    if (auto* b = static_cast<b2Body*>(body_)) b->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    if (auto* b = static_cast<b2Body*>(body_)) return b->GetAngularVelocity() / kRad;
    return pendingAngular_;
}

void Rigidbody2D::SetAngularVelocity(float w) {
    pendingAngular_ = w;
    if (auto* b = static_cast<b2Body*>(body_)) b->SetAngularVelocity(w * kRad);
}

void Rigidbody2D::AddForce(Vec2 f, ForceMode mode) {
    auto* b = static_cast<b2Body*>(body_);
    if (!b || !simulated_) return;
    if (mode == ForceMode::Impulse) b->ApplyLinearImpulseToCenter(b2Vec2(f.x, f.y), true);
    else b->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
}

void Rigidbody2D::SetSimulated(bool on) {
    if (simulated_ == on) return;
    simulated_ = on;
    if (gameObject()) detail::PhysicsRefresh(*gameObject());
}

void Rigidbody2D::SetLinearDrag(float d) {
    linearDrag_ = d;
    if (auto* b = static_cast<b2Body*>(body_)) b->SetLinearDamping(d);
}

void Rigidbody2D::SetAngularDrag(float d) {
    angularDrag_ = d;
    if (auto* b = static_cast<b2Body*>(body_)) b->SetAngularDamping(d);
}

float Rigidbody2D::mass() const { return mass_; }

bool Rigidbody2D::IsAwake() const {
    auto* b = static_cast<b2Body*>(body_);
    return b && b->IsAwake();
}

void Rigidbody2D::SetMass(float m) {
    mass_ = m;
    ApplyMass(*this);
}

void Rigidbody2D::SetFreezeRotation(bool f) {
    freezeRotation_ = f;
    if (auto* b = static_cast<b2Body*>(body_)) b->SetFixedRotation(f);
}

// --- Collider2D ----------------------------------------------------------------------------------

Collider2D::Collider2D(const Collider2D& o) : Component(o), offset_(o.offset_), isTrigger_(o.isTrigger_) {}

Collider2D::~Collider2D() {
    if (fixture_ || ownBody_) OnDetached();
}

void Collider2D::SetOffset(Vec2 o) {
    offset_ = o;
    if (fixture_) {
        FreeFixture(*this);
        MakeFixture(*this);
    }
}

void Collider2D::SetIsTrigger(bool t) {
    isTrigger_ = t;
    if (auto* f = static_cast<b2Fixture*>(fixture_)) f->SetSensor(t);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // Asked on every touch; the box's own body knows its owner without a search of the components.
    if (auto* f = static_cast<b2Fixture*>(fixture_))
        if (Rigidbody2D* rb = RecOf(f->GetBody())->rb; rb && !rb->IsDestroying()) return rb;
    return gameObject() ? gameObject()->GetComponent<Rigidbody2D>() : nullptr;
}

void Collider2D::OnAttached() {
    if (gameObject() && WantsFixture(*this) && !fixture_) MakeFixture(*this);
    if (gameObject()) detail::PhysicsRefresh(*gameObject());
}

void Collider2D::OnDetached() {
    FreeFixture(*this);
    if (ownBody_) {
        FreeBody(static_cast<b2Body*>(ownBody_));
        ownBody_ = nullptr;
    }
}

void Collider2D::OnEnabledChanged() {
    if (gameObject()) detail::PhysicsRefresh(*gameObject());
}

void BoxCollider2D::SetSize(Vec2 s) {
    size_ = s;
    if (fixture_) {
        FreeFixture(*this);
        MakeFixture(*this);
    }
}

Rect BoxCollider2D::bounds() const {
    if (!gameObject()) return {offset_.x - size_.x / 2, offset_.y - size_.y / 2, size_.x, size_.y};
    const Transform& t = gameObject()->transform();
    Vec3 s = t.lossyScale();
    float hx = size_.x * std::fabs(s.x) / 2, hy = size_.y * std::fabs(s.y) / 2;
    Vec3 c = t.TransformPoint({offset_.x, offset_.y, 0});
    float a = t.angle() * kRad;
    float ca = std::fabs(std::cos(a)), sa = std::fabs(std::sin(a));
    float ex = hx * ca + hy * sa, ey = hx * sa + hy * ca;
    return {c.x - ex, c.y - ey, 2 * ex, 2 * ey};
}

// --- queries -------------------------------------------------------------------------------------

namespace Physics2D {

RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    // A ray starting inside a collider hits it at once.
    if (Collider2D* c = OverlapPoint(origin, layerMask)) return {c, origin, 0};
    float len = direction.Length();
    if (len == 0 || !(distance > 0)) return {};
    if (!std::isfinite(distance) || distance > 1e5f) distance = 1e5f;
    Vec2 d = direction * (1 / len);
    b2Vec2 p1(origin.x, origin.y), p2(origin.x + d.x * distance, origin.y + d.y * distance);
    struct Cb : b2RayCastCallback {
        int mask;
        RaycastHit2D best;
        float bestFraction = 2;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2&, float fraction) override {
            Collider2D* c = RecOf(f)->collider;
            if (!Queryable(c, mask)) return -1;  // ignore and go on
            if (fraction < bestFraction) {
                bestFraction = fraction;
                best.collider = c;
                best.point = {point.x, point.y};
            }
            return fraction;
        }
    } cb;
    cb.mask = layerMask;
    W().RayCast(&cb, p1, p2);
    if (cb.best) cb.best.distance = cb.bestFraction * distance;
    return cb.best;
}

Collider2D* OverlapPoint(Vec2 p, int layerMask) {
    auto all = OverlapPointAll(p, layerMask);
    // Several under the point: the one drawn on top is what the player sees there, so the highest
    // sprite sorting order wins; among equals (or without sprites), the newest.
    Collider2D* best = nullptr;
    int bestOrder = 0;
    for (Collider2D* c : all) {
        auto* sr = c->gameObject()->GetComponent<SpriteRenderer>();
        int order = sr ? sr->sortingOrder : std::numeric_limits<int>::min();
        if (!best || order >= bestOrder) {
            best = c;
            bestOrder = order;
        }
    }
    return best;
}

std::vector<Collider2D*> OverlapPointAll(Vec2 p, int layerMask) {
    PushTransforms();
    b2Vec2 q(p.x, p.y);
    b2AABB box;
    box.lowerBound = q - b2Vec2(0.001f, 0.001f);
    box.upperBound = q + b2Vec2(0.001f, 0.001f);
    std::vector<Collider2D*> out;
    ForFixturesIn(box, [&](b2Fixture* f) {
        Collider2D* c = RecOf(f)->collider;
        if (Queryable(c, layerMask) && f->TestPoint(q)) out.push_back(c);
    });
    SortById(out);
    return out;
}

std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle, int layerMask) {
    b2PolygonShape shape;
    shape.SetAsBox(std::max(std::fabs(size.x) / 2, 0.0005f), std::max(std::fabs(size.y) / 2, 0.0005f));
    b2Transform xf(b2Vec2(center.x, center.y), b2Rot(angle * kRad));
    return OverlapShape(shape, xf, layerMask);
}

std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, int layerMask) {
    b2CircleShape shape;
    shape.m_radius = std::max(radius, 0.0005f);
    b2Transform xf(b2Vec2(center.x, center.y), b2Rot(0));
    return OverlapShape(shape, xf, layerMask);
}

void IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    auto set = [&](int i, int j) {
        if (ignore) g_ignore[i] |= 1u << j;
        else g_ignore[i] &= ~(1u << j);
    };
    set(a, b);
    set(b, a);
    if (!WorldPtr()) return;
    for (b2Body* body = W().GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (g_ignore[a] >> b) & 1u;
}

}  // namespace Physics2D

namespace detail {

void PhysicsRefresh(GameObject& go) {
    bool live = Live(&go);
    auto* rb = go.GetComponent<Rigidbody2D>();
    for (auto& comp : go.components()) {
        auto* c = dynamic_cast<Collider2D*>(comp.get());
        if (!c) continue;
        bool want = WantsFixture(*c);
        if (want && !c->fixture_) MakeFixture(*c);
        else if (!want && c->fixture_) FreeFixture(*c);
        else if (auto* f = static_cast<b2Fixture*>(c->fixture_)) f->Refilter();  // the layer may have changed
        if (auto* own = static_cast<b2Body*>(c->ownBody_)) own->SetEnabled(live && want);
    }
    if (rb && rb->body_) {
        auto* b = static_cast<b2Body*>(rb->body_);
        bool on = live && rb->simulated();
        if (b->IsEnabled() != on) b->SetEnabled(on);
    }
}

void PhysicsStep(float dt) {
    if (!WorldPtr()) return;
    PushTransforms();
    auto& listener = WorldPtr()->listener;
    listener.began.clear();
    W().SetContinuousPhysics(NeedsContinuous(dt));
    W().Step(dt, 8, 3);
    SleepStillIslands(dt);
    PullTransforms();
    auto began = std::move(listener.began);
    listener.began.clear();
    for (auto& p : began) {
        Collider2D* a = p.a.Get();
        Collider2D* b = p.b.Get();
        if (!a || !b) continue;
        bool trigger = a->isTrigger() || b->isTrigger();
        Dispatch(a, b, trigger);
        if (p.a.Alive() && p.b.Alive()) Dispatch(b, a, trigger);
    }
}

void PhysicsClear() {
    // Bodies go with their components; this drops the world only when nothing is left in it.
    if (WorldPtr() && W().GetBodyCount() == 0) {
        delete WorldPtr();
        WorldPtr() = nullptr;
    }
}

}  // namespace detail
}  // namespace lk
