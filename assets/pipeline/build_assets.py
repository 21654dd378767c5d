#!/usr/bin/env python3
"""Builds every asset of the game into one folder.

Pictures come from the modules in assets/art: each module that defines `pictures()` returns
{file name: SVG document text}. Only pictures whose SVG changed since the last run are
rendered again (a hash stamp per picture lives in the cache folder). Sounds, the font and the
particle files are built by the `build(out_dir, cache_dir)` function of assets/sound/build.py,
assets/font/build.py and assets/particles/build.py, each responsible for its own skipping.

Usage: build_assets.py --out DIR --cache DIR [-j N] [--only GLOB ...]
       build_assets.py --icons DIR --icon-name NAME   (the desktop icon, from art/icon.py)
"""

import argparse
import concurrent.futures
import fnmatch
import hashlib
import importlib.util
import os
import shutil
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source tree free of build litter

ASSETS_DIR = Path(__file__).resolve().parent.parent
ART_DIR = ASSETS_DIR / "art"
OTHER_BUILDERS = ("sound", "font", "particles")

# Bump when the rendering changes in a way the SVG text does not show (e.g. new rsvg flags).
RENDER_VERSION = "1"


class PipelineError(Exception):
    pass


def load_module(path: Path, name: str):
    found = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def collect_pictures(art_dir: Path) -> dict:
    """Returns {file name: (module name, svg text)} over all art modules."""
    if str(art_dir) not in sys.path:
        sys.path.insert(0, str(art_dir))  # lets art modules `import style`
    found = {}
    for path in sorted(art_dir.glob("*.py")):
        if path.name.startswith("_"):
            continue
        module = load_module(path, "art_" + path.stem)
        make = getattr(module, "pictures", None)
        if make is None:
            continue
        pics = make()
        if not isinstance(pics, dict):
            raise PipelineError(f"{path.name}: pictures() must return a dict")
        for name, svg in pics.items():
            if not isinstance(name, str) or not name.endswith(".png") or "/" in name or name.startswith("."):
                raise PipelineError(f"{path.name}: bad picture file name {name!r}")
            if not isinstance(svg, str):
                raise PipelineError(f"{path.name}: {name} is not SVG text")
            if name in found:
                raise PipelineError(f"{name} is made by both {found[name][0]} and {path.stem}")
            found[name] = (path.stem, svg)
    return found


def digest(svg: str) -> str:
    return hashlib.sha256((RENDER_VERSION + "\n" + svg).encode("utf-8")).hexdigest()


class PictureCache:
    """Hash stamps of the pictures rendered into an output folder."""

    def __init__(self, cache_dir: Path):
        self.stamps = cache_dir / "pictures"
        self.sources = cache_dir / "svg"
        self.stamps.mkdir(parents=True, exist_ok=True)
        self.sources.mkdir(parents=True, exist_ok=True)

    def stamp_path(self, name: str) -> Path:
        return self.stamps / (name + ".sha256")

    def is_current(self, name: str, hash_: str, out_dir: Path) -> bool:
        stamp = self.stamp_path(name)
        return (out_dir / name).exists() and stamp.exists() and stamp.read_text() == hash_

    def mark(self, name: str, hash_: str) -> None:
        self.stamp_path(name).write_text(hash_)

    def stamped_names(self) -> set:
        return {p.name[: -len(".sha256")] for p in self.stamps.glob("*.sha256")}

    def forget(self, name: str) -> None:
        self.stamp_path(name).unlink(missing_ok=True)
        (self.sources / (name[:-4] + ".svg")).unlink(missing_ok=True)


def render(rsvg: str, svg_path: Path, out_path: Path) -> None:
    tmp = out_path.with_name(out_path.name + ".tmp")
    result = subprocess.run([rsvg, "--format=png", "-o", str(tmp), str(svg_path)],
                            capture_output=True, text=True)
    if result.returncode != 0 or not tmp.exists():
        tmp.unlink(missing_ok=True)
        raise PipelineError(f"{out_path.name}: rsvg-convert failed: {result.stderr.strip()}")
    os.replace(tmp, out_path)  # a half-written picture never sits under its real name


