"""Sounds: spoken lines, and mixes of synthesised, played and spoken layers. assets/README.md has the formats."""

import json
import re
import shlex
import tempfile
from dataclasses import dataclass
from pathlib import Path

import numpy as np

from . import strings
from .jobs import Job, SourceError, read_table, run

RATE = 44100
RAW = ["-t", "f32", "-r", RATE, "-c", 2]  # a sound in the making: an array of (left, right) frames
VOICE = "(voice_cmu_us_slt_arctic_hts)"
PACE = '(set! hts_engine_params (cons (list "-r" 0.9) hts_engine_params))'  # a little slower, for young ears
# Words that she says more clearly with the t closing their first syllable: a listener heard "contents" and "battle".
PRONUNCIATIONS = [f"(lex.add.entry '{entry})" for entry in [
    '("cotton" nil (((k aa t) 1) ((ax n) 0)))',
    '("bottle" nil (((b aa t) 1) ((ax l) 0)))',
]]
INSTRUMENTS = "/usr/share/sounds/sf2/TimGM6mb.sf2"

# Cuts the silence at both ends and takes out the boom. Anything more makes the words harder to tell.
SPEECH_EFFECTS = "gain -n -9 silence 1 0.005 -66d reverse silence 1 0.005 -56d fade 0.02 reverse highpass 90"
SENTENCE_PAUSE = 0.3  # seconds
VOICE_LOUDNESS = -21  # dB, the mean power while she speaks
VOICE_PEAK = -7.5  # dB; leaves room for the music and two effects
CUT_FADE = 0.03  # seconds


def jobs(sources):
    for name, jobs_of in [("voices.table", _voice_jobs), ("effects.table", _mix_jobs), ("tunes.table", _mix_jobs)]:
        for table in (sources / "sounds").glob(name):
            try:
                yield from jobs_of(sources, table)
            except KeyError as error:
                raise SourceError(table, f"{error} is not defined") from error
            except ValueError as error:
                raise SourceError(table, error) from error


def _jobs(files, table, inputs, render):
    """A job for each of the names, set apart by commas, under which the game asks for one sound."""
    for name in map(str.strip, files.split(",")):
        yield Job(name, table, repr(inputs), lambda folder, name=name: _encode(render(*inputs), folder / name))


# Voices

def _voice_jobs(sources, table):
    texts = strings.texts(sources)
    for row in read_table(table):
        yield from _jobs(row["file"], table, (row["line"].format_map(texts), float(row["seconds"])), _voice)


