"""The game's sound effects, each a small recipe over the synthesis kit.

Every recipe returns a mono buffer at synth.RATE. Loops are rendered circularly (tails and
filter state wrap round), so their last sample runs straight into their first.
"""

import math
import random
from dataclasses import dataclass
from typing import Callable

import crowd
import synth as s
from synth import RATE, TAU


BOAT_LOOP_SECONDS = 3.0    # as long as the boat's departure run, which plays it once
STORM_LOOP_SECONDS = 8.0
CRICKET_LOOP_SECONDS = 6.0


@dataclass(frozen=True)
class Effect:
    make: Callable[[], list]
    loop: bool = False
    loudness: float = -18.0  # LUFS; the voices speak at -16, so effects sit just under them


def tap_button():
    # A soft rounded "pop": short enough to sit under a quick double tap.
    n = s.samples(0.12)
    body = s.mul(s.sweep(1150, 680, 0.12), s.decay_env(n, 0.025, attack=0.001))
    ring = s.mul(s.sweep(2300, 1360, 0.12), s.decay_env(n, 0.012, attack=0.001))
    click = s.mul(s.biquad(s.noise(n, 11), "band", 3500, q=0.8), s.decay_env(n, 0.002, attack=0.0005))
    out = s.zeros(n)
    s.mix_into(out, body)
    s.mix_into(out, ring, gain=0.25)
    s.mix_into(out, click, gain=0.15)
    return out


def pick():
    # Rising "bloop": the thing leaves the ground.
    n = s.samples(0.2)
    body = s.mul(s.sweep(420, 1000, 0.2), s.adsr(n, 0.006, 0.08, 0.5, 0.1))
    octave = s.mul(s.sweep(840, 2000, 0.2), s.adsr(n, 0.006, 0.05, 0.2, 0.1))
    out = s.zeros(n)
    s.mix_into(out, body)
    s.mix_into(out, octave, gain=0.2)
    return out


def put():
    # Falling "plop" over a low thump: the thing lands.
    n = s.samples(0.24)
    body = s.fade(s.mul(s.sweep(720, 250, 0.16), s.decay_env(s.samples(0.16), 0.05, attack=0.003)), 0.0, 0.03)
    thump = s.mul(s.sweep(300, 140, 0.24), s.decay_env(n, 0.06, attack=0.001))
    tap = s.mul(s.lowpass(s.noise(n, 12), 1800), s.decay_env(n, 0.01, attack=0.0005))
    out = s.zeros(n)
    s.mix_into(out, body, gain=0.7)
    s.mix_into(out, thump, gain=0.8)
    s.mix_into(out, tap, gain=0.5)
    return out


def _clank(seconds, base, seed):
    """A struck piece of metal: inharmonic partials that die at different speeds, and a tick."""
    n = s.samples(seconds)
    ring = s.partials(base, seconds, [(1.0, 0.6, 0.16), (2.16, 0.45, 0.10), (3.57, 0.3, 0.07),
                                      (5.08, 0.2, 0.045), (6.9, 0.1, 0.03)])
    ring = s.mul(ring, s.decay_env(n, 10.0, attack=0.0008))
    tick = s.mul(s.biquad(s.noise(n, seed), "band", 2500, q=1.2), s.decay_env(n, 0.008, attack=0.0005))
    out = s.zeros(n)
    s.mix_into(out, ring)
    s.mix_into(out, tick, gain=0.8)
    return out


def obj_put():
    # The claw closes on a piece of rubbish: a dull thunk, a clank, a small rattle after it.
    n = s.samples(0.5)
    out = s.zeros(n)
    thunk = s.mul(s.sweep(180, 90, 0.2), s.decay_env(s.samples(0.2), 0.05, attack=0.001))
    s.mix_into(out, thunk, gain=0.8)
    s.mix_into(out, _clank(0.45, 610, 21), gain=0.7)
    s.mix_into(out, _clank(0.35, 780, 22), offset=s.samples(0.085), gain=0.35)
    return out


