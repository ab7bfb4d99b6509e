#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine::sdl {

// An RGBA8 picture in memory, rows top down.
class Image {
  public:
    Image() = default;
    Image(int width, int height, glm::u8vec4 fill = glm::u8vec4(0));

    // nullopt and a reason (naming the file) when it is missing or not a readable image.
    static std::optional<Image> loadPng(const std::filesystem::path& path, std::string& error);
    bool writePng(const std::filesystem::path& path, std::string& error) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    glm::u8vec4 pixel(int x, int y) const;
    void setPixel(int x, int y, glm::u8vec4 color);
    void flipVertically();
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine::sdl
