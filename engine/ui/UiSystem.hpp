#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.hpp"
#include "engine/core/Touch.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteLoader.hpp"

namespace engine {

class Button;
class ParticleEffect;
class Canvas;
class Screen;
class SceneObject;

// The UI's side of the frame: pointer presses to buttons, hit tests, and the draw order the
// renderer follows.
//
// Draw order: live canvases by sort order, then creation; inside a canvas, parents before their
// children and children in sibling order. What is drawn last is on top.
//
// A press goes to the top-most live, interactable button under the pointer. A raycast-target
// graphic above it blocks it, unless the graphic belongs to a button (its own object or one of
// its descendants), in which case the press goes to that button. Buttons that are not
// interactable are passed over. The mouse (button 0) clicks a button when it goes down on it and
// comes up on it; the first touch likewise from began to ended. A cancelled touch clicks nothing.
class UiSystem {
  public:
    // One element with a RectTransform on a live canvas, as drawn this frame. The pointers stay
    // valid until objects are destroyed or moved; read the list at once.
    struct Element {
        RectTransform* rect = nullptr;
        Canvas* canvas = nullptr;
        RectTransform::Frame frame;
        glm::mat3 toScreen{1.0f};  // local units to screen pixels
        // The nearest live button on this object or an ancestor, on the same canvas.
        Button* owner = nullptr;
        // Takes part in hit tests: has a live button or a live raycast-target graphic.
        bool hittable = false;
    };

    // The pointer as this frame's input state has it (screen pixels, origin lower left).
    struct Pointer {
        glm::vec2 mousePosition{0.0f};
        bool mouseDown = false;  // button 0: pressed this frame, held, released this frame
        bool mouseHeld = false;
        bool mouseUp = false;
        std::span<const Touch> touches;
    };

    // Sprites are read from the content folder's sprites/.
    UiSystem(const Screen& screen, std::filesystem::path contentDir);

    // Routes this frame's pointer presses to the top-most interactable button under the pointer.
    // The engine calls it at the start of every frame with what the backend fed the input state.
    void processPointer(const Pointer& pointer);

    // The button a press at this screen point (pixels, origin lower left) would reach, if any.
    Button* buttonAt(glm::vec2 screenPoint);
    // Whether any UI element that catches the pointer (a button, interactable or not, or a
    // raycast-target graphic) is under this screen point.
    bool isOverUi(glm::vec2 screenPoint);

    // Every element in draw order, laid out for the current screen size.
    const std::vector<Element>& drawList();

    SpriteLoader& sprites() { return sprites_; }

    // ---- canvas side
    std::uint64_t nextCanvasIndex() { return ++canvasCount_; }
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

    // ---- particle effects: the live ones, in the order they came live, so a drawer need not
    // search the scene (pooled objects make it thousands) every frame. Empty handles may be among them.
    void addParticleEffect(ParticleEffect& effect);
    void removeParticleEffect(ParticleEffect& effect);
    const std::vector<Handle<ParticleEffect>>& particleEffects() const { return particleEffects_; }

  private:
    struct Hit {
        Button* button = nullptr;
        bool overUi = false;
    };
    struct Press {
        Handle<Button> button;
        int fingerId = 0;
        bool tracking = false;
    };

    Hit hitTest(glm::vec2 screenPoint);
    void rebuild();
    void collect(SceneObject& o, const RectTransform::Frame& parent, Canvas& canvas, Button* owner);
    void addElement(RectTransform& rect, const RectTransform::Frame& frame, Canvas& canvas, Button*& owner);
    void processMouse(const Pointer& p);
    void processTouch(const Pointer& p);
    void showPressed(const Pointer& p);
    void queueClick(Button* button);

    const Screen& screen_;
    SpriteLoader sprites_;
    std::vector<Handle<Canvas>> canvases_;
    std::vector<Canvas*> ordered_;
    std::vector<Handle<ParticleEffect>> particleEffects_;
    std::vector<Element> elements_;
    glm::mat3 fit_{1.0f};
    std::uint64_t canvasCount_ = 0;

    Press mouse_;
    Press touch_;
    std::vector<int> heldFingers_;  // fingers down at the end of the last frame
    std::vector<Handle<Button>> clicks_;
    std::array<Handle<Button>, 2> shownPressed_;  // by the mouse, by the first touch
};

}  // namespace engine
