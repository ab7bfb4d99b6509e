/*
 * Mixes up to a fixed number of voices into an output buffer, with a game thread controlling them
 * and an audio thread rendering them. start() fills a free slot and publishes it by storing a new
 * generation in startGen; mixChunk() notices the change, takes the voice up and lets mixVoice()
 * add it to scratch_. When a voice ends or is stopped, the audio side stores the generation in
 * doneGen, and collect() may then release the samples and free the slot. Comparing generations
 * keeps old ids and old stop requests from touching a later voice in the same slot.
 */
#include "engine/backend/sdl/MixerCore.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.hpp"

namespace engine::sdl {

namespace {
// A voice id holds the slot index in its low six bits and the generation above them: generation 3
// in slot 5 is 3 * 64 + 5 = 197.
constexpr std::uint64_t kSlotBits = 6;
static_assert((1u << kSlotBits) >= MixerCore::kMaxVoices);
// The audio callback must never block on these.
static_assert(std::atomic<float>::is_always_lock_free && std::atomic<double>::is_always_lock_free &&
              std::atomic<std::uint32_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// std::clamp would pass NaN through and spoil the whole mix, so anything not finite becomes
// silence.
float clampVolume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
// Pitch 0 is allowed and freezes a voice in place; it keeps its slot until the pitch rises or it
// is stopped.
float clampPitch(float p) {
    return std::isfinite(p) ? std::clamp(p, 0.0f, MixerCore::kMaxPitch) : 1.0f;
}
}  // namespace

MixerCore::MixerCore(int sampleRate, int channels)
    : sampleRate_(sampleRate > 0 ? sampleRate : 48000),
      channels_(std::clamp(channels, 1, 8)),
      slots_(std::make_unique<std::array<Slot, kMaxVoices>>()),
      scratch_(kChunkFrames * static_cast<std::size_t>(channels_)) {}

MixerCore::Slot* MixerCore::find(VoiceId id) {
    return const_cast<Slot*>(std::as_const(*this).find(id));
}

// Gives the slot only while the id's voice is live. A reused slot fails the generation test, and a
// voice that has ended is refused even before collect() frees its slot.
const MixerCore::Slot* MixerCore::find(VoiceId id) const {
    if (id == 0) return nullptr;
    const std::size_t index = id & ((1u << kSlotBits) - 1);
    const std::uint64_t gen = id >> kSlotBits;
    if (index >= slots_->size()) return nullptr;
    const Slot& s = (*slots_)[index];
    if (!s.busy || s.stopped || s.gen != gen) return nullptr;
    if (s.doneGen.load(std::memory_order_acquire) == s.gen) return nullptr;
    return &s;
}

VoiceId MixerCore::start(const VoiceStart& voice) {
    const PcmBuffer* pcm = voice.pcm.get();
    if (!pcm || pcm->channels <= 0 || pcm->sampleRate <= 0) {
        Log::error("Mixer: cannot play a sound without samples, channels or sample rate");
        return 0;
    }
    // Frees finished voices first, so their slots can serve this one.
    collect();
    auto free = std::find_if(slots_->begin(), slots_->end(), [](const Slot& s) { return !s.busy; });
    if (free == slots_->end()) {
        Log::warning(
            formatText("Mixer: all {0} voices are busy; a sound was dropped", {std::to_string(kMaxVoices)}));
        return 0;
    }
    Slot& s = *free;
    s.hold = voice.pcm;
    s.busy = true;
    s.stopped = false;
    ++s.gen;
    // Skipping 0 also keeps slot 0 from ever handing out the id 0, which means no voice.
    if (s.gen == 0) ++s.gen;  // 0 means "never started" on the audio side
    s.pcm = pcm;
    // Counted in the clip's own frames, not the output's: 1.5 s at 44100 Hz is frame 66150.
    // Negative times start at 0.
    s.startFrame = std::max(0.0, voice.startSeconds) * pcm->sampleRate;
    s.volume.store(clampVolume(voice.volume), std::memory_order_relaxed);
    s.pitch.store(clampPitch(voice.pitch), std::memory_order_relaxed);
    s.loop.store(voice.loop, std::memory_order_relaxed);
    s.mute.store(voice.mute, std::memory_order_relaxed);
    // Lets position() report the start point before the first mix.
    s.cursorOut.store(s.startFrame, std::memory_order_relaxed);
    // This must stay the last store: its release makes the plain fields pcm and startFrame visible
    // to the audio thread, which reads them after the matching acquire load.
    s.startGen.store(s.gen, std::memory_order_release);
    const auto index = static_cast<std::uint64_t>(free - slots_->begin());
    return (static_cast<std::uint64_t>(s.gen) << kSlotBits) | index;
}

// The audio side reads the value once per chunk. If the voice ends just after find(), the store is
// harmless, because only this thread can give the slot to another voice.
bool MixerCore::setVolume(VoiceId id, float volume) {
    Slot* s = find(id);
    if (s) s->volume.store(clampVolume(volume), std::memory_order_relaxed);
    return s != nullptr;
}

bool MixerCore::setPitch(VoiceId id, float pitch) {
    Slot* s = find(id);
    if (s) s->pitch.store(clampPitch(pitch), std::memory_order_relaxed);
    return s != nullptr;
}

bool MixerCore::setLoop(VoiceId id, bool loop) {
    Slot* s = find(id);
    if (s) s->loop.store(loop, std::memory_order_relaxed);
    return s != nullptr;
}

bool MixerCore::setMute(VoiceId id, bool mute) {
    Slot* s = find(id);
    if (s) s->mute.store(mute, std::memory_order_relaxed);
    return s != nullptr;
}

// Only a request: the id is dead at once, but the slot stays busy and keeps its samples until the
// audio thread confirms in mixChunk().
void MixerCore::stop(VoiceId id) {
    Slot* s = find(id);
    if (!s) return;
    s->stopped = true;
    s->stopGen.store(s->gen, std::memory_order_release);
}

void MixerCore::stopAll() {
    for (Slot& s : *slots_)
        if (s.busy && !s.stopped) {
            s.stopped = true;
            s.stopGen.store(s.gen, std::memory_order_release);
        }
}

bool MixerCore::isPlaying(VoiceId id) const {
    return find(id) != nullptr;
}

double MixerCore::position(VoiceId id) const {
    const Slot* s = find(id);
    if (!s) return 0.0;
    // find() succeeding means collect() has not released the slot, so hold is still set.
    return s->cursorOut.load(std::memory_order_relaxed) / s->hold->sampleRate;
}

void MixerCore::setMasterVolume(float volume) {
    master_.store(clampVolume(volume), std::memory_order_relaxed);
}

void MixerCore::collect() {
    for (Slot& s : *slots_)
        if (s.busy && s.doneGen.load(std::memory_order_acquire) == s.gen) {
            s.busy = false;
            s.hold.reset();
        }
}

int MixerCore::busyVoices() const {
    return static_cast<int>(
        std::count_if(slots_->begin(), slots_->end(), [](const Slot& s) { return s.busy; }));
}

// ---------------------------------------------------------------- audio thread

void MixerCore::mix(float* out, std::size_t frames) {
    // scratch_ holds only kChunkFrames frames, so a request for 2500 is mixed as 1024, 1024 and
    // 452.
    const auto ch = static_cast<std::size_t>(channels_);
    while (frames > 0) {
        const std::size_t n = std::min(frames, kChunkFrames);
        mixChunk(n);
        for (std::size_t i = 0; i < n * ch; ++i)
            out[i] = std::clamp(scratch_[i], -1.0f, 1.0f);
        out += n * ch;
        frames -= n;
    }
}

void MixerCore::mixInt16(std::int16_t* out, std::size_t frames) {
    const auto ch = static_cast<std::size_t>(channels_);
    while (frames > 0) {
        const std::size_t n = std::min(frames, kChunkFrames);
        mixChunk(n);
        // Clamping before the conversion keeps loud sums from overflowing 16 bits; the result
        // stays within -32767 and 32767.
        for (std::size_t i = 0; i < n * ch; ++i)
            out[i] = static_cast<std::int16_t>(std::lround(std::clamp(scratch_[i], -1.0f, 1.0f) * 32767.0f));
        out += n * ch;
        frames -= n;
    }
}

void MixerCore::mixChunk(std::size_t frames) {
    std::fill(scratch_.begin(), scratch_.begin() + static_cast<std::ptrdiff_t>(frames * channels_), 0.0f);
    for (Slot& s : *slots_) {
        const std::uint32_t started = s.startGen.load(std::memory_order_acquire);
        // Starts are handled before stops, so a voice started and stopped between two chunks is
        // taken up and finished in the same pass, unheard.
        if (started != s.playingGen) {
            s.playingGen = started;
            s.playing = s.pcm;
            s.cursor = s.startFrame;
        }
        if (!s.playing) continue;
        if (s.stopGen.load(std::memory_order_acquire) == s.playingGen) {
            s.playing = nullptr;
            s.doneGen.store(s.playingGen, std::memory_order_release);
            continue;
        }
        mixVoice(s, frames);
    }
}

void MixerCore::mixVoice(Slot& s, std::size_t frames) {
    const PcmBuffer& pcm = *s.playing;
    const std::size_t length = pcm.frames();
    const auto inCh = static_cast<std::size_t>(pcm.channels);
    const auto outCh = static_cast<std::size_t>(channels_);
    const bool loop = s.loop.load(std::memory_order_relaxed);
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz output advances
    // 0.91875.
    const double step =
        static_cast<double>(s.pitch.load(std::memory_order_relaxed)) * pcm.sampleRate / sampleRate_;
    const float gain = s.mute.load(std::memory_order_relaxed) ? 0.0f
                                                              : s.volume.load(std::memory_order_relaxed) *
                                                                    master_.load(std::memory_order_relaxed);
    const float* in = pcm.samples.data();
    double cursor = s.cursor;
    // An empty clip ends at once, which also keeps fmod from dividing by zero.
    bool ended = length == 0;

    for (std::size_t i = 0; i < frames && !ended; ++i) {
        if (cursor >= static_cast<double>(length)) {
            if (!loop) {
                ended = true;
                break;
            }
            // One step can be longer than a short clip, so subtracting the length once may not be
            // enough: 7.5 in a clip of 3 frames wraps to 1.5.
            cursor = std::fmod(cursor, static_cast<double>(length));
        }
        const auto i0 = static_cast<std::size_t>(cursor);
        // After the last frame, a loop blends towards frame 0 for a seamless join; otherwise the
        // last frame is held.
        const std::size_t i1 = i0 + 1 < length ? i0 + 1 : (loop ? 0 : i0);
        const auto frac = static_cast<float>(cursor - static_cast<double>(i0));
        float* dst = &scratch_[i * outCh];
        if (gain > 0.0f) {
            if (inCh == 2 && outCh == 1) {
                const float a = 0.5f * (in[i0 * 2] + in[i0 * 2 + 1]);
                const float b = 0.5f * (in[i1 * 2] + in[i1 * 2 + 1]);
                dst[0] += gain * (a + (b - a) * frac);
            } else {
                for (std::size_t c = 0; c < outCh; ++c) {
                    // Mono feeds every output and stereo repeats as 0, 1, 0, 1 on four; clip
                    // channels beyond the output count are dropped.
                    const std::size_t ic = c % inCh;
                    const float a = in[i0 * inCh + ic];
                    const float b = in[i1 * inCh + ic];
                    dst[c] += gain * (a + (b - a) * frac);
                }
            }
        }
        // Advances even at zero gain, which keeps muted voices in step.
        cursor += step;
    }
    // The final step may have passed the end, so the voice ends in this chunk instead of the next,
    // and a looping cursor is published inside the clip.
    if (cursor >= static_cast<double>(length) && length > 0) {
        if (loop)
            cursor = std::fmod(cursor, static_cast<double>(length));
        else
            ended = true;
    }

    s.cursor = cursor;
    if (ended) {
        s.playing = nullptr;
        s.cursorOut.store(0.0, std::memory_order_relaxed);
        // Stored last: from here on the game thread may free the samples and reuse the slot, and a
        // later write to cursorOut could overwrite the new voice's start.
        s.doneGen.store(s.playingGen, std::memory_order_release);
    } else {
        s.cursorOut.store(cursor, std::memory_order_relaxed);
    }
}

}  // namespace engine::sdl
