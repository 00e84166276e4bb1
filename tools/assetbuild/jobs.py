"""Runs the jobs of the asset build in parallel, and only those whose inputs changed."""

import filecmp
import hashlib
import inspect
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor, as_completed
from dataclasses import dataclass
from functools import cache
from pathlib import Path
from typing import Callable


class SourceError(Exception):
    """A source that cannot be built. The message starts with its file name."""

    def __init__(self, source, problem):
        super().__init__(f"{source}: {problem}")


@dataclass
class Job:
    name: str  # the main file that it makes
    source: Path  # the file to blame
    inputs: str | bytes  # everything that the result depends on
    make: Callable[[Path], None]  # writes the result into an empty folder

    def key(self):
        inputs = self.inputs.encode() if isinstance(self.inputs, str) else self.inputs
        recipe = _code_of(inspect.getmodule(self.make))
        return hashlib.sha256(b"\0".join([self.name.encode(), recipe, inputs])).hexdigest()[:32]


@cache
def _code_of(module):
    return Path(module.__file__).read_bytes()


def run(command, stdin=None, cwd=None):
    """Runs a tool and returns what it printed. A failure raises RuntimeError with the tool's words."""
    words = [str(word) for word in command]
    result = subprocess.run(words, input=stdin, cwd=cwd, capture_output=True, check=False)
    if result.returncode != 0:
        raise RuntimeError(f"{words[0]}: {result.stderr.decode(errors='replace').strip()}")
    return result.stdout


def read_table(path):
    """The rows of a table whose columns are set apart by |. Its first row names them; # starts a comment line."""
    try:
        lines = path.read_text(encoding="utf-8").splitlines()
    except (OSError, UnicodeError) as error:
        raise SourceError(path, error) from error
    rows = [[cell.strip() for cell in line.split("|")] for line in lines if line.strip() and not line.startswith("#")]
    for row in rows[1:]:
        if len(row) != len(rows[0]):
            raise SourceError(path, f"the row '{row[0]}' has {len(row)} columns, not {len(rows[0])}")
    return [dict(zip(rows[0], row)) for row in rows[1:]]


def build(jobs, output, cache_folder, prune=True):
    """Brings `output` up to date. With `prune`, files that no job makes are removed from it."""
    _refuse_twins(jobs)
    output.mkdir(parents=True, exist_ok=True)
    cache_folder.mkdir(parents=True, exist_ok=True)
    results = [(job, cache_folder / job.key()) for job in jobs]
    _make_all([(job, folder) for job, folder in results if not folder.exists()])

    made = {file.name: file for _, folder in results for file in folder.iterdir()}
    for name, file in made.items():
        if not ((output / name).exists() and filecmp.cmp(file, output / name)):
            shutil.copy2(file, output / name)
    if prune:
        for file in output.iterdir():
            if file.name not in made:
                file.unlink()


def _refuse_twins(jobs):
    sources = {}
    for job in jobs:
        if job.name in sources:
            raise SourceError(job.source, f"{job.name} is also made by {sources[job.name]}")
        sources[job.name] = job.source


def _make_all(stale):
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        running = {pool.submit(_make, job, folder): job for job, folder in stale}
        for count, finished in enumerate(as_completed(running), 1):
            if finished.exception():
                pool.shutdown(cancel_futures=True)
                raise finished.exception()
            if sys.stdout.isatty():
                print(f"\r\033[K[{count}/{len(stale)}] {running[finished].name}", end="\n" * (count == len(stale)),
                      flush=True)
            elif count % 50 == 0 or count == len(stale):
                print(f"[{count}/{len(stale)}] assets", flush=True)


def _make(job, folder):
    """A result enters the cache whole or not at all, so a stopped build leaves nothing half made."""
    with tempfile.TemporaryDirectory(dir=folder.parent) as scratch:
        result = Path(scratch) / "result"
        result.mkdir()
        try:
            job.make(result)
        except (RuntimeError, OSError, ValueError, KeyError) as error:
            raise SourceError(job.source, f"{job.name}: {error}") from error
        try:
            result.rename(folder)
        except OSError:
            if not folder.exists():  # otherwise another build sharing the cache got there first
                raise
