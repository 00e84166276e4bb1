#!/usr/bin/python3
"""Runs the whole asset build on tiny sources in a temporary folder."""

import json
import plistlib
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import numpy as np
from PIL import Image

BUILD = Path(__file__).resolve().parents[2] / "tools" / "build_assets.py"
MIXES = "file | peak | seconds | at | level | layer\n"
VOICES = "file | seconds | line\n"


def sheet(content):
    return f'<svg xmlns="http://www.w3.org/2000/svg">{content}</svg>'


def picture(name, content, more=""):
    return f'<svg data-file="{name}" width="8" height="8" {more}>{content}</svg>'


def square(fill):
    return sheet(f'<defs><rect id="square" width="8" height="8" fill="{fill}"/></defs>')


def tune(notes):
    return f"X:1\nT:Scale\nM:4/4\nL:1/4\nQ:1/4=480\nK:C\n{notes}\n"


PICTURES = {
    "pictures/shared/shapes.svg": square("{colour}"),
    "pictures/level/colours.table": "n | colour\n1 | #ff0000\n2 | #0000ff\n",
    "pictures/level/tools.svg": sheet(
        picture("Shell_{n}.png", '<use href="#square"/>', 'data-variants="colours.table"')
        + picture("Dot.png", '<circle r="4"/>')),
}
SOUNDS = {
    "strings/strings.table": "key | text\nStory | Hello there.\n",
    "sounds/voices.table": VOICES + "Story.mp3 | 2 | {Story}\n",
    "sounds/effects.table": MIXES + "Hiss.mp3, hiss too.mp3 | -14 | 0.2 | 0 | 0 | synth 0.2 whitenoise\n",
    "sounds/tunes.table": MIXES + "Tune.mp3 | -16 | 1 loop | 0 | 0 | play Scale reverb\n",
    "sounds/scale.abc": tune("CDEF | GABc |"),
}


class Project:
    def __init__(self, test, sources):
        self.root = Path(test.enterContext(tempfile.TemporaryDirectory()))
        self.output = self.root / "output"
        self.write(sources)

    def write(self, sources):
        for name, text in sources.items():
            path = self.root / "sources" / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)

    def run(self):
        folders = [word for name in ("sources", "output", "cache") for word in (f"--{name}", self.root / name)]
        return subprocess.run([sys.executable, BUILD, *folders], capture_output=True, text=True, check=False)

    def build(self):
        """The names of the files that this build had to make."""
        before = set(self.root.glob("cache/*/*"))
        result = self.run()
        assert result.returncode == 0, result.stderr
        assert bool(result.stdout) == (set(self.root.glob("cache/*/*")) != before), "progress is shown for work done"
        return {file.name for file in set(self.root.glob("cache/*/*")) - before}

    def colour(self, name):
        with Image.open(self.output / name) as image:
            return image.convert("RGB").getpixel((4, 4))

    def samples(self, name):
        wave = subprocess.run(["lame", "--quiet", "--decode", "-t", self.output / name, "-"],
                              capture_output=True, check=True).stdout
        return np.frombuffer(wave, "<i2")[::2] / 32768


