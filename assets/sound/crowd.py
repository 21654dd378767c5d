"""A crowd of children shouting for joy, made from a few differently pitched speech voices."""

import random
import tempfile
from pathlib import Path

import synth as s
import voices

# Each shout: (word, flite voice, pitch in Hz, start in seconds, gain). Staggered starts and
# different pitches keep the voices from fusing into one.
SHOUTS = [
    ("Yaaay!", "slt", 290, 0.00, 1.0),
    ("Yaaay!", "slt", 250, 0.05, 0.8),
    ("Hooray!", "slt", 270, 0.11, 0.7),
    ("Yaaay!", "kal16", 210, 0.08, 0.6),
    ("Yay!", "slt", 310, 0.17, 0.6),
    ("Hooray!", "rms", 200, 0.22, 0.5),
]


def yay(seconds, seed=7):
    rng = random.Random(seed)
    out = s.zeros(s.samples(seconds))
    with tempfile.TemporaryDirectory() as tmp:
        for k, (word, voice, pitch, start, gain) in enumerate(SHOUTS):
            path = Path(tmp) / f"shout{k}.wav"
            v = voices.Voice("shout", voice, pitch=pitch, pitch_spread=40, stretch=0.9 + rng.randrange(0, 20) / 100)
            voices.speak(word, v, path, rate=s.RATE)
            _, (shout,) = s.read_wav(path)
            s.mix_into(out, shout, offset=s.samples(start), gain=gain)
    return out