def _bubbles(seconds, count, low, high, seed):
    """Little rising blips, the sound of air coming up through water."""
    rng = random.Random(seed)
    n = s.samples(seconds)
    out = s.zeros(n)
    for _ in range(count):
        length = rng.uniform(0.025, 0.06)
        f0 = rng.uniform(low, high)
        blip = s.mul(s.sweep(f0, f0 * rng.uniform(1.6, 2.4), length),
                     s.decay_env(s.samples(length), length / 3, attack=0.002))
        s.mix_into(out, blip, offset=rng.randrange(0, max(1, n - s.samples(length))),
                   gain=rng.uniform(0.25, 0.6))
    return out


def _splash(seconds, brightness, seed):
    """A noise burst whose colour darkens as the spray falls back."""
    n = s.samples(seconds)
    raw = s.noise(n, seed)
    bright = s.biquad(raw, "band", brightness, q=0.6)
    dark = s.biquad(raw, "low", brightness * 0.35)
    env_fast = s.decay_env(n, seconds * 0.12, attack=0.004)
    env_slow = s.decay_env(n, seconds * 0.28, attack=0.012)
    return [a * e1 + 0.8 * b * e2 for a, b, e1, e2 in zip(bright, dark, env_fast, env_slow)]


def water_put():
    # Something dropped into the water: a splash with bubbles coming up after it.
    out = s.zeros(s.samples(0.9))
    s.mix_into(out, _splash(0.9, 1600, 31))
    s.mix_into(out, _bubbles(0.6, 9, 450, 900, 32), offset=s.samples(0.12), gain=0.6)
    return out


def water_drop():
    # The classic single drop: a resonance that leaps up in pitch as the little cavity closes,
    # then rings on briefly. One oscillator throughout, so the leap has no seam.
    seconds = 0.3
    n = s.samples(seconds)
    leap = s.samples(0.06)
    tone = [0.0] * n
    ph = 0.0
    for i in range(n):
        f = 520.0 * (1700.0 / 520.0) ** (i / leap) if i < leap else 1700.0 + 200.0 * (i - leap) / n
        ph += TAU * f / RATE
        tone[i] = math.sin(ph)
    out = s.mul(tone, s.decay_env(n, 0.05, attack=0.002))
    s.mix_into(out, _bubbles(0.2, 2, 900, 1300, 33), offset=s.samples(0.08), gain=0.3)
    return out


def boat_water():
    # A ring thrown into the sea: a heavier splash over a low plunge.
    n = s.samples(1.1)
    out = s.zeros(n)
    plunge = s.mul(s.sweep(320, 120, 0.4), s.decay_env(s.samples(0.4), 0.12, attack=0.004))
    s.mix_into(out, plunge, gain=0.6)
    s.mix_into(out, _splash(1.1, 900, 41), gain=0.9)
    s.mix_into(out, _bubbles(0.8, 12, 250, 600, 42), offset=s.samples(0.15), gain=0.5)
    return out


def crane_move():
    # The crane's motor turning: a geared hum with a whine, about as long as the game waits
    # before playing it again (1.1 s). Pitched high enough to carry on a tablet's speaker.
    seconds = 1.05
    n = s.samples(seconds)
    out = s.zeros(n)
    ph = 0.0
    for i in range(n):
        t = i / RATE
        f = 168.0 + 6.0 * math.sin(TAU * 3.0 * t)
        ph += TAU * f / RATE
        # Odd harmonics make the buzz of a small motor; the gear teeth chop it at 16 Hz.
        v = math.sin(ph) + 0.5 * math.sin(3 * ph) + 0.28 * math.sin(5 * ph) + 0.15 * math.sin(7 * ph)
        gear = 0.75 + 0.25 * math.sin(TAU * 16.0 * t)
        out[i] = v * gear
    out = s.biquad(s.lowpass(out, 2400), "high", 200)
    whine = s.sweep(610, 690, seconds)
    s.mix_into(out, whine, gain=0.3)
    rattle = s.biquad(s.noise(n, 51), "band", 3000, q=2.0)
    s.mix_into(out, [r * (0.5 + 0.5 * math.sin(TAU * 16.0 * i / RATE)) for i, r in enumerate(rattle)], gain=0.12)
    return s.fade(out, 0.06, 0.18)


