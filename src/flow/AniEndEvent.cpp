#include "flow/AniEndEvent.hpp"

#include "flow/GameControll.hpp"
#include "screens/HumanEndView.hpp"
#include "screens/UIManager.hpp"
#include "platform/Scene.hpp"

void AniEndEvent::Awake() {
    if (!childAnimator) childAnimator = gameObject()->GetComponentInChildren<lk::Animator>(true);
    // Effects play while the game time is frozen (year end, the last human's death).
    if (childAnimator) childAnimator->realTime = true;
}

void AniEndEvent::OnEnable() {
    ended_ = false;
    if (childAnimator && !childAnimator->states.empty()) childAnimator->Play(childAnimator->states.front().name);
}

void AniEndEvent::Update() {
    if (ended_ || !childAnimator) return;
    stateinfo = childAnimator->normalizedTime();
    if (stateinfo < 1.f) return;
    ended_ = true;
    if (callsHumanEndEvent) HumanEndEvent();
    if (isDestory)
        gameObject()->scene().Destroy(gameObject());
    else
        gameObject()->SetActive(false);
}

void AniEndEvent::HumanEndEvent() {
    auto* gc = GameControll::Instance();
    if (!gc || gc->GetHumanNum() != 0) return;
    if (auto* ui = UIManager::GetInstance(); ui && ui->humanEndView) ui->humanEndView->ShowView();
}
