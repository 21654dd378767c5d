"""Makes one sound file: speaks a clip, or renders and encodes an effect or the tune.

Kept apart from build.py so that worker processes can find these functions by module name.
"""

import math
import os
import subprocess
import tempfile
from pathlib import Path

import effects
import loudness
import music
import synth
import voices

# One-shots are encoded mono; the tune is stereo. CBR with lame's info frame, which carries
# the encoder delay and padding so decoders can give back the exact samples (loops need it).
LAME_EFFECT = ["-m", "m", "--cbr", "-b", "112", "-q", "2", "--noreplaygain"]
LAME_MUSIC = ["-m", "j", "--cbr", "-b", "160", "-q", "2", "--noreplaygain"]
PEAK_TOLERANCE_DB = 0.15
ONE_SHOT_FADE = 0.03
MUSIC_PEAK_DB = -1.0
EFFECT_CEILING_DB = -1.0


def encode_mp3(channels, out_path, lame_args, peak_db, gain=None):
    """Encodes with lame into out_path so that the decoded file peaks at peak_db; or, given a
    `gain`, at that gain unless the decoded peak would pass peak_db.

    Encoding moves peaks by a fraction of a dB either way (more on sharp attacks), so the file
    is decoded, measured and, if it missed, encoded again with the gain corrected."""
    top = max(synth.peak(c) for c in channels)
    exact = gain is None
    if exact:
        gain = 10.0 ** (peak_db / 20.0) / top if top else 1.0
    part = out_path.with_name(out_path.name + ".part")
    with tempfile.TemporaryDirectory() as tmp:
        wav, decoded = Path(tmp) / "in.wav", Path(tmp) / "decoded.wav"
        for _ in range(4):
            synth.write_wav(wav, [synth.scale(c, gain) for c in channels])
            subprocess.run(["lame", "--quiet", *lame_args, str(wav), str(part)], check=True)
            subprocess.run(["lame", "--quiet", "--decode", str(part), str(decoded)], check=True)
            got = max(synth.peak(c) for c in synth.read_wav(decoded)[1])
            miss_db = 20.0 * math.log10(got) - peak_db if got else 0.0
            if abs(miss_db) <= PEAK_TOLERANCE_DB or (not exact and miss_db <= 0.0):
                break
            gain *= 10.0 ** (-(miss_db + (0.0 if exact else PEAK_TOLERANCE_DB)) / 20.0)
    os.replace(part, out_path)


def finish_effect(effect):
    # No sound may sit off centre: a DC offset costs headroom and thumps when it starts.
    x = synth.biquad(effect.make(), "high", 20.0, circular=effect.loop)
    if not effect.loop:
        # A one-shot ends on silence: drop the inaudible tail, then close it without a click.
        x = synth.fade(synth.trim_tail(x, -60.0), 0.0, ONE_SHOT_FADE)
    return x


def effect_gain(effect, x):
    """The gain that puts the effect at its loudness."""
    level = loudness.integrated(synth.RATE, [x])
    return 10.0 ** ((effect.loudness - level) / 20.0) if level != -math.inf else 1.0


def make(kind, name, out_dir):
    """Writes the sound `name` of the given kind ("voice", "effect", "music") into out_dir."""
    out_path = Path(out_dir) / name
    if kind == "voice":
        clip = next(c for c in voices.CLIPS if c.file == name)
        part = out_path.with_name(out_path.name + ".part.wav")
        voices.make_clip(clip, part)
        os.replace(part, out_path)
    elif kind == "effect":
        effect = effects.EFFECTS[name]
        x = finish_effect(effect)
        # at its loudness; a sound too spiky to get there under the ceiling stays a little quieter
        encode_mp3([x], out_path, LAME_EFFECT, EFFECT_CEILING_DB, gain=effect_gain(effect, x))
    else:
        left, right = music.render()
        encode_mp3([left, right], out_path, LAME_MUSIC, MUSIC_PEAK_DB)
    return name
