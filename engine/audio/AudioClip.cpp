/*
 * Builds immutable clips from interleaved PCM and reads single samples back. The two factories
 * share one shape check and return null when it fails. The constructor does no checking of its
 * own, so the channel count must already be valid when it runs. Float and 16-bit data sit in
 * separate vectors, and the format decides which one is read.
 */
#include "engine/audio/AudioClip.hpp"

#include "engine/core/Log.hpp"

namespace engine {

namespace {

// An empty buffer passes, since 0 divides evenly, and gives a clip with no frames. Five samples in
// stereo fail, because 5 % 2 leaves 1.
bool checkShape(const std::string& name, int channels, int sampleRate, std::size_t samples) {
    std::string what;
    if (channels != 1 && channels != 2) {
        what = std::to_string(channels) + " channels (mono or stereo only)";
    } else if (sampleRate <= 0) {
        // The channel test must come first: with 0 channels the modulo below would divide by zero.
        what = "sample rate " + std::to_string(sampleRate);
    } else if (samples % static_cast<std::size_t>(channels) != 0) {
        what = std::to_string(samples) + " samples do not make whole " + std::to_string(channels) +
               "-channel frames";
    }
    if (what.empty()) return true;
    Log::error(formatText("Audio clip '{0}': {1}", {name, what}));
    return false;
}

}  // namespace

// frames_ is counted from the members, as f and i are already moved from by then. This relies on
// frames_ being declared after both vectors. Six stereo samples make 3 frames.
AudioClip::AudioClip(Key, std::string name, int channels, int sampleRate, SampleFormat format,
                     std::vector<float> f, std::vector<std::int16_t> i)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      format_(format),
      floats_(std::move(f)),
      ints_(std::move(i)),
      frames_((format == SampleFormat::Float32 ? floats_.size() : ints_.size()) /
              static_cast<std::size_t>(channels)) {}

std::shared_ptr<const AudioClip> AudioClip::fromFloat(std::string name, int channels, int sampleRate,
                                                      std::vector<float> interleaved) {
    // Checked before the moves, while the name and the samples are still intact.
    if (!checkShape(name, channels, sampleRate, interleaved.size())) return nullptr;
    return std::make_shared<const AudioClip>(Key{}, std::move(name), channels, sampleRate,
                                             SampleFormat::Float32, std::move(interleaved),
                                             std::vector<std::int16_t>{});
}

std::shared_ptr<const AudioClip> AudioClip::fromInt16(std::string name, int channels, int sampleRate,
                                                      std::vector<std::int16_t> interleaved) {
    if (!checkShape(name, channels, sampleRate, interleaved.size())) return nullptr;
    return std::make_shared<const AudioClip>(Key{}, std::move(name), channels, sampleRate,
                                             SampleFormat::Int16, std::vector<float>{},
                                             std::move(interleaved));
}

std::shared_ptr<const AudioClip> AudioClip::silent(std::string name) {
    // The nonzero rate keeps lengthSeconds() at 0 / 44100 = 0.
    return std::make_shared<const AudioClip>(Key{}, std::move(name), 1, 44100, SampleFormat::Int16,
                                             std::vector<float>{}, std::vector<std::int16_t>{});
}

float AudioClip::sample(std::size_t frame, int channel) const {
    // Out-of-range reads give silence, so a caller may run past the end.
    if (frame >= frames_ || channel < 0 || channel >= channels_) return 0.0f;
    const std::size_t at = frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel);
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1. Floats are returned
    // as stored, without clamping.
    return format_ == SampleFormat::Float32 ? floats_[at] : static_cast<float>(ints_[at]) / 32768.0f;
}

}  // namespace engine
