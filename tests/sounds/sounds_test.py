#!/usr/bin/python3
"""The committed sounds under assets/ against tools/sounds: each is there, decodes, keeps to its
length and headroom, starts and ends without a click (effects) or joins its own start without a
step (music), and still is what the tool renders from sounds.toml; the tool renders the same
samples every time."""

import os
import subprocess
import sys
import tempfile
import unittest
import wave

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TOOL = os.path.join(ROOT, "tools", "sounds", "render_sounds.py")
ASSETS = os.path.join(ROOT, "assets")
sys.path.insert(0, os.path.dirname(TOOL))

import render_sounds  # noqa: E402

EFFECT_MAX_SECONDS = 1.0
MUSIC_SECONDS = (60.0, 120.0)
# The tool keeps every sound at or under -3 dBFS; Vorbis may overshoot by a fraction of a dB.
PEAK_LIMIT_DB = -1.0
# An edge counts as a click when its first or last millisecond already reaches this level.
EDGE_LIMIT_DB = -40.0
# Lossy coding leaves the decoded waveform this close to the render or closer (noise is coded
# by its spectrum, so a whoosh matches least), and its 50 ms loudness within this many dB (a
# whoosh again the most, 0.5 dB). A file left stale after sounds.toml changed a note or a
# level fails one of them.
MIN_MATCH_DB = 10.0
MAX_LOUDNESS_DIFFERENCE_DB = 0.75
# Music plays under the effects: its average level this far below the quietest effect's.
MUSIC_UNDER_EFFECTS_DB = 3.0


def read_wav(path):
    with wave.open(path, "rb") as source:
        frames = source.readframes(source.getnframes())
        samples = np.frombuffer(frames, dtype="<i2").reshape(-1, source.getnchannels())
        return source.getframerate(), samples.astype(np.float64) / 32768.0


def db(value):
    return 20.0 * np.log10(max(float(value), 1e-12))


def loudest(rate, signal, window=0.1):
    """RMS in dB of the loudest `window`-second stretch: how loud a short sound is heard."""
    count = min(len(signal), round(window * rate))
    sums = np.concatenate([[0.0], np.cumsum(np.mean(signal ** 2, axis=1))])
    return db(np.sqrt(np.max(sums[count:] - sums[:-count]) / count))


def loudness_contour(signal, rate, window=0.05):
    """Mean power in dB of each whole `window`-second stretch."""
    count = round(window * rate)
    power = np.mean(signal ** 2, axis=1)
    stretches = len(power) // count
    return 10.0 * np.log10(power[:stretches * count].reshape(stretches, count).mean(axis=1) + 1e-12)


def seam_excess(signal, rate, window=0.01):
    """How far the jump from the last frame to the first exceeds the signal's own movement.

    Over the last and first `window` seconds, the step (first difference) and the change of
    slope (second difference) across the seam are compared with the largest of each inside
    those stretches. Returns the larger ratio per channel; a seamless loop is at most about 1.
    """
    count = round(window * rate)
    joined = np.concatenate([signal[-count:], signal[:count]])
    step = np.abs(np.diff(joined, axis=0))
    bend = np.abs(np.diff(joined, n=2, axis=0))
    seam_steps = [count - 1]  # the difference from the last frame to the first
    seam_bends = [count - 2, count - 1]  # the second differences that span the seam
    inside_steps = np.delete(step, seam_steps, axis=0).max(axis=0)
    inside_bends = np.delete(bend, seam_bends, axis=0).max(axis=0)
    return np.maximum(step[seam_steps].max(axis=0) / np.maximum(inside_steps, 1e-9),
                      bend[seam_bends].max(axis=0) / np.maximum(inside_bends, 1e-9)).max()


class SeamCheck(unittest.TestCase):
    """The seam measure itself: it must pass a loop of whole cycles and fail a cut one."""

    def test_whole_cycles_pass_and_a_cut_fails(self):
        rate = 44100
        t = np.arange(rate) / rate
        whole = np.sin(2 * np.pi * 441 * t)[:, None]  # exactly 441 cycles
        cut = np.sin(2 * np.pi * 441 * t[: rate - 37])[:, None]  # stops mid-cycle
        self.assertLessEqual(seam_excess(whole, rate), 1.01)
        self.assertGreater(seam_excess(cut, rate), 3.0)


