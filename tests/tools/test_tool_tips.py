#!/usr/bin/python3
"""Each held tool's drawn working end lies where the levels' code holds it by: within 8 units of its tip point.

A picture marks its working end with data-tip="x y" on its <svg data-file>, in the picture's own units. The tables
below are how the levels hold their tools. Run with the folder of the built pictures as its argument.
"""

import fnmatch
import math
import sys
import unittest
from dataclasses import dataclass
from pathlib import Path
from typing import Callable

import numpy as np
from PIL import Image

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))

from assetbuild import pictures, svg  # noqa: E402
from assetbuild.jobs import read_table  # noqa: E402

SOURCES = ROOT / "assets"
BUILT = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else ROOT / "build" / "assets"
TOLERANCE = 8
# A mark in a jaw or a loop lies between strokes, but no farther than this from one.
NEAR_INK = 20


@dataclass
class Held:
    """A picture that follows the finger. Offsets are from the finger, in board units with y up."""
    tool: str
    picture: str  # a pattern, for a family of colours
    anchor: tuple = (0.5, 0.5)
    rotation: float = 0  # degrees clockwise
    place: tuple = (0, 0)  # of the picture's anchor
    tip: tuple = (0, 0)

    def expected(self, width, height):
        """The tip in the picture's pixels, x right and y down."""
        dx, dy = self.tip[0] - self.place[0], self.tip[1] - self.place[1]
        turn = math.radians(self.rotation)
        x = self.anchor[0] * width + dx * math.cos(turn) - dy * math.sin(turn)
        y = self.anchor[1] * height + dx * math.sin(turn) + dy * math.cos(turn)
        return x, height - y


@dataclass
class Fixed:
    """A point that the code names in the picture's own space, x right and y up from its lower left corner."""
    tool: str
    picture: str
    point: Callable

    def expected(self, width, height):
        x, y = self.point(width, height)
        return x, height - y


# Level 1 holds its tools 130 above where the iPhone-5 rise puts them; the rise is the same for picture and tip.
BODY = [
    Held("level 1 tweezers", "P1_twizzers_use1.png", anchor=(0.2, 0.3), place=(-175, -20), tip=(-185, -40)),
    Held("level 1 knife", "P1_kinfe_use.png", place=(-50, 20), tip=(-155, 55)),
    Held("level 1 scissors", "P1_Scissors_use_1.png", place=(0, 70), tip=(50, 120)),
    Held("level 1 needle", "P1_Neddel_use.png", place=(0, -40), tip=(-100, -20)),
    Held("level 1 ointment tube", "P1_TubePenal_WithoudShadow.png", place=(0, 40), tip=(-50, 140)),
    # The pad is a 50-unit square whose lower left corner is 20 left of and below the towel's centre.
    Held("level 1 towel", "p1_towel_use.png", tip=(5, 5)),
    Fixed("level 1 spray's nozzle", "P1_Sprayuse.png", lambda w, h: (-5, h - 10)),
    Fixed("level 1 wand's star", "P2_MagicWand.png", lambda w, h: (w - 30, h / 2 + 40)),
]

# While dragged.
FACE = [
    Held("level 2 towel", "ToolUse_1.png", place=(0, 100), tip=(0, 150)),
    Held("level 2 tweezers", "ToolUse_2.png", anchor=(0.1, 0.1), place=(-170, -100), tip=(-130, -80)),
    Held("level 2 laser", "ToolUse_3.png", anchor=(0.5, 0.86), tip=(-120, 210)),
    Held("level 2 pimple remover", "ToolUse_4.png", anchor=(1, 1), rotation=30, tip=(-170, -80)),
    Held("level 2 ointment", "ToolUse_5.png", anchor=(1, 1), rotation=-20, place=(0, 130), tip=(-100, 95)),
    Held("level 2 light", "ToolUse_6.png", anchor=(0.8, 0.9), tip=(-15, 150)),
]

TREATMENT = [
    Held("level 3 thermometer", "P3_thermometer-use.png", anchor=(0, 0.5), tip=(240, -5)),
    Held("level 3 ice pack", "P3_ice-pack_use.png", place=(0, 130), tip=(0, 130)),
    Held("level 3 stethoscope", "P3_Stethoscope_use.png", anchor=(0.1, 0.6), place=(0, 50), tip=(-60, 110)),
    Held("level 3 belt", "P3_Belt.png", place=(0, 100), tip=(-60, 160)),
    Held("level 3 blood needle", "P3_bloodPipe_use.png", place=(0, 100), tip=(-50, 220)),
    Held("level 3 dropper", "P3_dropper-use-01.png", anchor=(0.5, 1), tip=(0, -120)),
    Held("level 3 medicine bottle", "P3_bottel-2.png", anchor=(0, 0.5), rotation=-100, tip=(0, 180)),
    Held("level 3 spoon", "P3_spoon.png", anchor=(1, 0.5), tip=(-200, -5)),
    Held("level 3 bare tweezers", "P3_twizzers1.png", anchor=(1, 1), tip=(-180, -70)),
    Held("level 3 tweezers with cotton", "P3_twizzers-use-[12].png", anchor=(1, 1), rotation=40, tip=(-115, -100)),
    Held("level 3 swab", "P3_Sponge[13].png", anchor=(1, 0.5), tip=(-280, 0)),
    Held("level 3 test tube", "P3_Glass_shadow.png", place=(0, 100), tip=(0, 170)),
]

# Level 4 tests its tools by points of their own.
INJECTION = [
    # Held at 100 right of the finger and raised by 65: the dip tests the finger's place + (130 - width, 95).
    Fixed("level 4 dry sponge", "P4_Sponge_1.png", lambda w, h: (30, h / 2 + 30)),
    # The rub tests the finger's place + (150 - width, 130).
    Fixed("level 4 wet sponge", "P4_Sponge_2.png", lambda w, h: (50, h / 2 + 65)),
    Fixed("level 4 syringe's needle", "P4_bottel_Injection_Use_1.png", lambda w, h: (w / 2, 2)),
]

