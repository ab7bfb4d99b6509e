/*
 * Starts an endless hand swipe each time the hint is enabled and kills it on disable, so swipes do
 * not pile up.
 */
#include "Scripts/UI/Tutorial_01.hpp"

#include "engine/Engine.hpp"
#include "engine/anim/TweenManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"

void Tutorial_01::onEnabled() {
    HandSwipe();
}

void Tutorial_01::onDisabled() {
    if (handTrans) engine().tweens().kill(handTrans->object());
}

void Tutorial_01::HandSwipe() {
    engine::RectTransform* hand = handTrans.get();
    if (!hand) return;
    engine::Transform& t = hand->transform();
    // Each showing restarts at x = -200 and keeps the hand's height.
    t.setLocalPosition({-200.0f, t.localPosition().y, 0.0f});
    engine()
        .tweens()
        .moveLocalX(t, 300.0f, 1.5f)
        .easing(engine::Easing::Linear)
        .cycles(-1, engine::LoopMode::BackAndForth);
}
