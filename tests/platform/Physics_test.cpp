/*
 * Checks 2D physics by placing real objects in a live engine and comparing what queries, callbacks
 * and body states report. Table owns the engine and builds cards of a known size, so expected hits
 * can be worked out by hand from half extents of 0.55 and 0.65. The query tests ask straight after
 * placing cards, while those about motion, contacts and sleep step the engine first. Jam builds on
 * Table to wedge two cards into a box too small for them.
 */
#include "platform/Physics.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/Engine.hpp"
#include "platform/Render.hpp"

using namespace lk;

namespace {
constexpr float kFrame = 1.f / 60;

// Logs enter callbacks as the kind of contact plus the name in the collision argument. That name
// is the other side: the log on a reads "collide:b".
struct Contacts : Behaviour {
    LK_CLONEABLE(Contacts)
    std::vector<std::string> hits;
    void OnCollisionEnter2D(const Collision2D& c) override { hits.push_back("collide:" + c.gameObject->name()); }
    void OnTriggerEnter2D(const Collision2D& c) override { hits.push_back("trigger:" + c.gameObject->name()); }
};

struct Table {
    Engine engine;
    Table() {
        // The numbers matter as well as the names: the collision matrix test passes 8 and 11
        // directly and relies on them being "gameCollider" and "enemy".
        Layers::Define(8, "gameCollider");
        Layers::Define(9, "parent");
        Layers::Define(10, "child");
        Layers::Define(11, "enemy");
    }
    // Places a card whose box reaches 0.55 to either side of `at` and 0.65 above and below, before
    // scaling. With body false it gets a collider but no Rigidbody2D, which makes it static. The
    // layer must be one that Table defined.
    GameObject* Card(const std::string& name, Vec2 at, const std::string& layer = "gameCollider", bool body = true) {
        auto* go = engine.scene().CreateObject(name);
        go->SetLayer(Layers::NameToLayer(layer));
        go->transform().SetPosition({at.x, at.y, 0});
        if (body) go->AddComponent<Rigidbody2D>();
        go->AddComponent<BoxCollider2D>()->SetSize({1.1f, 1.3f});
        return go;
    }
};

std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->gameObject()->name());
    // Sorting makes the result independent of query order, so expected lists must be written
    // alphabetically.
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

TEST(Physics, BoxOverlapReturnsOnlyMaskedLayers) {
    Table t;
    t.Card("loose", {0, 0}, "gameCollider");
    t.Card("top", {0.5f, 0}, "parent");
    t.Card("below", {-0.5f, 0}, "child");
    t.Card("enemy", {0, 0.5f}, "enemy");
    t.Card("far", {10, 0}, "gameCollider");
    // The first four cards reach into the query box of ±0.55 by ±0.65: "top" at x = 0.5, for one,
    // starts at -0.05. "far" starts at 9.45, so even the mask for all layers leaves it out.
    struct Row {
        int mask;
        std::vector<std::string> want;
    } rows[] = {
        {Layers::GetMask({"gameCollider"}), {"loose"}},
        {Layers::GetMask({"parent", "child"}), {"below", "top"}},
        {Layers::GetMask({"enemy"}), {"enemy"}},
        {Physics2D::AllLayers, {"below", "enemy", "loose", "top"}},
        {0, {}},
    };
    for (auto& r : rows) EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {1.1f, 1.3f}, 0, r.mask)), r.want) << r.mask;
}

TEST(Physics, PointQueryPicksTheColliderUnderThePoint) {
    Table t;
    t.Card("a", {0, 0});
    t.Card("b", {3, 0});
    t.Card("static", {0, 3}, "gameCollider", false);  // no body: a static one of its own
    struct Row {
        Vec2 p;
        const char* want;
    } rows[] = {{{0.5f, 0.6f}, "a"}, {{3.2f, -0.5f}, "b"}, {{0, 3}, "static"}, {{1.5f, 0}, nullptr}, {{0.6f, 0}, nullptr}};
    for (auto& r : rows) {
        Collider2D* c = Physics2D::OverlapPoint(r.p);
        if (!r.want) {
            EXPECT_EQ(c, nullptr) << r.p.x << "," << r.p.y;
        } else {
            ASSERT_NE(c, nullptr) << r.want;
            EXPECT_EQ(c->gameObject()->name(), r.want);
        }
        auto hit = Physics2D::Raycast(r.p, {0, 0}, 0);  // the zero-length pick
        EXPECT_EQ(hit.collider, c);
    }
}

