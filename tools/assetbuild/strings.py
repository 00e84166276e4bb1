"""The string table: every text of strings.table, once for each language that the game can index."""

import json
import plistlib

from .jobs import Job, SourceError, read_table

FILE = "MultiLanguage.plist"
LANGUAGES = 55  # nothing is translated yet, so each of them gets the English text


def jobs(sources):
    for table in (sources / "strings").glob("strings.table"):
        entries = {key: [text] * LANGUAGES for key, text in texts(sources).items()}
        yield Job(FILE, table, json.dumps(entries), lambda folder: (folder / FILE).write_bytes(plistlib.dumps(entries)))


def texts(sources):
    """Key -> English text."""
    found = {}
    for table in (sources / "strings").glob("strings.table"):
        for row in read_table(table):
            if row.keys() != {"key", "text"}:
                raise SourceError(table, "the columns must be key and text")
            if row["key"] in found:
                raise SourceError(table, f"'{row['key']}' is given twice")
            found[row["key"]] = row["text"]
    return found
