"""How loud the built effects are against the level music. Run from the build folder."""

import subprocess
import sys
import unittest
from pathlib import Path

import numpy as np

SOURCES = Path(__file__).resolve().parents[2] / "assets" / "sounds"
sys.path.insert(0, str(SOURCES.parents[1] / "tools"))
from assetbuild.jobs import read_table  # noqa: E402

BUILT = Path("assets")
LEVEL_MUSIC = "Level screen.mp3"
# Music, and the spoken title, which is as loud as a voice.
NOT_EFFECTS = {"main screen.mp3", LEVEL_MUSIC, "tandrivel quorbelin.mp3"}
# Effects are made to peak at -14 dB or below; decoding an MP3 may overshoot that by a little.
EFFECT_CEILING = -13.5  # dB


def effects():
    """The first name of every mixed sound that is an effect."""
    for table in ("effects.table", "tunes.table"):
        for row in read_table(SOURCES / table):
            name = row["file"].split(",")[0].strip()
            if name and name not in NOT_EFFECTS:
                yield name


def decoded(name):
    samples = subprocess.run(["lame", "--quiet", "--decode", "-t", str(BUILT / name), "-"], capture_output=True,
                             check=True).stdout
    return np.frombuffer(samples, "<i2") / 32768


def decibels(value):
    return 20 * np.log10(value)


def rms(sound):
    return decibels(np.sqrt(np.mean(sound ** 2)))


class SoundLevels(unittest.TestCase):
    def test_every_effect_is_heard_over_the_level_music_and_none_is_near_clipping(self):
        music = rms(decoded(LEVEL_MUSIC))
        names = list(effects())
        self.assertGreater(len(names), 40)
        for name in names:
            with self.subTest(name):
                sound = decoded(name)
                self.assertGreater(rms(sound), music)
                self.assertLessEqual(decibels(np.abs(sound).max()), EFFECT_CEILING)


if __name__ == "__main__":
    unittest.main()