TEST(Physics, OverlappingPointPickTakesTheColliderDrawnOnTop) {
    Table t;
    // A column: the top card's grown box covers the lower card, which draws over it.
    auto* lower = t.Card("lower", {0, -0.25f}, "child");
    auto* top = t.Card("top", {0, 0}, "parent");
    // The taller box spans y from -0.775 to 0.775, while lower spans -0.9 to 0.4. So y = -0.6 is
    // inside both and the sorting order must decide, whereas y = 0.5 is inside top alone.
    top->GetComponent<BoxCollider2D>()->SetSize({1.1f, 1.55f});
    top->AddComponent<SpriteRenderer>()->sortingOrder = 0;
    lower->AddComponent<SpriteRenderer>()->sortingOrder = 1;
    EXPECT_EQ(Physics2D::OverlapPoint({0, -0.6f})->gameObject(), lower);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.5f})->gameObject(), top);
    // Lifted while dragged: the order decides, not the age.
    top->GetComponent<SpriteRenderer>()->sortingOrder = 99;
    EXPECT_EQ(Physics2D::OverlapPoint({0, -0.6f})->gameObject(), top);
}

TEST(Physics, QueriesSeeTransformsMovedByCodeThisFrame) {
    Table t;
    auto* a = t.Card("a", {0, 0});
    auto* holder = t.engine.scene().CreateObject("holder");
    auto* child = t.Card("child", {0, 0});
    child->transform().SetParent(&holder->transform());
    // No engine step runs between these moves and the queries, so a query has to pick up changed
    // positions itself. The child gets to x = -5 through its holder, not by a move of its own.
    a->transform().SetPosition({5, 5, 0});
    holder->transform().SetPosition({-5, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), a->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({-5, 0}), child->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST(Physics, QueriesSkipDisabledInactiveUnsimulatedAndDestroyed) {
    Table t;
    auto* a = t.Card("a", {0, 0});
    auto* hit = [&] { return Physics2D::OverlapPoint({0, 0}); }();
    ASSERT_NE(hit, nullptr);
    a->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    a->GetComponent<Collider2D>()->SetEnabled(true);
    a->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    a->SetActive(true);
    a->GetComponent<Rigidbody2D>()->SetSimulated(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    a->GetComponent<Rigidbody2D>()->SetSimulated(true);
    EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
    t.engine.scene().Destroy(a);
    // Destroy leaves the freeing to the end of the frame, so the object still exists here and must
    // already be hidden from queries.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    t.engine.Step(kFrame);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST(Physics, RaycastFindsNearestAlongTheRay) {
    Table t;
    t.Card("near", {2, 0});
    t.Card("far", {5, 0});
    auto hit = Physics2D::Raycast({0, 0}, {1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name(), "near");
    // The ray meets the box at its left edge, 2 - 0.55 = 1.45, so the ray of length 1 below stops
    // short of it.
    EXPECT_NEAR(hit.distance, 2 - 0.55f, 1e-3);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1));
}

TEST(Physics, CircleQuery) {
    Table t;
    t.Card("a", {0, 0});
    t.Card("b", {2, 0});
    // The circle sits midway between a's right edge at 0.55 and b's left edge at 1.45, 0.45 from
    // both: a radius of 0.5 reaches the two of them, 0.4 neither.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({1, 0}, 0.5f)), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({1, 0}, 0.4f)), (std::vector<std::string>{}));
}

TEST(Physics, BodiesMoveAndContactsReachBothObjects) {
    Table t;
    auto* a = t.Card("a", {0, 0});
    auto* b = t.Card("b", {3, 0});
    auto* ca = a->AddComponent<Contacts>();
    auto* cb = b->AddComponent<Contacts>();
    a->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
    for (int i = 0; i < 60; ++i) t.engine.Step(kFrame);
    EXPECT_GT(a->transform().position().x, 1.f);
    ASSERT_FALSE(ca->hits.empty());
    EXPECT_EQ(ca->hits.front(), "collide:b");
    ASSERT_FALSE(cb->hits.empty());
    EXPECT_EQ(cb->hits.front(), "collide:a");
}

TEST(Physics, CollisionMatrixAndTriggers) {
    Table t;
    Physics2D::IgnoreLayerCollision(8, 11, true);
    auto* a = t.Card("a", {0, 0}, "gameCollider");
    auto* e = t.Card("e", {0.2f, 0}, "enemy");
    auto* s = t.Card("s", {-0.2f, 0}, "child");
    // One trigger in the pair is enough: a is no trigger itself and still gets the trigger
    // callback.
    s->GetComponent<Collider2D>()->SetIsTrigger(true);
    auto* ca = a->AddComponent<Contacts>();
    auto* ce = e->AddComponent<Contacts>();
    for (int i = 0; i < 5; ++i) t.engine.Step(kFrame);
    EXPECT_TRUE(std::find(ca->hits.begin(), ca->hits.end(), "collide:e") == ca->hits.end());
    EXPECT_TRUE(std::find(ca->hits.begin(), ca->hits.end(), "trigger:s") != ca->hits.end());
    EXPECT_TRUE(std::find(ce->hits.begin(), ce->hits.end(), "collide:a") == ce->hits.end());
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(11, 8));
    // The matrix is changed through a static call, so the pair is restored rather than left to
    // other tests.
    Physics2D::IgnoreLayerCollision(8, 11, false);
}

TEST(Physics, ImpulseAndBoundsFollowScale) {
    Table t;
    auto* a = t.Card("a", {0, 0});
    auto* rb = a->GetComponent<Rigidbody2D>();
    rb->AddForce({1, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().x, 1.f / rb->mass(), 1e-4);
    a->transform().SetLocalScale({2, 2, 1});
    Rect r = a->GetComponent<BoxCollider2D>()->bounds();
    EXPECT_NEAR(r.w, 2.2f, 1e-4);
    EXPECT_NEAR(r.h, 2.6f, 1e-4);
    EXPECT_NE(Physics2D::OverlapPoint({1.0f, 1.2f}), nullptr);  // only inside the grown box
}

namespace {
// Two cards side by side in a closed box narrower than the two of them: the overlap can never be
// cleared, so the position pass never succeeds.
struct Jam {
    Table t;
    GameObject *a, *b;
    Jam() {
        // The inner faces lie at x = ±0.8 and y = ±0.65. That leaves 1.6 for two cards needing
        // 2.2, so they overlap by 0.6, from -0.3 to 0.3, while each touches its side wall. The
        // height of 1.3 fits a card exactly.
        Wall("left", {-1.3f, 0}, {1, 4});
        Wall("right", {1.3f, 0}, {1, 4});
        Wall("top", {0, 1.15f}, {4, 1});
        Wall("bottom", {0, -1.15f}, {4, 1});
        a = t.Card("a", {-0.25f, 0});
        b = t.Card("b", {0.25f, 0});
    }
    void Wall(const std::string& name, Vec2 at, Vec2 size) {
        auto* go = t.engine.scene().CreateObject(name);
        go->transform().SetPosition({at.x, at.y, 0});
        go->AddComponent<BoxCollider2D>()->SetSize(size);
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest step count; a float division landing just under a whole
        // number would otherwise lose a step. Seconds(0.02f) gives one step.
        for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i) t.engine.Step(0.02f);  // one physics step each
    }
    bool Awake(GameObject* go) const { return go->GetComponent<Rigidbody2D>()->IsAwake(); }
};
}  // namespace

TEST(Physics, JammedBodiesAtRestFallAsleepAndStayPut) {
    Jam j;
    EXPECT_TRUE(j.Awake(j.a));
    j.Seconds(2);
    ASSERT_FALSE(j.Awake(j.a));
    ASSERT_FALSE(j.Awake(j.b));
    Vec3 pa = j.a->transform().position(), pb = j.b->transform().position();
    j.Seconds(1);
    // The comparison is exact because a sleeping body must not be moved at all, not even by a tiny
    // correction of the remaining overlap.
    EXPECT_EQ(j.a->transform().position().x, pa.x);
    EXPECT_EQ(j.b->transform().position().x, pb.x);
    EXPECT_FALSE(j.Awake(j.a));
}

TEST(Physics, ASleepingJamWakesOnEveryKindOfDisturbance) {
    // Every row starts from a fresh jam that has fallen asleep, applies its disturbance and then
    // runs one step. Both cards must then match `wakes`: disturbing a has to wake b through their
    // contact as well, and the first two rows guard against waking for nothing.
    struct Case {
        const char* what;
        std::function<void(Jam&)> disturb;
        bool wakes;
    } cases[] = {
        {"nothing", [](Jam&) {}, false},
        {"zero velocity", [](Jam& j) { j.a->GetComponent<Rigidbody2D>()->SetVelocity({}); }, false},
        {"impulse", [](Jam& j) { j.a->GetComponent<Rigidbody2D>()->AddForce({0.2f, 0}, ForceMode::Impulse); }, true},
        {"velocity", [](Jam& j) { j.a->GetComponent<Rigidbody2D>()->SetVelocity({0, 0.5f}); }, true},
        {"moved by code", [](Jam& j) { j.a->transform().SetPosition(j.a->transform().position() + Vec3{0, 0.01f, 0}); }, true},
        {"moved with its parent",
         [](Jam& j) {
             auto* holder = j.t.engine.scene().CreateObject("holder");
             // The holder still sits at the origin, so reparenting leaves the card in place; the
             // lift of 0.01 comes from moving the holder.
             j.a->transform().SetParent(&holder->transform());
             holder->transform().SetPosition({0, 0.01f, 0});
         },
         true},
        {"resized", [](Jam& j) { j.a->transform().SetLocalScale({1.1f, 1.1f, 1}); }, true},
        {"touched by a new card", [](Jam& j) { j.t.Card("c", {-0.4f, 0}); }, true},
        {"box let go", [](Jam& j) {
             j.a->GetComponent<BoxCollider2D>()->SetEnabled(false);
             j.Seconds(1);  // long enough for a body without a box to fall asleep too
             j.a->GetComponent<BoxCollider2D>()->SetEnabled(true);
         },
         true},
        {"simulated again", [](Jam& j) {
             j.a->GetComponent<Rigidbody2D>()->SetSimulated(false);
             // A full second passes while a is out of the simulation, so the wake has to come from
             // its return and not from activity left over from switching it off.
             j.Seconds(1);
             j.a->GetComponent<Rigidbody2D>()->SetSimulated(true);
         },
         true},
        {"shown again", [](Jam& j) {
             j.a->SetActive(false);
             j.Seconds(1);
             j.a->SetActive(true);
         },
         true},
    };
    for (auto& c : cases) {
        Jam j;
        j.Seconds(2);
        ASSERT_FALSE(j.Awake(j.a)) << c.what;
        ASSERT_FALSE(j.Awake(j.b)) << c.what;
        c.disturb(j);
        j.Seconds(0.02f);
        EXPECT_EQ(j.Awake(j.a), c.wakes) << c.what;
        EXPECT_EQ(j.Awake(j.b), c.wakes) << c.what << ": the neighbour it touches";
    }
}

TEST(Physics, NoBodyPassesThroughAThinWallHoweverFast) {
    for (float speed : {2.f, 100.f, 400.f}) {
        Table t;
        auto* wall = t.engine.scene().CreateObject("wall");
        wall->transform().SetPosition({3, 0, 0});
        wall->AddComponent<BoxCollider2D>()->SetSize({0.2f, 4});
        auto* card = t.Card("card", {0, 0});
        // At 400 a step of 0.02 s covers 8 units and at 100 it covers 2, both far more than the
        // 0.2 thick wall, so testing for overlap only where a step ends could miss it.
        card->GetComponent<Rigidbody2D>()->SetVelocity({speed, 0});
        for (int i = 0; i < 50; ++i) t.engine.Step(0.02f);
        // The wall's left face is at 2.9 and the card reaches 0.55 ahead of its centre, so it may
        // get to 2.35; 0.02 is allowed for contact slack.
        EXPECT_LT(card->transform().position().x, 3 - 0.1f - 0.55f + 0.02f) << speed;
    }
}
