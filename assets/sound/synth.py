"""Small sound-synthesis kit: mono buffers of floats in [-1, 1] at one sample rate.

Everything here is deterministic: noise comes from seeded generators, so a rebuild gives the
same bytes and the build stamps stay meaningful.
"""

import array
import math
import random
import sys
import wave

RATE = 44100
TAU = 2.0 * math.pi


def samples(seconds, rate=RATE):
    return int(round(seconds * rate))


def zeros(n):
    return [0.0] * n


def noise(n, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def sweep(f0, f1, seconds, rate=RATE, phase=0.0, exponential=True):
    """A sine whose frequency glides from f0 to f1 over the whole buffer."""
    n = samples(seconds, rate)
    out = [0.0] * n
    ph = phase
    for i in range(n):
        t = i / max(1, n - 1)
        f = f0 * (f1 / f0) ** t if exponential else f0 + (f1 - f0) * t
        out[i] = math.sin(ph)
        ph += TAU * f / rate
    return out


def partials(freq, seconds, layers, rate=RATE):
    """Sum of sines: layers is [(ratio, gain, decay_seconds or None)], each decaying on its own."""
    n = samples(seconds, rate)
    out = [0.0] * n
    for ratio, gain, decay in layers:
        w = TAU * freq * ratio / rate
        if w >= math.pi:
            continue  # above Nyquist it would only alias
        if decay:
            k = math.exp(-1.0 / (decay * rate))
            a = gain
            for i in range(n):
                out[i] += a * math.sin(w * i)
                a *= k
        else:
            for i in range(n):
                out[i] += gain * math.sin(w * i)
    return out


def decay_env(n, tau, attack=0.002, rate=RATE):
    """Linear attack then exponential decay with time constant tau."""
    a = max(1, samples(attack, rate))
    k = math.exp(-1.0 / (tau * rate))
    out = [0.0] * n
    level = 1.0
    for i in range(n):
        if i < a:
            out[i] = i / a
        else:
            out[i] = level
            level *= k
    return out


def adsr(n, attack, decay, sustain, release, rate=RATE):
    """Attack-decay-sustain-release; the release occupies the last `release` seconds."""
    a, d, r = samples(attack, rate), samples(decay, rate), samples(release, rate)
    out = [0.0] * n
    rel_start = max(0, n - r)
    for i in range(n):
        if i < a:
            v = i / max(1, a)
        elif i < a + d:
            v = 1.0 - (1.0 - sustain) * (i - a) / max(1, d)
        else:
            v = sustain
        if i >= rel_start:
            v *= (n - i) / max(1, r)
        out[i] = v
    return out


def mul(x, env):
    return [a * b for a, b in zip(x, env)]


def scale(x, gain):
    return [a * gain for a in x]


def mix_into(dst, src, offset=0, gain=1.0, wrap=False):
    """Adds src into dst at offset. With wrap, what runs past the end comes round to the start,
    which is how a loop keeps the tails of its last notes on its first beat."""
    n = len(dst)
    for i, v in enumerate(src):
        j = offset + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += v * gain


def lowpass(x, cutoff, rate=RATE, circular=False):
    """One-pole low-pass; with circular, its memory at the start is that of the end, as for
    biquad below."""
    k = 1.0 - math.exp(-TAU * cutoff / rate)
    y = 0.0
    if circular:
        for v in x:
            y += k * (v - y)
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y += k * (v - y)
        out[i] = y
    return out


def biquad(x, kind, freq, q=0.707, rate=RATE, circular=False):
    """RBJ-cookbook biquad: kind is 'low', 'high' or 'band' (constant peak gain).

    With circular, the filter first runs once over the buffer so that its state at the start
    is the state at the end: the result of a looped buffer then has no seam.
    """
    w0 = TAU * min(freq, rate * 0.45) / rate
    alpha = math.sin(w0) / (2.0 * q)
    cw = math.cos(w0)
    if kind == "low":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
    elif kind == "high":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
    elif kind == "band":
        b0, b1, b2 = alpha, 0.0, -alpha
    else:
        raise ValueError(kind)
    a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    x1 = x2 = y1 = y2 = 0.0
    passes = 2 if circular else 1
    out = [0.0] * len(x)
    for _ in range(passes):
        for i, v in enumerate(x):
            y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, v, y1, y
            out[i] = y
    return out


def soft_clip(x, drive=1.0):
    return [math.tanh(v * drive) for v in x]


def fade(x, fade_in=0.0, fade_out=0.0, rate=RATE):
    out = list(x)
    a, b = samples(fade_in, rate), samples(fade_out, rate)
    n = len(out)
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(b, n)):
        out[n - 1 - i] *= i / b
    return out


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def normalize(x, peak_db=-1.0):
    p = peak(x)
    if p == 0.0:
        return list(x)
    return scale(x, 10.0 ** (peak_db / 20.0) / p)


