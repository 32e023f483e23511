/*
 * Plays an effect's first state whenever the object is enabled and, once it has run through,
 * destroys or hides the object, while a named state end can open the human-end dialog.
 */
#include "flow/AniEndEvent.hpp"

#include "flow/GameControll.hpp"
#include "screens/HumanEndView.hpp"
#include "screens/UIManager.hpp"
#include "platform/Scene.hpp"

void AniEndEvent::Awake() {
    if (!childAnimator) childAnimator = gameObject()->GetComponentInChildren<lk::Animator>(true);
    // Effects play while the game time is frozen (year end, the last human's death).
    if (!childAnimator) return;
    childAnimator->realTime = true;
    // Each copy binds its own handler (a clone would otherwise carry the template's).
    lk::Ref<AniEndEvent> self(this);
    childAnimator->onStateEnd = [self](const std::string& state) {
        AniEndEvent* me = self.Get();
        if (!me || !me->childAnimator) return;
        for (const auto& st : me->childAnimator->states)
            if (st.name == state && st.endEvent == "HumanEndEvent") me->HumanEndEvent();
    };
}

// Clearing ended_ lets an effect that was only hidden play again when it is reactivated.
void AniEndEvent::OnEnable() {
    ended_ = false;
    if (childAnimator && !childAnimator->states.empty()) childAnimator->Play(childAnimator->states.front().name);
}

void AniEndEvent::Update() {
    if (ended_ || !childAnimator) return;
    stateinfo = childAnimator->normalizedTime();
    if (stateinfo < 1.f) return;
    // Set before the object goes, so later frames do not end it twice.
    ended_ = true;
    if (isDestory)
        gameObject()->scene().Destroy(gameObject());
    else
        gameObject()->SetActive(false);
}

void AniEndEvent::HumanEndEvent() {
    auto* gc = GameControll::Instance();
    // The effect also plays while other humans live; the dialog waits for a count of zero.
    if (!gc || gc->GetHumanNum() != 0) return;
    if (auto* ui = UIManager::GetInstance(); ui && ui->humanEndView) ui->humanEndView->ShowView();
}
