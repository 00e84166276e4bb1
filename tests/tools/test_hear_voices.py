#!/usr/bin/python3
"""The listening check's score: the share of a line's words that the recogniser heard, in their order."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))

from hear_voices import score  # noqa: E402


class Score(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("Now find a pretty skirt.", "now find a pretty skirt", 1),
            ("Now find a pretty skirt.", "now find a pretty scared", 4 / 5),
            ("Now find a pretty skirt.", "", 0),
            # Words heard out of their order count once.
            ("Close the lid.", "lid the close", 1 / 3),
            # What is heard besides the line's words costs nothing.
            ("Keep rubbing!", "and keep on rubbing there", 1),
            # A word may be heard twice, but counts once.
            ("Oh dear!", "dear dear", 1 / 2),
            # A contraction is the same words, either way round.
            ("Now it is time to see the doctor.", "now it's time to see the doctor", 1),
            ("You're doing great!", "you are doing great", 1),
            # A name that the recogniser only knows as two words.
            ("The Seaglow Royale ball!", "the sea glow royale ball", 1),
            ("The Seaglow Royale ball!", "the sea cloud royale ball", 3 / 4),
            ("Look at the sea glow.", "look at the sea glow", 1),
        ]
        for said, heard, share in cases:
            with self.subTest(said=said, heard=heard):
                self.assertAlmostEqual(score(said, heard), share)


if __name__ == "__main__":
    unittest.main()