def trim_tail(x, threshold_db=-60.0):
    """Drops the near-silent end of a one-shot sound."""
    limit = peak(x) * 10.0 ** (threshold_db / 20.0)
    end = len(x)
    while end > 1 and abs(x[end - 1]) < limit:
        end -= 1
    return x[:end]


# How long on each side of a loop's seam the ear weighs its level: about one syllable of a
# beat, long enough to hear a note start, short enough to hear a jump.
SEAM_WINDOW = 0.05


def _energy_prefix(channels):
    """Running sums of the energy of all channels together, one more entry than samples."""
    prefix = [0.0] * (len(channels[0]) + 1)
    total = 0.0
    for i, frame in enumerate(zip(*channels)):
        total += sum(v * v for v in frame)
        prefix[i + 1] = total
    return prefix


def _window_energy(prefix, start, length):
    """Energy of `length` samples from `start` of the circular buffer behind `prefix`."""
    n = len(prefix) - 1
    start %= n
    end = start + length
    if end <= n:
        return prefix[end] - prefix[start]
    return prefix[n] - prefix[start] + prefix[end - n]


def _step_db(prefix, at, width):
    after = _window_energy(prefix, at, width)
    before = _window_energy(prefix, at - width, width)
    if after == before:
        return 0.0
    if not after or not before:
        return math.inf
    return 10.0 * math.log10(after / before)


def seam_level_step(channels, rate=RATE, at=0):
    """The level of the SEAM_WINDOW after index `at` of a loop minus that of the window before
    it, in dB: what the ear hears jump at that point when the loop comes round."""
    return _step_db(_energy_prefix(channels), at, samples(SEAM_WINDOW, rate))


def level_seam(channels, back=0.0, ahead=0.0, in_sound=False, rate=RATE):
    """A loop turned round so that it begins where its level runs on most evenly, at most
    `back` seconds before its written start or `ahead` seconds after it: a note's attack right
    on the seam is heard as the loop starting again, every time it comes round.

    Of the places nearly as even as the best, the seam takes the quietest moment (between
    two notes), or with `in_sound` the loudest, where a steady sound hides what the encoder
    does at the file's ends."""
    prefix = _energy_prefix(channels)
    n = len(channels[0])
    width = samples(SEAM_WINDOW, rate)
    moment = samples(0.003, rate)
    steps = {at: abs(_step_db(prefix, at, width)) for at in range(n - samples(back, rate), n + samples(ahead, rate) + 1)}
    even = min(steps.values()) + 0.5
    level = lambda at: _window_energy(prefix, at - moment // 2, moment)
    candidates = [at for at, step in steps.items() if step <= even]
    best = (max if in_sound else min)(candidates, key=level) % n
    return [c[best:] + c[:best] for c in channels]


def write_wav(path, channels, rate=RATE):
    """Writes 16-bit PCM; channels is a list of equally long float buffers (1 = mono)."""
    pcm = array.array("h", bytes(2 * len(channels[0]) * len(channels)))
    for c, ch in enumerate(channels):
        pcm[c::len(channels)] = array.array("h", (int(round(max(-1.0, min(1.0, v)) * 32767.0)) for v in ch))
    if sys.byteorder == "big":
        pcm.byteswap()
    with wave.open(str(path), "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    """Reads 16-bit PCM into (rate, [channel buffers])."""
    with wave.open(str(path), "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError(f"{path}: not 16-bit")
        nch, rate = w.getnchannels(), w.getframerate()
        raw = w.readframes(w.getnframes())
    values = array.array("h", raw)
    if sys.byteorder == "big":
        values.byteswap()
    return rate, [[v / 32768.0 for v in values[c::nch]] for c in range(nch)]
