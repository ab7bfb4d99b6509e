#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine::sdl {

// A clip's decoded sound: interleaved float samples in [-1, 1]. Shared read-only between the game
// side and the audio callback, so it is always handed around as shared_ptr<const PcmBuffer>.
struct PcmBuffer {
    std::vector<float> samples;
    int channels = 1;
    int sampleRate = 44100;

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }

    static std::shared_ptr<const PcmBuffer> fromFloat(std::vector<float> samples, int channels,
                                                      int sampleRate);
    // 16-bit signed samples, as most decoders and WAV files give them.
    static std::shared_ptr<const PcmBuffer> fromInt16(std::span<const std::int16_t> samples, int channels,
                                                      int sampleRate);
};

}  // namespace engine::sdl
