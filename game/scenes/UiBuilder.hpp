#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class Button;
class Engine;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

// Small helpers for the scene builders' UI: placed elements, sprite images and labels on the
// 1080x1920 canvas.
class UiBuilder {
  public:
    static constexpr std::string_view kTitleFont = "LeckerliOne-Regular";
    static constexpr std::string_view kBodyFont = "Quicksand-Bold";

    // A canvas on its own root object; higher sort orders draw on top.
    static engine::SceneObject& Canvas(engine::Engine& engine, std::string name, int sortOrder);
    // A child element anchored at one point of its parent, its pivot at `pivot`, moved by `position`.
    static engine::RectTransform& Element(engine::SceneObject& parent, std::string name, glm::vec2 anchor,
                                          glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
    // A child element covering its parent.
    static engine::RectTransform& Stretch(engine::SceneObject& parent, std::string name);
    // An image of a sprite under the content folder ("sprites/ui/dot_done.png").
    static engine::Image& Sprite(engine::SceneObject& object, std::string_view texturePath,
                                 const glm::vec4& color = glm::vec4(1.0f));
    static engine::Image& Color(engine::SceneObject& object, const glm::vec4& color);
    static engine::Text& Label(engine::SceneObject& object, std::string text, std::string_view font, int size,
                               const glm::vec4& color);
    // A sprite image that lets the pointer through to the buttons below it.
    static engine::Image& Picture(engine::SceneObject& object, std::string_view texturePath,
                                  const glm::vec4& color = glm::vec4(1.0f));
    // A button centred at `position` on its parent's centre: the sprite (none: a bare label), a
    // caption, and with `adIcon` the rewarded-ad mark before the caption.
    static engine::Button& LabelButton(engine::SceneObject& parent, std::string name, glm::vec2 position,
                                       glm::vec2 size, std::string_view sprite, std::string caption,
                                       bool adIcon);
};
