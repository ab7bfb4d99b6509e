#!/usr/bin/python3
"""Checks the generated clips against the audio contract and prints their numbers.

Usage: check_audio.py AUDIO_DIR [--spectrograms OUT_DIR]
Exit status 1 when a clip is missing, has the wrong format, clips, is silent,
is out of its length range, or (bgm_01) jumps at the loop point.
"""

import argparse
import sys
from pathlib import Path

import numpy as np

import audiokit as ak
from names import SOUND_NAMES, PRAISE_WORDS

BUDGET_BYTES = 3_000_000  # all clips together


def length_range(name):
    if name == "bgm_01":
        return 30.0, 90.0
    if name in PRAISE_WORDS:
        return 0.3, 1.6
    if name.startswith("ui_"):
        return 0.02, 0.6
    return 0.05, 2.5


def seam_ratio(x):
    """Jump across the loop point relative to typical neighbouring steps."""
    mono = x if x.ndim == 1 else x.mean(axis=1)
    steps = np.abs(np.diff(mono))
    jump = abs(mono[0] - mono[-1])
    return jump / (np.percentile(steps, 99) + 1e-12)


def periodic_continuity(x, sr, bars=16):
    """Spectral change across the seam versus across the other bar lines.

    The seam is a downbeat too, so it is compared with downbeats, not with the
    quiet middle of a bar.
    """
    mono = x if x.ndim == 1 else x.mean(axis=1)
    win = int(0.05 * sr)
    hann = np.hanning(win)

    def flux(at):
        ring = np.concatenate([mono, mono])
        a = ring[at + len(mono) - win: at + len(mono)]
        b = ring[at + len(mono): at + len(mono) + win]
        return np.sum(np.abs(np.abs(np.fft.rfft(a * hann)) - np.abs(np.fft.rfft(b * hann))))

    others = [flux(k * len(mono) // bars) for k in range(1, bars)]
    return flux(0) / (np.median(others) + 1e-12)


def spectrogram_png(x, sr, path):
    from PIL import Image
    mono = x if x.ndim == 1 else x.mean(axis=1)
    win, hop = 1024, 256
    frames = max(1, (len(mono) - win) // hop)
    hann = np.hanning(win)
    cols = [np.abs(np.fft.rfft(mono[i * hop: i * hop + win] * hann)) for i in range(frames)]
    spec = 20 * np.log10(np.array(cols).T + 1e-6)
    spec = np.clip((spec - spec.max() + 80) / 80, 0, 1)[::-1]
    img = Image.fromarray((spec * 255).astype(np.uint8)).resize((min(1600, max(200, frames)), 256))
    img.save(path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("audio_dir")
    ap.add_argument("--spectrograms")
    args = ap.parse_args()
    root = Path(args.audio_dir)
    problems = []
    total = 0
    print(f"{'clip':34} {'Hz':>5} {'ch':>2} {'sec':>6} {'peak':>6} {'rms':>6} {'centroid':>8}")
    for name in SOUND_NAMES:
        path = root / f"{name}.wav"
        if not path.is_file():
            problems.append(f"{name}: missing")
            continue
        total += path.stat().st_size
        try:
            x, sr, ch = ak.read_wav(path)
        except Exception as err:  # a damaged file is reported, not fatal to the run
            problems.append(f"{name}: unreadable ({err})")
            continue
        if sr not in (22050, 44100):
            problems.append(f"{name}: {sr} Hz")
        if ch != 1 and not (name == "bgm_01" and ch == 2):
            problems.append(f"{name}: {ch} channels")
        seconds = len(x) / sr
        lo, hi = length_range(name)
        if not lo <= seconds <= hi:
            problems.append(f"{name}: {seconds:.2f} s outside {lo}..{hi} s")
        peak = np.max(np.abs(x))
        clipped = int(np.sum(np.abs(x) >= 32767 / 32768))
        if clipped:
            problems.append(f"{name}: {clipped} clipped samples")
        rms = np.sqrt(np.mean(x ** 2))
        if rms < 10 ** (-40 / 20):
            problems.append(f"{name}: nearly silent")
        mono = x if x.ndim == 1 else x.mean(axis=1)
        spec = np.abs(np.fft.rfft(mono))
        freqs = np.fft.rfftfreq(len(mono), 1 / sr)
        centroid = np.sum(spec * freqs) / (np.sum(spec) + 1e-12)
        dc = abs(np.mean(mono))
        if dc > 0.02:
            problems.append(f"{name}: DC offset {dc:.3f}")
        print(f"{name:34} {sr:5} {ch:2} {seconds:6.2f} {20 * np.log10(peak):6.1f} "
              f"{20 * np.log10(rms + 1e-12):6.1f} {centroid:8.0f}")
        if name == "bgm_01":
            jump = seam_ratio(x)
            flux = periodic_continuity(x, sr)
            print(f"  loop seam: jump {jump:.2f} x (p99 step), spectral flux {flux:.2f} x median")
            if jump > 1.0 or flux > 2.5:
                problems.append(f"{name}: audible seam at the loop point")
        if args.spectrograms:
            out = Path(args.spectrograms)
            out.mkdir(parents=True, exist_ok=True)
            spectrogram_png(x, sr, out / f"{name}.png")
    print(f"total audio: {total / 1e6:.2f} MB of {BUDGET_BYTES / 1e6:.2f} MB")
    if total > BUDGET_BYTES:
        problems.append("audio over budget")
    for p in problems:
        print("PROBLEM:", p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
