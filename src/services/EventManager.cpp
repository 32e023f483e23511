/*
 * Maps an identifier to a single handler and runs it inside the dispatch call, on a bus reached
 * through a static pointer that Awake sets.
 */
#include "services/EventManager.hpp"

EventManager* EventManager::instance = nullptr;

EventManager::~EventManager() {
    // A later bus may have taken the pointer in its Awake, so an older one clears it only while it
    // still names itself.
    if (instance == this) instance = nullptr;
}

EventManager* EventManager::Instance() { return instance; }

void EventManager::Awake() { instance = this; }

void EventManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void EventManager::RegisterEvent(EventEnum eventName, EventDelegate handler) {
    eventListeners.try_emplace(eventName, std::move(handler));
}

void EventManager::RemoveEvent(EventEnum eventName) { eventListeners.erase(eventName); }

void EventManager::DispatchEvent(EventEnum eventName) {
    auto it = eventListeners.find(eventName);
    if (it == eventListeners.end()) return;
    // Copy first: the handler may remove or replace its own entry.
    EventDelegate fn = it->second;
    if (fn) fn();
}

bool EventManager::HasEvent(EventEnum eventName) const { return eventListeners.count(eventName) > 0; }
