#!/usr/bin/python3
"""Writes the spoken praise words with espeak-ng and cleans them up with sox.

The voice is espeak-ng's en-us with the wide-ranged "Annie" variant, pitched
up and a little quick, so the words come out bright and excited. sox trims the
silence, evens the level and adds a small room; the reverb tail is cut and
the word normalised here. Both programs are
deterministic (sox runs with -R), so a re-run writes the same bytes.
Usage: make_voices.py OUT_DIR [NAME ...]
"""

import subprocess
import sys
import tempfile
from pathlib import Path

import numpy as np

import audiokit as ak
from names import PRAISE_WORDS

SR = 22050
VOICE = "en-us+Annie"
PITCH = "62"    # espeak-ng 0..99, 50 is the voice's normal
SPEED = "158"   # words per minute

# Spellings that steer espeak-ng towards the wanted pronunciation.
SPOKEN = dict(PRAISE_WORDS)
SPOKEN["AvantGarde"] = "Avahn garde!"
SPOKEN["OohLaLa"] = "Oooh, la la!"

SOX_CHAIN = [
    "highpass", "110",
    "equalizer", "3200", "1q", "+3",    # presence: words cut through the music
    "treble", "+2", "7000",
    # trim leading and trailing silence
    "silence", "1", "0.005", "-50d", "reverse", "silence", "1", "0.005", "-50d", "reverse",
    "compand", "0.004,0.12", "6:-70,-70,-40,-22,-20,-10,0,-5", "-3", "-20", "0.004",
    "pad", "0", "0.3",
    "reverb", "16", "55", "30", "100", "8", "-5",
    "norm", "-3",
]


def speak(name, out_dir, work):
    raw = Path(work) / f"{name}.raw.wav"
    subprocess.run(["espeak-ng", "-v", VOICE, "-p", PITCH, "-s", SPEED, "-w", str(raw), SPOKEN[name]],
                   check=True)
    wet = Path(work) / f"{name}.s32"  # headerless 32-bit: no dither before the final scaling
    subprocess.run(["sox", "-R", "-V1", str(raw), "-r", str(SR), "-t", "s32", "-c", "1", str(wet)] + SOX_CHAIN,
                   check=True)
    x = np.fromfile(wet, dtype="<i4").astype(float) / 2.0 ** 31
    sr = SR
    x = ak.normalise(ak.trim_tail(x, sr, threshold_db=-48.0, keep=0.02), -1.0)
    ak.write_wav(Path(out_dir) / f"{name}.wav", x, sr)


def main(out_dir, only):
    Path(out_dir).mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for name in PRAISE_WORDS:
            if not only or name in only:
                speak(name, out_dir, work)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "content/audio", set(sys.argv[2:]))