def cannon_sound():
    # A round cartoon "boom": a low drop in pitch, a puff of blast, no harsh crack.
    seconds = 1.4
    n = s.samples(seconds)
    out = s.zeros(n)
    boom = s.mul(s.sweep(115, 36, seconds), s.decay_env(n, 0.33, attack=0.003))
    s.mix_into(out, boom)
    blast = s.mul(s.biquad(s.noise(n, 61), "low", 1300), s.decay_env(n, 0.12, attack=0.002))
    s.mix_into(out, blast, gain=1.1)
    puff = s.mul(s.biquad(s.noise(n, 62), "band", 400, q=0.8), s.decay_env(n, 0.35, attack=0.03))
    s.mix_into(out, puff, gain=0.4)
    # The body a small speaker can play: a hollow "doom" an octave and more above the boom.
    thump = s.mul(s.sweep(520, 190, 0.5), s.decay_env(n, 0.16, attack=0.003)[:s.samples(0.5)])
    s.mix_into(out, thump, gain=1.0)
    # What is left under 150 Hz a small speaker turns into a rattle, not a boom.
    return s.biquad(s.soft_clip(out, 1.6), "high", 160)


def _thunder_roll(seconds, seed):
    """One thunder clap: a bright crack that rolls away into a long low rumble."""
    rng = random.Random(seed)
    n = s.samples(seconds)
    raw = s.noise(n, seed)
    crack = s.mul(s.biquad(raw, "band", 1800, q=0.7), s.decay_env(n, 0.09, attack=0.004))
    rumble = s.biquad(s.biquad(raw, "low", 260), "low", 180)
    env = [0.0] * n
    # A handful of swells, each later one softer: the roll of the thunder off the clouds.
    for k in range(5):
        at = s.samples(rng.uniform(0.0, 0.35) + k * seconds * 0.14)
        width = s.samples(rng.uniform(0.35, 0.7))
        gain = 0.85 ** k
        for i in range(at, min(n, at + width * 3)):
            x = (i - at) / width
            env[i] += gain * x * math.exp(1.0 - x)
    peak = max(env)
    rumble = [r * e / peak for r, e in zip(rumble, env)]
    rumble = s.normalize(rumble, 0.0)
    # The roll's grumble in the mids, where a tablet's speaker can still play it.
    grumble = s.biquad(raw, "band", 550, q=0.9)
    grumble = s.normalize([g * e / peak for g, e in zip(grumble, env)], 0.0)
    out = s.zeros(n)
    s.mix_into(out, crack, gain=0.55)
    s.mix_into(out, s.biquad(rumble, "high", 140))
    s.mix_into(out, grumble, gain=0.8)
    return out


def thunder_sound():
    # The storm, as a loop: steady rain, a low wind, and two claps of thunder in 8 s.
    seconds = STORM_LOOP_SECONDS
    n = s.samples(seconds)
    rain = s.biquad(s.biquad(s.noise(n, 71), "high", 1500, circular=True), "low", 7000, circular=True)
    # The rain swells slowly; the swell's period divides the loop so it repeats exactly.
    rain = [v * (0.8 + 0.2 * math.sin(TAU * 2 * i / n)) for i, v in enumerate(rain)]
    wind = s.biquad(s.noise(n, 72), "low", 320, circular=True)
    wind = [v * (0.7 + 0.3 * math.sin(TAU * 1 * i / n + 1.0)) for i, v in enumerate(wind)]
    out = s.zeros(n)
    s.mix_into(out, s.normalize(rain, 0.0), gain=0.16)
    s.mix_into(out, s.normalize(wind, 0.0), gain=0.25)
    s.mix_into(out, _thunder_roll(4.5, 73), offset=s.samples(0.6), gain=0.9, wrap=True)
    s.mix_into(out, _thunder_roll(4.0, 74), offset=s.samples(5.0), gain=0.7, wrap=True)
    return out


