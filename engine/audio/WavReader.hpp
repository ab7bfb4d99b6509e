#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.hpp"

namespace engine {

// Reads RIFF WAVE files: PCM 8-bit (unsigned) and 16-bit, IEEE float 32-bit (also inside
// WAVE_FORMAT_EXTENSIBLE), mono or stereo. Anything else, and damaged or truncated files, is
// refused with a message that names the file and what is wrong; nothing is read past the end of
// the data. 8- and 16-bit data become Int16 clips, float data Float32 clips (non-finite samples
// read as 0).
class WavReader {
  public:
    struct Result {
        std::shared_ptr<const AudioClip> clip;  // empty on failure
        std::string error;                      // "<file>: <what is wrong>" on failure
        explicit operator bool() const { return clip != nullptr; }
    };

    // Files above this size are refused rather than loaded.
    static constexpr std::uintmax_t kMaxFileBytes = 256u * 1024u * 1024u;

    // The clip is named `clipName`, or after the file's stem when that is empty.
    static Result readFile(const std::filesystem::path& path, std::string clipName = {});
    // `source` names the data in error messages.
    static Result readBytes(std::span<const std::uint8_t> bytes, std::string clipName,
                            std::string_view source);
};

}  // namespace engine
