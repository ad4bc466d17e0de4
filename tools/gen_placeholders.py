#!/usr/bin/env python3
"""Writes placeholder sound to data/Resources (deterministic, small); the pictures are drawn by
tools/art/gen_art.py.

Sounds: short WAV tones for every music track and effect sound, with Sounds/SoundData.json naming
them. The hero voices are no resources: they go to the voice patch's source folder data/Patch (the
clips of the voice sets and their lists Assets/Patch_Bundle/Sound/Json/<set>.json), which
tools/bundle_builder makes into voice bundles.
"""
import hashlib
import json
import math
import os
import struct

import gen_tables as T

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Resources")
PATCH_SOUND = os.path.join(ROOT, "..", "Patch", "Assets", "Patch_Bundle", "Sound")


def wav(frequency, seconds, rate=8000):
    count = int(seconds * rate)
    samples = b"".join(struct.pack("<h", int(9000 * math.sin(2 * math.pi * frequency * i / rate)
                                                * min(1.0, (count - i) / (0.02 * rate)))) for i in range(count))
    return (b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16) + b"data" + struct.pack("<I", len(samples)) + samples)


def tone_for(name):
    return 220 + hashlib.md5(name.encode()).digest()[0] * 3


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    sounds = {"bgm": {}, "effect": {}}
    music = ["town1", "town2", "battle1", "battle2", "boss"]
    effects = sorted({n for group in T.EFFECT_SOUNDS for n in group})
    for kind, folder, names, seconds in (("bgm", "Music", music, 1.0), ("effect", "Effect", effects, 0.15)):
        for name in names:
            write(os.path.join(ROOT, "Sounds", folder, name + ".wav"), wav(tone_for(name), seconds))
            sounds[kind][name] = "Sounds/%s/%s" % (folder, name)
    write(os.path.join(ROOT, "Sounds", "SoundData.json"), (json.dumps(sounds, indent=1, sort_keys=True) + "\n").encode())
    # The story voices come with the story scenes; the hero voices are the battle and lobby set.
    voice_sets = {"EventVoice": [],
                  "InGameVoice": ["kr_hero%02d%02d%d" % (h, kind, v) for kind in (2, 3) for h in range(T.HERO_COUNT)
                                  for v in range(5)]}
    for voice_set, names in voice_sets.items():
        for name in names:
            write(os.path.join(PATCH_SOUND, voice_set, name + ".wav"), wav(tone_for(name), 0.2))
        write(os.path.join(PATCH_SOUND, "Json", voice_set + ".json"),
              (json.dumps({"list": names}, indent=1) + "\n").encode())


if __name__ == "__main__":
    main()
