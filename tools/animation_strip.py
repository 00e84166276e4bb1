#!/usr/bin/python3
"""Draws animations of a built skeleton as strips of frames, one row each, to judge them without the game."""

import argparse
import json
import math
import sys
from pathlib import Path

sys.dont_write_bytecode = True

from PIL import Image

from contact_sheet import ROOT, contact_sheet

REST = {"move": (0, 0), "rotate": (0,), "scale": (1, 1)}
IDENTITY = (1, 0, 0, 0, 1, 0)  # a matrix (a, b, x, c, d, y) takes (u, v) to (au + bv + x, cu + dv + y)


def multiply(outer, inner):
    a, b, x, c, d, y = outer
    e, f, u, g, h, v = inner
    return a * e + b * g, a * f + b * h, a * u + b * v + x, c * e + d * g, c * f + d * h, c * u + d * v + y


def invert(matrix):
    a, b, x, c, d, y = matrix
    det = a * d - b * c
    return d / det, -b / det, (b * y - d * x) / det, -c / det, a / det, (c * x - a * y) / det


def eased(keys, time):
    """A channel's values at `time`: smoothstep between keys, held before the first and after the last."""
    if time <= keys[0][0]:
        return keys[0][1:]
    for (start, *first), (end, *second) in zip(keys, keys[1:]):
        if time < end:
            share = (time - start) / (end - start)
            share = share * share * (3 - 2 * share)
            return [one + (other - one) * share for one, other in zip(first, second)]
    return keys[-1][1:]


class Skeleton:
    def __init__(self, path):
        data = json.loads(path.read_text())
        self.bones, self.slots, self.animations = data["bones"], data["slots"], data["animations"]
        atlas = json.loads(path.with_suffix(".atlas").read_text())
        page = Image.open(path.parent / atlas["page"]).convert("RGBA")
        self.parts = {name: page.crop((x, y, x + width, y + height))
                      for name, (x, y, width, height) in atlas["regions"].items()}

    def set_alpha(self, name_part, alpha):
        for slot in self.slots:
            if name_part in slot["name"]:
                slot["alpha"] = alpha

    def bone_matrices(self, animation, time):
        matrices = {None: IDENTITY}
        for bone in self.bones:
            channels = self.animations[animation]["bones"].get(bone["name"], {})
            (x, y), (degrees,), (wide, high) = (eased(channels[name], time) if name in channels else rest
                                                for name, rest in REST.items())
            cos, sin = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
            local = (cos * wide, -sin * high, bone["at"][0] + x, sin * wide, cos * high, bone["at"][1] + y)
            matrices[bone["name"]] = multiply(matrices[bone["parent"]], local)
        return matrices

    def pose(self, animation, time):
        """What shows, back to front: (picture, matrix from its pixels to skeleton space, alpha)."""
        matrices = self.bone_matrices(animation, time)
        for slot in self.slots:
            keys = self.animations[animation]["slots"].get(slot["name"], [])
            part = next((part for start, part in reversed(keys) if start <= time), slot["show"])
            a, b, _, c, d, _ = bone = matrices[slot["bone"]]
            if part and slot["alpha"] > 0 and a * d != b * c:
                picture, (x, y) = self.parts[part], slot["attachments"][part]
                placed = (1, 0, x - picture.width / 2, 0, -1, y + picture.height / 2)
                yield picture, multiply(bone, placed), slot["alpha"]


def bounds(poses):
    """The left, bottom, width and height of the area that holds all the poses."""
    corners = [(a * u + b * v + x, c * u + d * v + y) for pose in poses for picture, (a, b, x, c, d, y), _ in pose
               for u in (0, picture.width) for v in (0, picture.height)]
    xs, ys = zip(*corners)
    return min(xs), min(ys), math.ceil(max(xs) - min(xs)), math.ceil(max(ys) - min(ys))


def draw(pose, area):
    left, bottom, width, height = area
    frame = Image.new("RGBA", (width, height))
    for picture, matrix, alpha in pose:
        to_frame = multiply((1, 0, -left, 0, -1, bottom + height), matrix)
        layer = picture.transform(frame.size, Image.AFFINE, invert(to_frame), Image.BILINEAR)
        if alpha < 1:
            layer.putalpha(layer.getchannel("A").point(lambda value: value * alpha))
        frame.alpha_composite(layer)
    return frame


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", type=Path)
    parser.add_argument("skeleton", help="its name, such as girl")
    parser.add_argument("animations", nargs="+")
    parser.add_argument("--assets", type=Path, default=ROOT / "build" / "assets")
    parser.add_argument("--frames", type=int, default=8)
    parser.add_argument("--cell", type=int, default=320, help="the longest side of a frame, in pixels")
    parser.add_argument("--area", type=int, nargs=4, metavar=("LEFT", "BOTTOM", "WIDTH", "HEIGHT"),
                        help="show only this, in skeleton space")
    parser.add_argument("--hide", nargs="+", default=[], metavar="TEXT", help="hide slots whose names contain TEXT")
    parser.add_argument("--show", nargs="+", default=[], metavar="TEXT", help="show such slots, after hiding")
    args = parser.parse_args()

    skeleton = Skeleton(args.assets / f"{args.skeleton}.json")
    for names, alpha in ((args.hide, 0), (args.show, 1)):
        for name in names:
            skeleton.set_alpha(name, alpha)
    captions, poses = [], []
    for name in args.animations:
        if name not in skeleton.animations:
            parser.error(f"no animation '{name}'; there are {', '.join(skeleton.animations)}")
        for index in range(args.frames):
            time = skeleton.animations[name]["duration"] * index / args.frames
            captions.append(f"{name} {time:.2f}")
            poses.append(list(skeleton.pose(name, time)))
    area = args.area or bounds(poses)
    contact_sheet(zip(captions, (draw(pose, area) for pose in poses)), args.cell, args.frames).save(args.output)


if __name__ == "__main__":
    main()
