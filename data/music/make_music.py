#!/usr/bin/env python3
"""Makes the music of the data folder: "default.mp3", a gentle synthesised tune of about a minute
(our own, free of rights), and "silent.mp2", a minute of silence. Usage: make_music.py FFMPEG FOLDER"""

import array
import math
import os
import subprocess
import sys
import tempfile
import wave

RATE = 22050
BEAT = 0.3  # seconds per eighth note, about 100 beats a minute
# A calm I-vi-IV-V progression in C, two bars per chord pattern, as MIDI note numbers.
CHORDS = [[60, 64, 67], [57, 60, 64], [53, 57, 60], [55, 59, 62]]
ARPEGGIO = [0, 1, 2, 1, 0, 1, 2, 3]  # 3: the root an octave up
MELODY = [None, 76, None, 74, 72, None, 71, 72]  # a lead phrase over every other bar


def frequency(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def tone(note, seconds, decay, harmonics, cache={}):
    """A soft plucked note: a few harmonics under an exponential decay, with a short attack."""
    key = (note, seconds, decay, harmonics)
    if key not in cache:
        f = frequency(note)
        samples = []
        for i in range(int(seconds * RATE)):
            t = i / RATE
            envelope = min(1.0, t / 0.01) * math.exp(-t * decay)
            value = sum(a * math.sin(2 * math.pi * f * k * t) for k, a in harmonics)
            samples.append(envelope * value)
        cache[key] = samples
    return cache[key]


def mix(track, start, samples, gain):
    first = int(start * RATE)
    for i, s in enumerate(samples[: max(0, len(track) - first)]):
        track[first + i] += gain * s


def compose():
    bar = 8 * BEAT
    bars = 25
    total = bars * bar + 2.0
    track = [0.0] * int(total * RATE)
    pluck = ((1, 1.0), (2, 0.35), (3, 0.12))
    bass = ((1, 1.0), (2, 0.2))
    for b in range(bars):
        chord = CHORDS[(b // 2) % len(CHORDS)]
        start = b * bar
        mix(track, start, tone(chord[0] - 24, bar, 1.2, bass), 0.30)
        for step, index in enumerate(ARPEGGIO):
            note = chord[0] + 12 if index == 3 else chord[index]
            mix(track, start + step * BEAT, tone(note, 1.2, 3.5, pluck), 0.16)
        if b % 2 == 1 and b < bars - 1:
            for step, note in enumerate(MELODY):
                if note is not None:
                    mix(track, start + step * BEAT, tone(note, 1.6, 2.0, pluck), 0.20)
    # Last chord rings out, then everything fades.
    final = CHORDS[0]
    for note in final + [final[0] + 12]:
        mix(track, bars * bar, tone(note, 2.0, 1.5, pluck), 0.18)
    fade = int(3.0 * RATE)
    for i in range(fade):
        track[len(track) - fade + i] *= 1.0 - i / fade
    peak = max(abs(s) for s in track) or 1.0
    return array.array("h", (int(s / peak * 0.8 * 32767) for s in track))


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(samples.tobytes())


def main():
    ffmpeg, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    quiet = [ffmpeg, "-nostdin", "-v", "error", "-y"]
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "tune.wav")
        write_wav(wav, compose())
        # A little room around the dry notes, then 44.1 kHz stereo MP3.
        subprocess.run(quiet + ["-i", wav, "-af", "aecho=0.8:0.7:60|97:0.25|0.18,volume=6dB,aresample=44100",
                                "-ac", "2", "-c:a", "libmp3lame", "-b:a", "160k",
                                os.path.join(folder, "default.mp3")], check=True)
    subprocess.run(quiet + ["-f", "lavfi", "-i", "anullsrc=r=44100:cl=stereo", "-t", "60",
                            "-c:a", "mp2", "-b:a", "192k", os.path.join(folder, "silent.mp2")], check=True)


if __name__ == "__main__":
    main()
