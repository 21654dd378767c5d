"""Every spoken line of the game: which clip, what it says, and who says it.

`line` is the text exactly as the talking cloud shows it (line breaks and spacing included),
so the two can be compared at a glance; the speech engine gets it tidied by `spoken_text`.
Lines the game never shows in a cloud are marked `shown=False`.
"""

import dataclasses
import re
import subprocess
import tempfile
from dataclasses import dataclass
from pathlib import Path
from typing import Optional

import loudness
import synth


@dataclass(frozen=True)
class Voice:
    name: str
    flite: str            # flite voice: rms, slt, kal16, awb
    pitch: int            # the mean pitch flite aims for, in Hz
    pitch_spread: int     # how far the pitch moves around it, in Hz
    stretch: float        # how much slower than flite's own pace (1 = its own)


# A warm adult captain; children and swimmers higher and slower, so a young child can follow.
# Pitch and pace are set inside the synthesiser, which keeps the voices natural.
WENDO = Voice("Wendo", "rms", pitch=118, pitch_spread=18, stretch=1.12)
CHILD = Voice("child", "slt", pitch=230, pitch_spread=32, stretch=1.1)
FISHERMAN = Voice("fisherman", "rms", pitch=100, pitch_spread=14, stretch=1.15)
RESIDENT = Voice("resident", "slt", pitch=200, pitch_spread=26, stretch=1.12)
SWIMMER = Voice("swimmer", "slt", pitch=240, pitch_spread=36, stretch=1.15)


@dataclass(frozen=True)
class Clip:
    """A line as its speaker says it. Where the speaker's own pace or pitch blurs a line's
    words, the line sets its own (`stretch`, `pitch`), or a pause between its sentences
    (`pause`, in seconds) keeps the last word of one from running into the first of the next."""
    file: str
    line: str
    voice: Voice
    shown: bool = True
    stretch: Optional[float] = None
    pitch: Optional[int] = None
    pause: float = 0.0


CLIPS = [
    # Sea map.
    Clip("beautiful_weather.wav", "What beautiful weather today!", WENDO, shown=False),
    Clip("continue_journey.wav", "Let's continue our journey.", WENDO, shown=False),
    Clip("help.wav", "Help!", SWIMMER),
    Clip("please_help.wav", "Please help us!", SWIMMER, shown=False),
    Clip("dont_worry.wav", "Don't worry, I am coming!", WENDO, shown=False, stretch=1.0),
    Clip("pirate__attack.wav", "Oh no! Pirates are attacking!", WENDO, shown=False),
    Clip("stormy_weather.wav", "The weather is \ngetting stormy.", WENDO),
    # Package pickup: the harbour boy hands over the package.
    Clip("Taking_Sound_1.wav", "Hi Wendo. Please take this \n Puppy and deliver it", CHILD),
    Clip("Taking_Sound_2.wav", "Hi Wendo. Please take this \n Fruits and deliver it", CHILD, stretch=1.2, pause=0.3),
    Clip("Taking_Sound_3.wav", "Hi Wendo. Please take this \n Gift and deliver it", CHILD),
    Clip("Taking_Sound_4.wav", "Hi Wendo. Please take this \n Letter and deliver it", CHILD),
    Clip("happy_to_do_it.wav", "Sure, happy to do it.", WENDO),
    # Sea cleaning.
    Clip("so_much_garbage.wav", "There is so much garbage \naround. Please help me \nclean the sea and nearby.", RESIDENT),
    Clip("so_kind_wendo.wav", "You are so kind Wendo.", RESIDENT, stretch=1.1, pitch=185),
    # Fishing.
    Clip("fish_escape.wav", "Your boat sound made \nall fish escaped.", FISHERMAN),
    Clip("no_problem_I_catch.wav", "No problem, I will \ncatch them for you.", WENDO, stretch=1.0),
    Clip("here_are_your_fish.wav", "Here are your fish \n friend.", WENDO),
    # Said by the fisherman, the boy taken home, the fruit boy and the children of the final
    # deliveries; most of them are children, so a child says it.
    Clip("thank_you_wendo.wav", "Thank you, Wendo.", CHILD),
    # Lost child, food errand.
    Clip("i_am_lost.wav", "I am lost. Please \nhelp me find the way.", CHILD),
    # Also answers the final deliveries' thanks, so it says only what fits both scenes.
    Clip("no_problem.wav", "No problem.", WENDO),
    Clip("here_you_go.wav", "Here you go.", WENDO),
    Clip("drop_this_fruit.wav", "Hi Wendo. Can \nyou drop this fruit\n for me?", CHILD, stretch=1.2, pause=0.3),
    Clip("here_delivery.wav", "Here is your delivery, \nfriend.", WENDO),
    # Final delivery, storm, pirates.
    Clip("got_delivery.wav", "You have got a \ndelivery. Here it is.", WENDO, pause=0.3),
    Clip("control_boat.wav", "I have to control \nmy boat carefully.", WENDO),
    Clip("boat_safe.wav", "Thank god. The \nboat is safe now.", WENDO),
    Clip("get_rid_of.wav", "I have to get \nrid of him.", WENDO),
    Clip("pirate_gone.wav", "Yes. The pirate \nis gone now.", WENDO, stretch=1.05),
]


