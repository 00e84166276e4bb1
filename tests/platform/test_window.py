"""The real program in a real X window, with real mouse and key events. Run from the build folder.

Screens are recognised by playtest's pictures of them. The game is stopped while the test looks and acts, so an event
always meets the screen that was seen, however loaded the machine is.
"""

import os
import signal
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

from PIL import Image, ImageChops, ImageGrab, ImageStat

WINDOW = (540, 900)
THUMBNAIL = (12, 20)  # so coarse that bubbles and fish make no difference
PATIENCE = 120  # seconds for one step

PLAY = (571, 180)
SKIP = (708, 1094)
LEVEL_1 = (372, 750)

REFERENCES = f"""
shot splash 0.png
wait 5
shot menu 0.png
tap {PLAY[0]} {PLAY[1]}
wait 4
shot story 1.png
wait 9
shot story 2.png
wait 8
shot story 3.png
wait 8
shot story 4.png
wait 9
shot selection 0.png
tap {LEVEL_1[0]} {LEVEL_1[1]}
wait 3
shot level 1.png
wait 12
shot level 2.png
"""


def shrunk(picture, size=THUMBNAIL):
    return picture.convert("RGB").resize(size, Image.BOX)


def difference(one, other):
    """The mean difference of a channel, 0 to 255."""
    return max(ImageStat.Stat(ImageChops.difference(one, other)).mean)


class RealWindow(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        subprocess.run([Path("playtest").resolve()], input=REFERENCES, text=True, cwd=self.folder, check=True,
                       stdout=subprocess.DEVNULL)
        self.references = {file.stem: shrunk(Image.open(file)) for file in self.folder.glob("*.png")}

        # The screen is as big as the window, and the server picks a free display number.
        server = self.start(["Xvfb", "-displayfd", "1", "-noreset", "-screen", "0", "%dx%dx24" % WINDOW],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.display = ":" + server.stdout.readline().decode().strip()
        self.environment = {"PATH": os.environ["PATH"], "DISPLAY": self.display, "SDL_AUDIODRIVER": "dummy",
                            "HOME": self.folder, "XDG_DATA_HOME": self.folder / "data", "LANG": "en_GB.UTF-8"}
        self.game = self.start(["./seaglow-royale"], env=self.environment, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT)

    def start(self, command, **options):
        process = self.enterContext(subprocess.Popen(command, **options))
        self.addCleanup(process.send_signal, signal.SIGCONT)
        self.addCleanup(process.terminate)
        return process

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *map(str, arguments)], env=self.environment, check=True, timeout=PATIENCE,
                       stdout=subprocess.DEVNULL)

    def click(self, place):
        scale = WINDOW[0] / 768
        self.xdotool("mousemove", round(place[0] * scale), round((1152 - place[1]) * scale), "click", 1)

    def escape(self):
        self.xdotool("key", "Escape")

    def look(self):
        """The name of the screen that shows, if any."""
        if self.game.poll() is not None:
            return "gone"
        self.picture = ImageGrab.grab(xdisplay=self.display)
        thumbnail = shrunk(self.picture)
        distance, name = min((difference(thumbnail, reference), name) for name, reference in self.references.items())
        return name.split()[0] if distance < 12 else None

    def run_for(self, seconds):
        self.game.send_signal(signal.SIGCONT)
        time.sleep(seconds)
        self.game.send_signal(signal.SIGSTOP)

    def reach(self, goal, running=0.3, **moves):
        """Runs the game in slices until `goal` shows. `moves` says what to do on seeing other screens."""
        deadline = time.monotonic() + PATIENCE
        while True:
            self.run_for(running)
            seen = self.look()
            if seen == goal:
                return
            if seen == "gone":
                self.fail(f"the game ended before the {goal}: {self.game.stdout.read().decode()}")
            self.assertLess(time.monotonic(), deadline, f"waiting for the {goal}, seeing the {seen}")
            moves.get(seen, lambda: None)()

    def test_from_the_splash_into_level_1_and_out_of_the_game(self):
        self.reach("splash", running=0.05)
        half = (WINDOW[0] // 2, WINDOW[1] // 2)
        with Image.open(self.folder / "splash 0.png") as splash:
            self.assertLess(difference(shrunk(self.picture, half), shrunk(splash, half)), 4)
        self.xdotool("search", "--name", "^Seaglow Royale$", "windowfocus")

        # Hidden, the game stands still: the splash, which lasts a second, outlasts two seconds in the background.
        self.xdotool("search", "--name", "^Seaglow Royale$", "windowunmap", "--sync")
        self.run_for(2)
        self.xdotool("search", "--name", "^Seaglow Royale$", "windowmap", "--sync")
        self.run_for(0.1)
        self.assertEqual(self.look(), "splash")

        self.reach("story", menu=lambda: self.click(PLAY))
        self.reach("selection", story=lambda: self.click(SKIP))
        self.reach("level", selection=lambda: self.click(LEVEL_1))
        self.reach("selection", level=self.escape)
        self.reach("menu", selection=self.escape)
        self.reach("gone", menu=self.escape)

        self.assertEqual((self.game.returncode, self.game.stdout.read()), (0, b""))
        self.assertTrue((self.folder / "data/seaglow-royale/store.json").exists())


if __name__ == "__main__":
    unittest.main()
