"""The rules that the levels' code sets for the patient's skeleton, which several levels share and edit."""

import json
import re
import unittest
from pathlib import Path

SKELETON = Path(__file__).resolve().parents[2] / "assets" / "skeletons" / "girl" / "girl.json"

# The levels hide slots by a part of their name, so a slot may hold such a part only as one of its own family.
HIDDEN_BY_PART = {"skin_": r"skin_\d", "Mask_": r"Mask_\d", "Bandage": r"Bandage\d", "Top": None, "Bottom": None,
                  "Hair": None}


class PatientSkeleton(unittest.TestCase):
    def setUp(self):
        self.slots = [slot["name"] for slot in json.loads(SKELETON.read_text())["slots"]]

    def test_only_its_own_family_is_hidden_with_a_part_of_a_name(self):
        for part, family in HIDDEN_BY_PART.items():
            for slot in self.slots:
                if part in slot:
                    self.assertTrue(family and re.fullmatch(family, slot), f"hiding {part!r} would hide {slot!r}")

    def test_the_plain_bandage_lies_under_every_other(self):
        bandages = [slot for slot in self.slots if slot.startswith("Bandage")]
        self.assertEqual(bandages, [f"Bandage{number}" for number in range(1, 6)])


if __name__ == "__main__":
    unittest.main()