def cricket_sound():
    # Night falls: two crickets answering each other over a hush, as a loop for as long as a
    # night scene lasts. Their chirps and the hush wrap round, and the loop begins inside the
    # first chirp, so it is heard from its first moment and comes round without a seam.
    seconds = CRICKET_LOOP_SECONDS
    n = s.samples(seconds)
    out = s.zeros(n)
    pulse_len = s.samples(0.014)
    pulse_env = [math.sin(math.pi * i / pulse_len) ** 2 for i in range(pulse_len)]
    for carrier, period, start, seed in ((4700.0, 0.52, 0.0, 81), (5300.0, 0.71, 0.25, 82)):
        rng = random.Random(seed)
        t = start
        # The last chirp ends a period before the first comes round again.
        while t < seconds + start - period * 1.1:
            for k in range(rng.choice((3, 4))):
                at = s.samples(t + k * 0.032)
                tone = [math.sin(TAU * carrier * (at + i) / RATE) * e for i, e in enumerate(pulse_env)]
                s.mix_into(out, tone, offset=at, gain=0.8 if carrier < 5000 else 0.55, wrap=True)
            t += period * rng.uniform(0.9, 1.1)
    hush = s.biquad(s.noise(n, 83), "low", 600, circular=True)
    s.mix_into(out, s.normalize(hush, 0.0), gain=0.05)
    return s.level_seam([out], ahead=0.08)[0]


def boat_sound():
    # The boat's little engine, as a seamless loop: a putt-putt of 11 strokes a second with
    # the wash of water under it. 33 strokes in 3 s, and every slow change has a period that
    # divides 3 s, so the end meets the start.
    seconds = BOAT_LOOP_SECONDS
    n = s.samples(seconds)
    out = s.zeros(n)
    rng = random.Random(91)
    strokes = 33
    stroke_len = s.samples(0.085)
    for k in range(strokes):
        f = 110.0 * rng.uniform(0.97, 1.03)
        # strong upper partials: the putt-putt must carry on a small speaker
        body = s.partials(f, 0.085, [(1, 1.0, 0.03), (2, 0.8, 0.022), (3, 0.7, 0.015), (4.2, 0.5, 0.01),
                                     (6, 0.35, 0.008), (8.3, 0.2, 0.006)])
        puff = s.mul(s.lowpass(s.noise(stroke_len, 900 + k), 900), s.decay_env(stroke_len, 0.012, attack=0.001))
        stroke = [a + 0.6 * b for a, b in zip(body, puff)]
        env = s.decay_env(stroke_len, 1.0, attack=0.003)
        stroke = s.mul(stroke, env)
        accent = 1.0 if k % 2 == 0 else 0.82
        s.mix_into(out, stroke, offset=k * n // strokes, gain=accent * rng.uniform(0.92, 1.0), wrap=True)
    out = s.lowpass(out, 2200, circular=True)
    wash = s.biquad(s.noise(n, 92), "band", 700, q=0.5, circular=True)
    wash = [v * (0.75 + 0.25 * math.sin(TAU * i / n)) for i, v in enumerate(wash)]
    s.mix_into(out, s.normalize(wash, 0.0), gain=0.3 * s.peak(out))
    # The strokes only push one way: the high pass takes their offset out, and the rumble a
    # small speaker cannot play.
    out = s.biquad(out, "high", 190, circular=True)
    # Begun between two strokes, not on one, the loop's level runs on where it comes round.
    return s.level_seam([out], back=seconds / strokes, in_sound=True)[0]


def _bell(freq, seconds):
    """A small glockenspiel bar: a clear fundamental and two bright inharmonic partials."""
    n = s.samples(seconds)
    tone = s.partials(freq, seconds, [(1.0, 1.0, 0.45), (2.76, 0.35, 0.12), (5.4, 0.15, 0.05)])
    return s.mul(tone, s.decay_env(n, 10.0, attack=0.001))


def tool_particle():
    # The sparkle of a finished step: a quick three-note chime going up, with a glitter on top.
    seconds = 1.6
    out = s.zeros(s.samples(seconds))
    for k, freq in enumerate((1318.5, 1568.0, 2093.0)):  # E6 G6 C7
        s.mix_into(out, _bell(freq, seconds - 0.07 * k), offset=s.samples(0.07 * k), gain=0.8)
    rng = random.Random(101)
    for _ in range(10):
        f = rng.uniform(5000, 8000)
        glint = s.mul(s.partials(f, 0.05, [(1, 1, None)]), s.decay_env(s.samples(0.05), 0.012, attack=0.001))
        s.mix_into(out, glint, offset=s.samples(rng.uniform(0.05, 0.45)), gain=rng.uniform(0.05, 0.12))
    return out


def _note(name):
    """'C5' -> its frequency, in equal temperament from A4 = 440 Hz."""
    index = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}[name[0]]
    return 440.0 * 2.0 ** ((index + 12 * (int(name[1:]) - 4)) / 12.0)


