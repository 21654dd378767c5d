"""Measures the built sounds, since nobody can listen to a build: format, length, peak, and
for loops whether the end runs into the start without a jump, in the samples or in the level.

python3 assets/sound/check.py --out DIR [--markdown]
"""

import argparse
import math
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True
HERE = Path(__file__).resolve().parent
if str(HERE) not in sys.path:
    sys.path.insert(0, str(HERE))

import effects  # noqa: E402
import loudness  # noqa: E402
import synth  # noqa: E402
import voices  # noqa: E402

MUSIC = "Brinlo_BG_Sound.mp3"


def decode(path):
    """(rate, channel buffers) of a WAV or MP3. MP3s go through lame's decoder, which removes
    the encoder delay and padding, as the game's player does."""
    path = Path(path)
    if path.suffix == ".wav":
        return synth.read_wav(path)
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / "decoded.wav"
        subprocess.run(["lame", "--quiet", "--decode", str(path), str(wav)], check=True)
        return synth.read_wav(wav)


def peak_db(channels):
    top = max(synth.peak(c) for c in channels)
    return 20.0 * math.log10(top) if top else -math.inf


def _click_energy(x, at, width):
    """Energy of the second difference around index `at` of the circular signal x: a click
    is broadband and stands out there, while tones and noise stay small."""
    n = len(x)
    total = 0.0
    for i in range(at - width // 2, at + width // 2):
        d2 = x[(i + 1) % n] - 2.0 * x[i % n] + x[(i - 1) % n]
        total += d2 * d2
    return total


def seam(x, rate):
    """How the last samples of a loop meet its first ones.

    Returns (jump, click): jump is the step across the seam divided by the 99.9th percentile
    of all steps inside the loop; click is the high-frequency energy of the 3 ms around the
    seam divided by the 99th percentile of the same measure at every other place in the loop.
    At most 1, both say the seam does nothing the sound does not do anyway.
    """
    steps = sorted(abs(b - a) for a, b in zip(x, x[1:]))
    typical = steps[int(len(steps) * 0.999)] or 1e-9
    jump = abs(x[0] - x[-1]) / typical
    width = max(8, int(0.003 * rate))
    energies = sorted(_click_energy(x, at, width) for at in range(width, len(x) - width, width))
    reference = energies[int(len(energies) * 0.99)] or 1e-12
    return jump, _click_energy(x, 0, width) / reference


def low_share(rate, channels, cutoff=300.0):
    """The share of a sound's energy below `cutoff` Hz, which a small speaker cannot play."""
    total = sum(v * v for c in channels for v in c)
    if not total:
        return 0.0
    low = sum(v * v for c in channels for v in synth.biquad(synth.biquad(c, "low", cutoff, rate=rate), "low", cutoff, rate=rate))
    return low / total


def measure(path, loop=False):
    rate, channels = decode(path)
    info = {"rate": rate, "channels": len(channels), "seconds": len(channels[0]) / rate,
            "peak_db": peak_db(channels), "samples": len(channels[0]),
            "lufs": loudness.integrated(rate, channels), "below_300": low_share(rate, channels)}
    if loop:
        seams = [seam(c, rate) for c in channels]
        info["seam_jump"] = max(j for j, _ in seams)
        info["seam_click"] = max(c for _, c in seams)
        info["seam_level_db"] = synth.seam_level_step(channels, rate)
    return info


def loops():
    return {name for name, e in effects.EFFECTS.items() if e.loop} | {MUSIC}


def markdown(out_dir):
    out_dir = Path(out_dir)
    lines = ["| Voice | flite voice | Pitch (Hz) | Pace |", "|---|---|---|---|"]
    for v in dict.fromkeys(c.voice for c in voices.CLIPS):
        lines.append(f"| {v.name} | {v.flite} | {v.pitch} ± {v.pitch_spread} | x{v.stretch} slower |")
    lines += ["", "| Clip | Line | Voice | Length (s) | LUFS |", "|---|---|---|---|---|"]
    for clip in voices.CLIPS:
        info = measure(out_dir / clip.file)
        text = voices.spoken_text(clip.line) + ("" if clip.shown else " *")
        own = [f"x{clip.stretch}" if clip.stretch else "", f"{clip.pitch} Hz" if clip.pitch else "",
               f"{clip.pause} s between sentences" if clip.pause else ""]
        speaker = clip.voice.name + (f" ({', '.join(o for o in own if o)})" if any(own) else "")
        lines.append(f"| {clip.file} | {text} | {speaker} | {info['seconds']:.2f} | {info['lufs']:.1f} |")
    lines += ["", "| Sound | Length (s) | Loop | Peak (dBFS) | LUFS |", "|---|---|---|---|---|"]
    for name in [*effects.EFFECTS, MUSIC]:
        loop = name in loops()
        info = measure(out_dir / name, loop)
        seam_note = (f"yes (seam {info['seam_jump']:.2f} / {info['seam_click']:.2f}, "
                     f"level {info['seam_level_db']:+.1f} dB)") if loop else "no"
        lines.append(f"| {name} | {info['seconds']:.2f} | {seam_note} | {info['peak_db']:.1f} | {info['lufs']:.1f} |")
    return "\n".join(lines)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Measures the built sounds.")
    parser.add_argument("--out", required=True, type=Path)
    parser.add_argument("--markdown", action="store_true", help="print the tables of the README")
    args = parser.parse_args(argv)
    if args.markdown:
        print(markdown(args.out))
        return
    for name in [c.file for c in voices.CLIPS] + [*effects.EFFECTS, MUSIC]:
        loop = name in loops()
        info = measure(args.out / name, loop)
        extra = (f" seam step {info['seam_jump']:.2f} click {info['seam_click']:.2f}"
                 f" level {info['seam_level_db']:+.1f} dB") if loop else ""
        print(f"{name:26s} {info['rate']} Hz x{info['channels']} {info['seconds']:6.2f} s "
              f"peak {info['peak_db']:6.2f} dB {info['lufs']:6.1f} LUFS {100 * info['below_300']:3.0f} % below 300 Hz{extra}")


if __name__ == "__main__":
    main()
