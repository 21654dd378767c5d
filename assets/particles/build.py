"""Builds the two particle definitions (XML property lists in the common emitter format) and
the textures they name, rendered from the SVGs beside this file.

build(out_dir, cache_dir) redoes only what changed (hash stamps in cache_dir).
Run by hand: python3 assets/pipeline/build_assets.py --out DIR --cache DIR --part particles
"""

import hashlib
import os
import plistlib
import subprocess
from pathlib import Path

HERE = Path(__file__).resolve().parent

# Blend factors as the format stores them: the OpenGL enums.
GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA = 1, 0x0302, 0x0303

GRAVITY, RADIUS = 0, 1

TEXTURES = {"particle_star.png": ("particle_star.svg", 64), "particle_sparkle.png": ("particle_sparkle.svg", 64)}


def _color(prefix, r, g, b, a):
    return {f"{prefix}Red": r, f"{prefix}Green": g, f"{prefix}Blue": b, f"{prefix}Alpha": a}


def _emitter(**values):
    """Every key of the format with a neutral value, then the given ones: readers that do not
    treat a missing key as zero still get a complete definition."""
    d = {
        "configName": "", "emitterType": GRAVITY, "maxParticles": 100, "duration": -1.0,
        "particleLifespan": 1.0, "particleLifespanVariance": 0.0,
        "angle": 90.0, "angleVariance": 0.0,
        "sourcePositionx": 0.0, "sourcePositiony": 0.0,
        "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
        "speed": 0.0, "speedVariance": 0.0, "gravityx": 0.0, "gravityy": 0.0,
        "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
        "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
        "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
        "startParticleSize": 10.0, "startParticleSizeVariance": 0.0,
        "finishParticleSize": 10.0, "finishParticleSizeVariance": 0.0,
        "rotationStart": 0.0, "rotationStartVariance": 0.0, "rotationEnd": 0.0, "rotationEndVariance": 0.0,
        **_color("startColor", 1.0, 1.0, 1.0, 1.0), **_color("startColorVariance", 0.0, 0.0, 0.0, 0.0),
        **_color("finishColor", 1.0, 1.0, 1.0, 0.0), **_color("finishColorVariance", 0.0, 0.0, 0.0, 0.0),
        "blendFuncSource": GL_ONE, "blendFuncDestination": GL_ONE_MINUS_SRC_ALPHA,
        "textureFileName": "",
    }
    unknown = set(values) - set(d) - {"emissionRate"}
    if unknown:
        raise KeyError(f"not keys of the format: {sorted(unknown)}")
    d.update(values)
    return d


# The celebration: golden stars pop up all over the screen and tumble down. The system sits
# at the screen's centre, so the source spread is half the screen each way. About 150 stars
# come out in the first second and the last are gone by 2.3 s.
FALLING_STAR = _emitter(
    configName="fallingstar", emitterType=GRAVITY, maxParticles=150, duration=1.0,
    particleLifespan=1.0, particleLifespanVariance=0.3,
    angle=90.0, angleVariance=55.0, speed=170.0, speedVariance=90.0,
    gravityx=0.0, gravityy=-520.0,
    sourcePositionVariancex=512.0, sourcePositionVariancey=384.0,
    startParticleSize=44.0, startParticleSizeVariance=16.0,
    finishParticleSize=6.0, finishParticleSizeVariance=3.0,
    rotationStart=0.0, rotationStartVariance=180.0, rotationEnd=0.0, rotationEndVariance=360.0,
    **_color("startColor", 1.0, 0.96, 0.82, 1.0), **_color("startColorVariance", 0.0, 0.04, 0.18, 0.0),
    # Stars shrink away rather than fade: a star half see-through over the blue sea reads as
    # a muddy olive, so they stay nearly solid gold down to a speck.
    **_color("finishColor", 1.0, 0.9, 0.6, 0.7),
    blendFuncSource=GL_ONE, blendFuncDestination=GL_ONE_MINUS_SRC_ALPHA,
    textureFileName="particle_star.png",
)

# A finished step: a ring of glints that bursts out from the spot and swirls as it fades,
# all within about 100 points and 1.2 s. In radius mode a particle travels from maxRadius to
# minRadius, so the ring grows from 15 to 85 points.
TOOL_COMPLETION = _emitter(
    configName="Tool_Completion", emitterType=RADIUS, maxParticles=48, duration=0.3,
    emissionRate=160.0, particleLifespan=0.7, particleLifespanVariance=0.15,
    angle=0.0, angleVariance=180.0,
    maxRadius=15.0, maxRadiusVariance=5.0, minRadius=85.0, minRadiusVariance=10.0,
    rotatePerSecond=90.0, rotatePerSecondVariance=30.0,
    startParticleSize=30.0, startParticleSizeVariance=10.0,
    finishParticleSize=8.0, finishParticleSizeVariance=4.0,
    rotationStart=0.0, rotationStartVariance=45.0, rotationEnd=90.0, rotationEndVariance=45.0,
    **_color("startColor", 1.0, 1.0, 0.8, 1.0), **_color("startColorVariance", 0.0, 0.1, 0.2, 0.0),
    **_color("finishColor", 0.6, 0.9, 1.0, 0.0),
    blendFuncSource=GL_SRC_ALPHA, blendFuncDestination=GL_ONE,
    textureFileName="particle_sparkle.png",
)

DEFINITIONS = {"fallingstar.plist": FALLING_STAR, "Tool_Completion.plist": TOOL_COMPLETION}


def _rsvg_version():
    out = subprocess.run(["rsvg-convert", "--version"], capture_output=True, text=True, check=True)
    return out.stdout.strip()


STAMP = ".particles-stamp"


def _up_to_date(out_path, stamp, key):
    return out_path.is_file() and stamp.is_file() and stamp.read_text() == key


def build(out_dir: Path, cache_dir: Path, log=print):
    """Brings both definitions and their textures up to date; returns the names it redid."""
    out_dir, stamps = Path(out_dir), Path(cache_dir)
    out_dir.mkdir(parents=True, exist_ok=True)
    stamps.mkdir(parents=True, exist_ok=True)
    done = []
    for name, definition in DEFINITIONS.items():
        data = plistlib.dumps(definition, fmt=plistlib.FMT_XML, sort_keys=True)
        key = hashlib.sha256(data).hexdigest()
        stamp = stamps / (name + STAMP)
        if _up_to_date(out_dir / name, stamp, key):
            continue
        part = out_dir / (name + ".part")
        part.write_bytes(data)
        os.replace(part, out_dir / name)
        stamp.write_text(key)
        done.append(name)
    version = None
    for name, (svg, size) in TEXTURES.items():
        version = version or _rsvg_version()
        key = hashlib.sha256((HERE / svg).read_bytes() + f"{size} {version}".encode()).hexdigest()
        stamp = stamps / (name + STAMP)
        if _up_to_date(out_dir / name, stamp, key):
            continue
        part = out_dir / (name + ".part")
        subprocess.run(["rsvg-convert", "-f", "png", "-w", str(size), "-h", str(size), "-o", str(part),
                        str(HERE / svg)], check=True)
        os.replace(part, out_dir / name)
        stamp.write_text(key)
        done.append(name)
    for name in done:
        log(f"particles: {name}")
    return done

