"""Music loops: a chord progression played `passes` times by a pedalled piano (broken chords),
a bass, a soft pad and a sparse melody, in a shared room.

Everything is placed on a circle of the loop's length: the reverb is a circular convolution, so
the room's tail at the end rings on into the beginning, and the last sample leads into the first
exactly as any two neighbouring samples do: the loop has no seam. The notes themselves die away
just before the end, so the seam also falls in a quiet moment. The dice (synth.chance)
pick patterns, rests and melody steps per bar, so the passes differ while the harmony repeats.
"""

import re

import numpy as np

import synth

CHORD_INTERVALS = {
    "": [0, 4, 7], "m": [0, 3, 7], "maj7": [0, 4, 7, 11], "m7": [0, 3, 7, 10],
    "7": [0, 4, 7, 10], "6": [0, 4, 7, 9], "m6": [0, 3, 7, 9], "sus2": [0, 2, 7],
    "sus4": [0, 5, 7], "add9": [0, 4, 7, 14], "madd9": [0, 3, 7, 14], "maj9": [0, 4, 7, 11, 14],
    "m9": [0, 3, 7, 10, 14], "6/9": [0, 4, 7, 9, 14],
}
SCALES = {"major": [0, 2, 4, 5, 7, 9, 11], "pentatonic": [0, 2, 4, 7, 9],
          "minor_pentatonic": [0, 3, 5, 7, 10]}


class Chord:
    def __init__(self, symbol):
        match = re.fullmatch(r"([A-G][b#]?)(.*?)(?:/([A-G][b#]?))?", symbol)
        if not match or match.group(2) not in CHORD_INTERVALS:
            raise ValueError(f"unknown chord symbol {symbol!r}")
        self.root = synth.pitch_class(match.group(1))
        self.classes = sorted({(self.root + i) % 12 for i in CHORD_INTERVALS[match.group(2)]})
        self.bass = synth.pitch_class(match.group(3)) if match.group(3) else self.root


def _notes_in_range(classes, low, high):
    return [n for n in range(low, high + 1) if n % 12 in classes]


def _voicing_near(classes, low, high, previous):
    """The closed-position chord (any inversion, any octave) within [low, high] whose centre is
    nearest the previous one: smooth voice leading without a rule book."""
    best, best_cost = None, None
    for first in _notes_in_range(classes, low, high):
        voicing = [first]
        while len(voicing) < len(classes):
            voicing.append(next(n for n in range(voicing[-1] + 1, voicing[-1] + 13)
                                if n % 12 in classes and n % 12 not in [v % 12 for v in voicing]))
        if voicing[-1] > high:
            continue
        cost = abs(np.mean(voicing) - previous)
        if best_cost is None or cost < best_cost:
            best, best_cost = voicing, cost
    if best is None:
        raise ValueError(f"range {low}..{high} cannot hold the chord {classes}")
    return best


class Loop:
    """The score of one piece and the buffer it is rendered into."""

    def __init__(self, piece, rate):
        self.piece = piece
        self.rate = rate
        self.seed = piece["seed"]
        self.beat = 60.0 / piece["tempo"]
        self.beats_per_bar = piece["beats_per_bar"]
        self.bar = self.beat * self.beats_per_bar
        self.chords = [Chord(symbol) for symbol in piece["progression"]]
        self.bars = len(self.chords) * piece["passes"]
        self.seconds = self.bars * self.bar
        self.length = round(self.seconds * rate)
        key = synth.pitch_class(piece["key"])
        self.scale = {(key + step) % 12 for step in SCALES[piece.get("scale", "pentatonic")]}
        self.dry = np.zeros((self.length, 2))
        self.gain = 1.0  # the level of the part being played

    def chord(self, bar):
        return self.chords[bar % len(self.chords)]

    def pass_of(self, bar):
        return bar // len(self.chords)

    def is_last(self, bar):
        return bar == self.bars - 1

    def place(self, seconds, samples, pan):
        left, right = synth.pan_gains(pan)
        samples = samples * self.gain
        start = round(seconds * self.rate)
        synth.add_circular(self.dry[:, 0], start, samples * left)
        synth.add_circular(self.dry[:, 1], start, samples * right)

    def jitter(self, *keys):
        """A player's unevenness: up to a few milliseconds late (never early, which would
        move a note of the first bar to the end of the loop)."""
        return synth.chance(self.seed, *keys) * self.piece.get("jitter", 0.0)

    def play(self, when, attack, hold, release, pan, make):
        """Places the note `make(hold)` at `when`. Its hold is cut so the note has died away
        `quiet_end` seconds before the loop ends, and a note whose attack and release do not
        fit there is left out: the seam falls in a quiet moment and the music's very first
        sample starts from near silence."""
        hold = min(hold, self.seconds - self.piece["quiet_end"] - when - release)
        if hold >= attack:
            self.place(when, make(hold), pan)


