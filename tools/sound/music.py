"""The music: five loops composed from note patterns, played by fluidsynth, cut without a seam.

Each track is a chord progression (one chord a bar), a melody written out as notes, and parts made
from the chords by rhythm patterns (bass, arpeggio, pad, stabs) plus a drum pattern. The track is
written as a MIDI file and rendered with some silence after it; the loop is the track's length (a
whole number of samples: tempos are chosen so that a beat is) and what rings on after its end
(note tails, reverb) is added onto its beginning, which is what sounds there when the loop repeats
after itself, so the loop joins without a seam.
"""
import os
import struct
from dataclasses import dataclass, field

import audio

SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
PPQ = 480
BEATS_PER_BAR = 4
DRUMS = 9  # the General MIDI percussion channel
# Loudness of the music: the RMS of the whole loop, in dB, a little under the effects' loudest 50 ms
# so effects stay clear over it at the equal default volumes of the two channels.
MUSIC_RMS_DB = -19.0
VORBIS_QUALITY = 2

NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
# General MIDI percussion notes.
KICK, SNARE, CLAP, CLOSED_HAT, OPEN_HAT, CRASH, LOW_TOM, MID_TOM, HIGH_TOM, SHAKER = 36, 38, 39, 42, 46, 49, 45, 47, 50, 70


def pitch(name):
    """MIDI note of a name such as "C4", "F#3" or "Bb5" (C4 = 60)."""
    base = NAMES[name[0]] + name[1:-1].count("#") - name[1:-1].count("b")
    return 12 * (int(name[-1]) + 1) + base


def chord_notes(symbol, octave):
    """The triad (or seventh) of a chord symbol ("C", "Am", "F#dim", "G7", "Bbmaj7", "Csus4") from its root at `octave`."""
    root_len = 2 if len(symbol) > 1 and symbol[1] in "#b" else 1
    root = pitch(symbol[:root_len] + str(octave))
    kind = symbol[root_len:]
    intervals = {"": [0, 4, 7], "m": [0, 3, 7], "dim": [0, 3, 6], "7": [0, 4, 7, 10], "m7": [0, 3, 7, 10],
                 "maj7": [0, 4, 7, 11], "sus4": [0, 5, 7], "aug": [0, 4, 8]}[kind]
    return [root + i for i in intervals]


def melody(text, octave_shift=0):
    """Notes from text: "E5:1 D5:.5 r:.5 ..." (note or rest "r", then its length in beats); bars
    may be separated by "|" for reading. Returns (start beat, length, note) tuples."""
    notes, beat = [], 0.0
    for token in text.replace("|", " ").split():
        name, length = token.split(":")
        length = float(length)
        if name != "r":
            notes.append((beat, length, pitch(name) + 12 * octave_shift))
        beat += length
    return notes, beat


@dataclass
class Part:
    program: int
    volume: int  # MIDI channel volume 0 to 127
    velocity: int
    notes: list = field(default_factory=list)  # (start beat, length in beats, note)
    reverb: int = 40
    pan: int = 64


