"""What the real program does without a window. Run from the build folder."""

import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path


class Program(unittest.TestCase):
    def setUp(self):
        self.home = Path(self.enterContext(tempfile.TemporaryDirectory()))

    def start(self, *options, **environment):
        # The D-Bus library leaks when there is no session to join, which a sanitized build would report.
        environment |= {"HOME": self.home, "ASAN_OPTIONS": "detect_leaks=0"}
        result = subprocess.run(["./seaglow-royale", *options], env=environment, capture_output=True, text=True,
                                timeout=120)
        return result.returncode, result.stdout, result.stderr

    def test_version(self):
        status, output, errors = self.start("--version")
        self.assertEqual((status, errors), (0, ""))
        self.assertRegex(output, r"\ASeaglow Royale \d+\.\d+\.\d+\n\Z")

    def test_help_names_the_controls_and_the_folders(self):
        status, output, errors = self.start("--help")
        self.assertEqual((status, errors), (0, ""))
        for text in ("Esc", "space bar", f"{self.home}/.local/share/seaglow-royale", f"{self.home}/Pictures/"):
            self.assertIn(text, output)

        (self.home / "user-dirs.dirs").write_text('XDG_MUSIC_DIR="$HOME/Musik"\nXDG_PICTURES_DIR="$HOME/Bilder"\n')
        _, output, _ = self.start("--help", XDG_DATA_HOME="/data", XDG_CONFIG_HOME=self.home)
        for text in (" /data/seaglow-royale", f" {self.home}/Bilder/Seaglow Royale"):
            self.assertIn(text, output)

    def test_what_stops_it_is_said_in_one_line(self):
        for options, environment, expected, words in ((["--fast"], {}, 2, "--fast"),
                                                      ([], {}, 1, "no display"),
                                                      ([], {"DISPLAY": ":60000"}, 1, "no display"),
                                                      ([], {"SDL_VIDEODRIVER": "dummy"}, 1, "OpenGL ES 2")):
            with self.subTest(options=options, environment=environment):
                status, output, errors = self.start(*options, **environment)
                self.assertEqual((status, output), (expected, ""))
                self.assertRegex(errors, rf"\A[^\n]*{words}[^\n]*\.\n\Z")

    def test_without_its_assets_it_says_so_in_one_line(self):
        alone = self.home / "bin"
        alone.mkdir()
        shutil.copy("seaglow-royale", alone)
        result = subprocess.run([alone / "seaglow-royale"], env={"HOME": self.home, "SDL_VIDEODRIVER": "offscreen",
                                                                "ASAN_OPTIONS": "detect_leaks=0"},
                                capture_output=True, text=True, timeout=120)
        self.assertEqual((result.returncode, result.stdout), (1, ""))
        self.assertRegex(result.stderr, rf"\A[^\n]*pictures and sounds are not in {alone.parent}/[^\n]*\.\n\Z")

    @unittest.skipUnless(Path("assets").is_dir(), "this build has no assets beside the program")
    def test_without_a_sound_card_it_says_so_once_and_plays_on(self):
        environment = {"HOME": self.home, "SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "alsa",
                       "ALSA_CONFIG_PATH": "/dev/null"}
        with subprocess.Popen(["./seaglow-royale"], env=environment, stderr=subprocess.PIPE, text=True) as game:
            said = game.stderr.readline()
            game.terminate()
            said += game.stderr.read()
        self.assertRegex(said, r"\ANo audio device[^\n]*\n\Z")
        self.assertEqual(game.returncode, 0)


if __name__ == "__main__":
    unittest.main()
