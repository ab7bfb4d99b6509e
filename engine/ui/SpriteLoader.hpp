#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/ui/Sprite.hpp"

namespace engine {

// Makes sprite records from texture files under the content folder, reading only the image header
// for the size. A file that is missing, unreadable or outside the content folder gives a sprite of
// size 0 and one error line per path; sizes are remembered, so each file is read once.
class SpriteLoader {
  public:
    explicit SpriteLoader(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

    const std::filesystem::path& contentRoot() const { return root_; }
    // Forgets every remembered size, so files are read (and reported) again.
    void setContentRoot(std::filesystem::path root);
    void clearCache() { sizes_.clear(); }

    // `texturePath` is relative to the content folder, for example "ui/coin.png".
    Sprite load(std::string name, std::string_view texturePath);

    // Every texture file a sprite has been made from so far, with its size (0 when it could not be
    // read), so a renderer can upload them before they are first drawn.
    std::size_t knownTextures() const { return sizes_.size(); }
    template <typename F>
    void forEachTexture(F&& f) const {
        for (const auto& [path, size] : sizes_)
            f(path, size);
    }

  private:
    glm::ivec2 readSize(const std::string& texturePath) const;

    std::filesystem::path root_;
    std::map<std::string, glm::ivec2, std::less<>> sizes_;
};

}  // namespace engine
