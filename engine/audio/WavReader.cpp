/*
 * Turns the bytes of a WAV file into an audio clip, or into an error text when something does not
 * fit. readFile checks and loads a file, then hands its bytes to readBytes, which does all the
 * parsing. That walks the chunks once, noting the format and where the samples lie, and checks the
 * format only after the walk, so the two chunks may come in either order. Samples are converted
 * last, when the sizes are known to agree.
 */
#include "engine/audio/WavReader.hpp"

#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Reads a little-endian value whatever the host's byte order: the bytes 0x44 0xAC give 0xAC44,
// which is 44100. The caller must have checked that both bytes exist.
std::uint16_t u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or more
// would be shifted into the sign bit.
std::uint32_t u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Compares exactly four bytes, so the tag needs all four characters, as in "fmt " with its space.
bool tagIs(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

// A chunk id for messages, with unprintable bytes shown as '?'.
std::string tagText(const std::uint8_t* p) {
    std::string s(4, '?');
    for (int i = 0; i < 4; ++i)
        if (p[i] >= 0x20 && p[i] < 0x7F) s[static_cast<std::size_t>(i)] = static_cast<char>(p[i]);
    return s;
}

struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

// Digits come out lowest first and are put in front: 85 gives 5, then 5 again, so "0x55". The loop
// body runs once even for 0, which gives "0x0".
std::string hex(unsigned value) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    do {
        s.insert(s.begin(), digits[value % 16]);
        value /= 16;
    } while (value);
    return "0x" + s;
}

}  // namespace

