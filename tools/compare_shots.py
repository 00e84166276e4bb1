#!/usr/bin/python3
"""Compares two folders of screenshots of the same moments, as SEAGLOW_SHOTS saves them, channel by channel.

A change to how the game draws that should change no picture is checked so: the playthroughs are run once with the
old build and once with the new one, each saving into its own folder, and the two folders are compared. It prints
each pair that differs by more than the tolerance, and exits with 1 if there is one or a screenshot is missing.
"""

import argparse
import sys
from pathlib import Path

import numpy
from PIL import Image


def difference(one, other):
    """The largest difference in a channel, and how many pixels differ by more than `tolerance` in one."""
    a = numpy.asarray(Image.open(one).convert("RGBA"), dtype=numpy.int16)
    b = numpy.asarray(Image.open(other).convert("RGBA"), dtype=numpy.int16)
    if a.shape != b.shape:
        return None
    return numpy.abs(a - b).max(axis=2)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("before", type=Path)
    parser.add_argument("after", type=Path)
    parser.add_argument("--tolerance", type=int, default=2, help="levels a channel (default 2)")
    arguments = parser.parse_args()

    compared = failed = largest = 0
    for one in sorted(arguments.before.rglob("*.png")):
        other = arguments.after / one.relative_to(arguments.before)
        differences = difference(one, other) if other.exists() else None
        if differences is None:
            print(f"{other}: missing or of another size")
            failed += 1
            continue
        compared += 1
        worst = int(differences.max())
        largest = max(largest, worst)
        if worst > arguments.tolerance:
            over = int((differences > arguments.tolerance).sum())
            print(f"{one.relative_to(arguments.before)}: {over} pixels differ by up to {worst}")
            failed += 1
    print(f"{compared} screenshots compared; the largest difference in a channel is {largest}; {failed} fail")
    return 1 if failed or not compared else 0


if __name__ == "__main__":
    sys.exit(main())
