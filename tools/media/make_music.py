#!/usr/bin/python3
"""Writes bgm_01.wav: a 32 s runway groove in F major that loops without a seam.

Every part is rendered into a ring buffer exactly one loop long: a note that
rings past the end wraps onto the start, and the reverb is a circular
convolution, so the last sample flows into the first as in the middle of the
piece. Usage: make_music.py OUT_DIR
"""

import sys
from pathlib import Path

import numpy as np

import audiokit as ak

SR = 22050
BPM = 120.0
BEAT = 60.0 / BPM
BARS = 16
N = int(round(BARS * 4 * BEAT * SR))
TAU = ak.TAU
RNG = np.random.default_rng(20240501)

# Chord voicings sit between E3 and D4 so the changes move by small steps.
CHORDS = {
    "Fmaj7": ([53, 57, 60, 64], 41),
    "Dm7": ([53, 57, 60, 62], 38),
    "Gm7": ([53, 55, 58, 62], 43),
    "C7sus": ([53, 55, 58, 60], 36),
    "C7": ([52, 55, 58, 60], 36),
    "Am7": ([55, 57, 60, 64], 45),
    "Bbmaj7": ([53, 57, 58, 62], 46),
}

# (bar, beat, chord); a chord lasts until the next entry.
PROGRESSION = []
for base in (0, 8):
    PROGRESSION += [
        (base + 0, 0, "Fmaj7"), (base + 1, 0, "Dm7"), (base + 2, 0, "Gm7"),
        (base + 3, 0, "C7sus"), (base + 3, 2, "C7"),
        (base + 4, 0, "Fmaj7"), (base + 5, 0, "Am7"), (base + 6, 0, "Bbmaj7"), (base + 7, 0, "C7"),
    ]

# Melody phrases as (beat, midi note, length in beats), one list per bar.
PHRASE_A = [
    [(0, 72, .5), (.5, 69, .5), (1, 72, .5), (1.5, 76, 1.0), (2.5, 74, .5), (3, 72, 1.0)],
    [(.5, 69, .5), (1, 74, .5), (1.5, 72, .5), (2, 69, 1.5)],
    [(0, 70, .5), (.5, 74, .5), (1, 77, .5), (1.5, 74, 1.0), (2.5, 72, .5), (3, 70, .5), (3.5, 69, .5)],
    [(0, 67, 1.5), (2, 72, .5), (2.5, 70, .5), (3, 67, .5), (3.5, 64, .5)],
]
PHRASE_B = [
    [(0, 65, .5), (.5, 69, .5), (1, 72, .5), (1.5, 77, 1.0), (2.5, 76, .5), (3, 74, .5), (3.5, 72, .5)],
    [(0, 76, 1.0), (1, 72, .5), (1.5, 69, 1.5), (3.5, 67, .5)],
    [(0, 69, .5), (.5, 70, .5), (1, 74, .5), (1.5, 77, 1.0), (2.5, 79, .5), (3, 77, .5), (3.5, 74, .5)],
    [(0, 76, 1.5), (1.5, 74, .5), (2, 72, 2.0)],
]
# The last bar climbs and turns back down so the loop lands on the opening C.
TURNAROUND = [(0, 76, 1.0), (1, 79, .5), (1.5, 77, .5), (2, 76, .5), (2.5, 74, .5), (3, 70, .5), (3.5, 74, .5)]
MELODY = PHRASE_A + PHRASE_B + PHRASE_A + PHRASE_B[:3] + [TURNAROUND]


def at(bar, beat):
    return (bar * 4 + beat) * BEAT


def chord_at(bar, beat):
    pos = bar * 4 + beat
    current = PROGRESSION[0][2]
    for b, bt, name in PROGRESSION:
        if b * 4 + bt <= pos + 1e-9:
            current = name
    return CHORDS[current]


class Ring:
    """A loop-long buffer: whatever rings past the end lands on the start."""

    def __init__(self):
        self.buf = np.zeros(N)

    def place(self, seconds, sig):
        start = int(round(seconds * SR)) % N
        pos = 0
        while pos < len(sig):
            take = min(len(sig) - pos, N - start)
            self.buf[start:start + take] += sig[pos:pos + take]
            pos += take
            start = 0


# ---------------------------------------------------------------- instruments


def kick():
    n = int(0.35 * SR)
    t = np.arange(n) / SR
    f = 48.0 + 115.0 * np.exp(-t / 0.028)
    body = np.sin(ak.phase_of(f, SR, n)) * ak.env_exp(n, SR, 0.16, attack=0.001)
    click = ak.highpass(ak.noise(n, RNG), SR, 1500) * ak.env_exp(n, SR, 0.003, attack=0.0005)
    return body + 0.15 * click


