/*
 * Builds Sprite records whose pixel size comes from the image header. load() looks the path up in
 * the size map and calls readSize() on a miss; a failed read yields a zero size that is remembered
 * too, so the error is not logged again until the map is cleared.
 */
#include "engine/ui/SpriteLoader.hpp"

#include "engine/core/Log.hpp"

// Only the header reader is used; static keeps stb's symbols private to this file.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

// A content path must stay inside the content folder: relative, and no ".." steps.
bool insideContent(const std::filesystem::path& p) {
    // On Windows "C:a.png" has a root name without being absolute, and joining it to root_ could
    // discard the root.
    if (p.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Whole path parts are compared, so "a..b.png" passes while "ui/../a.png" is refused.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

void SpriteLoader::setContentRoot(std::filesystem::path root) {
    root_ = std::move(root);
    // The keys are relative paths, so sizes read under the old root would be wrong for the new
    // one.
    sizes_.clear();
}

Sprite SpriteLoader::load(std::string name, std::string_view texturePath) {
    Sprite s{std::move(name), std::string(texturePath), glm::ivec2(0)};
    auto it = sizes_.find(texturePath);
    // The key is the path as written: "ui/a.png" and "ui/./a.png" get separate entries.
    if (it == sizes_.end()) it = sizes_.emplace(std::string(texturePath), readSize(s.texturePath)).first;
    s.size = it->second;
    return s;
}

glm::ivec2 SpriteLoader::readSize(const std::string& texturePath) const {
    const std::filesystem::path rel(texturePath);
    if (!insideContent(rel)) {
        Log::error(formatText(
            "Sprite texture \"{0}\" is not a path inside the content folder; the sprite has size 0",
            {texturePath}));
        return glm::ivec2(0);
    }
    const std::filesystem::path full = root_ / rel;
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(full.string().c_str(), &w, &h, &channels) || w <= 0 || h <= 0) {
        Log::error(formatText("Sprite texture \"{0}\" cannot be read ({1}); the sprite has size 0",
                              {full.string(), stbi_failure_reason() ? stbi_failure_reason() : "unknown"}));
        return glm::ivec2(0);
    }
    return {w, h};
}

}  // namespace engine
