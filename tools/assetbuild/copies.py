"""Files that are only checked and copied: particles, and the fonts with their licences."""

import plistlib
from pathlib import Path
from xml.parsers.expat import ExpatError

from .jobs import Job, SourceError, read_table


def jobs(sources):
    for path in sorted(sources.rglob("*.plist")):
        content = path.read_bytes()
        try:
            plistlib.loads(content, fmt=plistlib.FMT_XML)
        except (ExpatError, ValueError) as error:
            raise SourceError(path, error) from error
        yield _job(path.name, path, content)
    for table in (sources / "fonts").glob("*.table"):
        for row in read_table(table):
            try:
                yield _job(row["file"], table, Path(row["from"]).read_bytes())
            except OSError as error:
                raise SourceError(table, error) from error


def _job(name, source, content):
    return Job(name, source, content, lambda folder: (folder / name).write_bytes(content))
