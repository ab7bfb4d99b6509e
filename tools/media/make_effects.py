#!/usr/bin/python3
"""Writes the synthesized sound effects (everything but music and praise words).

Each effect has its own seeded generator, so changing one never changes another.
Usage: make_effects.py OUT_DIR [NAME ...]
"""

import sys
import zlib
from pathlib import Path

import numpy as np

import audiokit as ak
from names import EFFECTS

TAU = ak.TAU
LO = 22050   # most effects: nothing above 11 kHz is missed
HI = 44100   # the glass shards keep their air

# Notes used by the chimes, all from F major like the music.
F5, G5, A5, C6, D6, E6, F6, G6, A6, C7 = 77, 79, 81, 84, 86, 88, 89, 91, 93, 96


def rng_for(name):
    return np.random.default_rng(zlib.crc32(name.encode()))


def mix_at(parts, sr):
    """parts: (start seconds, signal); returns their sum."""
    end = max(int(round(s * sr)) + len(x) for s, x in parts)
    out = np.zeros(end)
    for s, x in parts:
        i = int(round(s * sr))
        out[i:i + len(x)] += x
    return out


def finish(x, sr, level_db=-1.0, rng=None, reverb=0.0, room=0.8):
    if reverb > 0.0:
        x = ak.add_reverb(x, sr, rng, wet=reverb, seconds=room, decay_low=room, decay_high=room * 0.35)
    x = ak.highpass(x, sr, 40)
    return ak.normalise(ak.trim_tail(ak.normalise(x, -1.0), sr, threshold_db=-50.0), level_db)


def chime_note(note, seconds, sr, decay=0.5, brightness=1.4):
    """Bell with a sine fundamental under it: round rather than clangy."""
    f = ak.midi_hz(note)
    b = ak.bell(f, seconds, sr, decay=decay, brightness=brightness, ratio=3.0)
    n = len(b)
    t = np.arange(n) / sr
    body = np.sin(TAU * f * t) * ak.env_exp(n, sr, decay * 1.3, attack=0.001)
    octave = np.sin(TAU * 2 * f * t) * ak.env_exp(n, sr, decay * 0.5, attack=0.001)
    return 0.55 * b + 0.6 * body + 0.2 * octave


def marimba(note, seconds, sr):
    f = ak.midi_hz(note)
    return ak.modal([f, 4.0 * f, 9.2 * f], [1.0, 0.35, 0.08], [0.32, 0.07, 0.02], seconds, sr)


def brass(note, seconds, sr, bright=1.0, vibrato=0.0):
    """Soft synth brass: saw harmonics that open up during the attack."""
    f = ak.midi_hz(note)
    n = int((seconds + 0.5) * sr)
    t = np.arange(n) / sr
    vib = vibrato * np.clip((t - 0.12) / 0.15, 0, 1) * np.sin(TAU * 5.2 * t)
    ph = ak.phase_of(f * 2 ** (vib / 12.0), sr, n)
    opening = 1.0 - np.exp(-t / 0.05)
    out = np.zeros(n)
    for h in range(1, 24):
        if h * f > 0.45 * sr:
            break
        amp = (1.0 / h) * np.exp(-(h - 1) / (1.0 + 5.0 * bright * opening))
        out += amp * np.sin(h * ph)
    return out * ak.env_adsr(n, sr, 0.025, 0.2, 0.8, 0.12, seconds)


# ---------------------------------------------------------------- effects


def coin_collect_04():
    sr, rng = LO, rng_for("coin")
    a = ak.additive(ak.phase_of(ak.midi_hz(83), sr, int(0.08 * sr)), ak.midi_hz(83), sr,
                    ak.square_amps(15, tilt=1.4))
    a *= ak.env_exp(len(a), sr, 0.05, attack=0.001)
    n2 = int(0.45 * sr)
    b = ak.additive(ak.phase_of(ak.midi_hz(88), sr, n2), ak.midi_hz(88), sr, ak.square_amps(15, tilt=1.4))
    b *= ak.env_exp(n2, sr, 0.16, attack=0.001)
    shine = ak.bell(ak.midi_hz(100), 0.35, sr, decay=0.12, brightness=1.0, ratio=2.0)
    x = mix_at([(0.0, 0.7 * a), (0.07, 0.7 * b), (0.07, 0.25 * shine)], sr)
    return finish(x, sr, rng=rng, reverb=0.12, room=0.5), sr


