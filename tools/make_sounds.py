#!/usr/bin/env python3
"""Synthesises the game's sound effects into assets/sounds/*.wav (16-bit PCM, mono).

Run from anywhere: python3 tools/make_sounds.py [OUTPUT_DIR]
The output is the same on every run (a fixed-seed noise generator), so regenerating the files
changes nothing in the repository unless this script changed.
"""
import math
import os
import struct
import sys
import wave

RATE = 22050
# The music loop is the one long sound; at half the rate it stays small enough to keep in the
# repository and still sounds like soft background music.
MUSIC_RATE = 11025
LIMIT_BYTES = 100 * 1024


class Noise:
    """A small linear congruential generator: white noise in -1..1 that never changes between runs."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def lowpass(samples, cutoff_hz, rate=RATE):
    """One-pole low-pass: takes the hiss off noise so it reads as a thud or a rumble."""
    a = 1.0 - math.exp(-2.0 * math.pi * cutoff_hz / rate)
    y = 0.0
    out = []
    for x in samples:
        y += a * (x - y)
        out.append(y)
    return out


def envelope(t, attack, decay_rate):
    """A fast rise then an exponential fall: the shape of a struck sound."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) * decay_rate)


def fade_edges(samples, rate=RATE, ms=4.0):
    """Short fades at both ends so no sound starts or stops with a click."""
    n = min(len(samples) // 2, int(rate * ms / 1000.0))
    for i in range(n):
        g = i / n
        samples[i] *= g
        samples[-1 - i] *= g
    return samples


def normalise(samples, peak=0.8):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def frames(seconds, rate=RATE):
    return int(round(seconds * rate))


def click():
    n = frames(0.06)
    return [math.sin(2 * math.pi * 1800 * i / RATE) * envelope(i / RATE, 0.002, 90) for i in range(n)]


def thump(seconds, start_hz, end_hz, noise_cut, seed, decay):
    """A body blow: a falling low tone under a burst of muffled noise."""
    n = frames(seconds)
    noise = lowpass([Noise(seed).next() for _ in range(n)], noise_cut)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = end_hz + (start_hz - end_hz) * math.exp(-t * 25)
        phase += 2 * math.pi * f / RATE
        tone = math.sin(phase) * envelope(t, 0.003, decay)
        out.append(0.7 * tone + 0.9 * noise[i] * envelope(t, 0.001, decay * 2.5))
    return out


def punch():
    return thump(0.25, 180, 60, 1800, 11, 18)


def kick():
    return thump(0.32, 140, 45, 1200, 23, 13)


def hit():
    n = frames(0.2)
    src = Noise(37)
    noise = lowpass([src.next() for _ in range(n)], 3500)
    return [
        (0.8 * noise[i] + 0.4 * math.sin(2 * math.pi * 420 * i / RATE)) * envelope(i / RATE, 0.001, 28)
        for i in range(n)
    ]


def tone_sequence(notes, note_seconds, decay, harmonics=(1.0, 0.35, 0.15)):
    """Notes (Hz) one after another, each a soft bell made of a few harmonics."""
    per = frames(note_seconds)
    tail = frames(0.35)
    out = [0.0] * (per * len(notes) + tail)
    for k, f in enumerate(notes):
        for i in range(per + tail):
            t = i / RATE
            v = sum(a * math.sin(2 * math.pi * f * (h + 1) * t) for h, a in enumerate(harmonics))
            out[k * per + i] += v * envelope(t, 0.01, decay)
    return out


def level_complete():
    c5, e5, g5, c6 = 523.25, 659.25, 783.99, 1046.50
    return tone_sequence([c5, e5, g5, c6], 0.16, 5.0)


def level_fail():
    g4, e4, c4, b3 = 392.00, 329.63, 261.63, 246.94
    return tone_sequence([g4, e4, c4, b3], 0.22, 3.5, harmonics=(1.0, 0.5, 0.25))


def music_loop():
    """Four bars of a calm progression, 4 s exactly; every note dies out inside the loop so the
    end meets the start without a seam."""
    rate = MUSIC_RATE
    n = frames(4.0, rate)
    out = [0.0] * n
    chords = [
        (110.00, [220.00, 261.63, 329.63]),  # A minor
        (87.31, [174.61, 220.00, 261.63]),  # F major
        (130.81, [261.63, 329.63, 392.00]),  # C major
        (98.00, [196.00, 246.94, 293.66]),  # G major
    ]
    bar = n // 4
    step = bar // 4
    for b, (bass, chord) in enumerate(chords):
        for i in range(bar):
            t = i / rate
            # The bass swells in and out within its bar.
            out[b * bar + i] += 0.35 * math.sin(2 * math.pi * bass * t) * math.sin(math.pi * i / bar)
        for s in range(4):
            f = chord[s % 3] * (2 if s == 3 else 1)
            for i in range(step):
                t = i / rate
                g = envelope(t, 0.01, 6.0) * (1.0 - i / step)
                out[b * bar + s * step + i] += 0.25 * g * (
                    math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t)
                )
    return out