def _horn(freq, seconds):
    """A soft brass-like note for the jingles: rounded harmonics, a quick swell, a gentle end."""
    n = s.samples(seconds)
    tone = s.partials(freq, seconds, [(1, 1.0, None), (2, 0.5, None), (3, 0.28, None), (4, 0.12, None),
                                      (5, 0.05, None)])
    return s.mul(tone, s.adsr(n, 0.02, 0.08, 0.7, min(0.25, seconds * 0.5)))


def _jingle(tune, chord, chord_at, seconds):
    """A short tune of (note, start, length) on the horn, doubled by a glockenspiel, landing
    on a chord held by the horns with a low root under it."""
    out = s.zeros(s.samples(seconds))
    for name, start, length in tune:
        f = _note(name)
        s.mix_into(out, _horn(f, length), offset=s.samples(start), gain=0.3)
        s.mix_into(out, _bell(2 * f, min(1.2, seconds - start)), offset=s.samples(start), gain=0.12)
    held = seconds - chord_at
    for name in chord:
        s.mix_into(out, _horn(_note(name), held), offset=s.samples(chord_at), gain=0.16)
    s.mix_into(out, _horn(_note(chord[0]) / 2, held), offset=s.samples(chord_at), gain=0.22)
    return s.fade(out, 0.0, 0.4)


def well_done_jingle():
    # The mid-trip screen's "Well done!": a bright little call going up, on the way again.
    return _jingle([("G4", 0.0, 0.14), ("C5", 0.14, 0.14), ("E5", 0.28, 0.14), ("G5", 0.42, 0.5)],
                   ("C5", "E5", "G5"), 0.42, 1.5)


def trip_complete_jingle():
    # The end-of-trip screen's "Trip complete!": a fuller fanfare that comes home to C.
    tune = [("C5", 0.0, 0.16), ("C5", 0.18, 0.16), ("C5", 0.36, 0.16), ("E5", 0.54, 0.36),
            ("D5", 0.92, 0.16), ("E5", 1.1, 0.16), ("G5", 1.28, 0.9)]
    return _jingle(tune, ("C5", "E5", "G5", "C6"), 1.28, 2.8)


