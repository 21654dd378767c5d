"""Tests of the sound build: what the clips say, that every file decodes and measures as it
should (format, loudness and peak, silence at the ends, loops without a seam), and that a rebuild redoes
only what changed.

python3 -B assets/sound/test_sound.py
"""

import dataclasses
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))

import build  # noqa: E402
import check  # noqa: E402
import effects  # noqa: E402
import loudness  # noqa: E402
import makers  # noqa: E402
import music  # noqa: E402
import synth  # noqa: E402
import voices  # noqa: E402


def quiet():
    return lambda _: None


class SpokenText(unittest.TestCase):
    def test_cloud_text_becomes_one_sentence(self):
        cases = [
            ("The weather is \ngetting stormy.", "The weather is getting stormy."),
            ("Hi Wendo. Please take this \n Puppy and deliver it", "Hi Wendo. Please take this Puppy and deliver it"),
            ("Thank you,Wendo.", "Thank you, Wendo."),
            ("No problem.Come \ninto the boat.", "No problem. Come into the boat."),
            ("Hi Wendo. Can \nyou drop this fruit\n for me?", "Hi Wendo. Can you drop this fruit for me?"),
            ("Don't worry, I am coming!", "Don't worry, I am coming!"),
        ]
        for line, spoken in cases:
            with self.subTest(line=line):
                self.assertEqual(voices.spoken_text(line), spoken)

    def test_a_pause_between_sentences_leaves_the_words_as_they_are(self):
        paused = [c for c in voices.CLIPS if c.pause]
        self.assertTrue(paused)
        for clip in voices.CLIPS:
            with self.subTest(clip=clip.file):
                read = voices.speech_input(clip)
                self.assertEqual(" ".join(re.sub(r"<[^>]+>", "", read).split()), voices.spoken_text(clip.line))
                self.assertEqual(read.count("<break"), len(re.findall(r"[.!?] ", voices.spoken_text(clip.line))) if clip.pause else 0)

    def test_every_clip_is_a_distinct_wav_with_words(self):
        names = [c.file for c in voices.CLIPS]
        self.assertEqual(len(names), len(set(names)))
        for clip in voices.CLIPS:
            self.assertTrue(clip.file.endswith(".wav"), clip.file)
            self.assertRegex(voices.spoken_text(clip.line), r"^[A-Z][A-Za-z ,.!?']+$", clip.file)


class RecipeStamps(unittest.TestCase):
    def test_an_effect_depends_on_the_helpers_it_calls_and_no_others(self):
        splash_users = build._source_closure(effects, effects.boat_water)
        self.assertIn("def _splash(", splash_users)
        self.assertIn("def _bubbles(", splash_users)
        tap = build._source_closure(effects, effects.tap_button)
        self.assertNotIn("def _splash(", tap)
        self.assertNotIn("def _bubbles(", tap)