def wood_knock(seed, f0, ratios, decays, click_hz, bounce=None):
    sr, rng = LO, rng_for(seed)
    freqs = [f0 * r for r in ratios]
    amps = [1.0 / (1 + 0.6 * i) for i in range(len(ratios))]
    body = ak.modal(freqs, amps, decays, 0.35, sr, rng=rng, detune=0.01)
    n = len(body)
    click = ak.bandpass(ak.noise(n, rng), sr, click_hz, q=1.2) * ak.env_exp(n, sr, 0.006, attack=0.0005)
    thump = np.sin(TAU * f0 * 0.5 * np.arange(n) / sr) * ak.env_exp(n, sr, 0.03)
    x = body + 0.9 * click + 0.5 * thump
    parts = [(0.0, x)]
    if bounce:
        parts.append((bounce, 0.45 * ak.modal([f * 1.04 for f in freqs], amps, [d * 0.7 for d in decays],
                                              0.25, sr, rng=rng, detune=0.01)))
    return finish(mix_at(parts, sr), sr, level_db=-1.5, rng=rng, reverb=0.1, room=0.35), sr


def hit_01():
    return wood_knock("hit_01", 210.0, [1.0, 2.32, 3.87, 5.4], [0.07, 0.04, 0.025, 0.015], 2500)


def hit_02():
    return wood_knock("hit_02", 160.0, [1.0, 2.61, 4.3, 6.1], [0.09, 0.05, 0.03, 0.015], 1800)


def hit_03():
    return wood_knock("hit_03", 290.0, [1.0, 2.15, 3.5, 5.05], [0.05, 0.035, 0.02, 0.012], 3200)


def hit_04():
    return wood_knock("hit_04", 185.0, [1.0, 2.45, 4.05, 5.9], [0.06, 0.04, 0.022, 0.012], 2200, bounce=0.085)


def glass_break_02():
    sr, rng = HI, rng_for("glass")
    n = int(1.0 * sr)
    t = np.arange(n) / sr
    crack = ak.highpass(ak.noise(n, rng), sr, 1800, order=2) * ak.env_exp(n, sr, 0.05, attack=0.0005)
    crunch = ak.bandpass(ak.noise(n, rng), sr, 4200, q=0.7) * ak.env_exp(n, sr, 0.18, attack=0.002)
    thud = np.sin(TAU * 140 * t) * ak.env_exp(n, sr, 0.04)
    parts = [(0.0, 0.9 * crack + 0.35 * crunch + 0.25 * thud)]
    # Shards: many small resonant tinkles, dense at first and thinning out.
    for i in range(70):
        when = 0.01 + rng.exponential(0.16)
        if when > 0.7:
            continue
        f = rng.uniform(2200, 9500)
        ratios = [1.0, rng.uniform(1.45, 1.6), rng.uniform(2.3, 2.8)]
        dec = rng.uniform(0.03, 0.18)
        shard = ak.modal([f * r for r in ratios], [1.0, 0.5, 0.25], [dec, dec * 0.6, dec * 0.4], dec * 6, sr, rng=rng)
        grit = ak.highpass(ak.noise(len(shard), rng), sr, 3000) * ak.env_exp(len(shard), sr, 0.004)
        gain = rng.uniform(0.08, 0.3) * np.exp(-when / 0.5)
        parts.append((when, gain * (shard + 0.4 * grit)))
    return finish(mix_at(parts, sr), sr, level_db=-1.0, rng=rng, reverb=0.18, room=0.9), sr


def bonus_01():
    sr, rng = LO, rng_for("bonus_01")
    parts = [(i * 0.065, chime_note(n, 0.9, sr, decay=0.35) * (0.8 + 0.1 * i))
             for i, n in enumerate((C6, E6, G6))]
    parts.append((0.13, 0.2 * chime_note(C7, 0.6, sr, decay=0.25)))
    return finish(mix_at(parts, sr), sr, rng=rng, reverb=0.2), sr


