"""The effect sounds: one jsfxr recipe per name of the effect-sound table (tools/gen_tables.py).

A recipe is a list of layers mixed at their start times (seconds); each layer is a jsfxr preset
rolled with the sound's fixed seed, or jsfxr's defaults, with the parameters given taking over.
`level` is the loudness the finished sound is brought to: the sox "RMS Pk dB" (loudest 50 ms),
so a short click and a long fanfare sound equally loud; frequent small sounds sit a little lower.
"""
import math

SQUARE, SAWTOOTH, SINE, NOISE = 0, 1, 2, 3

# Loudness targets in dB (RMS of the loudest 50 ms).
LOUD, NORMAL, SOFT, QUIET = -11.0, -13.0, -15.0, -17.0


def freq(hz):
    """jsfxr's base-frequency parameter for a pitch in Hz (the synthesiser squares it)."""
    return math.sqrt(max(hz / 3528.0 - 0.001, 0.0))


def env(attack=0.0, sustain=0.0, decay=0.0, punch=0.0):
    """Envelope parameters from lengths in seconds (jsfxr counts length = parameter squared * 100000 samples)."""
    def p(seconds):
        return math.sqrt(seconds * 44100 / 100000.0)
    return {"p_env_attack": p(attack), "p_env_sustain": p(sustain), "p_env_decay": p(decay), "p_env_punch": punch}


def tone(hz, wave, at=0.0, gain=1.0, **params):
    layer = {"wave_type": wave, "p_base_freq": freq(hz)}
    layer.update(params)
    return {"at": at, "gain": gain, "params": layer}


def notes(pitches, step, wave, length, gain=1.0, **params):
    """A run of notes (Hz), one every `step` seconds, each `length` long with a short decay."""
    return [tone(hz, wave, at=i * step, gain=gain, **dict(env(0.002, length, length * 0.8, 0.2), **params))
            for i, hz in enumerate(pitches)]