def _piano_note(loop, part, when, note, velocity, hold, key, pan):
    freq = synth.frequency(note)
    attack = part.get("attack", 0.004)
    # Softer notes are darker, as on a real hammer; low strings ring longer.
    partials = synth.piano_partials(part["partials"], part["rolloff"] + (1.0 - velocity) * 0.8,
                                    part["decay_slope"])

    def make(fitted):
        return velocity * synth.partial_tone(
            freq, loop.rate, attack=attack, hold=fitted, release=part["release"],
            decay=part["decay"] * (261.6 / freq) ** 0.5, partials=partials,
            inharmonicity=part.get("inharmonicity", 0.0),
            detune_cents=(synth.chance(loop.seed, key, 7) - 0.5) * 4.0, phase_seed=key)

    loop.play(when, attack, hold, part["release"], pan, make)


def _play_piano(loop, part):
    low, high = synth.note_number(part["low"]), synth.note_number(part["high"])
    centre = (low + high) / 2.0
    steps = loop.beats_per_bar * 2  # eighth notes
    for bar in range(loop.bars):
        voicing = _voicing_near(loop.chord(bar).classes, low, high, centre)
        centre = 0.7 * np.mean(voicing) + 0.3 * (low + high) / 2.0
        start = bar * loop.bar
        pan = [(note - 60) / 30.0 * part["spread"] for note in voicing]
        if loop.is_last(bar):
            # The loop closes on one rolled chord that rings out before the seam.
            for index, note in enumerate(voicing):
                _piano_note(loop, part, start + index * part["roll"], note, 0.7, loop.bar,
                            bar * 100 + index, pan[index])
            continue
        pattern = synth.pick(part["patterns"], loop.seed, bar, 1)
        density = part["density"][loop.pass_of(bar) % len(part["density"])]
        for step in range(steps):
            index = pattern[step % len(pattern)]
            if index < 0 or (step > 0 and synth.chance(loop.seed, bar, step, 2) > density):
                continue
            note = voicing[index % len(voicing)] + 12 * (index // len(voicing))
            accent = 1.0 if step == 0 else (0.85 if step % 4 == 0 else 0.7)
            velocity = accent * (0.85 + 0.15 * synth.chance(loop.seed, bar, step, 3))
            when = start + step * loop.beat / 2 + loop.jitter(bar, step, 4)
            hold = max(0.2, start + loop.bar - when)  # the pedal lifts at the bar line
            _piano_note(loop, part, when, note, velocity, hold, bar * 100 + step,
                        pan[index % len(voicing)])


def _play_bass(loop, part):
    low, high = synth.note_number(part["low"]), synth.note_number(part["high"])
    previous = (low + high) / 2.0
    for bar in range(loop.bars):
        options = _notes_in_range([loop.chord(bar).bass], low, high)
        note = min(options, key=lambda n: abs(n - previous))
        previous = note
        hits = [(0.0, 0.8)]
        if (not loop.is_last(bar) and loop.pass_of(bar) > 0
                and synth.chance(loop.seed, bar, 5) < part.get("second_hit", 0.0)):
            hits.append((loop.bar / 2, 0.55))
        for number, (offset, velocity) in enumerate(hits):
            _piano_note(loop, part, bar * loop.bar + offset, note, velocity, loop.bar - offset,
                        9000 + bar * 10 + number, 0.0)


def _play_pad(loop, part):
    low, high = synth.note_number(part["low"]), synth.note_number(part["high"])
    centre = (low + high) / 2.0
    partials = [[ratio, amplitude, 0.0] for ratio, amplitude in part["partials"]]
    for bar in range(loop.bars):
        voicing = _voicing_near(loop.chord(bar).classes, low, high, centre)
        for index, note in enumerate(voicing):
            for side, sign in ((-0.8, -1.0), (0.8, 1.0)):
                loop.play(bar * loop.bar, part["attack"], loop.bar + part["overlap"],
                          part["release"], side, lambda fitted: 0.5 * synth.partial_tone(
                              synth.frequency(note), loop.rate, attack=part["attack"],
                              hold=fitted, release=part["release"], decay=0.0,
                              partials=partials, detune_cents=sign * part["detune_cents"],
                              phase_seed=20000 + bar * 10 + index))


MELODY_STEPS = [(0, 0.12), (1, 0.58), (2, 0.24), (3, 0.06)]  # (steps, weight)


def _weighted(options, dice):
    for value, weight in options:
        if dice < weight:
            return value
        dice -= weight
    return options[-1][0]


def _melody_candidates(loop, bar, low, high, strong):
    chord = set(loop.chord(bar).classes)
    allowed = chord if strong else chord | loop.scale
    return _notes_in_range(allowed, low, high)


def _play_melody(loop, part):
    low, high = synth.note_number(part["low"]), synth.note_number(part["high"])
    previous = round((low + high) / 2.0)
    phrase = part.get("phrase_bars", 4)
    partials = part["partials"]
    for bar in range(loop.bars):
        density = part["density"][loop.pass_of(bar) % len(part["density"])]
        if loop.is_last(bar) or synth.chance(loop.seed, bar, 10) > density:
            continue
        if bar % phrase == phrase - 1:
            rhythm = [[0.0, loop.beats_per_bar]]  # a phrase ends on one long note
        else:
            rhythm = synth.pick(part["rhythms"], loop.seed, bar, 11)
        # The line drifts up and down over several phrases instead of circling one note.
        target = (low + high) / 2.0 + (high - low) * 0.3 * np.sin(2 * np.pi * bar / (phrase * 3))
        for count, (onset, beats) in enumerate(rhythm):
            strong = onset % 2 == 0
            candidates = _melody_candidates(loop, bar, low, high, strong)
            place = min(range(len(candidates)), key=lambda i: abs(candidates[i] - previous))
            # Mostly steps to a neighbouring candidate (a chord tone on strong beats, a scale
            # tone between them), sometimes a skip or a repeat, leaning towards the target.
            size = _weighted(MELODY_STEPS, synth.chance(loop.seed, bar, count, 13))
            upward = synth.chance(loop.seed, bar, count, 12) < 0.5 + (target - previous) / 16.0
            place = max(0, min(len(candidates) - 1, place + (size if upward else -size)))
            note = candidates[place]
            previous = note
            velocity = 0.75 + 0.25 * synth.chance(loop.seed, bar, count, 14)
            when = bar * loop.bar + onset * loop.beat + loop.jitter(bar, count, 15)
            loop.play(when, part["attack"], beats * loop.beat * 0.9, part["release"],
                      part.get("pan", 0.0), lambda fitted: velocity * synth.partial_tone(
                          synth.frequency(note), loop.rate, attack=part["attack"], hold=fitted,
                          release=part["release"], decay=part["decay"], partials=partials,
                          phase_seed=30000 + bar * 10 + count))


PARTS = {"piano": _play_piano, "bass": _play_bass, "pad": _play_pad, "melody": _play_melody}


def render_music(piece, settings):
    """Float samples (frames, channels) of one seamless loop."""
    rate = settings["rate"]
    loop = Loop(piece, rate)
    for name, play in PARTS.items():
        if name not in piece:
            continue
        loop.gain = synth.db_to_gain(piece[name]["level_db"])
        play(loop, piece[name])
    room = piece["reverb"]
    mix = loop.dry.copy()
    for channel in range(2):
        response = synth.reverb_response(rate, room["length"], room["decay_time"],
                                         room["damping_time"], room["predelay"],
                                         seed=loop.seed * 10 + channel)
        mix[:, channel] += synth.db_to_gain(room["level_db"]) * synth.circular_convolve(
            loop.dry[:, channel], response)
    if piece.get("channels", 2) == 1:
        mix = mix.mean(axis=1, keepdims=True)
    mix *= synth.db_to_gain(settings["music_level_db"]) / synth.rms(mix)
    limit = synth.db_to_gain(settings["peak_db"])
    peak = np.max(np.abs(mix))
    if peak > limit:
        mix *= limit / peak
    return mix
