"""Builds every sound of the game: the voice clips (WAV), the effects and the tune (MP3).

build(out_dir, cache_dir) writes the named files straight into out_dir and redoes only what
changed: each file's recipe (its text and voice, or the source of its generator, and the
versions of the tools) is hashed into a stamp in cache_dir.

Run by hand: python3 assets/pipeline/build_assets.py --out DIR --cache DIR --part sound
"""

import concurrent.futures
import hashlib
import inspect
import json
import multiprocessing
import os
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source tree free of build litter
HERE = Path(__file__).resolve().parent
if str(HERE) not in sys.path:
    sys.path.insert(0, str(HERE))

import crowd  # noqa: E402
import effects  # noqa: E402
import loudness  # noqa: E402
import makers  # noqa: E402
import music  # noqa: E402
import synth  # noqa: E402
import voices  # noqa: E402

WORKERS = min(4, os.cpu_count() or 1)


def _tool_version(args):
    try:
        out = subprocess.run(args, capture_output=True, text=True, check=False)
    except FileNotFoundError:
        raise SystemExit(f"sound build: {args[0]} is not installed (scripts/install-deps.sh)")
    return (out.stdout or out.stderr).strip().splitlines()[0]


def tool_versions():
    return {
        "flite": _tool_version(["flite", "--version"]),
        "sox": _tool_version(["sox", "--version"]),
        "lame": _tool_version(["lame", "--version"]),
    }


def _source_closure(module, func):
    """The source of `func` and of every helper of its module it calls, however deeply, so
    that editing a shared helper rebuilds exactly the sounds that use it."""
    seen, stack, parts = set(), [func], []
    while stack:
        f = stack.pop()
        if f.__name__ in seen:
            continue
        seen.add(f.__name__)
        parts.append(inspect.getsource(f))
        code_names = set(f.__code__.co_names)
        for const in f.__code__.co_consts:
            if inspect.iscode(const):
                code_names |= set(const.co_names)
        for name in sorted(code_names):
            obj = getattr(module, name, None)
            if inspect.isfunction(obj) and obj.__module__ == module.__name__:
                stack.append(obj)
    return "\n".join(sorted(parts))


def _module_source(module):
    return inspect.getsource(module)


def speech_recipe(versions):
    """What every spoken sound depends on besides its text and voice."""
    return {"source": "".join(inspect.getsource(f) for f in (voices.speak, voices.flite_args, voices._sox, voices.level,
                                                             voices.make_clip)),
            "cleanup": voices.CLEANUP, "rate": voices.RATE, "loudness": voices.LOUDNESS,
            "ceiling": voices.PEAK_CEILING, "tolerance": voices.LOUDNESS_TOLERANCE,
            "meter": _module_source(loudness), "flite": versions["flite"], "sox": versions["sox"]}


class Job:
    def __init__(self, name, recipe, kind):
        self.name = name
        self.kind = kind
        self.key = hashlib.sha256(json.dumps(recipe, sort_keys=True).encode()).hexdigest()


def jobs(versions):
    """Every sound file, with the recipe whose hash decides whether it must be redone."""
    out = []
    synth_src = _module_source(synth)
    speech = speech_recipe(versions)
    for clip in voices.CLIPS:
        recipe = {"text": voices.speech_input(clip), "voice": vars(voices.clip_voice(clip)), "speech": speech}
        out.append(Job(clip.file, recipe, "voice"))
    for name, effect in effects.EFFECTS.items():
        recipe = {"source": _source_closure(effects, effect.make), "synth": synth_src,
                  "loop": effect.loop, "loudness": effect.loudness, "lame": makers.LAME_EFFECT,
                  "encode": inspect.getsource(makers.encode_mp3) + inspect.getsource(makers.finish_effect)
                  + inspect.getsource(makers.effect_gain) + _module_source(loudness),
                  "ceiling": makers.EFFECT_CEILING_DB,
                  "fade": makers.ONE_SHOT_FADE, "tolerance": makers.PEAK_TOLERANCE_DB,
                  "versions": versions}
        if effect.make is effects.cheer:
            recipe["crowd"] = _module_source(crowd)
            recipe["speech"] = speech
        out.append(Job(name, recipe, "effect"))
    out.append(Job("Brinlo_BG_Sound.mp3", {"music": _module_source(music), "synth": synth_src,
                                            "lame": makers.LAME_MUSIC, "peak": makers.MUSIC_PEAK_DB,
                                            "encode": inspect.getsource(makers.encode_mp3),
                                            "tolerance": makers.PEAK_TOLERANCE_DB, "versions": versions}, "music"))
    return out


STAMP = ".sound-stamp"


def build(out_dir: Path, cache_dir: Path, log=print):
    """Brings every sound in out_dir up to date; returns the names it had to redo. A sound
    that left the tables is removed from out_dir, so it cannot linger in the game's folder."""
    out_dir, stamps = Path(out_dir), Path(cache_dir)
    out_dir.mkdir(parents=True, exist_ok=True)
    stamps.mkdir(parents=True, exist_ok=True)
    all_jobs = jobs(tool_versions())
    known = {j.name for j in all_jobs}
    for stamp in stamps.glob("*" + STAMP):
        name = stamp.name[: -len(STAMP)]
        if name not in known:
            (out_dir / name).unlink(missing_ok=True)
            stamp.unlink()
    todo = []
    for job in all_jobs:
        stamp = stamps / (job.name + STAMP)
        if (out_dir / job.name).is_file() and stamp.is_file() and stamp.read_text() == job.key:
            continue
        todo.append(job)
    if not todo:
        return []
    # Speech and encoding wait on other programs, synthesis on Python: separate processes
    # keep both busy. Fork keeps this module's path set-up in the workers.
    context = multiprocessing.get_context("fork")
    with concurrent.futures.ProcessPoolExecutor(WORKERS, mp_context=context) as pool:
        # The tune takes longest, so it starts first.
        ordered = sorted(todo, key=lambda j: j.kind != "music")
        futures = {pool.submit(makers.make, j.kind, j.name, str(out_dir)): j for j in ordered}
        for future in concurrent.futures.as_completed(futures):
            job = futures[future]
            future.result()
            (stamps / (job.name + STAMP)).write_text(job.key)
            log(f"sound: {job.name}")
    return [j.name for j in todo]

