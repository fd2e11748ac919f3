"""The sample's sounds, from sine waves. A track is a left and a right list of samples."""

import functools
import math
import struct
import wave

RATE = 32000


def hertz(note):
    """Notes are numbered as in MIDI: 69 is concert A."""
    return 440 * 2 ** ((note - 69) / 12)


@functools.cache
def pluck(note):
    """Like a harp's string: the higher a partial, the sooner it dies."""
    pace = math.tau * hertz(note)
    return [min(t / 0.006, 1) * sum(math.sin(k * pace * t) * math.exp(-t * (1 + 1.3 * k)) / k**2 for k in (1, 2, 3))
            for t in (i / RATE for i in range(3 * RATE))]


@functools.cache
def swell(note, seconds):
    """Two tones slightly apart, which rise and fall together."""
    pace = math.tau * hertz(note)
    return [math.sin(math.pi * t / seconds) ** 2 * (math.sin(pace * t) + 0.6 * math.sin(pace * 1.003 * t))
            for t in (i / RATE for i in range(int(seconds * RATE)))]


def silence(seconds):
    return [[0.0] * int(seconds * RATE) for _ in range(2)]


def add(track, start, tone, gain, pan=0.5):
    """What rings past the end comes in at the beginning, so that a loop has no seam."""
    for channel, share in zip(track, (1 - pan, pan)):
        for index, sample in enumerate(tone, int(start * RATE)):
            channel[index % len(channel)] += sample * gain * share


def theme():
    bar = 4
    chords = ((50, 57, 62, 66, 69, 76), (47, 54, 62, 66, 69, 73), (43, 55, 62, 66, 71, 74), (45, 57, 61, 64, 71, 76))
    track = silence(bar * len(chords))
    for number, chord in enumerate(chords):
        for note in chord[:3]:
            add(track, number * bar - 1, swell(note, bar + 2), 0.07)
        for beat, voice in enumerate((1, 2, 3, 4, 5, 4, 3, 4)):
            time, pan = (number + beat / 8) * bar, 0.2 + 0.12 * voice
            add(track, time, pluck(chord[voice]), 0.3, pan)
            add(track, time + 0.75, pluck(chord[voice]), 0.08, 1 - pan)
    return track


def chime(seconds):
    """A note for the sun, one for each arc of the emblem, and one for the name."""
    track = silence(seconds + 3)
    for step, note in enumerate((62, 69, 74, 78, 81)):
        add(track, 0.1 + 0.14 * step, pluck(note), 0.36, 0.3 + 0.1 * step)
    length = int(seconds * RATE)
    return [[sample * min((length - i) / (RATE / 2), 1) for i, sample in enumerate(channel[:length])]
            for channel in track]


def write_wav(path, track):
    with wave.open(str(path), "wb") as file:
        file.setparams((2, 2, RATE, 0, "NONE", ""))
        file.writeframes(b"".join(struct.pack("<hh", int(left * 32767), int(right * 32767))
                                  for left, right in zip(*track)))
