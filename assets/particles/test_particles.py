"""Tests of the particle build: the definitions read back as the format expects, name
textures that are built beside them, and a rebuild redoes only what changed.

python3 -B assets/particles/test_particles.py
"""

import plistlib
import struct
import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))

import build  # noqa: E402

# Keys whose values the format stores as integers; every other number is a real.
INTEGER_KEYS = {"emitterType", "maxParticles", "blendFuncSource", "blendFuncDestination"}
GL_BLEND_ENUMS = {0, 1, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0305}


def png_size(path):
    data = path.read_bytes()[:24]
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


class BuiltParticles(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.out = Path(self.tmp.name) / "out"
        self.cache = Path(self.tmp.name) / "cache"
        self.done = build.build(self.out, self.cache, log=lambda _: None)

    def tearDown(self):
        self.tmp.cleanup()

    def test_definitions_read_back_with_the_formats_types_and_their_textures(self):
        for name in ("fallingstar.plist", "Tool_Completion.plist"):
            with self.subTest(definition=name):
                with open(self.out / name, "rb") as f:
                    d = plistlib.load(f)
                self.assertEqual(d, build.DEFINITIONS[name])
                for key, value in d.items():
                    if key in INTEGER_KEYS:
                        self.assertIs(type(value), int, key)
                    elif key not in ("textureFileName", "configName"):
                        self.assertIs(type(value), float, key)
                self.assertIn(d["emitterType"], (build.GRAVITY, build.RADIUS))
                self.assertIn(d["blendFuncSource"], GL_BLEND_ENUMS)
                self.assertIn(d["blendFuncDestination"], GL_BLEND_ENUMS)
                self.assertGreater(d["duration"], 0.0)  # a burst, not an endless emitter
                self.assertEqual(png_size(self.out / d["textureFileName"]), (64, 64))

    def test_a_misspelt_key_is_refused(self):
        with self.assertRaises(KeyError):
            build._emitter(gravityY=-10.0)

    def test_rebuild_redoes_only_what_changed(self):
        self.assertEqual(len(self.done), 4)
        self.assertEqual(build.build(self.out, self.cache, log=lambda _: None), [])
        (self.out / "particle_star.png").unlink()
        saved = build.DEFINITIONS
        try:
            build.DEFINITIONS = dict(saved, **{"fallingstar.plist": dict(saved["fallingstar.plist"], speed=1.0)})
            redone = build.build(self.out, self.cache, log=lambda _: None)
        finally:
            build.DEFINITIONS = saved
        self.assertEqual(sorted(redone), ["fallingstar.plist", "particle_star.png"])


if __name__ == "__main__":
    unittest.main()