class CommittedSounds(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        config = render_sounds.load()
        cls.sounds = render_sounds.sounds(config)
        cls.rate = config["settings"]["rate"]
        # Two renders side by side: the determinism check costs no extra time.
        cls.renders = [os.path.join(cls.scratch.name, f"render{i}") for i in (1, 2)]
        runs = [subprocess.Popen([sys.executable, TOOL, "--wav", folder],
                                 stdout=subprocess.DEVNULL) for folder in cls.renders]
        cls.decoded = {}
        for path, _, _ in cls.sounds:
            ogg = os.path.join(ASSETS, path + ".ogg")
            if os.path.isfile(ogg):
                wav = os.path.join(cls.scratch.name, "decoded", path + ".wav")
                os.makedirs(os.path.dirname(wav), exist_ok=True)
                subprocess.run(["oggdec", "--quiet", "-o", wav, ogg], check=True)
                cls.decoded[path] = read_wav(wav)
        for run in runs:
            if run.wait() != 0:
                raise RuntimeError("tools/sounds/render_sounds.py failed")

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def check_each(self, kind, check):
        """Runs check(path, kind, rate, samples) on every committed sound of that kind (None:
        all), each as its own subtest."""
        for path, sound_kind, _ in self.sounds:
            if kind in (None, sound_kind) and path in self.decoded:
                with self.subTest(path):
                    check(path, sound_kind, *self.decoded[path])

    def test_every_named_sound_is_committed_as_ogg(self):
        self.assertGreaterEqual(len(self.sounds), 9)
        for path, _, _ in self.sounds:
            self.assertIn(path, self.decoded, f"assets/{path}.ogg is missing")

    def test_lengths_channels_and_rate(self):
        def check(path, kind, rate, samples):
            self.assertEqual(rate, self.rate)
            seconds = len(samples) / rate
            if kind == "effect":
                self.assertEqual(samples.shape[1], 1)
                self.assertGreater(seconds, 0.02)
                self.assertLess(seconds, EFFECT_MAX_SECONDS)
            else:
                self.assertGreaterEqual(seconds, MUSIC_SECONDS[0])
                self.assertLessEqual(seconds, MUSIC_SECONDS[1])
        self.check_each(None, check)

    def test_peaks_leave_headroom(self):
        self.check_each(None, lambda path, kind, rate, samples: self.assertLessEqual(
            db(np.max(np.abs(samples))), PEAK_LIMIT_DB))

    def test_effects_fade_in_and_out(self):
        def check(path, kind, rate, samples):
            edge = round(0.001 * rate)
            self.assertLessEqual(db(np.max(np.abs(samples[:edge]))), EDGE_LIMIT_DB)
            self.assertLessEqual(db(np.max(np.abs(samples[-edge:]))), EDGE_LIMIT_DB)
        self.check_each("effect", check)

    def test_music_loops_without_a_seam(self):
        def check(path, kind, rate, samples):
            self.assertLessEqual(seam_excess(samples, rate), 1.5)
            # The seam falls in a quiet moment, so the first play starts without a bump.
            self.assertLessEqual(db(np.max(np.abs(samples[0]))), EDGE_LIMIT_DB)
        self.check_each("music", check)

    def test_music_sits_under_the_effects(self):
        music = max(db(np.sqrt(np.mean(self.decoded[p][1] ** 2)))
                    for p, kind, _ in self.sounds if kind == "music")
        effects = min(loudest(*self.decoded[p]) for p, kind, _ in self.sounds if kind == "effect")
        self.assertLessEqual(music, effects - MUSIC_UNDER_EFFECTS_DB)

    def test_rendering_twice_gives_identical_samples(self):
        for path, _, _ in self.sounds:
            first, second = (os.path.join(folder, path + ".wav") for folder in self.renders)
            with open(first, "rb") as a, open(second, "rb") as b:
                self.assertEqual(a.read(), b.read(), path)

    def test_committed_files_are_what_the_parameters_render(self):
        def check(path, kind, rate, decoded):
            _, rendered = read_wav(os.path.join(self.renders[0], path + ".wav"))
            stale = f"assets/{path}.ogg is stale: rerun {TOOL}"
            self.assertEqual(decoded.shape, rendered.shape, stale)
            error = np.sqrt(np.mean((decoded - rendered) ** 2))
            signal = np.sqrt(np.mean(rendered ** 2))
            self.assertGreaterEqual(db(signal) - db(error), MIN_MATCH_DB, stale)
            expected = loudness_contour(rendered, rate)
            heard = loudness_contour(decoded, rate)
            audible = expected > expected.max() - 30.0  # the codec may drop what is below
            self.assertLessEqual(np.max(np.abs(heard - expected)[audible]),
                                 MAX_LOUDNESS_DIFFERENCE_DB, stale)
        self.check_each(None, check)


if __name__ == "__main__":
    unittest.main()
