/*
 * Assembles UI objects from engine components in two steps: a placing helper creates the object
 * with its RectTransform, then a graphic helper adds an image or text to it. The placing helpers
 * return the rect, whose object() is what the next helper takes as its target or parent.
 * LabelButton chains them all into one control, with the icon and caption as children of the
 * button's object.
 */
#include "scenes/UiBuilder.hpp"

#include "engine/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteLoader.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "scenes/UiLook.hpp"

engine::SceneObject& UiBuilder::Canvas(engine::Engine& engine, std::string name, int sortOrder) {
    engine::SceneObject& o = engine.createObject(std::move(name));
    o.addComponent<engine::Canvas>().setSortOrder(sortOrder);
    o.addComponent<engine::RectTransform>();
    return o;
}

engine::RectTransform& UiBuilder::Element(engine::SceneObject& parent, std::string name, glm::vec2 anchor,
                                          glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    engine::SceneObject& o = parent.createChild(std::move(name));
    auto& rect = o.addComponent<engine::RectTransform>();
    // Both anchors on one point make the size delta the element's full size, independent of how
    // large the parent is.
    rect.setAnchors(anchor, anchor);
    rect.setPivot(pivot);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    return rect;
}

engine::RectTransform& UiBuilder::Stretch(engine::SceneObject& parent, std::string name) {
    engine::SceneObject& o = parent.createChild(std::move(name));
    auto& rect = o.addComponent<engine::RectTransform>();
    // Anchors on opposite corners tie the rect to the parent's size, and the zero size delta below
    // adds nothing to it, so the element follows the parent when that is resized.
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.setSizeDelta({0.0f, 0.0f});
    return rect;
}

engine::Image& UiBuilder::Sprite(engine::SceneObject& object, std::string_view texturePath,
                                 const glm::vec4& color) {
    auto& image = object.addComponent<engine::Image>();
    // The sprite's name is the file name without folders or extension: "sprites/ui/dot_done.png"
    // gives "dot_done". Without a slash, npos + 1 wraps to 0 and the whole path is kept. The cut
    // is at the first dot, so "a.b.png" would give "a".
    std::string name(texturePath.substr(texturePath.find_last_of('/') + 1));
    name = name.substr(0, name.find('.'));
    image.setSprite(object.engine().ui().sprites().load(std::move(name), texturePath));
    image.setColor(color);
    return image;
}

engine::Image& UiBuilder::Color(engine::SceneObject& object, const glm::vec4& color) {
    auto& image = object.addComponent<engine::Image>();
    image.setColor(color);
    return image;
}

engine::Text& UiBuilder::Label(engine::SceneObject& object, std::string text, std::string_view font, int size,
                               const glm::vec4& color) {
    auto& t = object.addComponent<engine::Text>();
    t.setText(std::move(text));
    t.setFont(std::string(font));
    t.setFontSize(size);
    t.setColor(color);
    return t;
}

engine::Image& UiBuilder::Picture(engine::SceneObject& object, std::string_view texturePath,
                                  const glm::vec4& color) {
    engine::Image& image = Sprite(object, texturePath, color);
    image.setRaycastTarget(false);
    return image;
}

engine::Button& UiBuilder::LabelButton(engine::SceneObject& parent, std::string name, glm::vec2 position,
                                       glm::vec2 size, std::string_view sprite, std::string caption,
                                       bool adIcon) {
    using ui_look::kCentre;
    engine::RectTransform& rect = Element(parent, std::move(name), kCentre, kCentre, position, size);
    engine::SceneObject& o = rect.object();
    if (!sprite.empty()) Sprite(o, sprite);
    auto& button = o.addComponent<engine::Button>();
    // All icon and caption measures scale with the button's height. At height 100 the icon is 62
    // wide with its centre 55 from the left edge, so it spans 24 to 86.
    const float icon = adIcon ? size.y * 0.62f : 0.0f;
    if (adIcon) {
        engine::RectTransform& mark =
            Element(o, "AdIcon", {0.0f, 0.5f}, kCentre, {size.y * 0.55f, 6.0f}, {icon, icon});
        Picture(mark.object(), "sprites/icons/video_ad.png");
    }
    // Narrowing the caption by twice the inset and moving it right by one inset frees room on the
    // left only. At height 100 the inset is 50, so the caption box runs from 100 to the right
    // edge, clear of the icon that ends at 86.
    const float inset = adIcon ? size.y * 0.5f : 0.0f;
    engine::RectTransform& text =
        Element(o, "Label", kCentre, kCentre, {inset, 6.0f}, {size.x - 2.0f * inset, size.y});
    Label(text.object(), std::move(caption), kBodyFont, static_cast<int>(size.y * 0.36f), ui_look::kCream);
    return button;
}
