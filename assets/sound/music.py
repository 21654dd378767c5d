"""The background tune: a small sequencer that turns a written score into a stereo loop.

The tune is 16 bars of 4/4 in C major at 112 beats a minute (34.3 s): a phrase A that ends
open, its answer A' that comes home to C, a contrasting phrase B a little higher, and A
again, ending on G so that it leads straight back into the first bar. Everything is rendered
circularly: notes and echoes that ring past the last beat land on the first, so the loop has
no seam; and the file begins a little before the first downbeat, where nothing starts, so
the level does not jump where it comes round.
"""

import functools
import math

import synth as s
from synth import RATE, TAU

BPM = 112
BEAT = RATE * 60 // BPM          # 23625 samples: an exact number, so bars never drift
BARS = 16
LENGTH = BARS * 4 * BEAT

DURATIONS = {"s": 0.25, "e": 0.5, "e.": 0.75, "q": 1.0, "q.": 1.5, "h": 2.0, "h.": 3.0, "w": 4.0}
NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'C5' -> 72, 'F#3' -> 54."""
    pitch = NOTE_INDEX[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        pitch, rest = pitch + 1, rest[1:]
    elif rest.startswith("b"):
        pitch, rest = pitch - 1, rest[1:]
    return 12 * (int(rest) + 1) + pitch


def freq(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def parse_line(text):
    """A melody written as 'E5:e D5:e C5:q | ...' -> [(beat, beats, midi or None)]; 'r' rests."""
    events, beat = [], 0.0
    for token in text.split():
        if token == "|":
            continue
        name, length = token.split(":")
        beats = DURATIONS[length]
        events.append((beat, beats, None if name == "r" else midi(name)))
        beat += beats
    return events, beat


MELODY = """
    E5:e D5:e C5:q E5:q G5:q    | A5:q G5:e E5:e C5:h      | F5:e F5:e A5:q G5:e F5:e E5:q | D5:q E5:e D5:e B4:h
    E5:e D5:e C5:q E5:q G5:q    | A5:q C6:q B5:e A5:e G5:q | A5:q F5:q G5:q D5:q           | C5:h. r:q
    A5:q. G5:e F5:q A5:q        | G5:q. F5:e E5:q D5:q     | E5:q. D5:e E5:q G5:q          | A5:h G5:e F5:e E5:e D5:e
    E5:e D5:e C5:q E5:q G5:q    | A5:q G5:e E5:e C5:h      | F5:e F5:e A5:q G5:e F5:e E5:q | D5:q E5:q F5:q D5:q
