"""playtest as the scripts outside the repository see it. Run from the build folder."""

import json
import subprocess
import tempfile
import unittest
from pathlib import Path

from PIL import Image


def run(script, *options):
    return subprocess.run(["./playtest", *options], input=script, capture_output=True, text=True, timeout=300)


def names(events, kind):
    return [event["name"] for event in events if event["event"] == kind]


def answers(events):
    return [event for event in events if event["event"] == "done"]


class Playtest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))

    def play(self, script, *options):
        result = run(script, *options)
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        return [json.loads(line) for line in result.stdout.splitlines()]

    def test_each_command_takes_its_frames_and_reports_what_happened(self):
        frames = {"wait 4": 240, "down 70 891": 1, "down 70 799 1": 1, "move 80 891": 1, "up 1": 1, "up": 1,
                  "tap 271 400": 2, "drag 700 500 600 500 0.5": 32, "back": 1, "accel 0 1 0": 1, "background": 1,
                  "foreground": 1, "nodes": 0, "frames 3": 3}
        events = self.play("\n".join(frames))
        self.assertEqual(len(answers(events)), len(frames))
        elapsed = 0
        for (command, count), answer in zip(frames.items(), answers(events)):
            elapsed += count / 60
            self.assertAlmostEqual(answer["t"], elapsed, 2, command)

        self.assertEqual(names(events, "scene"), ["SplashScreen", "MainScreen"])
        self.assertEqual(names(events, "music"), ["main screen.mp3"])
        self.assertEqual(names(events, "sound"), ["tandrivel quorbelin.mp3", "Other button.mp3", "Girl_Tap.mp3"])
        self.assertIn("Vec2(POSX*80,POSY*891)", names(events, "log"))
        self.assertIn("Vec2(POSX*600,POSY*500)", names(events, "log"))
        self.assertEqual([(event["name"], event["args"]) for event in events if event["event"] == "host"],
                         [("AppActivity.call_multilang", ["13"]), ("AppActivity.getInstance", []),
                          ("AppActivity.show_chartboost", [])])
        self.assertGreater(min(events[-1]["ms"], events[-1]["floor_ms"]), 0)

    def test_answers_are_in_board_coordinates(self):
        shot = self.folder / "a shot.png"
        script = f"nodes\nshot {shot}\nwait 1.9\nskeleton\nwait 2\nskeleton\nnodes\nstore"
        splash, _, _, sunk, _, skeleton, menu, store = answers(self.play(script))
        self.assertEqual(splash["nodes"], [{"name": "Splash.png", "box": [0, -128, 768, 1280], "opacity": 255}])
        with Image.open(shot) as picture:
            self.assertEqual(picture.size, (768, 1280))

        boxes = {node["name"]: node["box"] for node in menu["nodes"]}
        self.assertEqual(next(iter(boxes)), "MainScreen_Bg.png")
        x, y, width, height = boxes["Rate_Button.png"]
        self.assertEqual((round(x + width / 2), round(y + height / 2)), (70, 699))
        self.assertAlmostEqual(skeleton["bones"]["root"][1] - sunk["bones"]["root"][1], 1030 - 63, 1)
        self.assertIn(1, skeleton["slots"].values())
        self.assertIn("Idle", skeleton["animation"])
        self.assertIs(store["store"]["Ad_Gravity_Bottom"], True)

    def test_options(self):
        (self.folder / "store.json").write_text('{"LastCompleteLevel": 4}')
        (self.folder / "script").write_text("# a comment\n\nstore\n")
        events = self.play("", "--level", "3", "--save-dir", self.folder, self.folder / "script")
        self.assertEqual(names(events, "scene"), ["Phase3"])
        self.assertEqual([answer["store"]["LastCompleteLevel"] for answer in answers(events)], [4])
        self.assertIn("Splash.png", names(self.play("", "--assets", self.folder), "missing"))

    def test_the_seed_decides_the_picture(self):
        def picture(seed):
            self.play(f"wait 4\nshot {self.folder}/shot.png", "--seed", seed)
            return (self.folder / "shot.png").read_bytes()

        first = picture("5")
        self.assertTrue(first == picture("5") and first != picture("6"))

    def test_it_answers_before_the_next_command_is_sent(self):
        with subprocess.Popen(["./playtest"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True) as playtest:
            print("wait 0.5", file=playtest.stdin, flush=True)
            done = next(event for event in map(json.loads, playtest.stdout) if event["event"] == "done")
        self.assertEqual((done["t"], playtest.returncode), (0.5, 0))

    def test_a_bad_command_is_named_and_ends_the_run(self):
        for command in ("dance", "wait", "wait -1", "wait 1s", "tap 1 nan", "back 1", "frames 0", "shot /proc/a.png"):
            with self.subTest(command):
                result = run(f"wait 0\n{command}\nwait 0")
                self.assertEqual(result.returncode, 2)
                self.assertIn(command, result.stderr)
                self.assertEqual(result.stdout.count('"done"'), 1)

    def test_a_bad_command_line_starts_nothing(self):
        for options in (["--level", "7"], ["--seed"], ["--fast"], [self.folder / "absent"]):
            with self.subTest(options):
                result = run("", *options)
                self.assertEqual((result.returncode, result.stdout), (2, ""))
                self.assertTrue(result.stderr)


if __name__ == "__main__":
    unittest.main()
