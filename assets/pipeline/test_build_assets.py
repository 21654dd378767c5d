"""Tests of the picture pipeline: what it renders again, and what it refuses."""

import shutil
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))
import build_assets as ba  # noqa: E402

RSVG = shutil.which("rsvg-convert") or "rsvg-convert"


def square(colour, size=8):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}">'
            f'<rect width="{size}" height="{size}" fill="{colour}"/></svg>')


class PipelineTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(tempfile.mkdtemp())
        self.art = self.root / "art"
        self.art.mkdir()
        self.out = self.root / "out"
        self.cache = self.root / "cache"

    def tearDown(self):
        shutil.rmtree(self.root)

    def write_module(self, name, body):
        (self.art / f"{name}.py").write_text(textwrap.dedent(body))

    def build(self, pictures, prune=True):
        return sorted(ba.build_pictures(pictures, self.out, self.cache, 2, RSVG, prune))

    def test_renders_only_what_changed_and_prunes_what_went(self):
        pics = {"a.png": ("m", square("red")), "b.png": ("m", square("blue")),
                "c.png": ("m", square("green"))}
        self.assertEqual(self.build(pics), ["a.png", "b.png", "c.png"])
        self.assertEqual((self.out / "a.png").read_bytes()[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual(self.build(pics), [])

        pics["b.png"] = ("m", square("yellow"))
        (self.out / "c.png").unlink()  # a lost output comes back even though its SVG is the same
        self.assertEqual(self.build(pics), ["b.png", "c.png"])

        del pics["a.png"]
        (self.out / "sound.wav").write_bytes(b"RIFF")  # not a picture of ours: left alone
        self.build(pics)
        self.assertFalse((self.out / "a.png").exists())
        self.assertTrue((self.out / "sound.wav").exists())

        # a partial build (--only) leaves the other pictures in place
        self.build({"b.png": pics["b.png"]}, prune=False)
        self.assertTrue((self.out / "c.png").exists())

    def test_broken_svg_fails_and_is_retried(self):
        pics = {"ok.png": ("m", square("red")), "bad.png": ("m", "<svg")}
        with self.assertRaises(ba.PipelineError) as e:
            self.build(pics)
        self.assertIn("bad.png", str(e.exception))
        self.assertFalse((self.out / "bad.png").exists())
        pics["bad.png"] = ("m", square("blue"))
        self.assertEqual(self.build(pics), ["bad.png"])

    def test_collects_modules_and_rejects_duplicates_and_bad_names(self):
        self.write_module("helper", "X = 1\n")  # no pictures(): a helper like style.py
        self.write_module("one", """
            import helper
            def pictures():
                return {"Boat_1_1.png": "<svg/>"}
            """)
        self.assertEqual(list(ba.collect_pictures(self.art)), ["Boat_1_1.png"])

        cases = [
            ("two", 'def pictures():\n    return {"Boat_1_1.png": "<svg/>"}\n', "both one and two"),
            ("two", 'def pictures():\n    return {"sub/x.png": "<svg/>"}\n', "bad picture file name"),
            ("two", 'def pictures():\n    return {"x.jpg": "<svg/>"}\n', "bad picture file name"),
            ("two", 'def pictures():\n    return ["x.png"]\n', "must return a dict"),
        ]
        for module, body, message in cases:
            with self.subTest(message=message):
                self.write_module(module, body)
                with self.assertRaises(ba.PipelineError) as e:
                    ba.collect_pictures(self.art)
                self.assertIn(message, str(e.exception))


if __name__ == "__main__":
    unittest.main()