def spoken_text(line):
    """The cloud's text as a sentence: line breaks become spaces, and a word glued to the
    punctuation before it ("you,Wendo") gets its space back so the pause is spoken."""
    text = re.sub(r"([,.!?])(?=[A-Za-z])", r"\1 ", line.replace("\n", " "))
    return re.sub(r"\s+", " ", text).strip()


def clip_voice(clip):
    """The clip's speaker with the line's own pace and pitch."""
    own = {k: v for k, v in (("stretch", clip.stretch), ("pitch", clip.pitch)) if v is not None}
    return dataclasses.replace(clip.voice, **own)


def speech_input(clip):
    """What the synthesiser reads: the spoken text, as SSML with a break after each sentence
    when the clip asks for a pause."""
    text = spoken_text(clip.line)
    if not clip.pause:
        return text
    return re.sub(r"([.!?]) ", lambda m: f'{m.group(1)} <break time="{round(clip.pause * 1000)}ms"/> ', text)


# Cleaning after speech: a low cut against rumble, a touch of presence for small speakers, the
# silence trimmed at both ends (short pads keep the first consonant whole). -R keeps sox's
# dither repeatable so rebuilds give the same bytes. Every clip is then brought to one loudness,
# so no line is harder to hear than another, with a limiter keeping its peaks under -1 dBFS.
RATE = 22050
CLEANUP = ["highpass", "90", "equalizer", "3200", "1.2q", "2",
           "silence", "1", "0.005", "-48d", "reverse", "silence", "1", "0.005", "-48d", "reverse",
           "pad", "0.03", "0.06"]
LOUDNESS = -16.0         # LUFS
PEAK_CEILING = -1.0      # dBFS
LOUDNESS_TOLERANCE = 0.3  # LU


def flite_args(text, voice, out_path):
    ssml = ["-ssml"] if "<break" in text else []
    return ["flite", "-voice", voice.flite, "--setf", f"int_f0_target_mean={voice.pitch}",
            "--setf", f"int_f0_target_stddev={voice.pitch_spread}", "--setf", f"duration_stretch={voice.stretch}",
            *ssml, "-t", text, "-o", str(out_path)]


def _sox(src, dst, *effects_, rate=None):
    fmt = ["-r", str(rate), "-c", "1", "-b", "16"] if rate else []
    subprocess.run(["sox", "-R", str(src), *fmt, str(dst), *effects_], check=True, capture_output=True)


def level(src, dst, target=LOUDNESS, ceiling=PEAK_CEILING):
    """Copies the WAV src to dst at `target` LUFS, its peaks held under `ceiling` dBFS by sox's
    limiter. The limiter takes a little loudness off the loudest clips, so the gain is
    measured again and corrected."""
    rate, channels = synth.read_wav(src)
    gain = target - loudness.integrated(rate, channels)
    for _ in range(4):
        # headroom for the limiter first, then the ceiling
        _sox(src, dst, "gain", "-l", f"{gain - ceiling:.3f}", "gain", f"{ceiling:.3f}")
        miss = target - loudness.integrated(*synth.read_wav(dst))
        if abs(miss) <= LOUDNESS_TOLERANCE:
            return
        gain += miss


def speak(text, voice, out_path, rate=RATE, effects=()):
    """Speaks `text` in `voice` into a mono 16-bit WAV at `rate`, cleaned and levelled."""
    with tempfile.TemporaryDirectory() as tmp:
        raw, clean = Path(tmp) / "speech.wav", Path(tmp) / "clean.wav"
        subprocess.run(flite_args(text, voice, raw), check=True, capture_output=True)
        _sox(raw, clean, *CLEANUP, *effects, rate=rate)
        level(clean, out_path)


def make_clip(clip, out_path: Path):
    speak(speech_input(clip), clip_voice(clip), out_path)
