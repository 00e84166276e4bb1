#!/usr/bin/python3
"""Lets an offline speech recogniser listen to every built voice line, and says which lines it cannot make out.

Each row of voices.table is scored by the share of its words that the recogniser hears, in their order. A row
below the threshold fails, and the exit status is then 1. Needs the Debian packages pocketsphinx,
pocketsphinx-en-us and lame, and a built build/assets.
"""

import argparse
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.dont_write_bytecode = True

from assetbuild import strings
from assetbuild.jobs import read_table

ROOT = Path(__file__).resolve().parent.parent
MODEL = Path("/usr/share/pocketsphinx/model/en-us")
THRESHOLD = 1.0  # every word, as a child who cannot read has nothing else to go by


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--sources", type=Path, default=ROOT / "assets")
    parser.add_argument("--assets", type=Path, default=ROOT / "build" / "assets", help="the built sounds")
    parser.add_argument("--threshold", type=float, default=THRESHOLD)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("match", nargs="?", default="", help="listen only to files whose name has this in it")
    args = parser.parse_args()

    if not args.assets.is_dir():
        sys.exit(f"error: {args.assets} is not built")
    texts = strings.texts(args.sources)
    rows = [(row["file"].split(",")[0].strip(), row["line"].format_map(texts))
            for row in read_table(args.sources / "sounds" / "voices.table") if args.match in row["file"]]
    with ThreadPoolExecutor(args.jobs) as pool:
        heard = list(pool.map(lambda row: hear(args.assets / row[0]), rows))

    failed = 0
    for (file, line), words in zip(rows, heard):
        share = score(line, words)
        failed += share < args.threshold
        print(f"{'ok  ' if share >= args.threshold else 'FAIL'} {share:4.0%}  {file}\n"
              f"           said:  {line}\n           heard: {words}")
    print(f"{len(rows) - failed} of {len(rows)} lines heard (at least {args.threshold:.0%} of their words, in order)")
    sys.exit(1 if failed else 0)


def hear(mp3):
    """What the recogniser makes of a sound file, in lower case."""
    with tempfile.TemporaryDirectory() as scratch:
        decoded, speech = Path(scratch) / "decoded.wav", Path(scratch) / "speech.wav"
        subprocess.run(["lame", "--quiet", "--decode", mp3, decoded], check=True)
        # The model is of 16 kHz mono speech. Without dither the result is the same each time, and the recogniser
        # needs a little silence before the first word to tell it from the quiet.
        subprocess.run(["sox", "-D", decoded, "-r", "16000", "-c", "1", "-b", "16", speech, "pad", "0.5", "0.5"],
                       check=True)
        result = subprocess.run(["pocketsphinx_continuous", "-infile", speech, "-hmm", MODEL / "en-us",
                                 "-lm", MODEL / "en-us.lm.bin", "-dict", MODEL / "cmudict-en-us.dict",
                                 "-logfn", "/dev/null"], capture_output=True, text=True, check=True)
        return " ".join(result.stdout.split())


# What a speaker may say either way.
CONTRACTIONS = {"it's": "it is", "you're": "you are", "that's": "that is", "she's": "she is", "what's": "what is",
                "we're": "we are", "there's": "there is"}


def words_of(text):
    words = re.findall(r"[a-z']+", text.lower().replace("\u2019", "'"))
    return [part for word in words for part in CONTRACTIONS.get(word, word).split()]


def score(line, heard):
    """The share of the line's words that were heard in order. Two heard words may make up one of the line's
    (the recogniser knows "sea glow" but not the name that joins them)."""
    said, got = words_of(line), words_of(heard)
    joined = []
    for word in got:
        if joined and joined[-1] + word in said and joined[-1] not in said:
            joined[-1] += word
        else:
            joined.append(word)
    # The longest common subsequence, one row at a time.
    lengths = [0] * (len(joined) + 1)
    for word in said:
        previous = 0
        for j, other in enumerate(joined, 1):
            previous, lengths[j] = lengths[j], previous + 1 if word == other else max(lengths[j], lengths[j - 1])
    return lengths[-1] / len(said) if said else 1.0


if __name__ == "__main__":
    main()