class AssetBuild(unittest.TestCase):
    def test_variants_fill_in_a_shared_definition(self):
        project = Project(self, PICTURES)
        project.build()
        self.assertEqual([project.colour("Shell_1.png"), project.colour("Shell_2.png")], [(255, 0, 0), (0, 0, 255)])

    def test_only_what_changed_is_redone(self):
        project = Project(self, PICTURES | SOUNDS)
        project.build()
        self.assertEqual(project.build(), set())
        for change, redone in [
            ({"pictures/level/colours.table": "n | colour\n1 | #00ff00\n2 | #0000ff\n"}, {"Shell_1.png"}),
            ({"pictures/shared/shapes.svg": square("#ffff00")}, {"Shell_1.png", "Shell_2.png"}),
            ({"strings/strings.table": "key | text\nStory | Good night.\n"}, {"MultiLanguage.plist", "Story.mp3"}),
            ({"sounds/scale.abc": tune("cBAG | FEDC |")}, {"Tune.mp3"}),
        ]:
            with self.subTest(*change):
                project.write(change)
                self.assertEqual(project.build(), redone)
        self.assertEqual(project.colour("Shell_1.png"), (255, 255, 0))
        self.assertEqual(plistlib.loads((project.output / "MultiLanguage.plist").read_bytes())["Story"][13],
                         "Good night.")

    def test_a_file_whose_source_is_gone_is_removed(self):
        project = Project(self, PICTURES)
        project.build()
        project.write({"pictures/level/colours.table": "n | colour\n1 | #ff0000\n"})
        project.build()
        self.assertEqual({file.name for file in project.output.iterdir()}, {"Shell_1.png", "Dot.png"})

    def test_two_clean_builds_give_the_same_sounds(self):
        first, second = Project(self, SOUNDS), Project(self, SOUNDS)
        self.assertEqual(first.build(), {"Story.mp3", "Hiss.mp3", "hiss too.mp3", "Tune.mp3", "MultiLanguage.plist"})
        for name in second.build():
            self.assertEqual((first.output / name).read_bytes(), (second.output / name).read_bytes(), name)

    def test_a_loop_has_its_exact_length_and_its_tail_over_its_start(self):
        hum = "Hum.mp3 | -6 | 1 loop | 0.8 | 0 | synth 0.4 sine 440"
        project = Project(self, {"sounds/effects.table": MIXES + hum})
        project.build()
        samples = project.samples("Hum.mp3")
        self.assertEqual(len(samples), 44100)
        peaks = np.abs(samples).reshape(10, -1).max(axis=1)
        np.testing.assert_allclose(peaks[[0, 4, 9]], [0.5, 0, 0.5], atol=0.05)

    def test_a_bad_source_stops_the_build_with_its_name(self):
        boneless = {"parts": "parts.svg", "canvas": [0, 0, 8, 8], "bones": [], "animations": {},
                    "slots": [{"name": "eyes", "bone": "head"}]}
        for name, text, fault, beside in [
            ("pictures/level/torn.svg", "<svg", "line 1", {}),
            ("pictures/level/lost.svg", sheet(picture("A.png", '<use href="#nowhere"/>')), "nowhere", {}),
            ("pictures/level/twin.svg", sheet(picture("Dot.png", "")), "Dot.png", PICTURES),
            ("pictures/level/colours.table", "n | colour\n1\n", "columns", PICTURES),
            ("skeletons/girl/girl.json", json.dumps(boneless), "head", {"skeletons/girl/parts.svg": sheet("")}),
            ("particles/Burst.plist", "<plist><dict>", "line 1", {}),
            ("fonts/fonts.table", "file | from\na.ttf | /no/such/font.ttf\n", "font.ttf", {}),
            ("strings/strings.table", "key | text\nOK | OK\nOK | Fine\n", "twice", {}),
            ("sounds/voices.table", VOICES + "Long.mp3 | 0.5 | This takes far too long.\n", "Long.mp3", {}),
            ("sounds/voices.table", VOICES + "Story.mp3 | 2 | {Untold}\n", "Untold", {}),
            ("sounds/effects.table", MIXES + "Pop.mp3 | -14 | 1 | 0 | 0 | synth 1 sine 440 wobble\n", "Pop.mp3", {}),
            ("sounds/scale.abc", tune("CDEF | GAB | cdef |"), "Bar", SOUNDS),
        ]:
            with self.subTest(name, fault=fault):
                result = Project(self, beside | {name: text}).run()
                self.assertNotEqual(result.returncode, 0)
                self.assertRegex(result.stderr, r"\Aerror: ")
                self.assertIn(Path(name).name, result.stderr)
                self.assertIn(fault, result.stderr)


if __name__ == "__main__":
    unittest.main()
