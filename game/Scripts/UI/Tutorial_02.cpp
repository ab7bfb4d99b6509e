/*
 * Builds a looping hint animation on enable and kills it on disable. The hand and arrows are first
 * made transparent, then one sequence fades the hand in, lights the arrows, slides the hand and
 * fades it out.
 */
#include "Scripts/UI/Tutorial_02.hpp"

#include "engine/Engine.hpp"
#include "engine/anim/TweenManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Image.hpp"

namespace {

engine::TweenHandle Fade(engine::Image& image, float alpha, float duration) {
    // The accessors check a handle because the tween may outlive the image.
    engine::Handle<engine::Image> target(image);
    return image.engine()
        .tweens()
        .alpha([target] { return target ? target->color() : glm::vec4(0.0f); },
               [target](const glm::vec4& c) {
                   if (target) target->setColor(c);
               },
               alpha, duration)
        .owner(image);
}

}  // namespace

void Tutorial_02::onEnabled() {
    TutorialAnimation();
}

void Tutorial_02::onDisabled() {
    arrowSequence.kill();
}

void Tutorial_02::TutorialAnimation() {
    engine::Image* hand = handImage.get();
    if (!hand) return;
    engine::TweenManager& tweens = engine().tweens();
    const glm::vec4 clear(1.0f, 1.0f, 1.0f, 0.0f);
    hand->setColor(clear);
    // This 0.2 s move fits in the sequence's 0.5 s start delay, so the hand is in place before it
    // becomes visible.
    tweens.moveLocalX(hand->transform(), xStart, 0.2f);
    for (const auto& arrow : listOfArrow)
        if (arrow) arrow->setColor(clear);

    arrowSequence = tweens.sequence();
    arrowSequence.then(Fade(*hand, 1.0f, 0.2f));
    for (const auto& arrow : listOfArrow) {
        if (!arrow) continue;
        engine::Handle<engine::Image> lit(arrow);
        // The fade-out runs outside the sequence, so the next arrow lights without waiting; an
        // arrow is dark again 0.6 s after reaching full alpha.
        arrowSequence.then(Fade(*arrow, 1.0f, 0.2f).onDone([lit] {
            if (lit) Fade(*lit, 0.0f, 0.3f).startDelay(0.3f);
        }));
    }
    arrowSequence.then(tweens.moveLocalX(hand->transform(), xEnd, 0.4f));
    arrowSequence.then(Fade(*hand, 0.0f, 0.3f));
    arrowSequence.cycles(-1).startDelay(0.5f);
}
