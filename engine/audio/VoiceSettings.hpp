#pragma once

namespace engine {

// How a mixer voice plays its clip.
struct VoiceSettings {
    float volume = 1.0f;  // 0..1
    // Playback speed and pitch together: 2 plays twice as fast, an octave up. 0 holds still.
    float pitch = 1.0f;
    bool loop = false;
    // Plays on, silently (so unmuting resumes in time).
    bool mute = false;
};

}  // namespace engine
