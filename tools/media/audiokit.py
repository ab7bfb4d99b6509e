"""Small synthesis kit shared by the music and effect generators.

Everything is numpy float64 in -1..1; randomness always comes from a Generator
the caller seeds, so every run writes the same bytes.
"""

import wave

import numpy as np

TAU = 2.0 * np.pi


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


# ---------------------------------------------------------------- envelopes


def env_exp(n, sr, decay, attack=0.002):
    """Fast linear attack, exponential decay with time constant `decay` s."""
    t = np.arange(n) / sr
    env = np.exp(-t / decay)
    a = max(1, int(attack * sr))
    env[:a] *= np.linspace(0.0, 1.0, a, endpoint=False)
    return end_taper(env, sr)


def env_adsr(n, sr, attack, decay, sustain, release, gate):
    """Classic ADSR; `gate` is the held time in seconds, release follows it."""
    t = np.arange(n) / sr
    env = np.where(t < attack, t / max(attack, 1e-6),
                   sustain + (1.0 - sustain) * np.exp(-(t - attack) / max(decay, 1e-6)))
    level_at_gate = np.interp(gate, t, env) if n else 0.0
    rel = t > gate
    env[rel] = level_at_gate * np.exp(-(t[rel] - gate) / max(release, 1e-6))
    return end_taper(env, sr)


def end_taper(env, sr, seconds=0.008):
    """Every note ends at exactly zero, however short its buffer: no clicks."""
    m = min(len(env), max(1, int(seconds * sr)))
    env = env.copy()
    env[-m:] *= 0.5 + 0.5 * np.cos(np.linspace(0.0, np.pi, m))
    return env


def fade_edges(x, sr, fade_in=0.001, fade_out=0.01):
    x = x.copy()
    a = min(len(x), max(1, int(fade_in * sr)))
    b = min(len(x), max(1, int(fade_out * sr)))
    x[:a] *= np.linspace(0.0, 1.0, a)
    x[-b:] *= np.linspace(1.0, 0.0, b)
    return x


# ---------------------------------------------------------------- oscillators


def phase_of(freq, sr, n):
    """Running phase (radians) for a constant or per-sample frequency."""
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    return TAU * np.cumsum(f) / sr


def additive(phase, f_max, sr, amps, decays=None, t=None):
    """Band-limited sum of harmonics; amps[k] is harmonic k+1.

    Harmonics above 0.45*sr are dropped (no aliasing). `decays[k]`, when given,
    lets each harmonic die away at its own rate: a natural pluck.
    """
    out = np.zeros_like(phase)
    for k, a in enumerate(amps):
        h = k + 1
        if h * f_max >= 0.45 * sr or a == 0.0:
            continue
        part = a * np.sin(h * phase)
        if decays is not None:
            part *= np.exp(-t / decays[k])
        out += part
    return out


def saw_amps(count, tilt=1.0):
    return [1.0 / (h ** tilt) for h in range(1, count + 1)]


def square_amps(count, tilt=1.0):
    return [(1.0 / (h ** tilt)) if h % 2 else 0.0 for h in range(1, count + 1)]


def fm(phase_c, phase_m, index):
    return np.sin(phase_c + index * np.sin(phase_m))


def bell(freq, seconds, sr, decay=0.8, brightness=3.0, ratio=3.5):
    """FM bell: inharmonic partials whose brightness fades with the tone."""
    n = int(seconds * sr)
    t = np.arange(n) / sr
    pc = TAU * freq * t
    pm = TAU * freq * ratio * t
    env = env_exp(n, sr, decay, attack=0.001)
    index = brightness * np.exp(-t / (decay * 0.5))
    return env * fm(pc, pm, index)


def modal(freqs, amps, decays, seconds, sr, rng=None, detune=0.0):
    """Sum of damped sinusoids: the sound of a struck object."""
    n = int(seconds * sr)
    t = np.arange(n) / sr
    out = np.zeros(n)
    for f, a, d in zip(freqs, amps, decays):
        if f >= 0.45 * sr:
            continue
        ph = rng.uniform(0, TAU) if rng is not None else 0.0
        ff = f * (1.0 + (rng.uniform(-detune, detune) if rng is not None else 0.0))
        out += a * np.exp(-t / d) * np.sin(TAU * ff * t + ph)
    return out * end_taper(np.ones(n), sr)


def noise(n, rng):
    return rng.standard_normal(n)


# ---------------------------------------------------------------- filters


def spectral_filter(x, sr, gain_fn, circular=False):
    """Zero-phase filter applied in the frequency domain.

    `gain_fn(freqs)` returns the magnitude response. Linear (padded) unless
    `circular`, which keeps periodic material periodic (the music loop).
    """
    n = len(x)
    size = n if circular else int(2 ** np.ceil(np.log2(max(2, 2 * n))))
    spec = np.fft.rfft(x, size)
    freqs = np.fft.rfftfreq(size, 1.0 / sr)
    y = np.fft.irfft(spec * gain_fn(freqs), size)
    return y[:n]


def lowpass(x, sr, cutoff, order=2, circular=False):
    return spectral_filter(x, sr, lambda f: 1.0 / np.sqrt(1.0 + (f / cutoff) ** (2 * order)), circular)