def _voice(line, seconds):
    sound = _speak(line)
    if len(sound) > seconds * RATE:
        raise ValueError(f"the line takes {len(sound) / RATE:.2f} s, but has only {seconds:g} s")
    power = (sound[:len(sound) // 1024 * 1024, 0].reshape(-1, 1024) ** 2).mean(axis=1)
    speaking = power[power > power.max() / 300]
    sound = sound * _factor(VOICE_LOUDNESS) / np.sqrt(speaking.mean())
    ceiling = _factor(VOICE_PEAK)
    return sound / (1 + (sound / ceiling) ** 8) ** (1 / 8)  # rounds off the few peaks that come near the ceiling


def _speak(line):
    first, *others = map(_speak_sentence, re.split(r"(?<=[.!?]) +", line))
    return np.concatenate([first, *(_delayed(sound, SENTENCE_PAUSE) for sound in others)])


def _speak_sentence(sentence):
    with tempfile.TemporaryDirectory() as scratch:
        # Festival spends most of its time setting up its usual heap, which is ten times this one.
        run(["festival", "--heap", 1_000_000, "--batch", VOICE, PACE, *PRONUNCIATIONS,
             f'(utt.save.wave (SynthText {json.dumps(sentence)}) "speech.wav")'], cwd=scratch)
        return _sox([Path(scratch) / "speech.wav"], SPEECH_EFFECTS.split())


# Mixes

@dataclass
class Score:
    file: str
    abc: str


@dataclass
class Layer:
    starts: list[float]  # seconds
    peak: float  # dB
    kind: str  # synth, play or say
    material: Score | str  # the score to play or the line to say
    effects: list[str]


def _mix_jobs(sources, table):
    scores = _scores(table.parent)
    mixes = []
    for row in read_table(table):
        if row["file"]:
            mixes.append((row, []))
        elif not mixes:
            raise ValueError("the first row names no file")
        mixes[-1][1].append(_layer(row, scores))
    for row, layers in mixes:
        seconds, loops = float(row["seconds"].removesuffix("loop")), row["seconds"].endswith("loop")
        yield from _jobs(row["file"], table, (layers, float(row["peak"]), seconds, loops), _mix)


def _layer(row, scores):
    starts, peak = [float(start) for start in row["at"].split()], float(row["level"])
    match shlex.split(row["layer"]):
        case ["synth", *_] as effects:
            return Layer(starts, peak, "synth", "", effects)
        case ["play", title, *effects]:
            return Layer(starts, peak, "play", scores[title], effects)
        case ["say", line, *effects]:
            return Layer(starts, peak, "say", line, effects)
    raise ValueError(f"the layer '{row['layer']}' is neither synth, play nor say")


def _mix(layers, peak, seconds, loops):
    length = round(seconds * RATE)
    mix = np.zeros((length, 2))
    for layer in layers:
        sound = _with_peak(_render(layer), layer.peak)
        for start in layer.starts:
            placed = _delayed(sound, start)
            passes = np.pad(placed, [(0, -len(placed) % length), (0, 0)]).reshape(-1, length, 2)
            mix += passes.sum(axis=0) if loops else passes[0]  # in a loop, what rings on is heard over its start
    if not loops:
        mix *= np.minimum(1, np.arange(length)[::-1] / (CUT_FADE * RATE))[:, None]
    return _with_peak(mix, peak)


def _render(layer):
    if layer.kind == "synth":
        return _sox(["-r", RATE, "-n"], layer.effects)
    sound = _play(layer.material) if layer.kind == "play" else _speak(layer.material)
    return _sox([*RAW, "-"], layer.effects, _with_peak(sound, -12).astype(np.float32).tobytes())


def _scores(folder):
    """Title -> score, for every tune of the folder's ABC files."""
    scores = {}
    for path in sorted(folder.glob("*.abc")):
        for tune in re.findall(r"^X:.*\n?(?:.+\n?)*", path.read_text(encoding="utf-8"), re.MULTILINE):
            title = re.search(r"^T: *(.+)", tune, re.MULTILINE)
            if not title or title[1] in scores:
                raise SourceError(path, f"the tune {tune.splitlines()[0]} needs a title of its own")
            scores[title[1]] = Score(path.name, tune)
    return scores


def _play(score):
    with tempfile.TemporaryDirectory() as scratch:
        (Path(scratch) / "tune.abc").write_text(score.abc, encoding="utf-8")
        # abc2midi ends with success whatever it finds, even a bar of the wrong length.
        report = run(["abc2midi", "tune.abc", "-o", "tune.mid"], cwd=scratch).decode(errors="replace")
        if complaint := re.search(r"^(Error|Warning).*", report, re.MULTILINE):
            raise ValueError(f"{score.file}: {complaint[0]}")
        run(["fluidsynth", "-niq", "-R0", "-C0", "-r", RATE, "-T", "raw", "-O", "float", "-F", "tune.raw",
             INSTRUMENTS, "tune.mid"], cwd=scratch)
        return np.fromfile(Path(scratch) / "tune.raw", np.float32).reshape(-1, 2)


# Tools

def _factor(decibels):
    return 10 ** (decibels / 20)


def _delayed(sound, seconds):
    return np.pad(sound, [(round(seconds * RATE), 0), (0, 0)])


def _with_peak(sound, decibels):
    if not sound.any():
        raise ValueError("it is silent")
    return sound * _factor(decibels) / np.abs(sound).max()


def _sox(source, effects, stdin=None):
    """-R makes noise the same in every build."""
    return np.frombuffer(run(["sox", "-R", *source, *RAW, "-", *effects], stdin), np.float32).reshape(-1, 2)


def _encode(sound, path):
    """Writing to a file lets lame note its delay and padding there; the decoder drops both, so loops have no gap."""
    run(["lame", "--quiet", "-r", "-s", RATE / 1000, "-V", 3, "--resample", RATE / 1000, "--noreplaygain", "-", path],
        stdin=np.round(sound * 32767).astype("<i2").tobytes())
