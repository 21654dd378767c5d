"""Integrated loudness of a sound in LUFS, as broadcast meters measure it (K-weighting, 400 ms
blocks overlapping by three quarters, an absolute gate at -70 LUFS and a relative one 10 LU
below the ungated level), so the game's voices and effects can be levelled against each other
by how loud they sound rather than by their peaks."""

import math

ABSOLUTE_GATE = -70.0
RELATIVE_GATE = -10.0
BLOCK = 0.4
STEP = 0.1


def _biquad(x, b, a):
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    b0, b1, b2 = b
    _, a1, a2 = a
    for i, v in enumerate(x):
        out = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, out
        y[i] = out
    return y


def _k_weighting(rate):
    """The two filters of the K-weighting at any sample rate: a high shelf for the head's
    effect, then a high pass."""
    k = math.tan(math.pi * 1681.974450955533 / rate)
    q = 0.7071752369554196
    vh = 10.0 ** (3.999843853973347 / 20.0)
    vb = vh ** 0.4996667741545416
    a0 = 1.0 + k / q + k * k
    shelf = ([(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0],
             [1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0])
    k = math.tan(math.pi * 38.13547087602444 / rate)
    q = 0.5003270373238773
    a0 = 1.0 + k / q + k * k
    highpass = ([1.0, -2.0, 1.0], [1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0])
    return shelf, highpass


def _level(power):
    return -0.691 + 10.0 * math.log10(power) if power > 0.0 else -math.inf


def integrated(rate, channels):
    """The integrated loudness (LUFS) of equally long float channel buffers; -inf for silence.
    A sound shorter than one block is measured as one block."""
    shelf, highpass = _k_weighting(rate)
    weighted = [_biquad(_biquad(list(c), *shelf), *highpass) for c in channels]
    n = len(weighted[0]) if weighted else 0
    if n == 0:
        return -math.inf
    block, step = max(1, int(BLOCK * rate)), max(1, int(STEP * rate))
    starts = range(0, max(1, n - block + 1), step)
    squares = [[v * v for v in w] for w in weighted]
    prefix = []
    for sq in squares:
        acc, p = 0.0, [0.0]
        for v in sq:
            acc += v
            p.append(acc)
        prefix.append(p)
    powers = []
    for s in starts:
        e = min(n, s + block)
        powers.append(sum((p[e] - p[s]) / (e - s) for p in prefix))
    gated = [p for p in powers if _level(p) > ABSOLUTE_GATE]
    if not gated:
        return -math.inf
    relative = _level(sum(gated) / len(gated)) + RELATIVE_GATE
    gated = [p for p in gated if _level(p) > relative]
    return _level(sum(gated) / len(gated))
