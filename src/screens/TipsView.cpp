/*
 * Shows a banner in two stages: ShowView fills the labels with the main line still hidden, then
 * StartText, run as a coroutine, uncovers that line and closes the banner.
 */
#include "screens/TipsView.hpp"

bool TipsView::IsShown() const { return gameObject()->activeSelf(); }

void TipsView::ShowView(std::string _showText, bool isStart) {
    showText = _showText;
    if (auto* l = yearText.Get()) {
        l->text = std::move(_showText);
        l->maxVisibleCharacters = 0;
    }
    if (auto* l = tipText.Get()) l->text = isStart ? "新的一年开始了" : "结算";
    gameObject()->SetActive(true);
}

void TipsView::HideView() { gameObject()->SetActive(false); }

lk::Routine TipsView::StartText() {
    lk::Ref<lk::Label> label = yearText;
    // Tags are stripped so that they take no reveal time. Step 0 waits too, so 9 characters take
    // 10 × 0.15 = 1.5 s.
    int total = label ? lk::Utf8Length(lk::StripRichText(label->text)) : 0;
    for (int step = 0; step <= total; ++step) {
        if (auto* l = label.Get()) l->maxVisibleCharacters = step;
        co_await lk::WaitForSecondsRealtime{0.15f};
    }
    co_await lk::WaitForSecondsRealtime{1.5f};
    if (auto* l = label.Get()) l->maxVisibleCharacters = -1;
    HideView();
}
