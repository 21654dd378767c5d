"""How well an off-the-shelf speech recogniser understands each voice clip: the word error
rate of pocketsphinx's US English model against the clip's line. A clip a machine cannot make
out is a clip a young child will struggle with too.

python3 -B assets/sound/intelligibility.py --out DIR [--markdown]

Needs Debian's pocketsphinx and pocketsphinx-en-us (scripts/install-deps.sh). The captain's
name is not English: the model's language model has no "wendo", so the recogniser could never
hear it, however clearly said. The name borrows the place of a name the model knows, with
Wendo's own sounds as a second pronunciation of it, and that name counts as "wendo".
"""

import argparse
import re
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True
HERE = Path(__file__).resolve().parent
if str(HERE) not in sys.path:
    sys.path.insert(0, str(HERE))

import voices  # noqa: E402

MODEL = Path("/usr/share/pocketsphinx/model/en-us")
# name -> (a word of the language model it stands in for, the name's sounds)
NAMES = {"wendo": ("wendy", "W EH N D OW")}


def words(text):
    text = text.lower().replace("'", "")
    return re.findall(r"[a-z]+", text)


def heard_words(text):
    """The words of what the recogniser heard, each stand-in read as the name it holds."""
    stand_ins = {word: name for name, (word, _) in NAMES.items()}
    return [stand_ins.get(w, w) for w in words(text)]


def edit_distance(ref, hyp):
    row = list(range(len(hyp) + 1))
    for i, r in enumerate(ref, 1):
        prev, row[0] = row[0], i
        for j, h in enumerate(hyp, 1):
            prev, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, prev + (r != h))
    return row[len(hyp)]


def dictionary(folder):
    path = Path(folder) / "words.dict"
    base = (MODEL / "cmudict-en-us.dict").read_text(encoding="utf-8", errors="replace")
    path.write_text(base + "".join(f"{word}(9) {sounds}\n" for word, sounds in NAMES.values()), encoding="utf-8")
    return path


def recognise(wav, folder, dict_path):
    pcm = Path(folder) / "clip16k.wav"
    # -R: the same dither every time, or a word on the edge would be heard one way or the other
    # from run to run.
    subprocess.run(["sox", "-R", str(wav), "-r", "16000", "-c", "1", "-b", "16", str(pcm)], check=True)
    out = subprocess.run(["pocketsphinx_continuous", "-infile", str(pcm), "-hmm", str(MODEL / "en-us"),
                          "-lm", str(MODEL / "en-us.lm.bin"), "-dict", str(dict_path), "-logfn", "/dev/null"],
                         capture_output=True, text=True, check=True)
    return " ".join(out.stdout.split())


def measure(out_dir):
    """[(clip, heard, errors, words)] for every voice clip in out_dir."""
    rows = []
    with tempfile.TemporaryDirectory() as tmp:
        dict_path = dictionary(tmp)
        for clip in voices.CLIPS:
            heard = recognise(Path(out_dir) / clip.file, tmp, dict_path)
            ref = words(voices.spoken_text(clip.line))
            rows.append((clip, heard, edit_distance(ref, heard_words(heard)), len(ref)))
    return rows


def main(argv=None):
    parser = argparse.ArgumentParser(description="Word error rate of every voice clip.")
    parser.add_argument("--out", required=True, type=Path, help="the built asset folder")
    parser.add_argument("--markdown", action="store_true")
    args = parser.parse_args(argv)
    rows = measure(args.out)
    if args.markdown:
        print("| Clip | Heard | Word errors |\n|---|---|---|")
    for clip, heard, errors, n in rows:
        if args.markdown:
            print(f"| {clip.file} | {heard} | {errors}/{n} |")
        else:
            print(f"{clip.file:26s} {100.0 * errors / n:5.0f} %  {heard}")
    total_errors, total = sum(r[2] for r in rows), sum(r[3] for r in rows)
    print(f"overall word error rate: {100.0 * total_errors / total:.1f} % ({total_errors} of {total} words)")


if __name__ == "__main__":
    main()
