/*
 * Walks the UI's draw list once a frame and turns each element's live components into quads and
 * text. The element's matrix gives position, size and rotation, and its place in the list gives
 * the layer, so later elements get higher layers. Textures and font paths are looked up through
 * caches that also remember failures. New sprite textures are loaded before the walk, which keeps
 * most file reading out of it.
 */
#include "engine/backend/sdl/UiDrawer.hpp"

#include <cmath>

#include "engine/Engine.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace fs = std::filesystem;

namespace engine::sdl {

namespace {

// Every element gets a layer of its own; the text of an element goes just above its image.
constexpr int kLayersPerElement = 4;

QuadFill::Origin radialOrigin(engine::Image::RadialOrigin o) {
    switch (o) {
        case engine::Image::RadialOrigin::Bottom:
            return QuadFill::Origin::Bottom;
        case engine::Image::RadialOrigin::Right:
            return QuadFill::Origin::Right;
        case engine::Image::RadialOrigin::Top:
            return QuadFill::Origin::Top;
        case engine::Image::RadialOrigin::Left:
            return QuadFill::Origin::Left;
    }
    // Reached only by a value outside the enumeration.
    return QuadFill::Origin::Bottom;
}

QuadFill fillOf(const engine::Image& image) {
    switch (image.fillMethod()) {
        case engine::Image::FillMethod::None:
            return {};
        case engine::Image::FillMethod::Horizontal:
            return QuadFill::horizontal(image.fillAmount(),
                                        image.horizontalOrigin() == engine::Image::HorizontalOrigin::Right);
        case engine::Image::FillMethod::Radial360:
            return QuadFill::radial(image.fillAmount(), radialOrigin(image.radialOrigin()),
                                    image.fillClockwise());
    }
    return {};
}

void alignmentOf(TextAlignment a, TextStyle& style) {
    // Relies on the enumeration's order: three rows from top to bottom, each left, centre, right.
    // Value 5 is in the middle row (below 6) and, with remainder 2, on the right.
    const int i = static_cast<int>(a);
    style.verticalAlign = i < 3   ? TextVerticalAlign::Top
                          : i < 6 ? TextVerticalAlign::Middle
                                  : TextVerticalAlign::Bottom;
    style.align = i % 3 == 0 ? TextAlign::Left : i % 3 == 1 ? TextAlign::Center : TextAlign::Right;
}

// Where the element's rectangle lands on the screen.
Quad placed(const UiSystem::Element& e) {
    const glm::mat3& m = e.toScreen;
    Quad q;
    // The local origin is the element's pivot, so its image on the screen is the quad's position.
    q.position = glm::vec2(m * glm::vec3(0.0f, 0.0f, 1.0f));
    const glm::vec2 ax(m[0]), ay(m[1]);
    // The matrix columns are the local axes on the screen: their lengths scale the size, and the
    // first one's angle is the rotation. An x axis of (0, 2) doubles the width and turns the quad
    // by 90 degrees.
    q.size = e.frame.size * glm::vec2(glm::length(ax), glm::length(ay));
    q.pivot = e.frame.pivot;
    q.rotation = glm::degrees(std::atan2(ax.y, ax.x));
    return q;
}

// Refuses separators and "..", so a font name cannot lead out of the fonts folder.
bool safeName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

}  // namespace

// Both pictures are uploaded here, so a GL context must be current when the drawer is created.
UiDrawer::UiDrawer() : particle_(Texture::softDisc(64)), coin_(Texture::coin(64)) {}

fs::path UiDrawer::fontFile(const fs::path& fontsFolder, const std::string& name, FontStyle style) {
    // Indexed by the FontStyle value, so the order must follow that enumeration.
    static constexpr const char* kSuffix[] = {"", "-Bold", "-Italic", "-BoldItalic"};
    std::error_code ec;
    if (safeName(name)) {
        const char* suffix = kSuffix[static_cast<int>(style)];
        // The styled file comes first, then the plain one: "Menu" in bold tries Menu-Bold.ttf,
        // then Menu.ttf.
        for (const std::string& file : {name + suffix + ".ttf", name + ".ttf"})
            if (fs::is_regular_file(fontsFolder / file, ec)) return fontsFolder / file;
    }
    // Returned without checking that it exists; if it is missing, the text renderer logs the
    // failure when it opens it.
    return fontsFolder / (std::string(kFallbackFont) + ".ttf");
}

const fs::path& UiDrawer::font(const fs::path& contentRoot, const std::string& name, FontStyle style) {
    // The style is always the key's last character, so two different pairs of name and style
    // cannot share a key. The member string is reused from call to call.
    fontKey_.assign(name).push_back(static_cast<char>('0' + static_cast<int>(style)));
    auto it = fonts_.find(fontKey_);
    if (it != fonts_.end()) return it->second;
    return fonts_[fontKey_] = fontFile(contentRoot / "fonts", name, style);
}

std::uint32_t UiDrawer::texture(const fs::path& contentRoot, const std::string& relative) {
    // No path means no texture: 0 makes the quad plain colour, as after a failed load.
    if (relative.empty()) return 0;
    auto it = textures_.find(relative);
    if (it == textures_.end()) {
        std::optional<Texture> loaded;
        const fs::path root = contentRoot.lexically_normal();
        // Normalised before the comparison, so ".." inside the path is resolved first:
        // "a/../../x.png" in "content" becomes "x.png", which is "../x.png" seen from the root and
        // is refused.
        const fs::path file = (root / relative).lexically_normal();
        const auto rel = file.lexically_relative(root);
        std::string error;
        if (fs::path(relative).is_absolute() || rel.empty() || *rel.begin() == "..")
            Log::error("UI: the texture '" + relative +
                       "' is outside the content folder; drawn in plain colour");
        else if (!(loaded = Texture::loadPng(file, error)))
            Log::error("UI: " + error + "; drawn in plain colour");
        // A failure is stored as an empty entry, so it is logged once and the file is not tried
        // again each frame.
        it = textures_.emplace(relative, std::move(loaded)).first;
    }
    return it->second ? it->second->id() : 0;
}

void UiDrawer::uploadNewSprites(const SpriteLoader& sprites) {
    // The count alone shows whether there is anything new; in most frames this is the whole cost.
    if (sprites.knownTextures() == spritesSeen_) return;
    spritesSeen_ = sprites.knownTextures();
    sprites.forEachTexture([&](const std::string& path, glm::ivec2 size) {
        // Called only to fill the cache; the returned id is not needed. Textures with no known
        // size are passed over.
        if (size.x > 0 && size.y > 0) texture(sprites.contentRoot(), path);
    });
}

void UiDrawer::draw(Engine& engine, SdlRenderer& renderer) {
    uploadNewSprites(engine.ui().sprites());
    const fs::path& root = engine.ui().sprites().contentRoot();
    QuadBatch& batch = renderer.uiBatch();
    const float screenHeight = static_cast<float>(renderer.viewport().y);
    int layer = 0;
    for (const UiSystem::Element& e : engine.ui().drawList()) {
        // The first element gets 4 and the next 8. Text is drawn at +1 and particles at +2, so
        // they stay below the next element's image.
        layer += kLayersPerElement;
        SceneObject& object = e.rect->object();
        if (const engine::Image* image = object.getComponent<engine::Image>(); image && image->live()) {
            Quad q = placed(e);
            glm::vec4 color = image->color();
            const Sprite* sprite = image->sprite() ? &*image->sprite() : nullptr;
            if (const Button* button = object.getComponent<Button>(); button && button->live()) {
                // The tint multiplies the image's own colour, alpha included, so a tint with alpha
                // 0 hides the image.
                color *= button->tint();
                // A sprite for the button's present state replaces the image's own; without one
                // the image's stays.
                if (const Sprite* swap = button->stateSprite()) sprite = swap;
            }
            q.color(color);
            q.texture = sprite ? texture(root, sprite->texturePath) : 0;
            q.fill = fillOf(*image);
            q.layer = layer;
            // A fully clear image adds no quad, but its texture has been looked up, and so loaded,
            // by now.
            if (color.w > 0.0f) batch.add(q);
        }
        if (const RawImage* raw = object.getComponent<RawImage>();
            raw && raw->live() && raw->color().w > 0.0f) {
            Quad q = placed(e);
            q.color(raw->color());
            q.texture = texture(root, raw->texturePath());
            // The same layer as an Image on this object would use.
            q.layer = layer;
            batch.add(q);
        }
        if (const Text* text = object.getComponent<Text>(); text && text->live() && !text->text().empty()) {
            // Start values beyond any screen, so the first corner replaces both.
            glm::vec2 lo(1e30f), hi(-1e30f);
            const UiRect local = e.frame.localRect();
            // All four corners are needed, since in a turned rectangle two opposite ones do not
            // bound the rest. Text is laid out upright in the resulting box: 100 by 20 turned by
            // 90 degrees gives 20 by 100.
            for (glm::vec2 c : {local.min(), local.max(), glm::vec2(local.x, local.y + local.height),
                                glm::vec2(local.x + local.width, local.y)}) {
                const glm::vec2 s(e.toScreen * glm::vec3(c, 1.0f));
                lo = glm::min(lo, s);
                hi = glm::max(hi, s);
            }
            // The length of the local y axis on the screen; below, a font size of 20 at scale 1.5
            // opens the font at 30 pixels, so glyphs are rendered at their final size instead of
            // being stretched.
            const float scale = glm::length(glm::vec2(e.toScreen[1]));
            // Scaled to nothing (a notice waiting to pop in): no text, not even at the least size.
            const bool seen = hi.x - lo.x >= 0.5f && hi.y - lo.y >= 0.5f;
            TextStyle& style = style_;
            // The style is kept between elements, and its path is assigned only when it changes,
            // which saves copying the string for each text.
            if (const fs::path& file = font(root, text->font(), text->fontStyle());
                style.font.native() != file.native())
                style.font = file;
            style.size =
                std::max(1, static_cast<int>(std::lround(static_cast<float>(text->fontSize()) * scale)));
            style.color = text->color();
            style.layer = layer + 1;
            alignmentOf(text->alignment(), style);
            // The box is handed over from the screen's top left, while `lo` and `hi` count y
            // upwards; its top is therefore screenHeight - hi.y.
            if (seen)
                renderer.text().draw(batch, text->text(),
                                     {lo.x, screenHeight - hi.y, hi.x - lo.x, hi.y - lo.y}, style,
                                     screenHeight);
        }
        if (const ParticleEffect* effect = object.getComponent<ParticleEffect>();
            effect && effect->live() && !effect->particles().empty()) {
            // Local particles sit around the element's pivot in its units; world ones in canvas units.
            const bool local = effect->settings().space == ParticleEffect::Space::Local;
            const glm::mat3 toScreen =
                local ? e.toScreen : Canvas::fitTo(renderer.viewport().x, renderer.viewport().y).matrix();
            // Particles take one scale, from the x axis, so they stay square even where the
            // element is stretched.
            const float scale = glm::length(glm::vec2(toScreen[0]));
            const bool coins = effect->settings().look == ParticleEffect::Look::Coin;
            for (const ParticleEffect::Particle& p : effect->particles()) {
                Quad q;
                q.position = glm::vec2(toScreen * glm::vec3(p.position.x, p.position.y, 1.0f));
                q.size = glm::vec2(p.size * scale);
                // Only the width changes, which makes the flat coin picture seem to turn about its
                // upright axis.
                if (coins) q.size.x *= ParticleEffect::coinFlip(p);
                q.texture = coins ? coin_.id() : particle_.id();
                q.layer = layer + 2;
                q.color(p.color);
                batch.add(q);
            }
        }
    }
}

}  // namespace engine::sdl
