/*
 * Steps an engine with the time scale at 0 and checks that an object still ends when its
 * animation's length has passed, either destroyed or hidden depending on isDestory.
 */
#include "flow/AniEndEvent.hpp"

#include <gtest/gtest.h>

#include "platform/Engine.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"

namespace {
TEST(AniEndEvent, AnEffectEndsWithItsAnimationEvenWhileTimeIsFrozen) {
    struct Case {
        bool destroy;
    } cases[] = {{true}, {false}};
    for (const auto& c : cases) {
        lk::Engine engine;
        lk::GameObject* go = engine.scene().CreateObject("effect");
        // Kept inactive until the animator, its state and the end event are wired together.
        go->SetActive(false);
        auto* anim = go->AddComponent<lk::Animator>();
        anim->states.push_back({});
        anim->states.back().name = "play";
        anim->states.back().length = 0.2f;
        auto* end = go->AddComponent<AniEndEvent>();
        end->childAnimator = anim;
        end->isDestory = c.destroy;
        // Once the object is destroyed the raw pointer dangles; the Ref can still be asked.
        lk::Ref<lk::GameObject> ref(go);
        lk::Time::SetTimeScale(0);
        go->SetActive(true);
        // 6 frames are 0.1 s, half of the 0.2 s animation; the 12 after them reach 0.3 s.
        for (int i = 0; i < 6; ++i) engine.Step(1.f / 60);
        EXPECT_TRUE(ref.Alive() && go->activeSelf()) << "still playing";
        for (int i = 0; i < 12; ++i) engine.Step(1.f / 60);
        if (c.destroy) {
            EXPECT_FALSE(ref.Alive());
        } else {
            ASSERT_TRUE(ref.Alive());
            EXPECT_FALSE(go->activeSelf());
            go->SetActive(true);  // shown again, it plays again
            engine.Step(1.f / 60);
            EXPECT_TRUE(go->activeSelf());
        }
        lk::Time::SetTimeScale(1);
    }
}
}  // namespace
