/*
 * Holds an RGBA image in memory, four bytes per pixel in tightly packed rows, and reads and writes
 * it as a file through the stb libraries. Pixel access, flipping and saving all rely on the buffer
 * being exactly width * height * 4 bytes.
 */
#include "engine/backend/sdl/Image.hpp"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine::sdl {

// Negative sizes become 0, and the buffer is then empty. The sizes are widened before multiplying
// so that a large image does not overflow int.
Image::Image(int width, int height, glm::u8vec4 fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4)
        std::memcpy(&pixels_[i], &fill[0], 4);
}

std::optional<Image> Image::loadPng(const std::filesystem::path& path, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb convert grey or RGB files to RGBA, so the file's own channel
    // count is not used. The deleter frees the decoded data on each way out.
    std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(path.string().c_str(), &w, &h, &channels, 4),
                                                   stbi_image_free);
    if (!data) {
        error = "cannot read image " + path.string() + ": " + stbi_failure_reason();
        return std::nullopt;
    }
    Image img;
    img.width_ = w;
    img.height_ = h;
    img.pixels_.assign(data.get(), data.get() + static_cast<std::ptrdiff_t>(w) * h * 4);
    return img;
}

bool Image::writePng(const std::filesystem::path& path, std::string& error) const {
    if (empty()) {
        error = "cannot write " + path.string() + ": the image is empty";
        return false;
    }
    // The last argument is the row stride in bytes. stb returns 0 on failure without giving a
    // reason, hence the hint in the message.
    if (!stbi_write_png(path.string().c_str(), width_, height_, 4, pixels_.data(), width_ * 4)) {
        error = "cannot write " + path.string() + " (is the folder there and writable?)";
        return false;
    }
    return true;
}

glm::u8vec4 Image::pixel(int x, int y) const {
    // Reads outside the image give transparent black, and setPixel() ignores writes there.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::u8vec4(0);
    // In an image 10 pixels wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Image::setPixel(int x, int y, glm::u8vec4 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    std::memcpy(&pixels_[i], &color[0], 4);
}

void Image::flipVertically() {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Stopping at half the height swaps each pair once; going further would swap them back. With 3
    // rows, rows 0 and 2 trade places and the middle one stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = &pixels_[static_cast<std::size_t>(y) * row];
        std::uint8_t* b = &pixels_[static_cast<std::size_t>(height_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

}  // namespace engine::sdl
