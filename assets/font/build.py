"""Ships the game's font: Comic Neue Bold, a free hand-lettered face that stays readable for
young children, under the file name the game asks for, with its licence beside it.

The face is copied unchanged (it keeps its own internal name, as its licence wants for an
unmodified font); only the file is renamed. Debian's copy is an OpenType file with PostScript
outlines, which FreeType loads whatever the extension.

build(out_dir, cache_dir) redoes only what changed (hash stamps in cache_dir).
Run by hand: python3 assets/pipeline/build_assets.py --out DIR --cache DIR --part font
"""

import hashlib
import os
from pathlib import Path

# Debian ships the face with PostScript outlines; a TrueType build, where present, is taken first.
SOURCES = [Path("/usr/share/fonts/truetype/comic-neue/ComicNeue-Bold.ttf"),
           Path("/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf")]
COPYRIGHT = Path("/usr/share/doc/fonts-comic-neue/copyright")
FONT = "cartoonist_kooky.ttf"
LICENSE = "cartoonist_kooky-LICENSE.txt"

PREAMBLE = """\
cartoonist_kooky.ttf is the font Comic Neue Bold, unchanged, by
Craig Rozynski with Hrant Papazian and Brandon Schoech, as packaged by Debian
(fonts-comic-neue). Only the file has been renamed. It is distributed under the SIL Open
Font License, Version 1.1, whose full text follows with the package's copyright notice.

"""


def _contents():
    """The two output files' bytes, or a clear error when the font package is missing."""
    source = next((p for p in SOURCES if p.is_file()), None)
    if source is None or not COPYRIGHT.is_file():
        raise SystemExit("font build: Comic Neue is missing (install fonts-comic-neue, scripts/install-deps.sh)")
    return {FONT: source.read_bytes(), LICENSE: PREAMBLE.encode() + COPYRIGHT.read_bytes()}


def build(out_dir: Path, cache_dir: Path, log=print):
    """Brings the font and its licence up to date in out_dir; returns the names it redid."""
    out_dir, stamps = Path(out_dir), Path(cache_dir)
    out_dir.mkdir(parents=True, exist_ok=True)
    stamps.mkdir(parents=True, exist_ok=True)
    done = []
    for name, data in _contents().items():
        key = hashlib.sha256(data).hexdigest()
        stamp, out = stamps / (name + ".font-stamp"), out_dir / name
        if out.is_file() and stamp.is_file() and stamp.read_text() == key:
            continue
        part = out_dir / (name + ".part")
        part.write_bytes(data)
        os.replace(part, out)
        stamp.write_text(key)
        done.append(name)
        log(f"font: {name}")
    return done

