/*
 * Fixes the rules of the event bus: an identifier has at most one handler, the first registration
 * holds until it is removed, and dispatch calls the handler before it returns. An event without a
 * handler is lost, so a receiver has to register before the event is sent.
 */
#include "services/EventManager.hpp"

#include <gtest/gtest.h>

#include "platform/Engine.hpp"

namespace {
struct BusFixture : ::testing::Test {
    lk::Engine engine;
    EventManager* bus = nullptr;
    void SetUp() override {
        bus = engine.scene().CreateObject("EventManager")->AddComponent<EventManager>();
        if (EventManager::Instance() != bus) bus->Awake();
    }
};
}  // namespace

// A second registration is ignored; it neither replaces the first nor joins it. To change a
// handler, remove the identifier first.
TEST_F(BusFixture, KeepsTheFirstHandlerOfAnIdentifier) {
    int first = 0, second = 0;
    bus->RegisterEvent(EventEnum::humanEnd, [&] { ++first; });
    bus->RegisterEvent(EventEnum::humanEnd, [&] { ++second; });
    bus->DispatchEvent(EventEnum::humanEnd);
    bus->DispatchEvent(EventEnum::humanEnd);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
}

TEST_F(BusFixture, DropsEventsWithoutAHandlerAndKeepsNothingForLater) {
    int calls = 0;
    bus->DispatchEvent(EventEnum::cardEnd);
    bus->DispatchEvent(EventEnum::ChestOver);
    // The cardEnd sent before this line is not replayed on registration, and a later event with
    // another identifier does not reach this handler.
    bus->RegisterEvent(EventEnum::cardEnd, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    bus->DispatchEvent(EventEnum::peifangjiesuo);
    EXPECT_EQ(calls, 0);
}

TEST_F(BusFixture, RemovedIdentifierCanBeRegisteredAgain) {
    int a = 0, b = 0;
    bus->RegisterEvent(EventEnum::peifangjiesuo, [&] { ++a; });
    bus->RemoveEvent(EventEnum::peifangjiesuo);
    // Removing an identifier that is already gone must do no harm.
    bus->RemoveEvent(EventEnum::peifangjiesuo);
    bus->DispatchEvent(EventEnum::peifangjiesuo);
    bus->RegisterEvent(EventEnum::peifangjiesuo, [&] { ++b; });
    bus->DispatchEvent(EventEnum::peifangjiesuo);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(BusFixture, HandlerMayRemoveItselfWhileRunning) {
    int calls = 0;
    bus->RegisterEvent(EventEnum::cardEnd, [&] {
        ++calls;
        // This erases the entry the running handler came from, so DispatchEvent has to keep the
        // callable alive until it returns.
        bus->RemoveEvent(EventEnum::cardEnd);
    });
    bus->DispatchEvent(EventEnum::cardEnd);
    bus->DispatchEvent(EventEnum::cardEnd);
    EXPECT_EQ(calls, 1);
}

// The numbers are part of the contract: adding or reordering enumerators must not shift them.
TEST(EventEnum, ValuesAreFixed) {
    EXPECT_EQ(static_cast<int>(EventEnum::ChestOver), 10002);
    EXPECT_EQ(static_cast<int>(EventEnum::cardEnd), 9999);
    EXPECT_EQ(static_cast<int>(EventEnum::humanEnd), 19999);
    EXPECT_EQ(static_cast<int>(EventEnum::peifangjiesuo), 29999);
}