def clap():
    n = int(0.3 * SR)
    t = np.arange(n) / SR
    env = np.zeros(n)
    for offset in (0.0, 0.009, 0.018):
        env += np.where(t >= offset, np.exp(-(t - offset) / 0.006), 0.0) * 0.6
    env += np.where(t >= 0.024, np.exp(-(t - 0.024) / 0.11), 0.0)
    body = ak.bandpass(ak.noise(n, RNG), SR, 1300, q=0.9) * env
    tone = np.sin(TAU * 190 * t) * ak.env_exp(n, SR, 0.04)
    return body + 0.25 * tone


def hat(decay):
    n = int((decay * 6 + 0.01) * SR)
    return ak.highpass(ak.noise(n, RNG), SR, 6500, order=3) * ak.env_exp(n, SR, decay, attack=0.0008)


def crash():
    n = int(2.2 * SR)
    hiss = ak.highpass(ak.noise(n, RNG), SR, 3500, order=2)
    return hiss * ak.env_exp(n, SR, 0.7, attack=0.004)


def bass(note, beats):
    f = ak.midi_hz(note)
    gate = beats * BEAT
    n = int((gate + 0.2) * SR)
    t = np.arange(n) / SR
    ph = ak.phase_of(f, SR, n)
    amps = ak.saw_amps(14, tilt=1.1)
    decays = [0.22 / (1.0 + 0.45 * h) for h in range(14)]
    pluck = ak.additive(ph, f, SR, amps, decays, t)
    sub = np.sin(ph)
    env = ak.env_adsr(n, SR, 0.003, 0.12, 0.65, 0.035, gate)
    return (0.6 * pluck + 0.6 * sub) * env


def e_piano(note, beats, velocity=1.0):
    """Two-operator tone with a bright strike that mellows, lightly chorused."""
    f = ak.midi_hz(note)
    gate = beats * BEAT
    n = int((gate + 0.6) * SR)
    t = np.arange(n) / SR
    out = np.zeros(n)
    for cents in (-4.0, 4.0):
        fc = f * 2 ** (cents / 1200.0)
        index = 1.6 * velocity * np.exp(-t / 0.12) + 0.25
        out += ak.fm(TAU * fc * t, TAU * fc * t, index)
    env = ak.env_adsr(n, SR, 0.002, 0.5, 0.35, 0.12, gate)
    return 0.5 * out * env


def pad(notes, seconds):
    n = int((seconds + 2.0) * SR)
    out = np.zeros(n)
    for note in notes:
        f = ak.midi_hz(note)
        for cents in (-7.0, 0.0, 7.0):
            ph = ak.phase_of(f * 2 ** (cents / 1200.0), SR, n) + RNG.uniform(0, TAU)
            out += ak.additive(ph, f, SR, ak.saw_amps(10, tilt=1.8))
    env = ak.env_adsr(n, SR, 0.35, 1.0, 1.0, 0.45, seconds)
    return out * env / (3.0 * len(notes))


def lead(note, beats):
    f = ak.midi_hz(note)
    gate = beats * BEAT * 0.92
    n = int((gate + 0.45) * SR)
    t = np.arange(n) / SR
    depth = 0.25 * np.clip((t - 0.15) / 0.2, 0.0, 1.0)  # vibrato blooms on held notes
    freq = f * 2 ** (depth * np.sin(TAU * 5.5 * t) / 12.0)
    ph = ak.phase_of(freq, SR, n)
    tone = ak.additive(ph, f * 1.02, SR, ak.square_amps(17, tilt=1.35)) \
        + 0.35 * ak.additive(ph, f * 1.02, SR, ak.saw_amps(12, tilt=1.6))
    env = ak.env_adsr(n, SR, 0.012, 0.18, 0.72, 0.09, gate)
    sparkle = np.zeros(n)
    b = ak.bell(2 * f, min(n / SR, 0.6), SR, decay=0.25, brightness=1.2, ratio=2.0)
    sparkle[: len(b)] = b
    return tone * env * 0.7 + 0.18 * sparkle


def glock(note):
    return ak.bell(ak.midi_hz(note), 0.9, SR, decay=0.35, brightness=0.9, ratio=3.5)


def riser(seconds):
    n = int(seconds * SR)
    t = np.arange(n) / SR
    cut = 400.0 * (6000.0 / 400.0) ** (t / seconds)
    swell = (t / seconds) ** 2
    return ak.svf_sweep(ak.noise(n, RNG), SR, cut, q=1.4) * swell



