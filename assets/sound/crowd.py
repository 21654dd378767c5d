"""A crowd of children shouting for joy, made from a few differently pitched speech voices."""

import random
import tempfile
from pathlib import Path

import synth as s
import voices

# Each shout: (word, espeak voice, pitch, start in seconds, gain). Staggered starts and
# different pitches keep the voices from fusing into one.
SHOUTS = [
    ("Yaaay!", "en-us+f4", 92, 0.00, 1.0),
    ("Yaaay!", "en-us+f2", 80, 0.05, 0.8),
    ("Hooray!", "en-us+f5", 88, 0.11, 0.7),
    ("Yaaay!", "en-us+m3", 90, 0.08, 0.6),
    ("Yay!", "en-us+f1", 96, 0.17, 0.6),
    ("Hooray!", "en-us+f3", 84, 0.22, 0.5),
]


def yay(seconds, seed=7):
    rng = random.Random(seed)
    out = s.zeros(s.samples(seconds))
    with tempfile.TemporaryDirectory() as tmp:
        for k, (word, voice, pitch, start, gain) in enumerate(SHOUTS):
            path = Path(tmp) / f"shout{k}.wav"
            v = voices.Voice("shout", voice, pitch=pitch, speed=150 + rng.randrange(0, 30), word_gap=0)
            voices.speak(word, v, path, rate=s.RATE)
            _, (shout,) = s.read_wav(path)
            s.mix_into(out, shout, offset=s.samples(start), gain=gain)
    return out
