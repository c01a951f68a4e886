#!/usr/bin/python3
"""Renders the game's sounds from the numbers in sounds.toml and writes them as OGG Vorbis under
assets/ (the path each sound is loaded by, plus ".ogg"). The output is committed, so building and
testing the game need no synthesis; rerun this after editing sounds.toml and commit the files.

    /usr/bin/python3 tools/sounds/render_sounds.py              write assets/<path>.ogg
    /usr/bin/python3 tools/sounds/render_sounds.py --wav DIR    write DIR/<path>.wav instead
    ... [--only PATH ...]                                       just these sounds

Needs Debian's python3-numpy, and vorbis-tools for the OGG files. The same numbers give the same
16-bit samples on every run.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import tomllib
import wave
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import numpy as np  # noqa: E402

import effects  # noqa: E402
import music  # noqa: E402
import synth  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
PARAMETERS = os.path.join(HERE, "sounds.toml")


def load(path=PARAMETERS):
    with open(path, "rb") as file:
        return tomllib.load(file)


def sounds(config):
    """(path, kind, table) of every sound, effects first."""
    return ([(e["path"], "effect", e) for e in config.get("effect", [])]
            + [(m["path"], "music", m) for m in config.get("music", [])])


def render(kind, table, settings):
    """16-bit samples, shape (frames, channels)."""
    if kind == "effect":
        signal = effects.render_effect(table, settings)[:, None]
    else:
        signal = music.render_music(table, settings)
    return synth.to_pcm16(signal)


def write_wav(path, pcm, rate):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as out:
        out.setnchannels(pcm.shape[1])
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(pcm.tobytes())


def encode_ogg(wav_path, ogg_path, quality, sound_path):
    os.makedirs(os.path.dirname(ogg_path), exist_ok=True)
    # A fixed stream serial (oggenc picks a random one) keeps re-encoding reproducible.
    serial = zlib.crc32(sound_path.encode()) & 0x7FFFFFFF
    subprocess.run(["oggenc", "--quiet", "-q", str(quality), "-s", str(serial),
                    "-o", ogg_path, wav_path], check=True)


def describe(path, pcm, rate):
    signal = pcm.astype(np.float64) / 32768.0
    peak = synth.gain_to_db(float(np.max(np.abs(signal))))
    average = synth.gain_to_db(synth.rms(signal))
    loudest = synth.gain_to_db(synth.windowed_rms_peak(signal, rate, 0.1))
    return (f"{path}: {len(pcm) / rate:.3f} s, {pcm.shape[1]} ch, peak {peak:.1f} dBFS, "
            f"RMS {average:.1f} dBFS, loudest 100 ms {loudest:.1f} dBFS")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--wav", metavar="DIR", help="write WAV files into DIR, no OGG")
    parser.add_argument("--out", default=os.path.join(ROOT, "assets"), help="OGG root folder")
    parser.add_argument("--only", nargs="+", metavar="PATH", help="render just these sounds")
    parser.add_argument("--parameters", default=PARAMETERS)
    args = parser.parse_args()

    config = load(args.parameters)
    settings = config["settings"]
    chosen = sounds(config)
    if args.only:
        unknown = set(args.only) - {path for path, _, _ in chosen}
        if unknown:
            parser.error("no such sound: " + ", ".join(sorted(unknown)))
        chosen = [entry for entry in chosen if entry[0] in args.only]
    for path, kind, table in chosen:
        pcm = render(kind, table, settings)
        if args.wav:
            write_wav(os.path.join(args.wav, path + ".wav"), pcm, settings["rate"])
        else:
            with tempfile.TemporaryDirectory() as scratch:
                wav_path = os.path.join(scratch, "sound.wav")
                write_wav(wav_path, pcm, settings["rate"])
                quality = settings["music_quality" if kind == "music" else "effect_quality"]
                encode_ogg(wav_path, os.path.join(args.out, path + ".ogg"), quality, path)
        print(describe(path, pcm, settings["rate"]))


if __name__ == "__main__":
    main()
