"""Short effects: each is a sum of layers (struck tones and swept noise) described in
sounds.toml, then faded at both ends and brought to the common loudness."""

import numpy as np

import synth

LOUDNESS_WINDOW = 0.1  # seconds; about the ear's integration time for short sounds


def _tone_layer(layer, rate, length):
    out = np.zeros(length)
    notes = layer.get("notes", [layer.get("note")] if "note" in layer else [])
    freqs = [synth.frequency(note) for note in notes] or [float(layer["freq"])]
    levels = layer.get("levels_db", [0.0] * len(freqs))
    if len(levels) != len(freqs):
        raise ValueError("levels_db needs one level per note")
    if "piano" in layer:
        piano = layer["piano"]
        partials = synth.piano_partials(piano["count"], piano["rolloff"], piano["decay_slope"])
    else:
        partials = layer.get("partials", [[1, 1.0, 1.0]])
    for index, (freq, level) in enumerate(zip(freqs, levels)):
        tone = synth.partial_tone(
            freq, rate,
            attack=layer.get("attack", 0.003),
            hold=layer.get("hold", 0.0),
            release=layer["release"],
            decay=layer.get("decay", 0.0),
            partials=partials,
            glide=layer.get("glide", 0.0),
            glide_time=layer.get("glide_time", 0.0),
            detune_cents=layer.get("detune_cents", 0.0),
            inharmonicity=layer.get("inharmonicity", 0.0))
        start = round((layer.get("start", 0.0) + index * layer.get("spacing", 0.0)) * rate)
        piece = tone[:max(0, length - start)] * synth.db_to_gain(level)
        out[start:start + len(piece)] += piece
    return out * synth.db_to_gain(layer.get("level_db", 0.0))


def _noise_layer(layer, rate, length):
    count = round(layer["length"] * rate)
    band = synth.swept_noise(count, rate, layer.get("seed", 1), layer["low"], layer["high"],
                             layer.get("resonance", 1.0))
    band *= synth.hold_release(count, rate, layer.get("attack", 0.01),
                               layer["length"] - layer["release"], layer["release"])
    peak = np.max(np.abs(band))
    if peak > 0:
        band /= peak
    out = np.zeros(length)
    start = round(layer.get("start", 0.0) * rate)
    piece = band[:max(0, length - start)]
    out[start:start + len(piece)] += piece
    return out * synth.db_to_gain(layer.get("level_db", 0.0))


LAYER_KINDS = {"tone": _tone_layer, "noise": _noise_layer}


def render_effect(effect, settings):
    """Mono float samples of one effect."""
    rate = settings["rate"]
    length = round(effect["length"] * rate)
    mix = np.zeros(length)
    for kind, make in LAYER_KINDS.items():
        for layer in effect.get(kind, []):
            mix += make(layer, rate, length)
    mix = synth.fade_edges(mix, rate, settings["fade_in"], settings["fade_out"])
    loudness = synth.windowed_rms_peak(mix, rate, LOUDNESS_WINDOW)
    if loudness == 0:
        raise ValueError(f"{effect['path']} is silent")
    target = synth.db_to_gain(settings["level_db"] + effect.get("gain_db", 0.0))
    mix *= target / loudness
    limit = synth.db_to_gain(settings["peak_db"])
    peak = np.max(np.abs(mix))
    if peak > limit:
        # A very short, peaky sound reaches the ceiling before the common loudness: it stays
        # a little quieter rather than clip.
        mix *= limit / peak
    return np.concatenate([np.zeros(round(settings["lead_in"] * rate)), mix])
