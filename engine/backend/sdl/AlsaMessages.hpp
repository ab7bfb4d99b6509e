#pragma once

namespace engine::sdl {

// Stops the ALSA library printing its own lines on stderr (without a sound card it prints one per
// failed probe while SDL opens the audio device). Whoever opens the device reports the outcome in
// one line of our log instead. Safe to call more than once; does nothing where ALSA is not built in.
void silenceAlsaMessages();

}  // namespace engine::sdl
