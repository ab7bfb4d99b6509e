#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/MixerCore.hpp"

namespace engine::sdl {

// The sound card: an SDL audio device whose callback (on SDL's audio thread) fills its buffers
// from a MixerCore. The game side talks to mixer() from its own thread.
class SdlAudioDevice {
  public:
    struct Options {
        int sampleRate = 48000;
        int channels = 2;
        int bufferFrames = 512;  // about 11 ms at 48 kHz
        std::string driver;      // empty: SDL's choice; "dummy" plays into nothing (tests)
        // The device stays paused: SDL's audio thread never calls back, and the owner fills the
        // buffers itself with render(), on its own thread (tests drive the mixer step by step).
        bool manual = false;
    };

    // nullptr and a reason when there is no audio device.
    static std::unique_ptr<SdlAudioDevice> open(const Options& options, std::string& error);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    MixerCore& mixer() { return *core_; }
    // What the device gave us (it may differ from what was asked).
    int sampleRate() const { return core_->sampleRate(); }
    int channels() const { return core_->channels(); }
    // What SDL's callback does: fills `bytes` of the device's format (float samples, interleaved)
    // from the mixer. SDL's audio thread calls it, or the owner of a manual device.
    void render(Uint8* stream, int bytes);

  private:
    SdlAudioDevice() = default;
    static void SDLCALL fill(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<MixerCore> core_;
};

}  // namespace engine::sdl
