/*
 * Pops up a short text, grows it to full size and hides it again after a fixed time. Each showing
 * first cancels the previous hide routine and tween, so an older timer cannot cut a new tip short.
 */
#include "screens/CommonTip.hpp"

bool CommonTip::IsShown() const { return gameObject()->activeSelf(); }

void CommonTip::ShowView(std::string showtext) {
    if (!hide_.IsUnset()) StopCoroutine(hide_);
    hide_ = {};
    if (auto* t = grow_.Get()) t->Kill();
    grow_.Reset();
    if (auto* l = tipText.Get()) l->text = std::move(showtext);
    gameObject()->SetActive(true);
    if (auto* t = tipTrans.Get()) {
        t->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
        // Real time: a tip over a frozen table (the card-limit dialog) must still grow and go.
        lk::Tween* tw = lk::Tweens::DOScale(t->transform(), 1.f, kGrowSeconds);
        tw->SetUpdate(true);
        grow_ = lk::TweenRef(tw);
    }
    hide_ = StartCoroutine(HideLater());
}

lk::Routine CommonTip::HideLater() {
    co_await lk::WaitForSecondsRealtime{kShowSeconds};
    HideView();
}

// Leaves hide_ alone, as HideLater itself ends here; the next ShowView clears it.
void CommonTip::HideView() {
    if (auto* t = grow_.Get()) t->Kill();
    grow_.Reset();
    gameObject()->SetActive(false);
}
