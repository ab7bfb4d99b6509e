#include "Scripts/UI/PassObstacleUI.hpp"

#include "Scripts/Event/EventManager.hpp"
#include "Scripts/Sound/SoundManager.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/TweenManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ParticleEffect.hpp"

namespace {

// Fades the image out after a pause; `then` runs when it is transparent. The tween belongs to the
// image, so its functions never outlive it and plain pointers (which fit the functions' own room,
// unlike handles) do.
engine::TweenHandle FadeOut(engine::Image& image, std::function<void()> then = {}) {
    engine::Image* target = &image;
    auto tween = image.engine()
                     .tweens()
                     .alpha([target] { return target->color(); },
                            [target](const glm::vec4& c) { target->setColor(c); }, 0.0f, 0.3f)
                     .startDelay(0.3f)
                     .owner(image);
    if (then) tween.onDone(std::move(then));
    return tween;
}

}  // namespace

void PassObstacleUI::onFirstFrame() {
    // The word image's sprite takes each word once, so its texts have room for the longest and
    // showing a word during play allocates nothing.
    if (engine::Image* image = wordImage.get())
        for (const WordPopUp& word : listOfWord)
            image->setSprite(word.wordImage);
    HideWord();
    EventManager* hub = EventManager::instance.get();
    if (!hub) return;
    hub->onEnterLevelEvent.Subscribe(this, &PassObstacleUI::HideWord);
    hub->onObstacleEvent.Subscribe(this, "WordEffect", [this] {
        WordEffect();
        if (smokeVFX) smokeVFX->play();
    });
}

void PassObstacleUI::HideWord() {
    if (wordImage) wordImage->transform().setLocalScale(glm::vec3(0.0f));
}

void PassObstacleUI::WordEffect() {
    // A scene without words is a setup mistake; it must not take the rest of the pass down with it.
    if (listOfWord.empty()) {
        engine::Log::error("PassObstacleUI has no praise words to show");
        return;
    }
    engine::Random& random = engine().random();
    const WordPopUp& word =
        listOfWord[static_cast<std::size_t>(random.range(0, static_cast<int>(listOfWord.size())))];
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlaySound(word.soundName);
    if (engine::Image* image = wordImage.get()) {
        image->setSprite(word.wordImage);
        image->setNativeSize();
    }
    if (random.range(0, 2) == 1)
        SpinEffect();
    else
        PopUpEffect();
}

void PassObstacleUI::PopUpEffect() {
    engine::Image* image = wordImage.get();
    if (!image) return;
    image->transform().setLocalScale(glm::vec3(0.0f));
    image->setColor(glm::vec4(1.0f));
    // Tweens of the image's transform belong to its object: they stop when it goes.
    engine()
        .tweens()
        .scale(image->transform(), glm::vec3(1.0f), 0.3f)
        .easing(engine::Easing::OutBack)
        .onDone([image] { FadeOut(*image); });
}

void PassObstacleUI::SpinEffect() {
    engine::Image* image = wordImage.get();
    if (!image) return;
    image->transform().setLocalScale(glm::vec3(0.0f));
    image->setColor(glm::vec4(1.0f));
    engine::TweenManager& tweens = engine().tweens();
    tweens.scale(image->transform(), glm::vec3(1.0f), 0.3f).easing(engine::Easing::OutBack);
    tweens.rotateLocal(image->transform(), {0.0f, 0.0f, 720.0f}, 0.2f, engine::RotateMode::FullTurn)
        .easing(engine::Easing::Flash)
        .onDone([image] {
            FadeOut(*image, [image] { image->transform().setLocalEulerAngles(glm::vec3(0.0f)); });
        });
}
