#include "Scripts/Event/EventSO.hpp"

#include <algorithm>

#include "Scripts/Event/GameEventListener.hpp"

void EventSO::AddListener(GameEventListener& listener) {
    if (std::find(listeners.begin(), listeners.end(), &listener) == listeners.end())
        listeners.emplace_back(&listener);
}

void EventSO::RemoveListener(GameEventListener& listener) {
    const auto it = std::find(listeners.begin(), listeners.end(), &listener);
    if (it != listeners.end()) listeners.erase(it);
}

void EventSO::TriggerEvent() {
    // Each listener is looked up again in the list right before it runs, so one removed by an
    // earlier callback is not run, and removals never make the walk skip or repeat anyone.
    std::vector<GameEventListener*> order;
    order.reserve(listeners.size());
    for (const auto& listener : listeners)
        order.push_back(listener.get());
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const auto at = std::find(listeners.begin(), listeners.end(), *it);
        if (*it && at != listeners.end()) (*it)->OnEventTriggered();
    }
}
