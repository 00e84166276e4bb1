"""Pictures: every <svg data-file="..."> inside a sheet becomes one PNG, or one for each row of its table."""

from . import svg
from .jobs import Job, read_table


def jobs(sources):
    for path in sorted((sources / "pictures").resolve().rglob("*.svg")):
        yield from jobs_of_sheet(sources, svg.sheet(path))


def jobs_of_sheet(sources, sheet):
    for element in sheet.root.iterfind(".//*[@data-file]"):
        table = element.get("data-variants")
        for values in read_table(_table(sources, sheet, table)) if table else [{}]:
            name = svg.fill_in(element.get("data-file"), values)
            yield _job(name, sheet.path, svg.Document(sources, values).picture(sheet, element))


def _table(sources, sheet, name):
    """A table beside the sheet, or else one of those that all sheets share."""
    beside = sheet.path.parent / name
    return beside if beside.exists() else sources / "pictures" / "shared" / name


def _job(name, source, text):
    return Job(name, source, text, lambda folder: (folder / name).write_bytes(svg.render(text)))
