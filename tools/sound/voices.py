"""The hero voices of the voice patch: every clip spoken by espeak-ng from its line.

Clip names are "kr_hero" + the hero index in two digits + "0" + the kind + the variant 0 to 4; the
"kr_" prefix names the Korean recording, which every display language plays, so the lines are
Korean. The kinds follow the game's uses and the eight buttons of the unit details' voice page:
1 idle (the hero is tapped), 2 entry (joins a party or is rescued), 3 rank up, 4 fall, 5 special
skill, 6 battle start, 7 boss defeated, 8 attack.

Each hero speaks with an espeak-ng voice variant, a pitch (0 to 99) and a speed (words a minute)
of its own, so heroes sound apart.
"""
import os
from dataclasses import dataclass

import audio

HERO_COUNT = 12
VARIANTS = 5
VOICE_RATE = 22050
# Loudness of a voice line: the RMS of its loudest 50 ms, level with the effects.
VOICE_LEVEL_DB = -13.0
VORBIS_QUALITY = 1
# sox compand: attack and decay in seconds, then the transfer curve (in dB: below -30 as it is,
# -20 to -16, 0 to -12).
COMPRESSOR = ["0.0001,0.03", "-60,-60,-30,-22,-20,-16,0,-12", "0", "-90", "0"]
# The synthesiser's clicks above this frequency would ring through the lossy encoding as peaks.
LOWPASS_HZ = 7500
# Fades (seconds) at the ends of a line, and the silence around it: the lossy encoding's noise
# stays out of the first and last samples, and a decoder that drops the last partial block
# (SDL_mixer may lose up to 512 samples) cuts only silence.
FADE_IN, FADE_OUT = 0.01, 0.03
PAD_START, PAD_END = 0.02, 0.06

# Lines by kind, five variants each: (language for espeak-ng, text).
LINES = {
    1: ["무슨 일이야?", "불렀어?", "잠깐 쉬어도 될까?", "준비는 언제든 돼 있어.", "오늘도 힘내자!"],
    2: ["합류할게!", "내가 왔어!", "함께 싸우자!", "나만 믿어!", "기다렸지?"],
    3: ["더 강해졌어!", "힘이 넘쳐!", "이제 시작이야!", "고마워, 더 잘할게!", "한 단계 올라섰어!"],
    4: ["으윽...", "미안해...", "여기까지인가...", "조금만 더...", "다음엔... 꼭..."],
    5: ["이것이 내 힘이다!", "받아라!", "필살기!", "모두 물러서!", "끝을 내주마!"],
    6: ["가자!", "출발이다!", "전투 시작!", "모두 준비됐지?", "한번 해보자!"],
    7: ["해냈다!", "보스를 쓰러뜨렸어!", "우리가 이겼어!", "별거 아니었네!", "승리다!"],
    8: ["하앗!", "에잇!", "이얍!", "덤벼라!", "간다!"],
}
LANGUAGE = "ko"

# By hero index: espeak-ng voice variant, pitch, speed, and what the hero is (for the reader).
HEROES = [
    ("m3", 40, 165),  # 0 Arthur, knight of the sword
    ("f2", 72, 175),  # 1 Luna, moonlight archer
    ("m1", 55, 185),  # 2 Kai, thunder mage
    ("f4", 58, 160),  # 3 Rena, ice witch
    ("m6", 22, 145),  # 4 Baron, shield guardian
    ("f1", 66, 150),  # 5 Mira, healing priest
    ("m7", 35, 190),  # 6 Zed, shadow assassin
    ("m2", 48, 180),  # 7 Yuri, flame lancer
    ("f3", 62, 195),  # 8 Sora, wind swordsman
    ("f5", 80, 170),  # 9 Hana, flower summoner
    ("m4", 28, 160),  # 10 Leo, lion warrior
    ("f2", 52, 140),  # 11 Nia, star sage
]
assert len(HEROES) == HERO_COUNT


@dataclass
class Clip:
    name: str
    hero: int
    kind: int
    variant: int

    def text(self):
        return LINES[self.kind][self.variant]


def clips():
    """Every hero's clips, in the order of the voice list: by kind, then hero, then variant."""
    return [Clip("kr_hero%02d0%d%d" % (hero, kind, variant), hero, kind, variant)
            for kind in sorted(LINES) for hero in range(HERO_COUNT) for variant in range(VARIANTS)]


def speak(clip, work, target, serial):
    variant, pitch, speed = HEROES[clip.hero]
    spoken = os.path.join(work, clip.name + "_espeak.wav")
    audio.run(["espeak-ng", "-v", "%s+%s" % (LANGUAGE, variant), "-p", str(pitch), "-s", str(speed),
               "-w", spoken, clip.text()])
    # A fast compressor evens out the synthetic voice's spiky peaks, so the lines reach their
    # loudness without passing the peak limit; a low-pass takes off the clicks of its consonants.
    compressed = os.path.join(work, clip.name + "_compressed.wav")
    audio.sox(spoken, "-e", "floating-point", "-b", 32, compressed, "compand", *COMPRESSOR, "lowpass", LOWPASS_HZ)
    trimmed = os.path.join(work, clip.name + "_trim.wav")
    audio.fade_ends(compressed, trimmed, FADE_IN, FADE_OUT)
    levelled = os.path.join(work, clip.name + ".wav")
    audio.level_to(trimmed, levelled, VOICE_LEVEL_DB, peak_db=audio.ENCODED_PEAK_LIMIT_DB,
                   extra=("rate", "-v", str(VOICE_RATE), "pad", str(PAD_START), str(PAD_END)))
    audio.ogg(levelled, target, VORBIS_QUALITY, serial)