def explosion():
    n = frames(1.4)
    src = Noise(53)
    rumble = lowpass(lowpass([src.next() for _ in range(n)], 600), 400)
    crack = lowpass([src.next() for _ in range(n)], 4000)
    return [
        1.6 * rumble[i] * envelope(i / RATE, 0.005, 2.6) + 0.5 * crack[i] * envelope(i / RATE, 0.001, 14)
        for i in range(n)
    ]


def fire():
    n = frames(1.2)
    src = Noise(71)
    roar = lowpass([src.next() for _ in range(n)], 900)
    out = []
    pop = 0.0
    for i in range(n):
        # Now and then a crackle: a sharp spike that dies in a few milliseconds.
        if src.next() > 0.9985:
            pop = 1.0
        pop *= 0.985
        out.append(0.8 * roar[i] + 0.6 * pop * src.next())
    # Swell in and out so the clip can be played back to back.
    return [s * math.sin(math.pi * i / n) for i, s in enumerate(out)]


def gunshot():
    n = frames(0.32)
    src = Noise(89)
    body = lowpass([src.next() for _ in range(n)], 2500)
    return [
        body[i] * envelope(i / RATE, 0.0005, 22) + 0.5 * math.sin(2 * math.pi * 95 * i / RATE) * envelope(i / RATE, 0.002, 15)
        for i in range(n)
    ]


def whoosh():
    n = frames(0.6)
    src = Noise(97)
    out = []
    y = 0.0
    for i in range(n):
        t = i / n
        # The filter opens and closes with the loudness: air rushing past.
        cutoff = 300 + 2700 * math.sin(math.pi * t)
        a = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
        y += a * (src.next() - y)
        out.append(y * math.sin(math.pi * t) ** 2)
    return out


def transform():
    n = frames(1.2)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 110 * (2 ** (2.5 * t / 1.2)) * (1 + 0.02 * math.sin(2 * math.pi * 7 * t))
        phase += 2 * math.pi * f / RATE
        v = math.sin(phase) + 0.45 * math.sin(2 * phase) + 0.2 * math.sin(3 * phase)
        out.append(v * min(1.0, t / 0.1) * min(1.0, (1.2 - t) / 0.25))
    return out


SOUNDS = {
    "click": (click, RATE),
    "punch": (punch, RATE),
    "kick": (kick, RATE),
    "hit": (hit, RATE),
    "level_complete": (level_complete, RATE),
    "level_fail": (level_fail, RATE),
    "music_loop": (music_loop, MUSIC_RATE),
    "explosion": (explosion, RATE),
    "fire": (fire, RATE),
    "gunshot": (gunshot, RATE),
    "whoosh": (whoosh, RATE),
    "transform": (transform, RATE),
}


def write(path, samples, rate):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    for name, (make, rate) in SOUNDS.items():
        samples = normalise(make())
        if name != "music_loop":  # the loop's ends must meet as they are
            samples = fade_edges(samples, rate)
        path = os.path.join(out_dir, name + ".wav")
        write(path, samples, rate)
        size = os.path.getsize(path)
        if size > LIMIT_BYTES:
            sys.exit(f"{path}: {size} bytes, more than {LIMIT_BYTES}")
        print(f"{path}: {len(samples) / rate:.2f} s, {size} bytes")


if __name__ == "__main__":
    main()
