#include "engine/backend/sdl/SdlAudioDevice.hpp"

#include "engine/backend/sdl/AlsaMessages.hpp"

namespace engine::sdl {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(const Options& options, std::string& error) {
    if (!options.driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, options.driver.c_str());
    silenceAlsaMessages();  // the caller reports a failure in one line; ALSA would add its own
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio does not start: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    SDL_AudioSpec want{};
    want.freq = options.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(options.channels);
    want.samples = static_cast<Uint16>(options.bufferFrames);
    want.callback = &SdlAudioDevice::fill;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device->device_ == 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device starts paused, so the callback cannot run before the mixer exists.
    device->core_ = std::make_unique<MixerCore>(have.freq, have.channels);
    if (!options.manual) SDL_PauseAudioDevice(device->device_, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing waits for the callback to finish, so the mixer outlives every call into it.
    SDL_CloseAudioDevice(device_);
    core_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL SdlAudioDevice::fill(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudioDevice*>(self)->render(stream, bytes);
}

void SdlAudioDevice::render(Uint8* stream, int bytes) {
    const auto frames =
        static_cast<std::size_t>(bytes) / (sizeof(float) * static_cast<std::size_t>(core_->channels()));
    core_->mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine::sdl