def note(name):
    """Equal-tempered pitch of a note name such as "C5" or "F#4"."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    base, octave = name[:-1], int(name[-1])
    semis = steps[base[0]] + (1 if base.endswith("#") else -1 if base.endswith("b") else 0)
    return 440.0 * 2 ** ((semis + (octave - 4) * 12) / 12.0)


def chord(names, wave, at, length, gain=1.0, **params):
    return [tone(note(n), wave, at=at, gain=gain, **dict(env(0.004, length, length, 0.1), **params)) for n in names]


# name: (level, layers)
RECIPES = {
    # A normal unit falls: a short falling "oof" in three voices.
    "unit_hit0": (NORMAL, [tone(420, SQUARE, p_duty=0.35, p_freq_ramp=-0.45, **env(0, 0.05, 0.16, 0.3))]),
    "unit_hit1": (NORMAL, [tone(330, SAWTOOTH, p_duty=1, p_freq_ramp=-0.4, p_lpf_freq=0.6, **env(0, 0.06, 0.18, 0.3))]),
    "unit_hit2": (NORMAL, [tone(520, SQUARE, p_duty=0.2, p_freq_ramp=-0.5, p_vib_strength=0.3, p_vib_speed=0.5,
                                **env(0, 0.05, 0.15, 0.3))]),
    # An enemy takes damage, by its size: a light tick, a thwack, a crunch.
    "enemy_hit0": (SOFT, [tone(900, NOISE, p_freq_ramp=-0.3, p_hpf_freq=0.15, **env(0, 0.01, 0.06, 0.5))]),
    "enemy_hit1": (SOFT, [tone(500, NOISE, p_freq_ramp=-0.25, **env(0, 0.02, 0.09, 0.6)),
                          tone(160, SQUARE, p_duty=0.5, p_freq_ramp=-0.4, gain=0.5, **env(0, 0.02, 0.07))]),
    "enemy_hit2": (SOFT, [tone(260, NOISE, p_freq_ramp=-0.2, p_repeat_speed=0.75, **env(0, 0.04, 0.1, 0.5))]),
    # Special skills: a rising sparkle, a heavy blast, an electric zap.
    "special0": (NORMAL, [tone(600, SINE, p_freq_ramp=0.25, p_arp_mod=-0.3, p_arp_speed=0.6, p_vib_strength=0.2,
                               p_vib_speed=0.6, **env(0.02, 0.2, 0.25)),
                          tone(1800, SQUARE, at=0.08, gain=0.35, p_duty=0.5, p_freq_ramp=0.2, p_repeat_speed=0.6,
                               **env(0, 0.12, 0.2))]),
    "special1": (LOUD, [tone(120, NOISE, p_freq_ramp=-0.1, **env(0.01, 0.2, 0.45, 0.6)),
                        tone(90, SINE, p_freq_ramp=-0.2, gain=0.8, **env(0, 0.15, 0.3, 0.5))]),
    "special2": (NORMAL, [tone(1400, SAWTOOTH, p_duty=1, p_freq_ramp=-0.3, p_repeat_speed=0.78, p_pha_offset=0.1,
                               p_pha_ramp=-0.1, **env(0, 0.25, 0.15)),
                          tone(3000, NOISE, gain=0.4, p_hpf_freq=0.3, **env(0, 0.2, 0.15))]),
    # Attacks by kind: a sword's swish (filtered noise sweeping), an arrow's twang and flight, a
    # magic bolt (a sine that sweeps with vibrato), a gunshot (a hard noise crack with a low thump).
    "attack_sword": (SOFT, [tone(1800, NOISE, p_lpf_freq=0.25, p_lpf_ramp=0.35, p_lpf_resonance=0.5,
                                 p_freq_ramp=-0.1, **env(0.03, 0.04, 0.1))]),
    "attack_arrow": (SOFT, [tone(700, SQUARE, p_duty=0.6, p_freq_ramp=-0.2, **env(0, 0.01, 0.06, 0.4)),
                            tone(2500, NOISE, at=0.02, gain=0.5, p_lpf_freq=0.5, p_lpf_ramp=-0.3, p_hpf_freq=0.2,
                                 **env(0.02, 0.05, 0.1))]),
    "attack_magic": (SOFT, [tone(900, SINE, p_freq_ramp=0.3, p_vib_strength=0.5, p_vib_speed=0.7,
                                 **env(0.01, 0.08, 0.14)),
                            tone(1350, SINE, gain=0.4, p_freq_ramp=0.3, **env(0.01, 0.06, 0.12))]),
    "attack_gun": (NORMAL, [tone(1800, NOISE, p_freq_ramp=-0.35, **env(0, 0.015, 0.12, 0.9)),
                            tone(110, SQUARE, p_duty=0.5, p_freq_ramp=-0.5, gain=0.6, **env(0, 0.02, 0.08, 0.5))]),
    # An enemy is destroyed: a pop, an explosion, a big explosion.
    "destroy0": (NORMAL, [tone(700, NOISE, p_freq_ramp=-0.3, **env(0, 0.03, 0.15, 0.6)),
                          tone(300, SINE, p_freq_ramp=-0.4, gain=0.5, **env(0, 0.03, 0.08))]),
    "destroy1": (NORMAL, [tone(320, NOISE, p_freq_ramp=-0.15, **env(0, 0.1, 0.35, 0.6))]),
    "destroy2": (LOUD, [tone(180, NOISE, p_freq_ramp=-0.1, p_repeat_speed=0.35, **env(0, 0.25, 0.6, 0.7)),
                        tone(70, SINE, p_freq_ramp=-0.15, gain=0.7, **env(0, 0.2, 0.4, 0.5))]),
    # Hit effects on the field: a slash and a blunt blow.
    "damaged0": (SOFT, [tone(2600, NOISE, p_hpf_freq=0.25, p_freq_ramp=-0.2, **env(0, 0.02, 0.08, 0.5))]),
    "damaged1": (SOFT, [tone(220, NOISE, p_freq_ramp=-0.2, p_lpf_freq=0.5, **env(0, 0.03, 0.1, 0.7)),
                        tone(140, SINE, p_freq_ramp=-0.3, gain=0.6, **env(0, 0.02, 0.08))]),
    # A refused dash: two low buzzes.
    "dashfailer": (NORMAL, [tone(150, SQUARE, p_duty=0.3, **env(0, 0.07, 0.03)),
                            tone(120, SQUARE, at=0.12, p_duty=0.3, **env(0, 0.1, 0.05))]),
    # A shield breaks: a shattering crack and falling glassy tinkles.
    "brokenshield": (NORMAL, [tone(3000, NOISE, p_hpf_freq=0.2, p_freq_ramp=-0.1, **env(0, 0.04, 0.25, 0.7))]
                     + notes([2637, 2093, 2349, 1760], 0.06, SINE, 0.04, gain=0.4)),
    # A heart: a soft rising two-note chime.
    "heart": (NORMAL, notes([note("E5"), note("B5")], 0.09, SINE, 0.09)),
    # A coin: the classic two-step pickup.
    "coin": (SOFT, [tone(note("B5"), SQUARE, p_duty=0.5, p_arp_mod=0.35, p_arp_speed=0.62,
                         **env(0, 0.03, 0.22, 0.45))]),
    # A level-up: a quick rising run that ends on a held note.
    "levelup": (NORMAL, notes([note(n) for n in ("C5", "E5", "G5")], 0.07, SQUARE, 0.05, p_duty=0.5)
                + [tone(note("C6"), SQUARE, at=0.21, p_duty=0.5, p_vib_strength=0.15, p_vib_speed=0.6,
                        **env(0.005, 0.18, 0.25, 0.2))]),
    # The boss comes: an alarm that wails twice.
    "boss_warning": (LOUD, [tone(330, SAWTOOTH, at=t, p_duty=1, p_freq_ramp=0.06, p_lpf_freq=0.5, p_vib_strength=0.2,
                                 p_vib_speed=0.35, **env(0.03, 0.32, 0.12)) for t in (0.0, 0.55)]
                     + [tone(165, SQUARE, at=t, gain=0.5, p_duty=0.5, **env(0.03, 0.32, 0.12)) for t in (0.0, 0.55)]),
    # A stage clear: a short fanfare (a rising call, then a held major chord).
    "stage_clear": (LOUD, notes([note(n) for n in ("G4", "C5", "E5")], 0.12, SQUARE, 0.08, p_duty=0.5)
                    + chord(["C5", "E5", "G5", "C6"], SQUARE, 0.36, 0.45, gain=0.5, p_duty=0.5, p_vib_strength=0.1,
                            p_vib_speed=0.5)),
    # A failed stage: a falling sad line on a muted saw.
    "stage_fail": (NORMAL, notes([note(n) for n in ("G4", "F#4", "F4")], 0.22, SAWTOOTH, 0.14, p_duty=1,
                                 p_lpf_freq=0.45)
                   + [tone(note("E4"), SAWTOOTH, at=0.66, p_duty=1, p_lpf_freq=0.45, p_vib_strength=0.25,
                           p_vib_speed=0.45, p_freq_ramp=-0.05, **env(0.01, 0.35, 0.4))]),
    # The interface: a click, an opening and a closing blip, a reward sparkle, a card draw.
    "ui_click": (QUIET, [tone(1500, SQUARE, p_duty=0.5, p_hpf_freq=0.1, **env(0, 0.012, 0.03))]),
    "ui_open": (QUIET, notes([note("A5"), note("E6")], 0.05, SINE, 0.035)),
    "ui_close": (QUIET, notes([note("E6"), note("A5")], 0.05, SINE, 0.035)),
    "ui_reward": (NORMAL, notes([note(n) for n in ("C6", "E6", "G6", "C7")], 0.06, SQUARE, 0.05, p_duty=0.5,
                                gain=0.8)
                  + [tone(note("C7"), SINE, at=0.24, gain=0.6, p_vib_strength=0.2, p_vib_speed=0.7,
                          **env(0.005, 0.15, 0.3))]),
    # In-battle moments played by position: the dash starting (a rising whoosh under a climbing
    # saw), an enemy's jump (a springy rising boing), a breath attack (a long roaring rush of
    # low-passed noise over a rumble), a caged unit rescued (a bright thankful three-note chime).
    "dash_start": (NORMAL, [tone(500, NOISE, p_lpf_freq=0.15, p_lpf_ramp=0.35, p_freq_ramp=0.15,
                                 **env(0.06, 0.12, 0.2)),
                            tone(180, SAWTOOTH, p_duty=1, p_freq_ramp=0.3, p_lpf_freq=0.45, gain=0.45,
                                 **env(0.03, 0.12, 0.15))]),
    "enemy_jump": (SOFT, [tone(220, SQUARE, p_duty=0.45, p_freq_ramp=0.3, p_lpf_freq=0.6, p_vib_strength=0.15,
                               p_vib_speed=0.55, **env(0, 0.06, 0.12, 0.2))]),
    "breath": (NORMAL, [tone(260, NOISE, p_lpf_freq=0.35, p_lpf_ramp=-0.03, p_freq_ramp=-0.04,
                             **env(0.08, 0.45, 0.35, 0.3)),
                        tone(75, SINE, p_freq_ramp=-0.05, gain=0.5, **env(0.05, 0.4, 0.3))]),
    "rescue": (NORMAL, notes([note(n) for n in ("G5", "C6", "E6")], 0.08, SINE, 0.06)
               + [tone(note("G6"), SINE, at=0.24, gain=0.5, p_vib_strength=0.15, p_vib_speed=0.6,
                       **env(0.004, 0.12, 0.25))]),
    # An enemy's or a trap's shot: a short soft puff over a falling sine, quieter than the squad's
    # shots, as many enemies fire together.
    "enemy_shot": (QUIET, [tone(520, SINE, p_freq_ramp=-0.35, **env(0, 0.02, 0.07)),
                           tone(1400, NOISE, gain=0.4, p_lpf_freq=0.3, p_lpf_ramp=-0.2, **env(0, 0.015, 0.05))]),
    "ui_draw": (SOFT, [tone(1200, NOISE, p_lpf_freq=0.2, p_lpf_ramp=0.3, p_hpf_freq=0.1, **env(0.04, 0.06, 0.08)),
                       tone(note("E6"), SINE, at=0.14, gain=0.7, **env(0.003, 0.06, 0.2))]),
}


# The order the sounds' seeds are given in: a sound's seed is 1000 + its place here, so that a new
# sound (added at the end) leaves every other sound's noise, and so its bytes, as they were.
SEED_ORDER = [
    "attack_arrow", "attack_gun", "attack_magic", "attack_sword", "boss_warning", "brokenshield", "coin",
    "damaged0", "damaged1", "dashfailer", "destroy0", "destroy1", "destroy2", "enemy_hit0", "enemy_hit1",
    "enemy_hit2", "heart", "levelup", "special0", "special1", "special2", "stage_clear", "stage_fail",
    "ui_click", "ui_close", "ui_draw", "ui_open", "ui_reward", "unit_hit0", "unit_hit1", "unit_hit2",
    "dash_start", "enemy_jump", "breath", "rescue", "enemy_shot",
]


def recipes(names):
    """The synthesiser's input for the named sounds, each with its own fixed seed."""
    missing = sorted(set(names) - (set(RECIPES) & set(SEED_ORDER)))
    if missing:
        raise SystemExit("no recipe or no place in SEED_ORDER for the effect sounds %s" % ", ".join(missing))
    return [{"name": name, "seed": 1000 + SEED_ORDER.index(name), "layers": RECIPES[name][1]} for name in sorted(names)]


def level(name):
    return RECIPES[name][0]
