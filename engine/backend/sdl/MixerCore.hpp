#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/backend/sdl/PcmBuffer.hpp"

namespace engine::sdl {

// 0 is never a voice.
using VoiceId = std::uint64_t;

struct VoiceStart {
    std::shared_ptr<const PcmBuffer> pcm;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed; 2 plays an octave up in half the time
    bool loop = false;
    bool mute = false;  // a muted voice keeps running silently, so unmuting resumes in step
    double startSeconds = 0.0;
};

// Our software mixer, without any device: the SDL audio device (or a test) calls mix() with the
// buffer to fill. Any number of voices up to kMaxVoices at once, each with volume, pitch (linear
// interpolation resampling), loop and mute; float accumulation clamped to the output range.
//
// Threads: everything but mix()/mixInt16() belongs to one game thread; mix() belongs to one audio
// thread. They share a fixed table of voice slots through atomics only: no lock, no allocation and
// no free in mix(). The game side keeps each voice's PCM alive (its shared_ptr) until the audio side
// has said it is done with the slot; collect() (called by start() and by the game's per-frame
// update) then lets go of finished voices.
class MixerCore {
  public:
    static constexpr int kMaxVoices = 64;
    // mix() works through longer requests in chunks of this many frames.
    static constexpr std::size_t kChunkFrames = 1024;
    static constexpr float kMaxPitch = 8.0f;

    MixerCore(int sampleRate, int channels);
    MixerCore(const MixerCore&) = delete;
    MixerCore& operator=(const MixerCore&) = delete;

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

    // ---- game thread
    // A new voice, or 0 (with a log line) when the PCM is unusable or every slot is busy.
    VoiceId start(const VoiceStart& voice);
    // Each returns false when the voice is no longer playing.
    bool setVolume(VoiceId id, float volume);
    bool setPitch(VoiceId id, float pitch);
    bool setLoop(VoiceId id, bool loop);
    bool setMute(VoiceId id, bool mute);
    void stop(VoiceId id);
    void stopAll();
    bool isPlaying(VoiceId id) const;
    // Seconds into the clip as last mixed; 0 once the voice has ended.
    double position(VoiceId id) const;
    void setMasterVolume(float volume);
    float masterVolume() const { return master_.load(std::memory_order_relaxed); }
    // Releases the PCM of voices the audio side has finished with.
    void collect();
    // Voices started and not yet released (ended ones count until collect()).
    int busyVoices() const;

    // ---- audio thread
    void mix(float* out, std::size_t frames);
    void mixInt16(std::int16_t* out, std::size_t frames);

  private:
    struct Slot {
        // Game thread only.
        std::shared_ptr<const PcmBuffer> hold;
        std::uint32_t gen = 0;
        bool busy = false;
        bool stopped = false;
        // Written by the game thread while the slot is idle, published by the release store of
        // startGen; the audio side reads them once when it sees the new generation.
        const PcmBuffer* pcm = nullptr;
        double startFrame = 0.0;
        // Live parameters of the slot's current voice.
        std::atomic<float> volume{1.0f};
        std::atomic<float> pitch{1.0f};
        std::atomic<bool> loop{false};
        std::atomic<bool> mute{false};
        std::atomic<std::uint32_t> startGen{0};
        std::atomic<std::uint32_t> stopGen{0};
        std::atomic<std::uint32_t> doneGen{0};
        std::atomic<double> cursorOut{0.0};
        // Audio thread only.
        std::uint32_t playingGen = 0;
        const PcmBuffer* playing = nullptr;
        double cursor = 0.0;
    };

    Slot* find(VoiceId id);
    const Slot* find(VoiceId id) const;
    void mixChunk(std::size_t frames);
    void mixVoice(Slot& slot, std::size_t frames);

    int sampleRate_;
    int channels_;
    std::atomic<float> master_{1.0f};
    std::unique_ptr<std::array<Slot, kMaxVoices>> slots_;
    std::vector<float> scratch_;  // kChunkFrames * channels, allocated once
};

}  // namespace engine::sdl
