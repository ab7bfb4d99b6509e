/*
 * Wraps decoded sound in a shared read-only buffer; 16-bit input is converted to float first.
 * Channels and rate are stored unchecked.
 */
#include "engine/backend/sdl/PcmBuffer.hpp"

namespace engine::sdl {

std::shared_ptr<const PcmBuffer> PcmBuffer::fromFloat(std::vector<float> samples, int channels,
                                                      int sampleRate) {
    auto pcm = std::make_shared<PcmBuffer>();
    pcm->samples = std::move(samples);
    pcm->channels = channels;
    pcm->sampleRate = sampleRate;
    return pcm;
}

std::shared_ptr<const PcmBuffer> PcmBuffer::fromInt16(std::span<const std::int16_t> samples, int channels,
                                                      int sampleRate) {
    std::vector<float> f(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1.0 and 32767 to about 0.99997.
    for (std::size_t i = 0; i < samples.size(); ++i)
        f[i] = static_cast<float>(samples[i]) / 32768.0f;
    return fromFloat(std::move(f), channels, sampleRate);
}

}  // namespace engine::sdl
