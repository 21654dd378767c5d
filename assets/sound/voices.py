"""Every spoken line of the game: which clip, what it says, and who says it.

`line` is the text exactly as the talking cloud shows it (line breaks and spacing included),
so the two can be compared at a glance; the speech engine gets it tidied by `spoken_text`.
Lines the game never shows in a cloud are marked `shown=False`.
"""

import re
import subprocess
from dataclasses import dataclass
from pathlib import Path


@dataclass(frozen=True)
class Voice:
    name: str
    espeak: str      # espeak-ng voice and variant
    pitch: int       # 0..99, 50 is the voice's own
    speed: int       # words per minute
    word_gap: int    # extra pause between words, in 10 ms units


# Slower than espeak's 175 words per minute, so a young child can follow.
WENDO = Voice("Wendo", "en-us+m3", pitch=62, speed=138, word_gap=1)
CHILD = Voice("child", "en-us+f4", pitch=85, speed=145, word_gap=1)
FISHERMAN = Voice("fisherman", "en-us+m1", pitch=28, speed=140, word_gap=1)
RESIDENT = Voice("resident", "en-us+f2", pitch=55, speed=136, word_gap=1)
SWIMMER = Voice("swimmer", "en-us+f3", pitch=70, speed=150, word_gap=0)


@dataclass(frozen=True)
class Clip:
    file: str
    line: str
    voice: Voice
    shown: bool = True


CLIPS = [
    # Sea map.
    Clip("beautiful_weather.wav", "What beautiful weather today!", WENDO, shown=False),
    Clip("continue_journey.wav", "Let's continue our journey.", WENDO, shown=False),
    Clip("help.wav", "Help!", SWIMMER),
    Clip("please_help.wav", "Please help us!", SWIMMER, shown=False),
    Clip("dont_worry.wav", "Don't worry, I am coming!", WENDO, shown=False),
    Clip("pirate__attack.wav", "Oh no! Pirates are attacking!", WENDO, shown=False),
    Clip("stormy_weather.wav", "The weather is \ngetting stormy.", WENDO),
    # Package pickup: the harbour boy hands over the package.
    Clip("Taking_Sound_1.wav", "Hi Wendo. Please take this \n Puppy and deliver it", CHILD),
    Clip("Taking_Sound_2.wav", "Hi Wendo. Please take this \n Fruits and deliver it", CHILD),
    Clip("Taking_Sound_3.wav", "Hi Wendo. Please take this \n Gift and deliver it", CHILD),
    Clip("Taking_Sound_4.wav", "Hi Wendo. Please take this \n Letter and deliver it", CHILD),
    Clip("happy_to_do_it.wav", "Sure, happy to do it.", WENDO),
    # Sea cleaning.
    Clip("so_much_garbage.wav", "There is so much garbage \naround. Please help me \nclean the sea and nearby.", RESIDENT),
    Clip("so_kind_wendo.wav", "You are so kind Wendo.", RESIDENT),
    # Fishing.
    Clip("fish_escape.wav", "Your boat sound made \nall fish escaped.", FISHERMAN),
    Clip("no_problem_I_catch.wav", "No problem, I will \ncatch them for you.", WENDO),
    Clip("here_are_your_fish.wav", "Here are your fish \n friend.", WENDO),
    # Said by the fisherman, the boy taken home, the fruit boy and the children of the final
    # deliveries; most of them are children, so a child says it.
    Clip("thank_you_wendo.wav", "Thank you, Wendo.", CHILD),
    # Lost child, food errand.
    Clip("i_am_lost.wav", "I am lost. Please \nhelp me find the way.", CHILD),
    # Also answers the final deliveries' thanks, so it says only what fits both scenes.
    Clip("no_problem.wav", "No problem.", WENDO),
    Clip("here_you_go.wav", "Here you go.", WENDO),
    Clip("drop_this_fruit.wav", "Hi Wendo. Can \nyou drop this fruit\n for me?", CHILD),
    Clip("here_delivery.wav", "Here is your delivery, \nfriend.", WENDO),
    # Final delivery, storm, pirates.
    Clip("got_delivery.wav", "You have got a \ndelivery. Here it is.", WENDO),
    Clip("control_boat.wav", "I have to control \nmy boat carefully.", WENDO),
    Clip("boat_safe.wav", "Thank god. The \nboat is safe now.", WENDO),
    Clip("get_rid_of.wav", "I have to get \nrid of him.", WENDO),
    Clip("pirate_gone.wav", "Yes. The pirate \nis gone now.", WENDO),
]


def spoken_text(line):
    """The cloud's text as a sentence: line breaks become spaces, and a word glued to the
    punctuation before it ("you,Wendo") gets its space back so the pause is spoken."""
    text = re.sub(r"([,.!?])(?=[A-Za-z])", r"\1 ", line.replace("\n", " "))
    return re.sub(r"\s+", " ", text).strip()


# Cleaning after speech: a low cut against rumble, a touch of presence for small speakers,
# the silence trimmed at both ends (short pads keep the first consonant whole), then the
# peak at -1 dBFS. -R keeps sox's dither repeatable so rebuilds give the same bytes.
RATE = 22050
CLEANUP = ["highpass", "90", "equalizer", "3200", "1.2q", "2",
           "silence", "1", "0.005", "-48d", "reverse", "silence", "1", "0.005", "-48d", "reverse",
           "pad", "0.03", "0.06", "norm", "-1"]


def espeak_args(text, voice):
    return ["espeak-ng", "-v", voice.espeak, "-p", str(voice.pitch), "-s", str(voice.speed),
            "-g", str(voice.word_gap), "--stdout", text]


def speak(text, voice, out_path, rate=RATE, effects=()):
    """Speaks `text` in `voice` into a mono 16-bit WAV at `rate`, trimmed and normalised."""
    speech = subprocess.run(espeak_args(text, voice), check=True, capture_output=True).stdout
    subprocess.run(["sox", "-R", "-t", "wav", "-", "-r", str(rate), "-c", "1", "-b", "16", str(out_path),
                    *CLEANUP, *effects], input=speech, check=True, capture_output=True)


def make_clip(clip, out_path: Path):
    speak(spoken_text(clip.line), clip.voice, out_path)