def _claps(seconds, count, seed):
    """A group of children clapping: many short band-limited noise bursts, thinning out."""
    rng = random.Random(seed)
    n = s.samples(seconds)
    out = s.zeros(n)
    clap_len = s.samples(0.05)
    for k in range(count):
        t = seconds * (rng.random() ** 1.4) * 0.9
        burst = s.biquad(s.noise(clap_len, seed * 1000 + k), "band", rng.uniform(1000, 2200), q=1.3)
        burst = s.mul(burst, s.decay_env(clap_len, 0.008, attack=0.0008))
        s.mix_into(out, burst, offset=s.samples(t), gain=rng.uniform(0.4, 1.0))
    return out


def balloon_pop():
    # A rubber balloon bursting: a sharp snap, a rubbery "bop" falling away and a spray of
    # the water it held.
    n = s.samples(0.45)
    m = s.samples(0.05)
    snap = s.mul(s.biquad(s.noise(m, 61), "high", 1800, q=0.7), s.decay_env(m, 0.006, attack=0.0003))
    bop = s.mul(s.sweep(520, 180, 0.18), s.decay_env(s.samples(0.18), 0.04, attack=0.001))
    spray = s.mul(s.biquad(s.noise(n, 62), "band", 2600, q=0.9), s.decay_env(n, 0.09, attack=0.01))
    out = s.zeros(n)
    s.mix_into(out, snap)
    s.mix_into(out, bop, gain=0.7)
    s.mix_into(out, spray, offset=s.samples(0.02), gain=0.3)
    # rounded off, so the snap does not tower over the rest and the pop can be as loud as the
    # other effects under the peak ceiling
    return s.fade(s.soft_clip(out, 3.0), 0.0, 0.05)


def cheer():
    # Celebration: a bright fanfare run, a crowd of children shouting "yay" and clapping.
    seconds = 2.3
    out = s.zeros(s.samples(seconds))
    for k, freq in enumerate((523.25, 659.25, 783.99, 1046.5)):  # C5 E5 G5 C6
        length = 0.6 if k == 3 else 0.16
        n = s.samples(length)
        tone = s.partials(freq, length, [(1, 1.0, None), (2, 0.4, None), (3, 0.25, None), (4, 0.1, None)])
        tone = s.mul(tone, s.adsr(n, 0.005, 0.05, 0.6, min(0.3, length * 0.6)))
        s.mix_into(out, tone, offset=s.samples(0.09 * k), gain=0.22)
    s.mix_into(out, crowd.yay(seconds - 0.15), offset=s.samples(0.15), gain=0.85)
    s.mix_into(out, _claps(seconds - 0.1, 70, 111), offset=s.samples(0.1), gain=0.35)
    return s.fade(out, 0.0, 0.35)


EFFECTS = {
    "tap button.mp3": Effect(tap_button),
    "Pick.mp3": Effect(pick),
    "Put.mp3": Effect(put),
    "Obj_Put.mp3": Effect(obj_put),
    "WaterPut.mp3": Effect(water_put),
    "water_drop.mp3": Effect(water_drop),
    "boat_water.mp3": Effect(boat_water),
    "Crane_Move.mp3": Effect(crane_move, loudness=-20.0),
    "Cannon_Sound.mp3": Effect(cannon_sound),
    "Balloon_Pop.mp3": Effect(balloon_pop),
    # The storm plays under the voices for the whole scene, so it sits a little lower.
    # The loops play under whole scenes and the voices: a little further back.
    "Thunder_Sound1.mp3": Effect(thunder_sound, loop=True, loudness=-20.0),
    "Cricket_Sound.mp3": Effect(cricket_sound, loop=True, loudness=-22.0),
    "Boat-Sound.mp3": Effect(boat_sound, loop=True, loudness=-22.0),
    "cheer.mp3": Effect(cheer),
    "tool_particle.mp3": Effect(tool_particle),
    "well_done_jingle.mp3": Effect(well_done_jingle),
    "trip_complete_jingle.mp3": Effect(trip_complete_jingle),
}