def build_pictures(pictures: dict, out_dir: Path, cache_dir: Path, jobs: int, rsvg: str,
                   prune: bool = True) -> list:
    """Renders the changed pictures; returns the names rendered."""
    out_dir.mkdir(parents=True, exist_ok=True)
    cache = PictureCache(cache_dir)
    todo = []
    for name, (_, svg) in sorted(pictures.items()):
        hash_ = digest(svg)
        if cache.is_current(name, hash_, out_dir):
            continue
        svg_path = cache.sources / (name[:-4] + ".svg")
        svg_path.write_text(svg, encoding="utf-8")
        todo.append((name, hash_, svg_path))

    errors = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        futures = {pool.submit(render, rsvg, svg_path, out_dir / name): (name, hash_)
                   for name, hash_, svg_path in todo}
        for future in concurrent.futures.as_completed(futures):
            name, hash_ = futures[future]
            try:
                future.result()
                cache.mark(name, hash_)
            except PipelineError as e:
                errors.append(str(e))
    if errors:
        raise PipelineError("\n".join(sorted(errors)))

    if prune:
        # A picture dropped from the sources must not linger in the game's folder.
        for name in cache.stamped_names() - set(pictures):
            (out_dir / name).unlink(missing_ok=True)
            cache.forget(name)
    return [name for name, _, _ in todo]


def check_font(family="Comic Neue") -> None:
    """Warns when the lettering font is missing: rsvg-convert would quietly substitute another."""
    fc_match = shutil.which("fc-match")
    if not fc_match:
        return
    found = subprocess.run([fc_match, "-f", "%{family}", family], capture_output=True, text=True).stdout
    if family.lower() not in found.lower():
        print(f"build_assets: warning: font '{family}' not found (fonts-comic-neue); "
              f"titles and buttons will use '{found}'", file=sys.stderr)


def run_other_builders(assets_dir: Path, out_dir: Path, cache_dir: Path, only: str = "") -> None:
    for folder in OTHER_BUILDERS:
        if only and folder != only:
            continue
        path = assets_dir / folder / "build.py"
        if not path.exists():
            continue
        module = load_module(path, f"{folder}_build")
        sub_cache = cache_dir / folder
        sub_cache.mkdir(parents=True, exist_ok=True)
        module.build(out_dir, sub_cache)


ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def build_icons(art_dir: Path, out_dir: Path, name: str, rsvg: str) -> None:
    """The desktop icon as a hicolor theme tree: the SVG as the scalable icon and a PNG at each
    usual size, under out_dir/hicolor/."""
    if str(art_dir) not in sys.path:
        sys.path.insert(0, str(art_dir))
    svg = load_module(art_dir / "icon.py", "art_icon").icon()
    scalable = out_dir / "hicolor" / "scalable" / "apps" / f"{name}.svg"
    scalable.parent.mkdir(parents=True, exist_ok=True)
    scalable.write_text(svg, encoding="utf-8")
    for size in ICON_SIZES:
        png = out_dir / "hicolor" / f"{size}x{size}" / "apps" / f"{name}.png"
        png.parent.mkdir(parents=True, exist_ok=True)
        result = subprocess.run([rsvg, "--format=png", "-w", str(size), "-h", str(size), "-o", str(png), str(scalable)],
                                capture_output=True, text=True)
        if result.returncode != 0:
            raise PipelineError(f"icon {size}: rsvg-convert failed: {result.stderr.strip()}")


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(description="Build the game's assets.")
    parser.add_argument("--out", type=Path, help="folder the game reads its assets from")
    parser.add_argument("--cache", type=Path, help="folder for stamps and intermediate files")
    parser.add_argument("-j", "--jobs", type=int, default=min(4, os.cpu_count() or 1))
    parser.add_argument("--rsvg", default=shutil.which("rsvg-convert") or "rsvg-convert",
                        help="path of rsvg-convert")
    parser.add_argument("--only", action="append", metavar="GLOB",
                        help="build only the pictures matching GLOB (skips sounds, font, particles)")
    parser.add_argument("--part", choices=OTHER_BUILDERS,
                        help="build only the sounds, the font or the particles (no pictures)")
    parser.add_argument("--icons", type=Path, metavar="DIR", help="build only the desktop icon, into DIR/hicolor")
    parser.add_argument("--icon-name", default="icon", help="the icon's file name in the theme")
    args = parser.parse_args(argv)

    try:
        if args.icons:
            build_icons(ART_DIR, args.icons, args.icon_name, args.rsvg)
            return 0
        if not args.out or not args.cache:
            parser.error("--out and --cache are needed")
        if args.part:
            run_other_builders(ASSETS_DIR, args.out, args.cache, only=args.part)
            return 0
        check_font()
        pictures = collect_pictures(ART_DIR)
        if args.only:
            chosen = {n: v for n, v in pictures.items() if any(fnmatch.fnmatch(n, g) for g in args.only)}
            done = build_pictures(chosen, args.out, args.cache, args.jobs, args.rsvg, prune=False)
        else:
            done = build_pictures(pictures, args.out, args.cache, args.jobs, args.rsvg)
        print(f"pictures: {len(pictures)} known, {len(done)} rendered")
        if not args.only:
            run_other_builders(ASSETS_DIR, args.out, args.cache)
    except PipelineError as e:
        print(f"build_assets: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
