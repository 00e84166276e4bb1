#!/usr/bin/python3
"""Turns the text sources in assets/ into the files that the game loads."""

import argparse
import os
import sys
from pathlib import Path

sys.dont_write_bytecode = True

from assetbuild import copies, pictures, skeletons, sounds, strings
from assetbuild.jobs import SourceError, build

ROOT = Path(__file__).resolve().parent.parent
KINDS = {"pictures": pictures, "skeletons": skeletons, "sounds": sounds, "strings": strings, "copies": copies}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--sources", type=Path, default=ROOT / "assets")
    parser.add_argument("--output", type=Path, default=ROOT / "build" / "assets")
    parser.add_argument("--cache", type=Path, default=os.environ.get("SEAGLOW_ASSET_CACHE"),
                        help="where finished work is kept; several checkouts may share one")
    parser.add_argument("--only", choices=KINDS, action="append", help="build this kind alone")
    args = parser.parse_args()
    try:
        jobs = [job for kind in args.only or KINDS for job in KINDS[kind].jobs(args.sources)]
        build(jobs, args.output, args.cache or args.output.parent / "asset-cache", prune=not args.only)
    except SourceError as error:
        sys.exit(f"error: {error}")


if __name__ == "__main__":
    main()