def bonus_03():
    sr, rng = LO, rng_for("bonus_03")
    parts = [(0.0, chime_note(A5, 0.7, sr, decay=0.3)), (0.09, chime_note(F6, 0.9, sr, decay=0.4))]
    return finish(mix_at(parts, sr), sr, rng=rng, reverb=0.22), sr


def objective_04():
    sr, rng = LO, rng_for("objective_04")
    parts = [(i * 0.035, marimba(n, 0.7, sr)) for i, n in enumerate((F5, A5, C6, F6))]
    parts.append((0.14, 0.25 * chime_note(A6, 0.6, sr, decay=0.25)))
    return finish(mix_at(parts, sr), sr, rng=rng, reverb=0.18), sr


def pop_1():
    sr, rng = LO, rng_for("pop_1")
    n = int(0.12 * sr)
    t = np.arange(n) / sr
    f = 380.0 + 900.0 * (1.0 - np.exp(-t / 0.018))
    x = np.sin(ak.phase_of(f, sr, n)) * ak.env_exp(n, sr, 0.028, attack=0.001)
    x += 0.15 * ak.bandpass(ak.noise(n, rng), sr, 2500, q=2.0) * ak.env_exp(n, sr, 0.004)
    return finish(x, sr, level_db=-2.0, rng=rng, reverb=0.1, room=0.3), sr


def chimes_magic_bell_ding_4():
    sr, rng = LO, rng_for("chimes")
    parts = [(0.0, chime_note(C7, 1.8, sr, decay=0.7, brightness=1.8))]
    # A falling wind-chime shimmer after the ding.
    scale = [C7 + 4, C7 + 2, C7, A6, G6, F6, E6, D6]
    for i, n in enumerate(scale):
        parts.append((0.05 + i * 0.055, 0.22 * ak.bell(ak.midi_hz(n + 12), 0.6, sr, decay=0.18,
                                                         brightness=0.8, ratio=2.76)))
    return finish(mix_at(parts, sr), sr, rng=rng, reverb=0.35, room=1.4), sr


def defeat_04():
    sr, rng = LO, rng_for("defeat")
    steps = [(0.0, 67, 0.22), (0.26, 66, 0.22), (0.52, 65, 0.22), (0.78, 64, 0.75)]
    parts = [(s, brass(n, d, sr, bright=0.5, vibrato=0.35 if d > 0.5 else 0.0)) for s, n, d in steps]
    parts.append((0.78, 0.35 * brass(52, 0.75, sr, bright=0.3)))
    return finish(mix_at(parts, sr), sr, rng=rng, reverb=0.22, room=1.0), sr


def victory_03():
    sr, rng = LO, rng_for("victory")
    phrase = [(0.0, 72, 0.1), (0.12, 72, 0.1), (0.24, 72, 0.1), (0.36, 77, 0.28), (0.66, 76, 0.12),
              (0.8, 77, 0.12), (0.94, 81, 0.8)]
    parts = [(s, brass(n, d, sr, bright=1.0, vibrato=0.2 if d > 0.5 else 0.0)) for s, n, d in phrase]
    for n in (65, 69, 72):  # the final chord under the top note
        parts.append((0.94, 0.45 * brass(n, 0.8, sr, bright=0.7)))
    for i, n in enumerate((F6, A6, C7)):
        parts.append((0.94 + 0.05 * i, 0.18 * chime_note(n, 1.0, sr, decay=0.4)))
    m = int(1.6 * sr)
    cym = ak.highpass(ak.noise(m, rng), sr, 5000) * ak.env_exp(m, sr, 0.35, attack=0.01)
    parts.append((0.94, 0.12 * cym))
    return finish(mix_at(parts, sr), sr, rng=rng, reverb=0.25, room=0.9), sr