"""

# One chord per half bar: (root for the bass, the three notes the marimba breaks up).
CHORDS = {
    "C": ("C3", ("C4", "E4", "G4")),
    "Am": ("A2", ("A3", "C4", "E4")),
    "F": ("F2", ("F3", "A3", "C4")),
    "G": ("G2", ("G3", "B3", "D4")),
    "G7": ("G2", ("G3", "B3", "F4")),
    "Em": ("E2", ("G3", "B3", "E4")),
}
HARMONY = ["C C", "Am Am", "F F", "G G", "C C", "Am Am", "F G", "C C",
           "F F", "G G", "Em Em", "Am Am", "C C", "Am Am", "F F", "G G7"]

# Bars (0-based) where a glockenspiel doubles the tune an octave up, to lift phrase B.
GLOCK_BARS = range(8, 12)


def _table(harmonics, size=4096):
    return [sum(g * math.sin(TAU * h * i / size) for h, g in harmonics) for i in range(size)]


LEAD_TABLE = _table([(1, 1.0), (2, 0.16), (3, 0.07), (4, 0.02)])
BASS_TABLE = _table([(1, 1.0), (2, 0.45), (3, 0.18), (4, 0.06)])


def _oscillate(table, f, n, vibrato_depth=0.0, vibrato_rate=5.0, vibrato_delay=0.0):
    size = len(table)
    step = f * size / RATE
    delay = s.samples(vibrato_delay)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        out[i] = table[int(ph) % size]
        if vibrato_depth and i > delay:
            ph += step * (1.0 + vibrato_depth * math.sin(TAU * vibrato_rate * i / RATE))
        else:
            ph += step
    return out


@functools.lru_cache(maxsize=None)
def lead(note, beats):
    """A soft, round, flute-like voice; a slight vibrato blooms on the long notes."""
    hold = s.samples(beats * 60 / BPM * 0.92)
    n = hold + s.samples(0.12)
    tone = _oscillate(LEAD_TABLE, freq(note), n, vibrato_depth=0.004, vibrato_delay=0.18)
    env = s.adsr(hold, 0.025, 0.12, 0.75, 0.0) + [0.0] * (n - hold)
    # Past the note's end the sound dies away over 120 ms instead of stopping dead.
    sustain = env[hold - 1]
    for i in range(n - hold):
        env[hold + i] = sustain * (1.0 - i / (n - hold)) ** 2
    return tuple(a * b for a, b in zip(tone, env))


def _struck(f, seconds, partials, attack):
    """A struck bar: its partials (ratio, level, decay) ringing out after a short attack."""
    n = s.samples(seconds)
    tone = s.partials(f, seconds, partials)
    return tuple(s.mul(tone, s.decay_env(n, 10.0, attack=attack)))


@functools.lru_cache(maxsize=None)
def marimba(note):
    return _struck(freq(note), 0.7, [(1.0, 1.0, 0.32), (3.93, 0.22, 0.05), (9.2, 0.05, 0.015)], 0.002)


@functools.lru_cache(maxsize=None)
def glock(note):
    return _struck(freq(note), 1.2, [(1.0, 1.0, 0.5), (2.76, 0.3, 0.12), (5.4, 0.12, 0.05)], 0.001)


@functools.lru_cache(maxsize=None)
def bass(note, beats):
    hold = s.samples(beats * 60 / BPM * 0.85)
    n = hold + s.samples(0.06)
    tone = _oscillate(BASS_TABLE, freq(note), n)
    env = s.adsr(hold, 0.008, 0.18, 0.6, 0.04) + [0.0] * (n - hold)
    return tuple(a * b for a, b in zip(tone, env))


@functools.lru_cache(maxsize=None)
def kick():
    n = s.samples(0.25)
    return tuple(s.mul(s.sweep(130, 48, 0.25), s.decay_env(n, 0.07, attack=0.002)))


@functools.lru_cache(maxsize=None)
def shaker(seed):
    n = s.samples(0.06)
    grains = s.biquad(s.biquad(s.noise(n, seed), "high", 5000), "low", 11000)
    return tuple(s.mul(grains, s.adsr(n, 0.012, 0.02, 0.3, 0.03)))


@functools.lru_cache(maxsize=None)
def woodblock():
    return _struck(820, 0.12, [(1.0, 1.0, 0.03), (2.7, 0.4, 0.012)], 0.0008)


def _at(beat):
    return int(round(beat * BEAT))


class Mix:
    """Stereo bus with equal-power panning and an echo send; every write wraps round."""

    def __init__(self, n):
        self.left, self.right = s.zeros(n), s.zeros(n)
        self.echo_send = s.zeros(n)

    def add(self, sound, beat, gain, pan=0.0, echo=0.0):
        angle = (pan + 1.0) * math.pi / 4.0
        offset = _at(beat)
        s.mix_into(self.left, sound, offset, gain * math.cos(angle), wrap=True)
        s.mix_into(self.right, sound, offset, gain * math.sin(angle), wrap=True)
        if echo:
            s.mix_into(self.echo_send, sound, offset, gain * echo, wrap=True)

    def apply_echo(self, delay_left, delay_right, feedback=0.32):
        """A soft feedback echo; each repeat loses some highs, like a room's. It runs round the
        loop twice: the second time the echoes of the last bars fall on the first ones."""
        send = self.echo_send
        k = 1.0 - math.exp(-TAU * 3500 / RATE)
        for channel, delay in ((self.left, delay_left), (self.right, delay_right)):
            n = len(channel)
            line = s.zeros(n)  # what went into the delay: the send plus the fed-back echo
            echo = s.zeros(n)
            state = 0.0
            for _ in range(2):
                for i in range(n):
                    state += k * (line[i - delay] - state)  # a negative index reads the loop's end
                    echo[i] = feedback * state
                    line[i] = send[i] + echo[i]
            for i in range(n):
                channel[i] += echo[i]


def render():
    """The whole loop as (left, right) float buffers."""
    mix = Mix(LENGTH)

    melody, beats = parse_line(MELODY)
    assert beats == BARS * 4, f"the melody fills {beats} beats, not {BARS * 4}"
    for beat, length, note in melody:
        if note is None:
            continue
        accent = 1.0 if beat % 4 == 0 else (0.9 if beat % 1 == 0 else 0.82)
        mix.add(lead(note, length), beat, 0.34 * accent, pan=0.05, echo=0.35)
        if int(beat // 4) in GLOCK_BARS:
            mix.add(glock(note + 12), beat, 0.14, pan=0.35, echo=0.4)

    for bar, pair in enumerate(HARMONY):
        for half, name in enumerate(pair.split()):
            root, triad = CHORDS[name]
            start = bar * 4 + half * 2
            # The marimba breaks the chord up low-high-middle-high, in eighths.
            for k, idx in enumerate((0, 2, 1, 2)):
                mix.add(marimba(midi(triad[idx])), start + k * 0.5, 0.16 if k == 0 else 0.12, pan=-0.3)
            r = midi(root)
            mix.add(bass(r, 1.5), start, 0.26)
            mix.add(bass(r + 7 if half == 0 else r, 0.5), start + 1.5, 0.19)

    for beat in range(BARS * 4):
        if beat % 2 == 0:
            mix.add(kick(), beat, 0.45)
        else:
            mix.add(woodblock(), beat, 0.2, pan=-0.15)
        for k in range(2):
            mix.add(shaker(1000 + (beat * 2 + k) % 7), beat + 0.5 * k, 0.25 if k == 0 else 0.4, pan=0.4)

    mix.apply_echo(_at(0.75), _at(0.5))
    # The first downbeat right on the file's start would come back every round as a jump from
    # the last bar's fading tail: the file starts a moment early, between two notes.
    left, right = s.level_seam([mix.left, mix.right], back=0.5 * 60 / BPM)
    return left, right