WavReader::Result WavReader::readBytes(std::span<const std::uint8_t> bytes, std::string clipName,
                                       std::string_view source) {
    const auto fail = [&](const std::string& what) {
        return Result{nullptr, std::string(source) + ": " + what};
    };
    const std::size_t size = bytes.size();
    const std::uint8_t* d = bytes.data();
    // The header is 12 bytes: "RIFF", a size and "WAVE". That size is not read; the walk below
    // relies on the real length of the data.
    if (size < 12) return fail("too short for a WAV file (" + std::to_string(size) + " bytes)");
    if (!tagIs(d, "RIFF")) return fail("not a RIFF file");
    if (!tagIs(d + 8, "WAVE")) return fail("a RIFF file but not WAVE");

    std::optional<Format> format;
    std::size_t dataAt = 0, dataBytes = 0;
    bool haveData = false;
    std::size_t at = 12;
    // The position can end one past the size, when an odd last chunk lacks its padding byte. The
    // comparison then ends the loop before size - at could wrap around.
    while (at < size) {
        if (size - at < 8) {
            if (haveData) break;  // a few stray bytes after the data do no harm
            return fail("truncated chunk header at byte " + std::to_string(at));
        }
        const std::uint8_t* id = d + at;
        const std::size_t chunkBytes = u32(d + at + 4);
        const std::size_t body = at + 8;
        const std::size_t left = size - body;
        // Comparing with what is left, rather than adding the declared size to the position first,
        // keeps a huge size from overflowing. Past this check the whole chunk body can be read.
        if (chunkBytes > left) {
            return fail("chunk '" + tagText(id) + "' declares " + std::to_string(chunkBytes) +
                        " bytes but only " + std::to_string(left) + " remain (truncated file)");
        }
        if (tagIs(id, "fmt ")) {
            if (chunkBytes < 16)
                return fail("fmt chunk too short (" + std::to_string(chunkBytes) + " bytes)");
            Format f;
            f.tag = u16(d + body);
            f.channels = u16(d + body + 2);
            f.sampleRate = u32(d + body + 4);
            f.blockAlign = u16(d + body + 12);
            f.bits = u16(d + body + 14);
            if (f.tag == kFormatExtensible) {
                // The real format is the first two bytes of the sub-format GUID.
                if (chunkBytes < 40)
                    return fail("extensible fmt chunk too short (" + std::to_string(chunkBytes) + " bytes)");
                f.tag = u16(d + body + 24);
            }
            format = f;
        } else if (tagIs(id, "data")) {
            // Only the place is noted, nothing is copied. If there are several data chunks the
            // last one counts, and the same goes for fmt chunks.
            dataAt = body;
            dataBytes = chunkBytes;
            haveData = true;
        }
        at = body + chunkBytes + (chunkBytes & 1u);  // chunks are padded to even sizes
    }
    if (!format) return fail("no fmt chunk");
    if (!haveData) return fail("no data chunk");

    const Format& f = *format;
    if (f.channels != 1 && f.channels != 2)
        return fail("unsupported channel count " + std::to_string(f.channels) + " (mono or stereo only)");
    // The upper limit also guarantees that the rate fits the int it is cast to below.
    if (f.sampleRate == 0 || f.sampleRate > 768000)
        return fail("sample rate " + std::to_string(f.sampleRate) + " out of range");
    if (f.tag == kFormatPcm) {
        if (f.bits != 8 && f.bits != 16)
            return fail("unsupported PCM bit depth " + std::to_string(f.bits) + " (8 or 16 only)");
    } else if (f.tag == kFormatFloat) {
        if (f.bits != 32) return fail("unsupported float bit depth " + std::to_string(f.bits) + " (32 only)");
    } else {
        return fail("unsupported format tag " + hex(f.tag) + " (PCM or IEEE float only)");
    }
    // One sample for each channel: 16-bit stereo gives 2 * 16 / 8 = 4 bytes. The bit depth was
    // checked above, so this is never 0 and can divide the data size.
    const std::size_t frameBytes = static_cast<std::size_t>(f.channels) * f.bits / 8;
    if (f.blockAlign != frameBytes)
        return fail("block align " + std::to_string(f.blockAlign) + " does not match " +
                    std::to_string(f.channels) + " channel(s) of " + std::to_string(f.bits) + " bits");
    if (dataBytes % frameBytes != 0)
        return fail("data size " + std::to_string(dataBytes) + " is not a whole number of " +
                    std::to_string(frameBytes) + "-byte frames");

    const std::uint8_t* p = d + dataAt;
    // Counts samples over all channels, not frames: 400 bytes of 16-bit stereo are 200 samples, or
    // 100 frames. Zero data bytes pass the checks and give an empty sample list.
    const std::size_t count = dataBytes / (f.bits / 8u);
    const int channels = f.channels;
    const int rate = static_cast<int>(f.sampleRate);
    std::shared_ptr<const AudioClip> clip;
    if (f.tag == kFormatFloat) {
        std::vector<float> samples(count);
        for (std::size_t i = 0; i < count; ++i) {
            // The bits are put together as an integer and then copied into the float, so neither
            // the alignment of the data nor the host's byte order matters.
            const std::uint32_t bits = u32(p + 4 * i);
            float v;
            std::memcpy(&v, &bits, sizeof v);
            samples[i] = std::isfinite(v) ? v : 0.0f;
        }
        clip = AudioClip::fromFloat(std::move(clipName), channels, rate, std::move(samples));
    } else {
        std::vector<std::int16_t> samples(count);
        // 8-bit samples are unsigned with silence at 128. Shifting and scaling maps 0 to -32768,
        // 128 to 0 and 255 to 32512, all within the 16-bit range.
        if (f.bits == 8) {
            for (std::size_t i = 0; i < count; ++i)
                samples[i] = static_cast<std::int16_t>((p[i] - 128) * 256);
        } else {
            for (std::size_t i = 0; i < count; ++i)
                samples[i] = static_cast<std::int16_t>(u16(p + 2 * i));
        }
        clip = AudioClip::fromInt16(std::move(clipName), channels, rate, std::move(samples));
    }
    return Result{std::move(clip), {}};
}

WavReader::Result WavReader::readFile(const std::filesystem::path& path, std::string clipName) {
    const std::string source = path.string();
    if (clipName.empty()) clipName = path.stem().string();
    std::error_code ec;
    // With the error_code overloads a missing or unreadable path becomes a Result instead of an
    // exception.
    if (!std::filesystem::is_regular_file(path, ec))
        return Result{
            nullptr,
            source + ": " + (std::filesystem::exists(path, ec) ? "not a regular file" : "file not found")};
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return Result{nullptr, source + ": cannot read its size (" + ec.message() + ")"};
    if (size > kMaxFileBytes)
        return Result{nullptr, source + ": too large (" + std::to_string(size) + " bytes)"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return Result{nullptr, source + ": cannot be opened"};
    // The size limit was checked before this, so a huge file is refused without its memory being
    // allocated.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short read, for instance when the file shrank after its size was taken, is an error rather
    // than a clip with zeros at its end.
    if (static_cast<std::uintmax_t>(in.gcount()) != size) return Result{nullptr, source + ": read failed"};
    return readBytes(bytes, std::move(clipName), source);
}

}  // namespace engine
