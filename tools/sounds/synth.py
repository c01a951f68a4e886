"""Signal building blocks shared by the effects and the music: notes, noise, voices, envelopes,
filters, reverb and levels. Every function is a pure function of its arguments, and randomness
comes from an integer hash rather than a library generator, so a render is the same on every
machine and numpy version."""

import math
import re

import numpy as np

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
MASK64 = (1 << 64) - 1


def pitch_class(name):
    """'F#' -> 6, 'Bb' -> 10."""
    value = NOTE_NAMES[name[0]]
    for accidental in name[1:]:
        value += 1 if accidental == "#" else -1
    return value % 12


def note_number(name):
    """'A4' -> 69 (MIDI numbering, middle C is C4)."""
    match = re.fullmatch(r"([A-G][b#]*)(-?\d)", name)
    if not match:
        raise ValueError(f"not a note name: {name!r}")
    letter = match.group(1)
    offset = NOTE_NAMES[letter[0]] + sum(1 if a == "#" else -1 for a in letter[1:])
    return 12 * (int(match.group(2)) + 1) + offset


def frequency(note):
    """A note number (or name) in Hz, equal temperament at A4 = 440 Hz."""
    if isinstance(note, str):
        note = note_number(note)
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def db_to_gain(db):
    return 10.0 ** (db / 20.0)


def gain_to_db(gain):
    return 20.0 * math.log10(max(gain, 1e-12))


# ---- deterministic randomness ----

def _mix64(z):
    z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK64
    z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK64
    return z ^ (z >> 31)


def chance(*keys):
    """A number in [0, 1) fixed by the integer keys: the composer's dice, reproducible."""
    z = 0x9E3779B97F4A7C15
    for key in keys:
        z = _mix64((z + (int(key) & MASK64) + 0x9E3779B97F4A7C15) & MASK64)
    return (z >> 11) / float(1 << 53)


def pick(options, *keys):
    return options[int(chance(*keys) * len(options))]


def noise(count, seed):
    """White noise in [-1, 1): splitmix64 of the sample index, vectorised."""
    golden = np.uint64(0x9E3779B97F4A7C15)
    z = (np.arange(count, dtype=np.uint64) + np.uint64(seed & MASK64)) * golden
    z = (z ^ (z >> np.uint64(30))) * np.uint64(0xBF58476D1CE4E5B9)
    z = (z ^ (z >> np.uint64(27))) * np.uint64(0x94D049BB133111EB)
    z = z ^ (z >> np.uint64(31))
    return (z >> np.uint64(11)).astype(np.float64) * (2.0 / float(1 << 53)) - 1.0


# ---- envelopes ----

def raised_cosine(count):
    """0 -> 1 over `count` samples with zero slope at both ends, so a fade makes no click."""
    if count <= 0:
        return np.ones(0)
    return 0.5 - 0.5 * np.cos(np.pi * (np.arange(count) + 0.5) / count)


def fade_edges(signal, rate, fade_in, fade_out):
    """Fades the first `fade_in` and last `fade_out` seconds of a (samples, ...) array."""
    out = signal.copy()
    count_in = min(len(out), max(1, round(fade_in * rate)))
    count_out = min(len(out), max(1, round(fade_out * rate)))
    shape = (-1,) + (1,) * (out.ndim - 1)
    out[:count_in] *= raised_cosine(count_in).reshape(shape)
    out[len(out) - count_out:] *= raised_cosine(count_out)[::-1].reshape(shape)
    return out


def hold_release(count, rate, attack, hold, release):
    """Rise over `attack` s, stay up to `hold` s from the start, fall over `release` s."""
    envelope = np.zeros(count)
    rise = min(count, round(attack * rate))
    fall_start = min(count, max(rise, round(hold * rate)))
    fall = min(count - fall_start, round(release * rate))
    envelope[:rise] = raised_cosine(rise)
    envelope[rise:fall_start] = 1.0
    envelope[fall_start:fall_start + fall] = raised_cosine(fall)[::-1]
    return envelope


# ---- voices ----

