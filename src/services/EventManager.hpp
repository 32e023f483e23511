#pragma once
// A tiny event bus: one handler per identifier, dispatched at once on the caller's thread
// (always the main loop: the reward bridge posts its answers there first).
#include <map>

#include "platform/Behaviour.hpp"
#include "services/EventDelegate.hpp"
#include "services/EventEnum.hpp"

class EventManager : public lk::Behaviour {
public:
    LK_CLONEABLE(EventManager)
    ~EventManager() override;

    /// The bus of this run; nullptr before the services are set up.
    static EventManager* Instance();

    /// Keeps the first handler: a second registration under the same identifier is dropped.
    void RegisterEvent(EventEnum eventName, EventDelegate handler);
    void RemoveEvent(EventEnum eventName);
    /// Calls the handler now; an identifier without one is dropped, nothing is kept for later.
    void DispatchEvent(EventEnum eventName);
    bool HasEvent(EventEnum eventName) const;

    void Awake() override;
    void OnDestroy() override;

    std::map<EventEnum, EventDelegate> eventListeners;

private:
    static EventManager* instance;
};
