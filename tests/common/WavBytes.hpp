#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace testing_support {

// Builds WAV files byte by byte, so tests can make good ones and damage them on purpose.
struct WavLayout {
    std::uint16_t tag = 1;  // 1 PCM, 3 float
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::vector<std::uint8_t> data;
    bool extensible = false;
    int blockAlign = -1;          // -1: the right one
    bool listChunkFirst = false;  // an odd-sized chunk before fmt, to exercise padding
};

inline void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
inline void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
inline void putTag(std::vector<std::uint8_t>& b, const char* tag) {
    // One byte at a time: GCC 12 at -O2 wrongly reports a range insert here as an overflow.
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(tag[i]));
}

inline std::vector<std::uint8_t> makeWav(const WavLayout& s) {
    std::vector<std::uint8_t> b;
    putTag(b, "RIFF");
    put32(b, 0);  // patched below
    putTag(b, "WAVE");
    if (s.listChunkFirst) {
        putTag(b, "LIST");
        put32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});  // 3 bytes and a pad byte
    }
    putTag(b, "fmt ");
    put32(b, s.extensible ? 40 : 16);
    put16(b, s.extensible ? 0xFFFE : s.tag);
    put16(b, s.channels);
    put32(b, s.rate);
    const std::uint32_t align =
        s.blockAlign >= 0 ? static_cast<std::uint32_t>(s.blockAlign) : s.channels * s.bits / 8u;
    put32(b, s.rate * align);
    put16(b, align);
    put16(b, s.bits);
    if (s.extensible) {
        put16(b, 22);
        put16(b, s.bits);
        put32(b, s.channels == 2 ? 3u : 4u);
        put16(b, s.tag);  // sub-format GUID: format code, then the fixed tail
        const std::uint8_t tail[] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                     0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        b.insert(b.end(), std::begin(tail), std::end(tail));
    }
    putTag(b, "data");
    put32(b, static_cast<std::uint32_t>(s.data.size()));
    b.insert(b.end(), s.data.begin(), s.data.end());
    if (s.data.size() % 2) b.push_back(0);
    const std::uint32_t riff = static_cast<std::uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i)
        b[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(riff >> (8 * i));
    return b;
}

inline std::vector<std::uint8_t> pcm16(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> b;
    for (std::int16_t v : samples)
        put16(b, static_cast<std::uint16_t>(v));
    return b;
}

inline std::vector<std::uint8_t> float32(const std::vector<float>& samples) {
    std::vector<std::uint8_t> b;
    for (float v : samples) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        put32(b, bits);
    }
    return b;
}

// `seconds` of 16-bit mono silence at `rate`.
inline std::vector<std::uint8_t> silenceWav(double seconds, std::uint32_t rate = 8000) {
    WavLayout s;
    s.rate = rate;
    s.data.assign(static_cast<std::size_t>(seconds * rate) * 2, 0);
    return makeWav(s);
}

inline void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder under the system's temporary folder, removed when the test ends.
class TempDir {
  public:
    explicit TempDir(const std::string& label)
        : path_(std::filesystem::temp_directory_path() /
                ("glasswalk-" + label + "-" + std::to_string(::getpid()) + "-" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(this)))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace testing_support
