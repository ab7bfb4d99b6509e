#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound in memory: mono or stereo PCM, interleaved, as 32-bit floats (-1..1) or 16-bit
// integers, at a sample rate. Immutable once made and shared by reference, so a mixer may keep
// reading it on its own thread.
class AudioClip {
    struct Key {
        explicit Key() = default;
    };

  public:
    enum class SampleFormat { Float32, Int16 };

    // nullptr (and a log line naming the clip) unless there are 1 or 2 channels, a positive sample
    // rate and whole frames.
    static std::shared_ptr<const AudioClip> fromFloat(std::string name, int channels, int sampleRate,
                                                      std::vector<float> interleaved);
    static std::shared_ptr<const AudioClip> fromInt16(std::string name, int channels, int sampleRate,
                                                      std::vector<std::int16_t> interleaved);
    // No frames at all: what a missing clip plays.
    static std::shared_ptr<const AudioClip> silent(std::string name);

    AudioClip(Key, std::string name, int channels, int sampleRate, SampleFormat format, std::vector<float> f,
              std::vector<std::int16_t> i);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    SampleFormat format() const { return format_; }
    std::size_t frameCount() const { return frames_; }
    double lengthSeconds() const { return static_cast<double>(frames_) / sampleRate_; }
    bool empty() const { return frames_ == 0; }

    // Only the one matching format() holds samples.
    std::span<const float> floatSamples() const { return floats_; }
    std::span<const std::int16_t> int16Samples() const { return ints_; }
    // One sample as -1..1, whatever the format.
    float sample(std::size_t frame, int channel) const;

  private:
    std::string name_;
    int channels_;
    int sampleRate_;
    SampleFormat format_;
    std::vector<float> floats_;
    std::vector<std::int16_t> ints_;
    std::size_t frames_;
};

}  // namespace engine