# From the finger, where the paint layer lays the colour on.
MAKEUP = [
    Held("level 5 eyeliner", "MU_tool2.png", place=(0, 20), tip=(-140, 20)),
    Held("level 5 eye shadow brush", "MU_Shadow_brush0?.png", place=(-20, 30), tip=(-20, 65)),
    Held("level 5 blusher brush", "MU_blush_brush0?.png", place=(0, 20), tip=(0, 50)),
    Fixed("level 5 lipstick", "MU_Penal_LIPS0?.png", lambda w, h: (w / 2, h - 10)),
]

# A recipe's bottle lies on its side at its pouring place, and the stream falls from the stream's place.
SPRAY = [
    Held("spray popup's first bottle", "P3_PanelBottal_6_2.png", anchor=(0.5, 0), rotation=270, place=(465, 590),
         tip=(390, 590)),
    Held("spray popup's second bottle", "P3_PanelBottal_4_2.png", anchor=(0.5, 0), rotation=90, place=(300, 590),
         tip=(390, 585)),
    Held("spray popup's third bottle", "P3_PanelBottal_3_2.png", anchor=(0.5, 0), rotation=90, place=(300, 590),
         tip=(380, 585)),
]

TOOLS = BODY + FACE + TREATMENT + INJECTION + MAKEUP + SPRAY

# Caught, and left so: no drawing can meet both of the ways in which the code holds it.
UNMET = {
    # It pours lying flat with its anchor at (280, 245), where its held tip falls on (457, 214), under the spoon's bowl:
    # the lip that pours into the bowl lies 74 above that, and a mouth that spanned both would cross the spoon.
    "level 3 medicine bottle": "its held tip falls under the spoon where it pours, 74 below its pouring lip",
}


@dataclass
class Picture:
    width: float
    height: float
    mark: tuple | None  # in pixels


def numbers(text):
    return [float(part) for part in text.replace(",", " ").split()]


def marked_pictures():
    """Every picture of every sheet, by file name."""
    found = {}
    for path in sorted((SOURCES / "pictures").rglob("*.svg")):
        sheet = svg.sheet(path)
        for element in sheet.root.iterfind(".//*[@data-file]"):
            table = element.get("data-variants")
            rows = read_table(pictures._table(SOURCES, sheet, table)) if table else [{}]
            for values in rows:
                width, height = (float(svg.fill_in(element.get(side), values)) for side in ("width", "height"))
                box = numbers(svg.fill_in(element.get("viewBox", f"0 0 {width} {height}"), values))
                mark = element.get("data-tip")
                if mark is not None:
                    x, y = numbers(svg.fill_in(mark, values))
                    mark = ((x - box[0]) * width / box[2], (y - box[1]) * height / box[3])
                found[svg.fill_in(element.get("data-file"), values)] = Picture(width, height, mark)
    return found


def has_ink_near(file, point):
    alpha = np.asarray(Image.open(file).convert("RGBA"))[:, :, 3]
    x, y = round(point[0]), round(point[1])
    around = alpha[max(0, y - NEAR_INK):y + NEAR_INK + 1, max(0, x - NEAR_INK):x + NEAR_INK + 1]
    return around.size > 0 and around.max() >= 64


class HeldToolTips(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pictures = marked_pictures()

    def test_every_working_end_lies_at_its_tip_point(self):
        for tool in TOOLS:
            names = fnmatch.filter(self.pictures, tool.picture)
            with self.subTest(tool.tool):
                self.assertTrue(names, f"no picture is called {tool.picture}")
            for name in names:
                with self.subTest(tool.tool, picture=name):
                    picture = self.pictures[name]
                    self.assertIsNotNone(picture.mark, f"{name} marks no working end")
                    expected = tool.expected(picture.width, picture.height)
                    off = math.dist(picture.mark, expected)
                    print(f"{tool.tool:32} {name:34} {off:6.1f}")
                    if tool.tool in UNMET:
                        self.skipTest(UNMET[tool.tool])
                    self.assertLessEqual(off, TOLERANCE, f"{name}: its working end is {off:.0f} units from the "
                                         f"tip, which lies at ({expected[0]:.0f}, {expected[1]:.0f}) of its pixels")
                    self.assertTrue(has_ink_near(BUILT / name, picture.mark), f"{name}: nothing is drawn at its mark")

    def test_the_fitted_needle_sits_on_the_syringe(self):
        # The needle's box meets the syringe's top right corner, and it jumps to have its centre 20 left and 10 below.
        syringe, needle = self.pictures["P4_Injection_1.png"], self.pictures["P4_Needl_1.png"]
        nozzle = (syringe.mark[0] - syringe.width, -syringe.mark[1])
        collar = (needle.mark[0] - needle.width / 2 - 20, needle.height / 2 - needle.mark[1] - 10)
        self.assertLessEqual(math.dist(nozzle, collar), TOLERANCE)

    def test_a_drawing_that_is_off_fails(self):
        tool = Held("a tool", "Stick.png", tip=(40, 0))
        self.assertLessEqual(math.dist((90, 50), tool.expected(100, 100)), TOLERANCE)
        self.assertGreater(math.dist((50, 50), tool.expected(100, 100)), TOLERANCE)
        turned = Held("a tool", "Stick.png", anchor=(0, 0), rotation=90, tip=(0, -40))
        self.assertEqual(tuple(round(value) for value in turned.expected(100, 100)), (40, 100))


if __name__ == "__main__":
    unittest.main()
