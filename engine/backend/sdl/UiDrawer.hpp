#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "engine/backend/sdl/QuadBatch.hpp"
#include "engine/backend/sdl/TextRenderer.hpp"
#include "engine/backend/sdl/Texture.hpp"
#include "engine/ui/SpriteLoader.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
class Engine;
class Image;
}  // namespace engine

namespace engine::sdl {

class SdlRenderer;

// The UI toolkit into the renderer's 2D batch, in UiSystem::drawList() order (each element on a
// layer of its own, so later ones stay on top): images (sprite or plain colour, fills, button
// tints and state sprites), raw images, text labels and UI particles, placed by the letterboxed
// canvas fit. Textures load from the content folder on first use and stay cached; a file that is
// missing, damaged or outside the content folder is reported once and its element is drawn in its
// plain colour. Fonts are content/fonts/<name>.ttf (bold and italic styles try <name>-Bold.ttf ...
// first); unknown names fall back to Quicksand-Bold. Needs a current GL context for its whole life.
class UiDrawer {
  public:
    static constexpr const char* kFallbackFont = "Quicksand-Bold";

    UiDrawer();
    void draw(Engine& engine, SdlRenderer& renderer);

    // The font file for a label's font name and style under `fontsFolder`.
    static std::filesystem::path fontFile(const std::filesystem::path& fontsFolder, const std::string& name,
                                          FontStyle style);
    std::size_t cachedTextures() const { return textures_.size(); }

  private:
    // 0 (plain colour) when the file cannot be used.
    std::uint32_t texture(const std::filesystem::path& contentRoot, const std::string& relative);
    const std::filesystem::path& font(const std::filesystem::path& contentRoot, const std::string& name,
                                      FontStyle style);

    // Uploads the textures of sprites made since the last frame: a screen's pictures are then ready
    // before it first opens (decoding them on that frame cost it tens of milliseconds).
    void uploadNewSprites(const SpriteLoader& sprites);

    Texture particle_;
    Texture coin_;
    std::map<std::string, std::optional<Texture>, std::less<>> textures_;
    std::size_t spritesSeen_ = 0;
    // By the font's name and a letter for the style; the key is built in a buffer kept between frames.
    std::map<std::string, std::filesystem::path, std::less<>> fonts_;
    std::string fontKey_;
    TextStyle style_;  // reused: assigning its font path anew each time would allocate
};

}  // namespace engine::sdl
