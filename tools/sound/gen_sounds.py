#!/usr/bin/env python3
"""Writes the game's sounds (deterministic: the same sources give the same bytes).

- Effects: data/Resources/Sounds/Effect/<name>.wav, one per name of the effect-sound table,
  synthesised by jsfxr (tools/sound/sfx.js, recipes in effects.py), trimmed, faded at both ends and
  brought to a matched loudness by sox; 44.1 kHz 16-bit mono WAV.
- Music: data/Resources/Sounds/Music/<track>.ogg, composed from note patterns (music.py) as MIDI,
  played by fluidsynth with the FluidR3 General MIDI sound font, cut to one seamless loop and
  encoded as Ogg Vorbis (44.1 kHz mono).
- Sounds/SoundData.json names the effects and the music.
- Hero voices: the voice patch's source folder data/Patch (Assets/Patch_Bundle/Sound/InGameVoice/
  <clip>.ogg and the voice lists Sound/Json/<set>.json): each line of voices.py spoken by espeak-ng
  in its language with its hero's voice, pitch and speed, trimmed, faded and levelled by sox,
  Ogg Vorbis at 22.05 kHz mono. tools/bundle_builder makes the voice bundles from that folder when
  the game is built.

Needs: node (with `npm ci` run in tools/sound), sox, espeak-ng, fluidsynth, fluid-soundfont-gm,
vorbis-tools. Run from anywhere: python3 tools/sound/gen_sounds.py [effects|music|voices ...]
"""
import json
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))

import audio  # noqa: E402
import effects  # noqa: E402
import gen_tables as T  # noqa: E402
import music  # noqa: E402
import voices  # noqa: E402

DATA = os.path.join(HERE, "..", "..", "data")
SOUNDS = os.path.join(DATA, "Resources", "Sounds")
PATCH_SOUND = os.path.join(DATA, "Patch", "Assets", "Patch_Bundle", "Sound")


def effect_names():
    return sorted({n for group in T.EFFECT_SOUNDS for n in group})


def make_effects(work):
    names = effect_names()
    folder = os.path.join(SOUNDS, "Effect")
    os.makedirs(folder, exist_ok=True)
    audio.remove_tree_files(folder, {".wav", ".ogg"})
    recipe_file = os.path.join(work, "recipes.json")
    with open(recipe_file, "w") as f:
        json.dump(effects.recipes(names), f)
    raw = os.path.join(work, "sfx")
    audio.run(["node", os.path.join(HERE, "sfx.js"), recipe_file, raw])
    for name in names:
        shaped = os.path.join(work, name + ".wav")
        audio.sox("-t", "raw", "-r", audio.RATE, "-e", "floating-point", "-b", 32, "-c", 1,
                  os.path.join(raw, name + ".f32"), shaped)
        trimmed = os.path.join(work, name + "_trim.wav")
        audio.fade_ends(shaped, trimmed)
        audio.level_to(trimmed, os.path.join(folder, name + ".wav"), effects.level(name))
    return {name: "Sounds/Effect/" + name for name in names}


def make_music(work):
    folder = os.path.join(SOUNDS, "Music")
    os.makedirs(folder, exist_ok=True)
    audio.remove_tree_files(folder, {".wav", ".ogg"})
    for serial, track in enumerate(music.TRACKS):
        music.render(track, work, os.path.join(folder, track.name + ".ogg"), serial=7000 + serial)
    return {track.name: "Sounds/Music/" + track.name for track in music.TRACKS}


def make_voices(work):
    folder = os.path.join(PATCH_SOUND, "InGameVoice")
    os.makedirs(folder, exist_ok=True)
    audio.remove_tree_files(folder, {".wav", ".ogg"})
    names = []
    for serial, clip in enumerate(voices.clips()):
        voices.speak(clip, work, os.path.join(folder, clip.name + ".ogg"), serial=10000 + serial)
        names.append(clip.name)
    # The story voices come with the story scenes; the hero voices are the battle and lobby set.
    for voice_set, listed in (("EventVoice", []), ("InGameVoice", names)):
        write_json(os.path.join(PATCH_SOUND, "Json", voice_set + ".json"), {"list": listed}, indent=1)


def write_json(path, value, **options):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(value, ensure_ascii=False, **options) + "\n")


def main(parts):
    parts = set(parts or ("effects", "music", "voices"))
    with tempfile.TemporaryDirectory(prefix="gen-sounds-") as work:
        if parts & {"effects", "music"}:
            sounds = {"bgm": make_music(work) if "music" in parts else current("bgm"),
                      "effect": make_effects(work) if "effects" in parts else current("effect")}
            write_json(os.path.join(SOUNDS, "SoundData.json"), sounds, indent=1, sort_keys=True)
        if "voices" in parts:
            make_voices(work)


def current(kind):
    with open(os.path.join(SOUNDS, "SoundData.json"), encoding="utf-8") as f:
        return json.load(f)[kind]


if __name__ == "__main__":
    main(sys.argv[1:])
