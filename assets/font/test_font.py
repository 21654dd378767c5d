"""Tests of the font build: the face and its licence land under their names, and a rebuild
redoes nothing.

python3 -B assets/font/test_font.py
"""

import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))

import build  # noqa: E402


class BuiltFont(unittest.TestCase):
    def test_font_and_licence_are_shipped_once(self):
        with tempfile.TemporaryDirectory() as tmp:
            out, cache = Path(tmp) / "out", Path(tmp) / "cache"
            self.assertEqual(sorted(build.build(out, cache, log=lambda _: None)),
                             sorted([build.FONT, build.LICENSE]))
            # An OpenType face, PostScript ("OTTO") or TrueType outlines.
            self.assertIn((out / build.FONT).read_bytes()[:4], (b"OTTO", b"\x00\x01\x00\x00"))
            licence = (out / build.LICENSE).read_text()
            self.assertIn("Comic Neue", licence)
            self.assertIn("SIL OPEN FONT LICENSE Version 1.1", licence)
            self.assertEqual(build.build(out, cache, log=lambda _: None), [])


if __name__ == "__main__":
    unittest.main()