def highpass(x, sr, cutoff, order=2, circular=False):
    def g(f):
        r = np.where(f > 0, cutoff / np.maximum(f, 1e-9), 1e9)
        return 1.0 / np.sqrt(1.0 + r ** (2 * order))
    return spectral_filter(x, sr, g, circular)


def bandpass(x, sr, centre, q=1.0, circular=False):
    def g(f):
        ratio = np.maximum(f, 1e-9) / centre
        return 1.0 / np.sqrt(1.0 + (q * (ratio - 1.0 / ratio)) ** 2)
    return spectral_filter(x, sr, g, circular)


def svf_sweep(x, sr, cutoffs, q=0.7, mode="band"):
    """State-variable filter with a per-sample cutoff (for swishes and sweeps)."""
    cut = np.broadcast_to(np.asarray(cutoffs, dtype=float), x.shape)
    g = np.tan(np.pi * np.clip(cut, 10.0, 0.45 * sr) / sr)
    k = 1.0 / q
    ic1 = ic2 = 0.0
    out = np.empty_like(x)
    for i, v0 in enumerate(x):
        gi = g[i]
        a1 = 1.0 / (1.0 + gi * (gi + k))
        v1 = a1 * ic1 + gi * a1 * (v0 - ic2)
        v2 = ic2 + gi * v1
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "band":
            out[i] = v1
        elif mode == "low":
            out[i] = v2
        else:
            out[i] = v0 - k * v1 - v2
    return out


# ---------------------------------------------------------------- space


def reverb_ir(sr, seconds, rng, decay_low=1.2, decay_high=0.35, predelay=0.012, density=1.0):
    """Diffuse room tail: banded noise, each band fading at its own rate."""
    n = int(seconds * sr)
    t = np.arange(n) / sr
    ir = np.zeros(n)
    edges = [0, 300, 800, 2000, 4500, 9000, sr / 2]
    for i in range(len(edges) - 1):
        lo, hi = edges[i], edges[i + 1]
        frac = i / (len(edges) - 2)
        decay = decay_low * (decay_high / decay_low) ** frac
        band = spectral_filter(rng.standard_normal(n), sr,
                               lambda f, lo=lo, hi=hi: ((f >= lo) & (f < hi)).astype(float))
        ir += band * np.exp(-t * 6.9 / decay) * density  # decay is the RT60
    ir *= np.clip(t / 0.02, 0.0, 1.0)  # soft onset keeps the tail from smearing attacks
    pre = int(predelay * sr)
    ir = np.concatenate([np.zeros(pre), ir])
    return ir / np.sqrt(np.sum(ir ** 2))


def convolve(x, ir, circular=False):
    """FFT convolution; circular keeps a loop's tail flowing into its head."""
    if circular:
        n = len(x)
        k = np.zeros(n)
        k[: min(n, len(ir))] = ir[:n]
        return np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(k), n)
    size = int(2 ** np.ceil(np.log2(len(x) + len(ir))))
    y = np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(ir, size), size)
    return y[: len(x) + len(ir) - 1]


def add_reverb(x, sr, rng, wet=0.2, seconds=1.2, **kw):
    ir = reverb_ir(sr, seconds, rng, **kw)
    y = convolve(x, ir)
    dry = np.concatenate([x, np.zeros(len(y) - len(x))])
    return dry + wet * y


def trim_tail(x, sr, threshold_db=-60.0, keep=0.01):
    """Cuts the silent end of an effect, leaving a short fade."""
    level = np.abs(x) / (np.max(np.abs(x)) + 1e-12)
    above = np.nonzero(level > 10 ** (threshold_db / 20.0))[0]
    end = min(len(x), (above[-1] if len(above) else 0) + int(keep * sr))
    return fade_edges(x[:end], sr, fade_in=0.0005, fade_out=min(0.02, end / sr / 4))


# ---------------------------------------------------------------- output


def soft_limit(x, ceiling=0.95):
    """Gentle saturation above 70% of the ceiling; transparent below it."""
    knee = 0.7 * ceiling
    y = x.copy()
    over = np.abs(y) > knee
    s = np.sign(y[over])
    a = np.abs(y[over]) - knee
    y[over] = s * (knee + (ceiling - knee) * np.tanh(a / (ceiling - knee)))
    return y


def normalise(x, peak_db=-1.0):
    peak = np.max(np.abs(x))
    if peak <= 0.0:
        raise ValueError("silent clip")
    return x * (10 ** (peak_db / 20.0) / peak)


def write_wav(path, x, sr):
    """16-bit PCM; mono for a 1-D array, interleaved stereo for (n, 2)."""
    data = np.clip(np.round(np.asarray(x) * 32767.0), -32768, 32767).astype("<i2")
    channels = 1 if data.ndim == 1 else data.shape[1]
    with wave.open(str(path), "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(data.tobytes())


def read_wav(path):
    """16-bit PCM as floats, with sample rate and channel count."""
    with wave.open(str(path), "rb") as w:
        sr = w.getframerate()
        ch = w.getnchannels()
        width = w.getsampwidth()
        raw = w.readframes(w.getnframes())
    if width != 2:
        raise ValueError(f"{path}: expected 16-bit PCM, got {8 * width}-bit")
    data = np.frombuffer(raw, dtype="<i2").astype(float) / 32768.0
    if ch > 1:
        data = data.reshape(-1, ch)
    return data, sr, ch