def partial_tone(freq, rate, attack, hold, release, decay, partials,
                 glide=0.0, glide_time=0.0, detune_cents=0.0, inharmonicity=0.0, phase_seed=0):
    """A struck or blown tone made of sine partials.

    `partials` is a list of [ratio, amplitude, decay factor]: each partial decays exponentially
    with time constant `decay` * factor seconds (0 or less: no decay), so the upper partials of
    a struck sound die first. `glide` bends the pitch by that many semitones over `glide_time`,
    easing in. Inharmonicity stretches partial n by sqrt(1 + B n^2), as a stiff string does.
    """
    count = max(1, round((hold + release) * rate))
    t = np.arange(count) / rate
    bend = np.ones(count)
    if glide and glide_time > 0:
        progress = np.minimum(t / glide_time, 1.0)
        bend = 2.0 ** (glide * (1.0 - (1.0 - progress) ** 2) / 12.0)
    base_phase = 2.0 * np.pi * np.cumsum(bend) * (freq * 2.0 ** (detune_cents / 1200.0) / rate)
    out = np.zeros(count)
    nyquist = rate / 2.0
    for index, (ratio, amplitude, decay_factor) in enumerate(partials):
        ratio = ratio * math.sqrt(1.0 + inharmonicity * ratio * ratio)
        if freq * ratio * 2.0 ** (max(glide, 0.0) / 12.0) >= nyquist * 0.95:
            continue
        start_phase = 2.0 * np.pi * chance(phase_seed, index) if phase_seed else 0.0
        wave = np.sin(base_phase * ratio + start_phase)
        if decay > 0 and decay_factor > 0:
            wave *= np.exp(-t / (decay * decay_factor))
        out += amplitude * wave
    return out * hold_release(count, rate, attack, hold, release)


def piano_partials(count, rolloff, decay_slope):
    """Partials of a soft piano-like string: amplitude 1/n^rolloff, decay shorter with n."""
    return [[n, 1.0 / n ** rolloff, 1.0 / (1.0 + decay_slope * (n - 1))]
            for n in range(1, count + 1)]


def swept_noise(count, rate, seed, low_hz, high_hz, resonance):
    """Noise through a band-pass whose centre moves from `low_hz` to `high_hz` and back along a
    sine arc (a breath passing by). Two passes of a two-pole state-variable filter, one sample
    at a time so the sweep is smooth (effects are short enough for a Python loop); one pass
    alone leaves a hiss far above the band."""
    signal = noise(count, seed)
    arc = np.sin(np.pi * np.arange(count) / max(1, count - 1))
    centre = low_hz * (high_hz / low_hz) ** arc
    tune = 2.0 * np.sin(np.pi * np.minimum(centre, rate * 0.2) / rate)
    damping = 1.0 / max(resonance, 0.5)
    for _ in range(2):
        low = band = 0.0
        out = np.empty(count)
        for i in range(count):
            high = signal[i] - low - damping * band
            band += tune[i] * high
            low += tune[i] * band
            out[i] = band
        signal = out
    return signal


# ---- space and level ----

def pan_gains(position):
    """Constant-power gains (left, right) for a position from -1 (left) to 1 (right)."""
    angle = (position + 1.0) * math.pi / 4.0
    return math.cos(angle), math.sin(angle)


def reverb_response(rate, seconds, decay_time, damping_time, predelay, seed):
    """A room's impulse response: decaying noise whose high part dies within `damping_time`
    and whose smoothed (dark) part within `decay_time` (both to -60 dB), after `predelay`."""
    count = round(seconds * rate)
    t = np.arange(count) / rate
    raw = noise(count, seed)
    width = 6
    padded = np.concatenate([np.zeros(width), raw])
    smooth = (np.cumsum(padded)[width:] - np.cumsum(padded)[:-width]) / width
    response = ((raw - smooth) * np.exp(-6.91 * t / damping_time)
                + smooth * np.exp(-6.91 * t / decay_time))
    onset = np.ones(count)
    onset[:round(0.004 * rate)] = raised_cosine(round(0.004 * rate))
    response *= onset
    response /= np.sqrt(np.sum(response ** 2))
    delay = round(predelay * rate)
    return np.concatenate([np.zeros(delay), response])


def circular_convolve(signal, response):
    """Convolution that wraps around the signal's length: a loop's reverb tail rings on into
    its own beginning, so the loop stays seamless."""
    count = len(signal)
    folded = np.zeros(count)
    for start in range(0, len(response), count):
        piece = response[start:start + count]
        folded[:len(piece)] += piece
    return np.fft.irfft(np.fft.rfft(signal) * np.fft.rfft(folded), n=count)


def add_circular(buffer, start, samples):
    """Adds `samples` into `buffer` from index `start`, wrapping past its end."""
    count = len(buffer)
    position = start % count
    while len(samples):
        room = min(len(samples), count - position)
        buffer[position:position + room] += samples[:room]
        samples = samples[room:]
        position = 0


def windowed_rms_peak(signal, rate, window):
    """The loudest RMS over any `window`-second stretch (all channels together)."""
    power = signal ** 2 if signal.ndim == 1 else np.mean(signal ** 2, axis=1)
    length = max(1, min(len(power), round(window * rate)))
    sums = np.cumsum(np.concatenate([[0.0], power]))
    return math.sqrt(max(0.0, float(np.max(sums[length:] - sums[:-length])) / length))


def rms(signal):
    return math.sqrt(float(np.mean(signal ** 2)))


def to_pcm16(signal):
    """Float samples in [-1, 1] as little-endian 16-bit integers (frames interleaved)."""
    return np.clip(np.round(signal * 32767.0), -32768, 32767).astype("<i2")
