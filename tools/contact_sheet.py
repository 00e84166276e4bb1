#!/usr/bin/python3
"""Lays pictures side by side with their names and sizes, to judge a family of them at a glance."""

import argparse
import sys
from pathlib import Path

sys.dont_write_bytecode = True

from PIL import Image, ImageDraw

from assetbuild import pictures, svg

ROOT = Path(__file__).resolve().parent.parent
BACKDROP = "#7fc4dc"
CAPTION_HEIGHT = 28


def contact_sheet(captioned_images, cell, columns):
    """One image that shows each (caption, image), shrunk where needed to fit `cell` pixels."""
    shrunk = []
    for caption, image in captioned_images:
        small = image.convert("RGBA")
        small.thumbnail((cell, cell), Image.LANCZOS)
        shrunk.append((f"{caption}\n{image.width} x {image.height}", small))
    width = max(140, *(image.width + 8 for _, image in shrunk))
    height = max(image.height for _, image in shrunk) + CAPTION_HEIGHT
    columns = min(columns or 2000 // width, len(shrunk))
    sheet = Image.new("RGBA", (columns * width, -(-len(shrunk) // columns) * height), BACKDROP)
    for index, (caption, image) in enumerate(shrunk):
        x, y = index % columns * width, index // columns * height
        sheet.alpha_composite(image, (x + (width - image.width) // 2, y + CAPTION_HEIGHT))
        ImageDraw.Draw(sheet).multiline_text((x + 4, y + 2), caption, fill="#10204a", spacing=1)
    return sheet


def built_pictures(file, assets):
    if file.suffix != ".svg":
        return [file]
    return [assets / job.name for job in pictures.jobs_of_sheet(ROOT / "assets", svg.sheet(file.resolve()))]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", type=Path)
    parser.add_argument("files", type=Path, nargs="+", help="PNG files, or SVG sheets whose pictures are built")
    parser.add_argument("--assets", type=Path, default=ROOT / "build" / "assets")
    parser.add_argument("--cell", type=int, default=320, help="the longest side of a picture, in pixels")
    parser.add_argument("--columns", type=int)
    args = parser.parse_args()
    files = [picture for file in args.files for picture in built_pictures(file, args.assets)]
    if not files:
        parser.error("these sheets hold only definitions, and make no picture")
    contact_sheet([(file.stem, Image.open(file)) for file in files], args.cell, args.columns).save(args.output)


if __name__ == "__main__":
    main()