class BuiltSounds(unittest.TestCase):
    """Builds everything once into a scratch folder and measures it."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.out = Path(cls.tmp.name) / "out"
        cls.cache = Path(cls.tmp.name) / "cache"
        build.build(cls.out, cls.cache, log=quiet())

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_voice_clips_are_mono_16_bit_trimmed_and_levelled(self):
        for clip in voices.CLIPS:
            with self.subTest(clip=clip.file):
                path = self.out / clip.file
                info = subprocess.run(["soxi", str(path)], capture_output=True, text=True, check=True).stdout
                self.assertRegex(info, r"Channels\s*: 1")
                self.assertRegex(info, r"Precision\s*: 16-bit")
                rate, (x,) = synth.read_wav(path)
                self.assertGreaterEqual(rate, 22050)
                # Levelled: every clip as loud as the others, none clipped or silent.
                self.assertAlmostEqual(loudness.integrated(rate, [x]), voices.LOUDNESS, delta=1.0)
                self.assertLessEqual(check.peak_db([x]), voices.PEAK_CEILING + 0.1)
                # Trimmed: speech (above -40 dBFS) begins and ends within a short pad of the
                # file's ends, and the ends themselves are quiet.
                audible = [i for i, v in enumerate(x) if abs(v) > 0.01]
                self.assertLess(audible[0] / rate, 0.05)
                self.assertLess((len(x) - audible[-1]) / rate, 0.1)
                self.assertLess(max(abs(v) for v in x[:20] + x[-20:]), 0.01)
                # A child-friendly pace: a line is neither gabbled nor dragged out (a line
                # read out letter by letter, or with its markup spoken, would be far too long).
                words = len(voices.spoken_text(clip.line).split())
                self.assertGreater(len(x) / rate / words, 0.25)
                self.assertLess(len(x) / rate / words, 0.75)

    def test_effects_decode_at_their_loudness_and_the_tune_at_its_peak(self):
        for name, effect in [*effects.EFFECTS.items(), (check.MUSIC, None)]:
            with self.subTest(sound=name):
                path = self.out / name
                subprocess.run(["soxi", str(path)], capture_output=True, check=True)
                info = check.measure(path)
                self.assertEqual(info["rate"], 44100)
                self.assertEqual(info["channels"], 2 if effect is None else 1)
                self.assertGreater(info["seconds"], 0.08)
                if effect is None:
                    self.assertAlmostEqual(info["peak_db"], makers.MUSIC_PEAK_DB, delta=0.3)
                    continue
                # At its loudness, or held under the ceiling a little short of it; never clipped.
                self.assertLessEqual(info["peak_db"], makers.EFFECT_CEILING_DB + 0.3)
                self.assertLess(info["lufs"], effect.loudness + 1.0)
                self.assertGreater(info["lufs"], effect.loudness - 4.0)
                # Heard on a tablet's small speaker too: most of the energy above 300 Hz, and
                # no offset that would push the speaker off centre.
                self.assertLess(info["below_300"], 0.5)
                _, (x,) = check.decode(path)
                self.assertLess(abs(sum(x) / len(x)), 0.002)

    def test_one_shots_end_in_silence(self):
        for name, effect in effects.EFFECTS.items():
            if effect.loop:
                continue
            with self.subTest(sound=name):
                _, (x,) = check.decode(self.out / name)
                self.assertLess(max(abs(v) for v in x[-44:]), 0.01)  # no click when it stops

    def test_loops_keep_their_length_and_have_no_seam(self):
        lengths = {"Boat-Sound.mp3": synth.samples(effects.BOAT_LOOP_SECONDS),
                   "Thunder_Sound1.mp3": synth.samples(effects.STORM_LOOP_SECONDS),
                   "Cricket_Sound.mp3": synth.samples(effects.CRICKET_LOOP_SECONDS),
                   check.MUSIC: music.LENGTH}
        self.assertEqual(set(lengths), check.loops())
        for name, length in lengths.items():
            with self.subTest(sound=name):
                info = check.measure(self.out / name, loop=True)
                # Any sample gained or lost in encoding would be a stutter at every repeat.
                self.assertEqual(info["samples"], length)
                self.assertLessEqual(info["seam_jump"], 1.0)
                self.assertLessEqual(info["seam_click"], 1.0)
                # Nor a jump in level where it comes round, which is heard as starting again.
                self.assertLess(abs(info["seam_level_db"]), 1.5)
        self.assertGreaterEqual(music.LENGTH / synth.RATE, 30.0)

    def test_seam_measures_catch_a_broken_loop(self):
        _, (x, _) = check.decode(self.out / check.MUSIC)
        jump, click = check.seam(x[: len(x) - 5000], synth.RATE)
        self.assertGreater(max(jump, click), 1.0)
        # A loop that begins right on a note: seamless in its samples, not in its level.
        pluck = synth.mul(synth.partials(440.0, 0.5, [(1.0, 1.0, 0.1)]), synth.decay_env(synth.samples(0.5), 0.1))
        self.assertGreater(synth.seam_level_step([pluck]), 1.5)
        self.assertLess(abs(synth.seam_level_step(synth.level_seam([pluck], back=0.25))), 1.5)

    def test_the_night_loop_is_heard_from_its_first_moment(self):
        _, (x,) = check.decode(self.out / "Cricket_Sound.mp3")
        chirp = 0.25 * synth.peak(x)
        self.assertLess(next(i for i, v in enumerate(x) if abs(v) > chirp) / synth.RATE, 0.02)


class Rebuild(unittest.TestCase):
    """Skipping is decided per file, from the recipe; a tiny two-clip table keeps it quick."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.out = Path(self.tmp.name) / "out"
        self.cache = Path(self.tmp.name) / "cache"
        self.saved = voices.CLIPS, effects.EFFECTS, build.jobs
        voices.CLIPS = [voices.Clip("help.wav", "Help!", voices.SWIMMER),
                        voices.Clip("here_you_go.wav", "Here you go.", voices.WENDO)]
        effects.EFFECTS = {"tap button.mp3": effects.EFFECTS["tap button.mp3"]}
        # Leave the tune out: the point is the skipping, not the sequencer.
        all_jobs = build.jobs
        build.jobs = lambda versions: [j for j in all_jobs(versions) if j.kind != "music"]

    def tearDown(self):
        voices.CLIPS, effects.EFFECTS, build.jobs = self.saved
        self.tmp.cleanup()

    def test_only_changed_or_missing_files_are_redone_and_dropped_ones_removed(self):
        first = build.build(self.out, self.cache, log=quiet())
        self.assertEqual(sorted(first), ["help.wav", "here_you_go.wav", "tap button.mp3"])
        self.assertEqual(build.build(self.out, self.cache, log=quiet()), [])

        voices.CLIPS[1] = dataclasses.replace(voices.CLIPS[1], line="Here you go, friend.")
        self.assertEqual(build.build(self.out, self.cache, log=quiet()), ["here_you_go.wav"])

        voices.CLIPS[0] = dataclasses.replace(voices.CLIPS[0], voice=voices.CHILD)
        (self.out / "tap button.mp3").unlink()
        self.assertEqual(sorted(build.build(self.out, self.cache, log=quiet())), ["help.wav", "tap button.mp3"])
        self.assertTrue((self.out / "tap button.mp3").is_file())

        voices.CLIPS.pop()
        self.assertEqual(build.build(self.out, self.cache, log=quiet()), [])
        self.assertEqual(sorted(p.name for p in self.out.iterdir()), ["help.wav", "tap button.mp3"])


if __name__ == "__main__":
    unittest.main()
