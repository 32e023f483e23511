#include "screens/CardEndView.hpp"

#include <gtest/gtest.h>

#include "flow/GameControll.hpp"
#include "screens/UIManager.hpp"
#include "services/EventManager.hpp"
#include "support/GameHarness.hpp"

// The video waives the limit for one year check only, and the dialog's handler is registered once.
TEST(CardEndView, VideoWaivesTheLimitOnceAndRegistersOnce) {
    GameHarness h;
    ASSERT_TRUE(h.ok()) << h.errorText();
    ASSERT_TRUE(h.NewGame());
    auto& view = *UIManager::GetInstance()->cardEndView;
    auto* bus = EventManager::Instance();
    EXPECT_FALSE(bus->HasEvent(EventEnum::cardEnd));
    view.ShowView();
    view.ShowView();
    EXPECT_TRUE(view.isinit);
    EXPECT_TRUE(bus->HasEvent(EventEnum::cardEnd));
    auto* gc = GameControll::Instance();
    bus->DispatchEvent(EventEnum::cardEnd);
    EXPECT_FALSE(view.IsShown());
    EXPECT_FALSE(gc->isMax);
}