def pump():
    """Beat-synchronous duck, so chords breathe around the kick."""
    t = (np.arange(N) / SR) % BEAT
    return 1.0 - 0.45 * np.exp(-t / 0.11) * np.clip(t / 0.004, 0.0, 1.0)


def render():
    drums, perc, low, keys, pads, top, bells, fx = (Ring() for _ in range(8))
    k, c = kick(), clap()
    for bar in range(BARS):
        for beat in range(4):
            drums.place(at(bar, beat), k)
            if beat in (1, 3):
                perc.place(at(bar, beat), c * 0.55)
            vel = 0.85 + 0.3 * RNG.random()
            perc.place(at(bar, beat + 0.5), hat(0.035) * 0.22 * vel)
            for sixteenth in (0.25, 0.75):
                perc.place(at(bar, beat + sixteenth), hat(0.015) * 0.07 * (0.8 + 0.4 * RNG.random()))
        if bar % 4 == 3:
            perc.place(at(bar, 3.5), hat(0.18) * 0.14)
    # A light clap roll and a riser carry bar 16 back into bar 1.
    for i, s in enumerate((3.0, 3.25, 3.5, 3.75)):
        perc.place(at(15, s), c * (0.18 + 0.09 * i))
    fx.place(at(14, 0), riser(4 * BEAT * 2) * 0.25)
    fx.place(at(0, 0), crash() * 0.22)
    fx.place(at(8, 0), crash() * 0.16)

    for bar in range(BARS):
        for beat2 in range(8):
            beat = beat2 * 0.5
            notes, root = chord_at(bar, beat)
            note = root + (12 if beat2 % 2 else 0)
            if bar % 4 == 3 and beat2 == 7:
                note = root + 10  # walk up to the next root
            low.place(at(bar, beat), bass(note, 0.42))
        for beat in (0.5, 1.5, 2.5, 3.5):
            notes, _ = chord_at(bar, beat)
            vel = 0.9 + 0.2 * RNG.random()
            for nt in notes:
                keys.place(at(bar, beat), e_piano(nt, 0.32, vel) * vel)
    for i, (bar, beat, name) in enumerate(PROGRESSION):
        nb, nbt, _ = PROGRESSION[(i + 1) % len(PROGRESSION)]
        end = at(nb, nbt) if i + 1 < len(PROGRESSION) else at(BARS, 0)
        pads.place(at(bar, beat), pad([n + 12 for n in CHORDS[name][0]], end - at(bar, beat)))

    for bar, phrase in enumerate(MELODY):
        for beat, note, length in phrase:
            top.place(at(bar, beat), lead(note, length))
    # The second half gets a glockenspiel arpeggio for lift.
    for bar in range(8, BARS):
        for s in range(16):
            notes, _ = chord_at(bar, s * 0.25)
            order = [0, 1, 2, 3, 2, 1, 3, 2]
            nt = notes[order[s % 8]] + 24
            bells.place(at(bar, s * 0.25), glock(nt) * (0.9 if s % 4 == 0 else 0.6))

    duck = pump()
    mix = {
        "drums": (drums.buf, 0.60, 0.0),
        "perc": (perc.buf, 0.70, 0.18),
        "low": (low.buf * (0.6 + 0.4 * duck), 0.28, 0.0),
        "keys": (keys.buf * duck, 0.20, 0.28),
        "pads": (pads.buf * duck, 0.30, 0.45),
        "top": (top.buf, 0.34, 0.30),
        "bells": (bells.buf, 0.09, 0.55),
        "fx": (fx.buf, 0.5, 0.35),
    }
    dry = np.zeros(N)
    send = np.zeros(N)
    for sig, gain, rev in mix.values():
        dry += sig * gain
        send += sig * gain * rev
    ir = ak.reverb_ir(SR, 1.8, RNG, decay_low=1.6, decay_high=0.5, predelay=0.018)
    out = dry + 0.55 * ak.convolve(send, ir, circular=True)
    out = ak.highpass(out, SR, 32, order=2, circular=True)
    out = ak.normalise(out, -0.5)
    out = ak.soft_limit(out * 1.15, ceiling=0.93)
    return ak.normalise(out, -4.0)  # sits 3 dB under the effects


def main(out_dir):
    out = Path(out_dir)
    out.mkdir(parents=True, exist_ok=True)
    ak.write_wav(out / "bgm_01.wav", render(), SR)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "content/audio")
