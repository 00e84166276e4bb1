"""Makes stand-alone SVG documents out of sheets that borrow each other's definitions."""

import copy
import re
import xml.etree.ElementTree as ElementTree
from functools import cache

from .jobs import SourceError, run

SVG = "http://www.w3.org/2000/svg"
XLINK_HREF = "{http://www.w3.org/1999/xlink}href"
URL = re.compile(r"url\(([^)]*#[^)]+)\)")
PLACEHOLDER = re.compile(r"\{(\w+)\}")

ElementTree.register_namespace("", SVG)


class Sheet:
    def __init__(self, path):
        self.path = path
        try:
            self.root = ElementTree.parse(path).getroot()
        except (ElementTree.ParseError, OSError) as error:
            raise SourceError(path, error) from error
        self.by_id = {}
        for element in self.root.iter():
            name = element.get("id")
            if name and self.by_id.setdefault(name, element) is not element:
                raise SourceError(path, f"the id '{name}' is used twice")


@cache
def sheet(path):
    return Sheet(path)


@cache
def sheets_in(folder):
    return [sheet(path) for path in sorted(folder.resolve().glob("*.svg"))]


def fill_in(text, values):
    return PLACEHOLDER.sub(lambda match: values.get(match[1], match[0]), text)


class Document:
    """Copies elements out of sheets, and with them every definition that they refer to."""

    def __init__(self, sources, values=None):
        self.shared = sources / "pictures" / "shared"
        self.values = values or {}
        self.defs = ElementTree.Element(f"{{{SVG}}}defs")
        self.ids = {}

    def picture(self, home, element):
        """The text of a document that shows the <svg> `element` of the sheet `home`."""
        root = self._copy(home, element)
        for name in ("x", "y", "data-variants", "data-tip"):
            root.attrib.pop(name, None)
        return self._text(root)

    def part(self, home, reference, view_box):
        """The text of a document that shows one definition, at one pixel a unit."""
        root = ElementTree.Element(f"{{{SVG}}}svg", width=str(view_box[2]), height=str(view_box[3]),
                                   viewBox=" ".join(map(str, view_box)))
        ElementTree.SubElement(root, f"{{{SVG}}}use", href=self._borrow(home, reference))
        return self._text(root)

    def _text(self, root):
        root.attrib.setdefault("stroke-linejoin", "round")
        root.attrib.setdefault("stroke-linecap", "round")
        root.insert(0, self.defs)
        return ElementTree.tostring(root, encoding="unicode")

    def _copy(self, home, element):
        twin = copy.deepcopy(element)
        twin.tail = None
        for node in twin.iter():
            node.attrib.pop("id", None)
            if XLINK_HREF in node.attrib:
                node.set("href", node.attrib.pop(XLINK_HREF))
            if node.text:
                node.text = fill_in(node.text, self.values)
            for name, value in node.attrib.items():
                value = fill_in(value, self.values)
                if name == "href":
                    value = self._borrow(home, value)
                node.set(name, URL.sub(lambda match: f"url({self._borrow(home, match[1])})", value))
        return twin

    def _borrow(self, home, reference):
        """Ids are numbered anew, so that two sheets may use the same one."""
        owner, name = self._find(home, reference)
        if (owner, name) not in self.ids:
            self.ids[owner, name] = f"d{len(self.ids)}"
            twin = self._copy(owner, owner.by_id[name])
            twin.set("id", self.ids[owner, name])
            self.defs.append(twin)
        return "#" + self.ids[owner, name]

    def _find(self, home, reference):
        file, _, name = reference.partition("#")
        if file:
            places = [[sheet((home.path.parent / file).resolve())]]
        else:
            places = [[home], sheets_in(home.path.parent), sheets_in(self.shared)]
        for place in places:
            owners = [owner for owner in place if name in owner.by_id]
            if len(owners) > 1:
                raise SourceError(home.path, f"'{reference}' is both in {owners[0].path} and in {owners[1].path}")
            if owners:
                return owners[0], name
        raise SourceError(home.path, f"nothing is named '{reference}'")


def render(text):
    """The PNG of a stand-alone document."""
    return run(["rsvg-convert"], stdin=text.encode())