def fever_04():
    sr, rng = LO, rng_for("fever")
    parts = []
    arp = [65, 69, 72, 77, 81, 84, 89, 93]
    for i, n in enumerate(arp):
        parts.append((i * 0.06, (0.55 + 0.05 * i) * chime_note(n, 0.5, sr, decay=0.18, brightness=1.6)))
    n = int(0.55 * sr)
    t = np.arange(n) / sr
    riser = ak.svf_sweep(ak.noise(n, rng), sr, 500 * (9000 / 500) ** (t / t[-1]), q=1.6) * (t / t[-1])
    parts.append((0.0, 0.5 * riser))
    parts.append((0.5, 0.5 * chime_note(96, 0.9, sr, decay=0.35, brightness=2.0)))
    return finish(mix_at(parts, sr), sr, rng=rng, reverb=0.25, room=1.0), sr


def revive_03():
    sr, rng = LO, rng_for("revive")
    n = int(0.9 * sr)
    t = np.arange(n) / sr
    swell = np.zeros(n)
    for note in (65, 69, 72, 76):
        f = ak.midi_hz(note) * 2 ** (-3 * np.exp(-t / 0.25) / 12.0)  # slides up into tune
        swell += ak.additive(ak.phase_of(f, sr, n), ak.midi_hz(note), sr, ak.saw_amps(10, tilt=1.7))
    swell *= np.clip(t / 0.6, 0, 1) ** 1.5 * np.exp(-np.clip(t - 0.7, 0, None) / 0.05)
    parts = [(0.0, 0.35 * swell)]
    for i, note in enumerate((F6, A6, C7, F6 + 12)):
        parts.append((0.55 + i * 0.06, 0.4 * chime_note(note, 0.8, sr, decay=0.3)))
    return finish(mix_at(parts, sr), sr, rng=rng, reverb=0.3, room=1.2), sr


def smash(seed, low_hz, debris, length):
    sr, rng = LO, rng_for(seed)
    n = int(length * sr)
    t = np.arange(n) / sr
    boom = np.sin(ak.phase_of(low_hz + 90 * np.exp(-t / 0.03), sr, n)) * ak.env_exp(n, sr, 0.12)
    crash = ak.lowpass(ak.noise(n, rng), sr, 3500) * ak.env_exp(n, sr, 0.08, attack=0.001)
    parts = [(0.0, boom + 0.6 * crash)]
    for _ in range(debris):
        when = 0.02 + rng.exponential(0.09)
        f = rng.uniform(300, 1400)
        piece = ak.modal([f, f * 2.4, f * 3.9], [1.0, 0.5, 0.2], [0.03, 0.02, 0.01], 0.15, sr, rng=rng)
        parts.append((when, rng.uniform(0.1, 0.35) * piece * np.exp(-when / 0.25)))
    return finish(mix_at(parts, sr), sr, rng=rng, reverb=0.15, room=0.6), sr


def smash_02():
    return smash("smash_02", 55.0, 22, 0.6)


def smash_03():
    return smash("smash_03", 75.0, 34, 0.7)


def ui_menu_button_click_05():
    sr, rng = LO, rng_for("click")
    n = int(0.06 * sr)
    t = np.arange(n) / sr
    f = 1500.0 - 500.0 * (1 - np.exp(-t / 0.01))
    tone = np.sin(ak.phase_of(f, sr, n)) * ak.env_exp(n, sr, 0.012, attack=0.0008)
    tick = ak.bandpass(ak.noise(n, rng), sr, 3000, q=1.5) * ak.env_exp(n, sr, 0.002, attack=0.0003)
    x = ak.lowpass(tone + 0.3 * tick, sr, 6000)
    return finish(x, sr, level_db=-4.0), sr


def ui_menu_button_scroll_page_05():
    sr, rng = LO, rng_for("swish")
    n = int(0.28 * sr)
    t = np.arange(n) / sr
    shape = np.sin(np.pi * t / t[-1]) ** 2
    cut = 700 + 2800 * np.sin(np.pi * t / t[-1])
    x = ak.svf_sweep(ak.noise(n, rng), sr, cut, q=0.9) * shape
    return finish(x, sr, level_db=-5.0), sr


def main(out_dir, only):
    out = Path(out_dir)
    out.mkdir(parents=True, exist_ok=True)
    for name in EFFECTS:
        if only and name not in only:
            continue
        x, sr = globals()[name]()
        ak.write_wav(out / f"{name}.wav", x, sr)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "content/audio", set(sys.argv[2:]))