def from_chords(chords, octave, pattern, pick):
    """Notes from the chords: every bar repeats `pattern` [(beat, length, index into the chord)];
    `pick` "chord" takes the index into the chord's notes (wrapping up an octave), "root" takes
    offsets from the root in semitones."""
    notes = []
    for bar, symbol in enumerate(chords):
        tones = chord_notes(symbol, octave)
        for beat, length, index in pattern:
            if pick == "root":
                value = tones[0] + index
            else:
                value = tones[index % len(tones)] + 12 * (index // len(tones))
            notes.append((bar * BEATS_PER_BAR + beat, length, value))
    return notes


def block_chords(chords, octave, beats):
    """Every note of each bar's chord at the given beats, each `length` long: [(beat, length)]."""
    notes = []
    for bar, symbol in enumerate(chords):
        for beat, length in beats:
            for value in chord_notes(symbol, octave):
                notes.append((bar * BEATS_PER_BAR + beat, length, value))
    return notes


def drum_bars(bars, pattern, fill=None):
    """A drum pattern {note: [beats]} in every bar; every fourth bar takes `fill` instead when given."""
    notes = []
    for bar in range(bars):
        use = fill if fill and bar % 4 == 3 else pattern
        for drum, beats in use.items():
            for beat in beats:
                notes.append((bar * BEATS_PER_BAR + beat, 0.25, drum))
    return notes


@dataclass
class Track:
    name: str
    bpm: int
    bars: int
    parts: list  # one Part per channel
    drums: Part = None  # on the percussion channel

    def beat_samples(self):
        samples = audio.RATE * 60 / self.bpm
        assert samples == int(samples), "%s: a beat of %s is not a whole number of samples" % (self.name, self.bpm)
        return int(samples)

    def loop_samples(self):
        return self.beat_samples() * self.bars * BEATS_PER_BAR


def midi_file(track):
    """A type-0 MIDI file of the track."""
    events = []  # (tick, order, bytes): note-offs sort before note-ons at the same tick
    channels = [(i if i < DRUMS else i + 1, part) for i, part in enumerate(track.parts)]
    if track.drums:
        channels.append((DRUMS, track.drums))
    for channel, part in channels:
        if channel != DRUMS:
            events.append((0, 0, bytes([0xC0 | channel, part.program])))
        for control, value in ((7, part.volume), (10, part.pan), (91, part.reverb), (93, 0)):
            events.append((0, 0, bytes([0xB0 | channel, control, value])))
    for channel, part in channels:
        for beat, length, note in part.notes:
            events.append((round(beat * PPQ), 2, bytes([0x90 | channel, note, part.velocity])))
            events.append((round((beat + length) * PPQ) - 1, 1, bytes([0x80 | channel, note, 0])))
    tempo = 60000000 // track.bpm
    body = b"\x00\xff\x51\x03" + tempo.to_bytes(3, "big")
    last = 0
    for tick, _, data in sorted(events, key=lambda e: (e[0], e[1])):
        body += variable(tick - last) + data
        last = tick
    # Silence after the end for the tails to ring out (shorter than the loop).
    body += variable(PPQ * 8) + b"\xff\x2f\x00"
    return b"MThd" + struct.pack(">IHHH", 6, 0, 1, PPQ) + b"MTrk" + struct.pack(">I", len(body)) + body


def variable(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def render(track, work, target, serial):
    """Renders the track to a seamless Ogg Vorbis loop at `target`."""
    mid = os.path.join(work, track.name + ".mid")
    with open(mid, "wb") as f:
        f.write(midi_file(track))
    raw = os.path.join(work, track.name + ".f32")
    audio.run(["fluidsynth", "-q", "-n", "-i", "-R", "1", "-C", "0", "-g", "0.5", "-r", str(audio.RATE),
               "-O", "float", "-T", "raw", "-F", raw, SOUND_FONT, mid])
    loop = track.loop_samples()
    mono = os.path.join(work, track.name + "_mono.wav")
    audio.sox("-t", "raw", "-r", audio.RATE, "-e", "floating-point", "-b", 32, "-c", 2, raw,
              "-e", "floating-point", "-b", 32, mono, "remix", "-")
    head, tail = os.path.join(work, track.name + "_head.wav"), os.path.join(work, track.name + "_tail.wav")
    audio.sox(mono, head, "trim", "0s", "%ds" % loop)
    audio.sox(mono, tail, "trim", "%ds" % loop)
    cut = os.path.join(work, track.name + "_loop.wav")
    audio.sox("-m", "-v", "1", head, "-v", "1", tail, cut)
    levelled = os.path.join(work, track.name + "_level.wav")
    measured = audio.stats(cut)
    gain = min(MUSIC_RMS_DB - measured["RMS lev dB"], audio.ENCODED_PEAK_LIMIT_DB - measured["Pk lev dB"])
    audio.sox(cut, "-b", "16", "-e", "signed-integer", levelled, "gain", "%.2f" % gain)
    audio.ogg(levelled, target, VORBIS_QUALITY, serial)


def town1():
    # A calm walk in C major: nylon guitar arpeggios, a flute tune, a round bass, a soft shaker.
    chords = ["C", "Am", "F", "G", "C", "Em", "F", "G", "Am", "Em", "F", "C", "Dm", "G", "C", "G7"]
    tune, beats = melody(
        "E5:1 G5:1 C6:1.5 B5:.5 | A5:2 E5:2 | F5:1 A5:1 C6:1 A5:1 | G5:3 r:1 |"
        "E5:1 G5:1 C6:1.5 D6:.5 | B5:2 G5:2 | A5:1 G5:1 F5:1 A5:1 | G5:3 r:1 |"
        "A5:1.5 B5:.5 C6:1 A5:1 | G5:2 E5:2 | F5:1 G5:1 A5:1 C6:1 | G5:2 E5:2 |"
        "F5:1 E5:1 D5:1 F5:1 | E5:1 D5:1 B4:2 | C5:3 r:1 | D5:1 E5:1 F5:1 G5:1")
    assert beats == 64
    return Track("town1", 100, 16, [
        Part(24, 96, 80, from_chords(chords, 3, [(0, 1, 0), (1, 1, 1), (2, 1, 2), (3, 1, 3)], "chord")),
        Part(73, 100, 90, tune, reverb=60),
        Part(32, 100, 90, from_chords(chords, 2, [(0, 1.5, 0), (1.5, .5, 7), (2, 2, 0)], "root")),
    ], Part(0, 70, 60, drum_bars(16, {SHAKER: [0, .5, 1, 1.5, 2, 2.5, 3, 3.5], KICK: [0]})))


def town2():
    # A gentle waltz-like tune in F major on celesta over strings and pizzicato bass.
    chords = ["F", "Dm", "Bb", "C", "F", "Am", "Bb", "C", "Dm", "Bb", "F", "C"]
    tune, beats = melody(
        "A5:1.5 C6:.5 F6:1 E6:1 | D6:2 A5:2 | Bb5:1 D6:1 F6:1 D6:1 | C6:3 r:1 |"
        "A5:1.5 C6:.5 F6:1 G6:1 | E6:2 C6:2 | D6:1 C6:1 Bb5:1 G5:1 | C6:3 r:1 |"
        "F5:1 A5:1 D6:1 C6:1 | Bb5:1 A5:1 G5:1 F5:1 | A5:2 C6:2 | G5:3 r:1")
    assert beats == 48
    return Track("town2", 90, 12, [
        Part(8, 100, 85, tune, reverb=70),
        Part(48, 70, 60, block_chords(chords, 4, [(0, 4)]), reverb=70),
        Part(45, 100, 95, from_chords(chords, 2, [(0, 1, 0), (2, 1, 7)], "root")),
    ], Part(0, 60, 50, drum_bars(12, {SHAKER: [1, 2, 3], KICK: [0]})))


BATTLE_DRUMS = {KICK: [0, 1.5, 2, 3.5], SNARE: [1, 3], CLOSED_HAT: [0, .5, 1, 1.5, 2, 2.5, 3, 3.5]}
BATTLE_FILL = {KICK: [0, 1.5, 2], SNARE: [1, 2.5, 2.75], HIGH_TOM: [3], MID_TOM: [3.25], LOW_TOM: [3.5, 3.75]}


def battle1():
    # A driving march in A minor: staccato strings, a brass tune, an eighth-note bass and full drums.
    chords = ["Am", "F", "C", "G", "Am", "F", "G", "E", "Dm", "Am", "F", "G", "Am", "F", "E", "E7"]
    tune, beats = melody(
        "A4:1 C5:.5 E5:1.5 A5:1 | F5:1.5 E5:.5 C5:2 | E5:1 G5:.5 C6:1.5 B5:1 | G5:3 r:1 |"
        "A5:1 G5:.5 E5:1.5 A5:1 | F5:1 A5:1 C6:2 | B5:1 A5:1 G5:1 B5:1 | G#5:3 r:1 |"
        "F5:1 A5:.5 D6:1.5 C6:1 | E5:1 A5:1 C6:2 | A5:1 G5:.5 F5:1.5 C6:1 | B5:2 D6:2 |"
        "C6:1 B5:.5 A5:1.5 E5:1 | F5:1 G5:1 A5:2 | G#5:1 A5:1 B5:1 D6:1 | E6:2 B5:2")
    assert beats == 64
    return Track("battle1", 140, 16, [
        Part(48, 85, 90, block_chords(chords, 4, [(0, .4), (1, .4), (1.5, .4), (2.5, .4), (3, .4)])),
        Part(61, 105, 100, tune, reverb=35),
        Part(33, 110, 105, from_chords(chords, 2, [(b / 2, .45, 0 if b % 4 != 3 else 12) for b in range(8)], "root")),
    ], Part(0, 110, 100, drum_bars(16, BATTLE_DRUMS, BATTLE_FILL), reverb=25))


def battle2():
    # A fast synth chase in D minor: a saw lead, a pulsing synth bass, arpeggios and four-on-the-floor drums.
    chords = ["Dm", "C", "Bb", "A", "Dm", "C", "Bb", "A7", "Gm", "Dm", "Bb", "C", "Dm", "Bb", "A", "A"]
    tune, beats = melody(
        "D5:.5 F5:.5 A5:1 G5:.5 F5:.5 E5:1 | E5:.5 G5:.5 C6:1 Bb5:.5 A5:.5 G5:1 | F5:1 D5:1 F5:.5 G5:.5 A5:1 | "
        "A5:2 C#6:2 |"
        "D6:.5 C6:.5 A5:1 G5:.5 F5:.5 D5:1 | E5:.5 F5:.5 G5:1 C6:1 E5:1 | F5:1 G5:1 A5:.5 Bb5:.5 D6:1 | "
        "C#6:3 r:1 |"
        "Bb5:1 G5:.5 D5:.5 G5:1 Bb5:1 | A5:1 F5:.5 D5:.5 F5:1 A5:1 | Bb5:1 D6:1 F6:1 D6:1 | C6:1 E6:1 G6:2 |"
        "F6:.5 E6:.5 D6:1 A5:1 D6:1 | D6:.5 C6:.5 Bb5:1 F5:1 Bb5:1 | A5:1 C#6:1 E6:1 G6:1 | A6:2 E6:2")
    assert beats == 64
    four = {KICK: [0, 1, 2, 3], CLAP: [1, 3], OPEN_HAT: [.5, 1.5, 2.5, 3.5]}
    fill = {KICK: [0, 1, 2], CLAP: [1, 2.5, 2.75, 3, 3.25, 3.5, 3.75], OPEN_HAT: [.5, 1.5]}
    return Track("battle2", 150, 16, [
        Part(81, 92, 95, tune, reverb=40),
        Part(38, 110, 105, from_chords(chords, 2, [(b / 2, .4, 0 if b % 2 == 0 else 12) for b in range(8)], "root")),
        Part(89, 60, 70, block_chords(chords, 4, [(0, 4)]), reverb=60),
        Part(5, 60, 70, from_chords(chords, 4, [(b / 4, .22, [0, 1, 2, 3][b % 4]) for b in range(16)], "chord")),
    ], Part(0, 105, 100, drum_bars(16, four, fill), reverb=20))


def boss():
    # A tense boss theme in C minor: a low string ostinato that leans on the flat second, timpani,
    # brass stabs and a choir holding dissonant notes.
    chords = ["Cm", "Cm", "Db", "Cm", "Cm", "Cm", "Ab", "G", "Fm", "Fm", "Db", "G", "Cm", "Db", "G", "G7"]
    ostinato = [(b / 2, .45, [0, 0, 12, 0, 1, 0, 12, 7][b]) for b in range(8)]
    choir, beats = melody(
        "C5:4 | C5:2 D5:2 | Db5:4 | C5:2 B4:2 | Eb5:4 | D5:2 Eb5:2 | Eb5:4 | D5:4 |"
        "C5:4 | Ab4:2 C5:2 | Db5:4 | B4:4 | C5:2 Eb5:2 | F5:2 Db5:2 | D5:4 | B4:4")
    assert beats == 64
    stabs = block_chords(chords, 4, [(0, .3), (.75, .3), (2.5, .3)])
    return Track("boss", 135, 16, [
        Part(48, 115, 110, from_chords(chords, 2, ostinato, "root")),
        Part(61, 95, 100, stabs, reverb=40),
        Part(52, 85, 80, choir, reverb=80),
        Part(47, 110, 110, from_chords(chords, 2, [(0, .5, 0), (2, .5, 0), (3, .25, 0), (3.5, .25, 7)], "root")),
    ], Part(0, 100, 95, drum_bars(16, {KICK: [0, 2, 2.5], SNARE: [1, 3], CLOSED_HAT: [0, .5, 1, 1.5, 2, 2.5, 3, 3.5]},
                                   {KICK: [0, 2], SNARE: [1, 3, 3.25, 3.5, 3.75], CRASH: [0]})))


TRACKS = [town1(), town2(), battle1(), battle2(), boss()]
