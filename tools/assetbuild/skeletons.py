"""Skeletons: packs the parts into an atlas and flattens the animations. assets/README.md has the format."""

import io
import json
import struct
import zlib

from PIL import Image

from . import svg
from .jobs import Job, SourceError

PAGE_WIDTH = 2048
GUTTER = 2  # clear pixels between parts, so that filtering never picks up a neighbour


def jobs(sources):
    for path in sorted((sources / "skeletons").resolve().glob("*/*.json")):
        try:
            yield _job(sources, path)
        except KeyError as error:
            raise SourceError(path, f"{error} is not defined") from error
        except (ValueError, TypeError, IndexError) as error:
            raise SourceError(path, error) from error


def _job(sources, path):
    source = json.loads(path.read_text(encoding="utf-8"))
    places = {bone["name"]: bone.get("at", [0, 0]) for bone in source["bones"]}
    slots = {slot["name"]: slot for slot in source["slots"]}
    animations = {name: _flatten(animation, source) for name, animation in source["animations"].items()}
    shown = {name: {slot.get("show")} for name, slot in slots.items()}
    for animation in animations.values():
        for name, keys in animation["slots"].items():
            shown[name].update(part for _, part in keys)
        for name in animation["bones"].keys() - places.keys():
            raise KeyError(name)
    shown = {name: sorted(parts - {None}) for name, parts in shown.items()}

    left, bottom, width, height = source["canvas"]
    home = svg.sheet(path.parent / source["parts"])
    drawings = {part: svg.Document(sources).part(home, "#" + part, [left, -bottom - height, width, height])
                for parts in shown.values() for part in parts}
    bones = [_bone(bone, places) for bone in source["bones"]]
    origins = {name: places[slot["bone"]] for name, slot in slots.items()}

    def make(folder):
        images, centres = {}, {}
        for part, text in drawings.items():
            images[part], (x, y) = _trimmed(text)
            centres[part] = (left + x, bottom + height - y)
        page, regions = _pack(images)
        (folder / f"{path.stem}_atlas.png").write_bytes(_unfiltered_png(page))
        (folder / f"{path.stem}.atlas").write_text(json.dumps({"page": f"{path.stem}_atlas.png", "regions": regions}))
        packed_slots = [{"name": name, "bone": slot["bone"], "show": slot.get("show"), "alpha": slot.get("alpha", 1),
                         "attachments": {part: _relative(centres[part], origins[name]) for part in shown[name]}}
                        for name, slot in slots.items()]
        (folder / path.name).write_text(json.dumps({"bones": bones, "slots": packed_slots, "animations": animations}))

    return Job(path.name, path, json.dumps([source, drawings]), make)


def _relative(point, origin):
    return [point[0] - origin[0], point[1] - origin[1]]


def _bone(bone, places):
    parent = bone.get("parent")
    return {"name": bone["name"], "parent": parent,
            "at": _relative(places[bone["name"]], places[parent] if parent else [0, 0])}


def _flatten(animation, source):
    """An animation's own keys together with those of the clips that it includes, each shifted to its start."""
    bones, slots = {}, {}
    pieces = []
    for entry in animation.get("include", []):
        name, start = (entry, 0) if isinstance(entry, str) else entry
        pieces.append((_flatten(source["clips"][name], source), start))
    for piece, start in pieces + [(animation, 0)]:
        for name, channels in piece.get("bones", {}).items():
            for channel, keys in channels.items():
                if channel not in ("move", "rotate", "scale"):
                    raise KeyError(channel)
                _merge(bones.setdefault(name, {}).setdefault(channel, []), keys, start)
        for name, keys in piece.get("slots", {}).items():
            _merge(slots.setdefault(name, []), keys, start)
    return {"duration": animation.get("duration", 0), "bones": bones, "slots": slots}


def _merge(timeline, keys, start):
    by_time = {key[0]: key[1:] for key in timeline} | {round(start + key[0], 4): key[1:] for key in keys}
    timeline[:] = [[time, *values] for time, values in sorted(by_time.items())]


def _trimmed(text):
    """A part cut to what it covers, and its centre on the canvas. An empty part is one clear pixel."""
    image = Image.open(io.BytesIO(svg.render(text))).convert("RGBA")
    box = image.getchannel("A").getbbox()
    if not box:
        return Image.new("RGBA", (1, 1)), (image.width / 2, image.height / 2)
    box = (box[0] - 1, box[1] - 1, box[2] + 1, box[3] + 1)  # a clear rim keeps turned edges smooth
    return image.crop(box), ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)


def _pack(images):
    """Shelf packing, tallest first."""
    regions, x, y, shelf = {}, GUTTER, GUTTER, 0
    for part, image in sorted(images.items(), key=lambda item: (-item[1].height, item[0])):
        if x + image.width + GUTTER > PAGE_WIDTH:
            x, y, shelf = GUTTER, y + shelf + GUTTER, 0
        regions[part] = [x, y, image.width, image.height]
        x += image.width + GUTTER
        shelf = max(shelf, image.height)
    page = Image.new("RGBA", (PAGE_WIDTH if y > GUTTER else x, y + shelf + GUTTER))
    for part, (x, y, _, _) in regions.items():
        page.paste(images[part], (x, y))
    return page, regions


def _unfiltered_png(image):
    """PIL would filter the rows. An atlas without that is no bigger, and the game decodes it a third faster."""
    def chunk(kind, content):
        return struct.pack(">I", len(content)) + kind + content + struct.pack(">I", zlib.crc32(kind + content))

    pixels, stride = image.tobytes(), image.width * 4
    rows = b"".join(b"\0" + pixels[start:start + stride] for start in range(0, len(pixels), stride))
    rgba_header = struct.pack(">IIBBBBB", image.width, image.height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", rgba_header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
