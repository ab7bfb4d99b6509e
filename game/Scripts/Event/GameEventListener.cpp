#include "Scripts/Event/GameEventListener.hpp"

#include "Scripts/Event/EventSO.hpp"

void GameEventListener::OnEventTriggered() {
    // A callback may rebind the list; the one that was there when the event came runs to its end.
    const auto callbacks = onEventTriggered;
    for (const auto& callback : callbacks)
        if (callback) callback();
}

void GameEventListener::onEnabled() {
    if (gameEvent) gameEvent->AddListener(*this);
}

void GameEventListener::onDisabled() {
    if (gameEvent) gameEvent->RemoveListener(*this);
}
