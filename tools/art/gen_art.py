#!/usr/bin/python3
"""Draws every picture the shipped game names into data/Resources (deterministic).

The shapes come from two pinned free sets in tools/art/node_modules (see package.json): the Twemoji
colour emoji (characters, creatures and things) and the Game Icons symbols (weapons, armour, skills
and interface symbols, single colour, tinted here). rsvg-convert rasterises the SVGs; Pillow composes
them in the one look below and writes the PNGs. Each picture carries a "PixelsPerUnit" text chunk:
it is drawn finer than the size the screens lay it out at (its design size, in canvas units, 100 to
a world unit), so the screens and the battle field keep their sizes while the pixels are sharp.

Run: cd tools/art && npm ci && /usr/bin/python3 gen_art.py
"""
import colorsys
import functools
import io
import json
import math
import os
import random
import subprocess
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter, PngImagePlugin

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
import gen_tables as T  # noqa: E402  (the counts of heroes, units, equipment and enemies)

ROOT = os.path.join(HERE, "..", "..", "data", "Resources")
EMOJI = os.path.join(HERE, "node_modules", "@twemoji", "svg")
ICONS = os.path.join(HERE, "node_modules", "@iconify-json", "game-icons", "icons.json")

# ---- The look -----------------------------------------------------------------------------------
# | part      | choice                                                                           |
# | palette   | ink #1B1D2A for outlines and dark faces, paper #FFF8EC for light symbols, the     |
# |           | accents below for buttons and backgrounds                                         |
# | outline   | every figure, item and symbol gets an ink outline 4% of the picture's side        |
# | shadow    | a soft drop shadow below it: ink at 45%, blurred 3%, moved down 3%               |
# | tiers     | grey, green, blue, purple, orange, red, then gold, pink, teal, crimson, white,   |
# |           | black (tiers 0 to 11)                                                            |
# | frames    | rounded rectangles, corner 16% of the short side, border 5% in a lighter shade   |
# |           | of the fill, the fill a top-to-bottom gradient                                   |
INK = (27, 29, 42)
PAPER = (255, 248, 236)
ACCENT = {"blue": (64, 132, 230), "green": (74, 176, 96), "orange": (240, 150, 50), "red": (214, 64, 64),
          "purple": (140, 90, 210), "gold": (236, 190, 60), "teal": (40, 170, 170), "slate": (78, 88, 112),
          "pink": (226, 110, 170), "brown": (150, 100, 60), "steel": (176, 186, 204), "night": (40, 48, 92)}
OUTLINE = 0.04
SHADOW = {"alpha": 0.45, "blur": 0.03, "drop": 0.03}
TIERS = [(150, 156, 166), (84, 180, 92), (66, 130, 232), (150, 86, 220), (240, 148, 40), (220, 60, 60),
         (240, 200, 60), (236, 110, 180), (40, 180, 180), (170, 20, 60), (240, 240, 250), (50, 50, 64)]
CORNER, BORDER = 0.16, 0.05
SCALE = 4  # pixels a design unit for small pictures (64 design units -> 256 px)


# ---- Sources ------------------------------------------------------------------------------------
def rasterise(svg, width, height):
    png = subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png"], input=svg,
                         capture_output=True, check=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


@functools.lru_cache(maxsize=None)
def emoji(code, size):
    """A Twemoji picture by its code point name (e.g. "1f9d9-200d-2640-fe0f"), size px square."""
    with open(os.path.join(EMOJI, code + ".svg"), "rb") as f:
        return rasterise(f.read(), size, size)


@functools.lru_cache(maxsize=None)
def icon_bodies():
    with open(ICONS) as f:
        data = json.load(f)
    return data["icons"], data.get("width", 512)


@functools.lru_cache(maxsize=None)
def glyph_mask(name, size):
    """A Game Icons symbol as a mask, size px square."""
    icons, box = icon_bodies()
    body = icons[name]["body"].replace("currentColor", "#fff")
    svg = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d">%s</svg>' % (box, box, body)
    return rasterise(svg.encode(), size, size).getchannel("A")


def glyph(name, size, colour, light=0.35):
    """A symbol filled with `colour`, lighter at its top."""
    mask = glyph_mask(name, size)
    return fill_mask(mask, gradient((size, size), shade(colour, light), shade(colour, -0.15)))


# ---- Drawing helpers ----------------------------------------------------------------------------
def shade(colour, amount):
    """Lighter (amount > 0, towards white) or darker (amount < 0, towards ink)."""
    target = (255, 255, 255) if amount > 0 else INK
    a = abs(amount)
    return tuple(int(c + (t - c) * a) for c, t in zip(colour, target))


def hue(colour, turn):
    h, l, s = colorsys.rgb_to_hls(*(c / 255 for c in colour))
    return tuple(int(v * 255) for v in colorsys.hls_to_rgb((h + turn) % 1.0, l, s))


def gradient(size, top, bottom, alpha=255):
    w, h = size
    column = Image.new("RGBA", (1, h))
    for y in range(h):
        t = y / max(1, h - 1)
        column.putpixel((0, y), tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)) + (alpha,))
    return column.resize((w, h), Image.NEAREST)


def fill_mask(mask, paint):
    out = paint.copy()
    out.putalpha(ImageChops.multiply(mask, paint.getchannel("A")))
    return out


def rounded_mask(size, radius, inset=0):
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).rounded_rectangle((inset, inset, size[0] - 1 - inset, size[1] - 1 - inset),
                                           radius=max(0, radius - inset), fill=255)
    return mask


def panel(size, colour, border=None, corner=CORNER, border_width=BORDER, alpha=255):
    """A rounded frame: a gradient face of `colour` inside a border (a lighter shade unless given)."""
    w, h = size
    short = min(w, h)
    radius, bw = int(short * corner), max(2, int(short * border_width))
    out = Image.new("RGBA", size, (0, 0, 0, 0))
    out.alpha_composite(fill_mask(rounded_mask(size, radius), gradient(size, border or shade(colour, 0.45),
                                                                        shade(border or colour, -0.2), alpha)))
    out.alpha_composite(fill_mask(rounded_mask(size, radius, bw),
                                  gradient(size, shade(colour, 0.18), shade(colour, -0.25), alpha)))
    return out


def frame(size, colour, corner=CORNER, border_width=BORDER * 1.6):
    """The border of a rounded frame alone, clear inside."""
    w, h = size
    short = min(w, h)
    radius, bw = int(short * corner), max(3, int(short * border_width))
    ring = ImageChops.subtract(rounded_mask(size, radius), rounded_mask(size, radius, bw))
    return fill_mask(ring, gradient(size, shade(colour, 0.35), shade(colour, -0.2)))


def sticker(subject, outline=OUTLINE, shadow=True):
    """The subject with the ink outline and the soft shadow, on a canvas of the same size."""
    w, h = subject.size
    side = min(w, h)
    alpha = subject.getchannel("A")
    out = Image.new("RGBA", subject.size, (0, 0, 0, 0))
    grown = alpha
    if outline:
        k = max(3, int(side * outline) | 1)
        grown = alpha.filter(ImageFilter.MaxFilter(k))
    if shadow:
        blurred = grown.filter(ImageFilter.GaussianBlur(max(1, side * SHADOW["blur"])))
        blurred = blurred.point(lambda v: int(v * SHADOW["alpha"]))
        layer = Image.new("RGBA", subject.size, INK + (0,))
        layer.putalpha(blurred)
        out.alpha_composite(layer, (0, max(1, int(side * SHADOW["drop"]))))
    if outline:
        ink = Image.new("RGBA", subject.size, INK + (0,))
        ink.putalpha(grown)
        out.alpha_composite(ink)
    out.alpha_composite(subject)
    return out


def canvas(size):
    return Image.new("RGBA", size, (0, 0, 0, 0))


def put(target, subject, centre, sticker_it=False):
    """Pastes `subject` with its middle at `centre` (fractions of the target's size)."""
    if sticker_it:
        subject = sticker(pad(subject, 0.08))
    x = int(target.width * centre[0] - subject.width / 2)
    y = int(target.height * centre[1] - subject.height / 2)
    layer = canvas(target.size)
    layer.paste(subject, (x, y), subject)
    target.alpha_composite(layer)
    return target


def pad(subject, fraction):
    """The subject on a canvas larger by `fraction` each side, so an outline and shadow fit."""
    p = int(max(subject.size) * fraction)
    out = canvas((subject.width + 2 * p, subject.height + 2 * p))
    out.paste(subject, (p, p), subject)
    return out


def disc(size, colour, alpha=255):
    mask = Image.new("L", (size, size), 0)
    ImageDraw.Draw(mask).ellipse((0, 0, size - 1, size - 1), fill=255)
    return fill_mask(mask, gradient((size, size), shade(colour, 0.3), shade(colour, -0.25), alpha))


def glow(size, colour, strength=1.0):
    """A soft round light, brightest in the middle, clear at its edge."""
    out = Image.new("RGBA", (size, size), colour + (0,))
    alpha = Image.new("L", (size, size), 0)
    d = ImageDraw.Draw(alpha)
    for r in range(size // 2, 0, -1):
        t = 1 - r / (size / 2)
        d.ellipse((size / 2 - r, size / 2 - r, size / 2 + r, size / 2 + r), fill=int(255 * strength * t ** 1.4))
    out.putalpha(alpha)
    return out


def ring(size, colour, width=0.1, soft=True):
    mask = Image.new("L", (size, size), 0)
    d = ImageDraw.Draw(mask)
    w = max(2, int(size * width))
    d.ellipse((w, w, size - 1 - w, size - 1 - w), outline=255, width=w)
    if soft:
        mask = mask.filter(ImageFilter.GaussianBlur(w / 3))
    out = Image.new("RGBA", (size, size), colour + (0,))
    out.putalpha(mask)
    halo = mask.filter(ImageFilter.GaussianBlur(w)).point(lambda v: v // 2)
    back = Image.new("RGBA", (size, size), shade(colour, 0.5) + (0,))
    back.putalpha(halo)
    back.alpha_composite(out)
    return back


def sunburst(size, colour, rays=12):
    out = canvas((size, size))
    mask = Image.new("L", (size, size), 0)
    d = ImageDraw.Draw(mask)
    c = size / 2
    for i in range(rays):
        a0 = 2 * math.pi * i / rays
        a1 = a0 + math.pi / rays
        d.polygon([(c, c), (c + c * math.cos(a0), c + c * math.sin(a0)), (c + c * math.cos(a1), c + c * math.sin(a1))],
                  fill=180)
    mask = ImageChops.multiply(mask, glow(size, colour).getchannel("A").point(lambda v: min(255, v * 2)))
    out.alpha_composite(fill_mask(mask, Image.new("RGBA", (size, size), colour + (255,))))
    out.alpha_composite(glow(size // 2 * 2, shade(colour, 0.6), 0.9))
    return out


# ---- Writing ------------------------------------------------------------------------------------
def save(folder, name, picture, design):
    """Writes Sprites/<folder>/<name>.png, laid out at `design` (width in canvas units)."""
    path = os.path.join(ROOT, "Sprites", folder, name + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    info = PngImagePlugin.PngInfo()
    info.add_text("PixelsPerUnit", ("%.4f" % (100.0 * picture.width / design)).rstrip("0").rstrip("."))
    picture.save(path, "PNG", optimize=True, pnginfo=info)


def write_json(relative, data):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")


# ---- What the pictures show ---------------------------------------------------------------------
# A subject is ("e", emoji code) or ("g", icon name, colour).
def subject(spec, size):
    if spec[0] == "e":
        return emoji(spec[1], size)
    return glyph(spec[1], size, spec[2])


# Heroes: the figure, the thing they hold, their colour, and their look in the second skin (another
# skin tone of the same figure where the emoji has one, else the figure with its colour turned).
HEROES = [  # Arthur .. Nia
    ("1f934", ("e", "2694"), ACCENT["blue"]),                  # knight of the sword
    ("1f9dd-200d-2640-fe0f", ("e", "1f3f9"), ACCENT["night"]),  # moonlight archer
    ("1f9d9-200d-2642-fe0f", ("e", "26a1"), ACCENT["purple"]),  # thunder mage
    ("1f9d9-200d-2640-fe0f", ("e", "2744"), ACCENT["teal"]),    # ice witch
    ("1f482", ("e", "1f6e1"), ACCENT["slate"]),                 # shield guardian
    ("1f47c", ("g", "heart-plus", (240, 80, 110)), ACCENT["pink"]),  # healing priest
    ("1f977", ("e", "1f5e1"), (60, 50, 80)),                    # shadow assassin
    ("1f9b8", ("e", "1f525"), ACCENT["red"]),                   # flame lancer
    ("1f93a", ("e", "1f32a"), ACCENT["green"]),                 # wind swordsman
    ("1f9da-200d-2640-fe0f", ("e", "1f338"), (236, 140, 190)),  # flower summoner
    ("1f981", ("g", "broadsword", (200, 210, 226)), ACCENT["orange"]),  # lion warrior
    ("1f9de-200d-2640-fe0f", ("e", "2b50"), ACCENT["gold"]),    # star sage
]
NORMALS = [  # Swordsman .. Sorcerer
    ("1f468", ("g", "broadsword", (200, 210, 226)), (96, 120, 160)),
    ("1f9d1", ("e", "1f3f9"), (90, 150, 90)),
    ("1f9d9", ("e", "1fa84"), (120, 90, 190)),
    ("1f9d4", ("g", "thrown-spear", (200, 190, 170)), (150, 110, 70)),
    ("1f468-200d-1f9b0", ("e", "1f6e1"), (110, 120, 140)),
    ("1f9d1-200d-1f9b1", ("g", "crossbow", (170, 120, 70)), (120, 100, 80)),
    ("1f9d3", ("e", "1f4ff"), (200, 180, 120)),
    ("1f9d4-200d-2642-fe0f", ("e", "1fa93"), (170, 80, 60)),
    ("1f920", ("e", "1f52b"), (190, 140, 80)),
    ("1f9d8", ("e", "262f"), (230, 160, 60)),
    ("1f3c7", ("g", "thrown-spear", (220, 220, 230)), (100, 140, 200)),
    ("1f9d1-200d-1f33e", ("e", "1f52a"), (110, 140, 70)),
    ("1f9d1-200d-1f52c", ("e", "2697"), (70, 170, 160)),
    ("1fac5", ("g", "winged-scepter", (240, 210, 90)), (230, 200, 110)),
    ("1f9db", ("e", "1f480"), (110, 50, 90)),
]
SKIN_TONES = ["1f3fb", "1f3fc", "1f3fd", "1f3fe", "1f3ff"]
EXPRESSIONS = ["1f60a", "1f600", "1f622", "1f620", "1f62e", "1f633", "1f60f", "1f914", "1f634"]


def toned(code, tone):
    """The figure in a skin tone, where Twemoji has that variant."""
    parts = code.split("-")
    candidate = "-".join([parts[0], tone] + parts[1:])
    return candidate if os.path.exists(os.path.join(EMOJI, candidate + ".svg")) else None


def figure(code, prop, size, skin=0, index=0):
    """A character: the figure and, at its lower right, the thing it holds; transparent ground."""
    base = code
    if skin:
        base = toned(code, SKIN_TONES[(index * 2 + 1) % len(SKIN_TONES)]) or code
    out = canvas((size, size))
    put(out, emoji(base, int(size * 0.78)), (0.44, 0.46))
    put(out, subject(prop, int(size * 0.44)), (0.74, 0.72), sticker_it=True)
    if skin and base == code:  # no other skin tone: the second skin shows a little crown
        put(out, emoji("1f451", int(size * 0.26)), (0.24, 0.16), sticker_it=True)
    return sticker(out)


def portrait(fig, colour, size, tier_colour=None):
    """A figure on its colour in a rounded frame (illustrations, cards)."""
    w, h = size
    out = panel(size, colour, tier_colour)
    out.alpha_composite(fill_mask(rounded_mask(size, int(min(size) * CORNER), int(min(size) * BORDER)),
                                  glow(max(size), shade(colour, 0.6), 0.8).resize(size)))
    side = min(w, h)
    put(out, fig.resize((int(side * 0.92),) * 2, Image.LANCZOS), (0.5, 0.52 if h > w else 0.5))
    return out


# Enemies: the family's creature; the warrior holds a blade, the shaman a wand in a violet light;
# bosses wear a crown and stand in a red frame, the two great kings in a gold one.
FAMILIES = ["1f9a0", "1f47a", "1f479", "1f9cc", "1f9dd-200d-2642-fe0f", "1f985", "1f5ff", "1f47b"]
FAMILY_COLOURS = [(96, 200, 90), (200, 80, 70), (120, 150, 70), (110, 130, 150), (80, 160, 110), (170, 120, 70),
                  (140, 140, 150), (170, 170, 220)]
RANK_PROPS = [None, ("e", "1f5e1"), ("e", "1fa84")]
RANK_LIGHTS = [None, (255, 150, 60), (170, 100, 255)]


def enemy_of(index):
    """(family, rank, boss, great) of an enemy index."""
    if index < len(T.NORMAL_ENEMIES):
        f, r = T.NORMAL_ENEMIES[index]
        return f, r, False, False
    b = index - len(T.NORMAL_ENEMIES)
    return T.BOSS_FAMILY[b], 0, True, b >= 8


def creature(index, size):
    family, rank, boss, great = enemy_of(index)
    out = canvas((size, size))
    if RANK_LIGHTS[rank]:
        out.alpha_composite(glow(size, RANK_LIGHTS[rank], 0.9))
    if boss:
        out.alpha_composite(glow(size, (255, 80, 40) if not great else (255, 210, 60), 0.8))
    body = emoji(FAMILIES[family], int(size * (0.74 if boss else 0.7)))
    put(out, body, (0.5, 0.54))
    if RANK_PROPS[rank]:
        put(out, subject(RANK_PROPS[rank], int(size * 0.4)), (0.78, 0.72), sticker_it=True)
    if boss:
        put(out, emoji("1f451", int(size * (0.42 if great else 0.34))), (0.5, 0.16), sticker_it=True)
        if great:
            put(out, emoji("1f525", int(size * 0.3)), (0.2, 0.78), sticker_it=True)
        else:
            put(out, emoji("1f480", int(size * 0.24)), (0.2, 0.8), sticker_it=True)
    return sticker(out)


def creature_icon(index, size):
    family, _, boss, great = enemy_of(index)
    colour = FAMILY_COLOURS[family]
    border = ((255, 210, 60) if great else (220, 50, 50)) if boss else None
    out = panel((size, size), shade(colour, -0.35), border, border_width=BORDER * (1.8 if boss else 1))
    put(out, creature(index, int(size * 0.9)), (0.5, 0.5))
    return out


# Equipment by index: armour 0 to 2, then the weapons.
EQUIPMENT = [("leather-armor", (170, 110, 60)), ("breastplate", (176, 186, 204)), ("robe", (130, 90, 200)),
             ("broadsword", (190, 200, 216)), ("bow-arrow", (170, 120, 70)), ("wizard-staff", (150, 110, 220)),
             ("spell-book", (200, 70, 80)), ("battle-axe", (160, 170, 186)), ("winged-scepter", (236, 190, 60)),
             ("plain-dagger", (180, 190, 210)), ("thrown-spear", (210, 190, 150)), ("katana", (90, 200, 200)),
             ("fairy-wand", (236, 120, 180)), ("relic-blade", (240, 190, 70)), ("crystal-ball", (90, 160, 250))]


def equipment(index, size):
    name, colour = EQUIPMENT[index]
    return sticker(pad(glyph(name, int(size * 0.78), colour), 0.11).resize((size, size), Image.LANCZOS))


def thing(spec, size, back=None, border=None):
    """An emoji or symbol with outline and shadow, on clear ground or on a rounded `back`."""
    out = panel((size, size), back, border) if back else canvas((size, size))
    return put(out, subject(spec, int(size * (0.66 if back else 0.8))), (0.5, 0.5), sticker_it=True)


def badge(spec, size, colour):
    """A symbol on a round coloured button."""
    out = canvas((size, size))
    d = disc(int(size * 0.9), colour)
    put(out, sticker(pad(d, 0.05), outline=0.03), (0.5, 0.5))
    inner = subject(spec, int(size * 0.56))
    put(out, inner, (0.5, 0.5), sticker_it=spec[0] == "g")
    return out


def symbol_button(name, size, colour, symbol=PAPER):
    """A light interface symbol on a rounded button of `colour`."""
    out = panel((size, size), colour)
    return put(out, glyph(name, int(size * 0.6), symbol, 0.1), (0.5, 0.5), sticker_it=True)


# ---- The lists and the pictures -----------------------------------------------------------------
def sprite_lists():
    """The sprite lists in the order of the intro's sprite slots: (list, design size, [(name, draw)])."""
    heroes, normals = range(T.HERO_COUNT), range(T.NORMAL_COUNT)
    enemies = len(T.NORMAL_ENEMIES) + len(T.BOSSES)
    hero_fig = lambda h, s=0, size=512: figure(HEROES[h][0], HEROES[h][1], size, s, h)
    normal_fig = lambda u, size=512: figure(NORMALS[u][0], NORMALS[u][1], size, u % 2, u + 3)

    def emotion(h, s, look):
        colour = HEROES[h][2] if not s else hue(HEROES[h][2], 0.08)
        out = portrait(hero_fig(h, s), colour, (256, 256))
        face = emoji(EXPRESSIONS[look], 104)
        bubble = disc(124, PAPER)
        bubble.alpha_composite(face, (10, 10))
        return put(out, bubble, (0.78, 0.22), sticker_it=True)

    def event(h, s):
        out = canvas((400, 600))
        out.alpha_composite(glow(400, shade(HEROES[h][2], 0.5), 0.7), (0, 120))
        return put(out, hero_fig(h, s, 420), (0.5, 0.6))

    def tier_bg(t):
        return panel((256, 256), TIERS[t])

    def piece(h):
        out = canvas((256, 256))
        put(out, sticker(pad(glyph("jigsaw-piece", 220, HEROES[h][2], 0.3), 0.06)), (0.5, 0.5))
        return put(out, hero_fig(h, 0, 170), (0.5, 0.52))

    def rand(spec):
        out = thing(spec, 256, ACCENT["slate"])
        return put(out, emoji("1f3b2", 100), (0.78, 0.78), sticker_it=True)

    return [
        ("HeroIllust", 64, [("HeroIllust_%d" % h, lambda h=h: portrait(hero_fig(h), HEROES[h][2], (256, 256)))
                            for h in heroes]),
        ("HeroIcon", 64, [("HeroIcon_%d" % h, lambda h=h: hero_fig(h, 0, 256)) for h in heroes]),
        ("NormalIllust", 64, [("NormalIllust_%d" % u, lambda u=u: portrait(normal_fig(u), NORMALS[u][2], (256, 256)))
                              for u in normals]),
        ("NormalIcon", 64, [("NormalIcon_%d" % u, lambda u=u: normal_fig(u, 256)) for u in normals]),
        ("Equipment", 64, [("Equipment_%d" % e, lambda e=e: equipment(e, 256)) for e in range(T.EQUIP_COUNT)]),
        ("Money", 64, [("Money_Gold", lambda: thing(("e", "1fa99"), 256)), ("Money_Gem", lambda: thing(("e", "1f48e"), 256)),
                       ("Money_Energy", lambda: thing(("e", "26a1"), 256)),
                       ("Money_None", lambda: put(canvas((256, 256)), ring(200, ACCENT["steel"], 0.06), (0.5, 0.5)))]),
        ("Scroll", 64, [("Scroll_Normal", lambda: thing(("e", "1f4dc"), 256)),
                        ("Scroll_Hero", lambda: put(put(canvas((256, 256)), glow(256, (255, 210, 80)), (0.5, 0.5)),
                                                    thing(("e", "1f4dc"), 220), (0.5, 0.5)))]),
        ("Tiket", 64, [("Tiket_%d" % t, lambda t=t: thing(("g", "ticket", TIERS[[2, 3, 4, 6][t]]), 256))
                       for t in range(4)]),
        ("Piece", 64, [("Piece_%d" % h, lambda h=h: piece(h)) for h in heroes]),
        ("TierBg", 64, [("TierBg_%d" % t, lambda t=t: tier_bg(t)) for t in range(12)]
         + [("TierFrame_%d" % t, lambda t=t: frame((256, 256), TIERS[t])) for t in range(12)]),
        # Random rewards show position 1 for a piece, 2 for a unit and 3 for equipment.
        ("RandImage", 64, [("Rand_" + n, lambda spec=spec: rand(spec)) for n, spec in (
            ("Money", ("e", "1fa99")), ("Piece", ("g", "jigsaw-piece", ACCENT["gold"])), ("Unit", ("e", "1f464")),
            ("Equipment", ("g", "broadsword", (200, 210, 226))), ("Scroll", ("e", "1f4dc")),
            ("Tiket", ("g", "ticket", ACCENT["orange"])), ("ETC", ("e", "1f381")))]),
        ("HeroCardIlluset", 64, [("HeroCard_%d" % h, lambda h=h: portrait(hero_fig(h), HEROES[h][2], (256, 340),
                                                                          ACCENT["gold"])) for h in heroes]),
        ("NormalCardIlluset", 64, [("NormalCard_%d" % u, lambda u=u: portrait(normal_fig(u), NORMALS[u][2], (256, 340),
                                                                              ACCENT["steel"])) for u in normals]),
        ("HeroEmotion", 64, [("Emotion_%d_%d_%d" % (h, s, l), lambda h=h, s=s, l=l: emotion(h, s, l))
                             for s in range(T.SKINS) for h in heroes for l in range(T.LOOKS)]),
        ("HeroEvent", 400, [("HeroEvent_%d_%d" % (h, s), lambda h=h, s=s: event(h, s))
                            for s in range(T.SKINS) for h in heroes]),
        ("ETCImage", 64, [("Etc_0", lambda: thing(("e", "1f4e6"), 256)), ("Etc_1", lambda: thing(("e", "2728"), 256)),
                          ("Etc_Reward", lambda: thing(("e", "1f381"), 256)), ("Etc_3", lambda: reward_slot(256))]
         + [("AttackKind_%d" % k, lambda n=n, c=c: badge(("g", n, PAPER), 256, c)) for k, (n, c) in enumerate(ATTACK_KINDS)]
         + [("Rescue_%d" % r, lambda r=r: rescue_npc(r, 256)) for r in range(5)]),
        ("BossIcon", 64, [("BossIcon_%d" % b, lambda b=b: creature_icon(b, 256)) for b in T.BOSSES]),
        ("EnemyIcon", 64, [("EnemyIcon_%d" % e, lambda e=e: creature_icon(e, 256)) for e in range(enemies)]),
    ]


ATTACK_KINDS = [("crossed-swords", ACCENT["slate"]), ("bow-arrow", ACCENT["green"]), ("broadsword", ACCENT["red"]),
                ("magic-swirl", ACCENT["purple"]), ("checked-shield", ACCENT["blue"]), ("heart-plus", ACCENT["pink"])]
NPCS = ["1f468-200d-1f33e", "1f469-200d-1f373", "1f477", "1f9d1-200d-1f393", "1f474", "1f475", "1f9d2",
        "1f9d1-200d-2695-fe0f"]  # the healer last


def reward_slot(size):
    """The plate a reward stands on: a soft light on a rounded slot."""
    out = panel((size, size), (44, 50, 72), (110, 120, 150))
    return put(out, glow(int(size * 0.9), (255, 230, 160), 0.45), (0.5, 0.5))


def rescue_npc(n, size):
    return sticker(put(canvas((size, size)), emoji(NPCS[n], int(size * 0.8)), (0.5, 0.5)))


# Interface pictures the screens load by path: (folder, name, design width, draw).
def interface():
    rows = []

    def add(folder, names, design, draw):
        for name in names:
            rows.append((folder, name, design, functools.partial(draw, name)))

    def sym(icon, colour, size=256):
        return lambda _name: symbol_button(icon, size, colour)

    def emo(code, back=None, size=256):
        return lambda _name: thing(("e", code), size, back)

    def backdrop(colours, features, size=(360, 640)):
        """A background: a sky-to-ground gradient and a few things standing on it, soft."""
        def draw(_name):
            top, bottom = colours
            out = gradient(size, top, bottom)
            rng = random.Random(repr(colours))
            side = min(size)
            for i, code in enumerate(features):
                x = 0.2 + 0.6 * (i / max(1, len(features) - 1)) + rng.uniform(-0.05, 0.05)
                put(out, emoji(code, int(side * rng.uniform(0.4, 0.55))), (x, rng.uniform(0.55, 0.7)), True)
            haze = gradient(size, (255, 255, 255), bottom, 70)
            out.alpha_composite(haze)
            return out
        return draw

    # The experience mark, the stage screens' maps and backgrounds, side stories and their pictures.
    add("UI", ["UI_Exp"], 64, emo("2b50"))
    maps = [((120, 190, 240), (90, 170, 90), ["1f333", "1f3f0", "1f332"]),
            ((250, 210, 150), (220, 170, 100), ["1f335", "1f3dc", "1f335"]),
            ((190, 220, 250), (235, 240, 250), ["2603", "1f3d4", "1f332"]),
            ((60, 40, 60), (150, 60, 40), ["1f30b", "1f525", "1f30b"]),
            ((40, 50, 90), (60, 80, 120), ["1f319", "1f3f0", "1f47b"]),
            ((130, 200, 240), (50, 120, 200), ["1f30a", "1f3dd", "1f30a"])]
    for m, (top, bottom, things) in enumerate(maps):  # shown in the stage panels' wide boxes
        add("UI", ["UI_Map_%d" % m], 64, backdrop((top, bottom), things, (704, 320)))
    for d in range(5):
        add("UI", ["UI_DungeonBg_%d" % d], 64, backdrop((shade(hue((70, 60, 110), d * 0.15), -0.3),
                                                        hue((110, 80, 60), d * 0.1)), ["1f9f1", ["1f47b", "1f5ff", "1f40d", "1f577", "1f987"][d], "1f9f1"]))
    for s in range(5):
        add("UI", ["UI_DestinyBg_%d" % s], 64, backdrop((hue((90, 110, 200), s * 0.12), hue((40, 40, 80), s * 0.12)),
                                                        ["2728", "1f319", "2728"]))
        add("UI", ["UI_IPStoryBg_%d" % s], 64, backdrop((hue((240, 190, 140), s * 0.1), hue((120, 80, 80), s * 0.1)),
                                                        ["1f4d6", "1f3f0", "1f4dc"]))
    for s in range(4):
        add("UI", ["UI_IPStory_%d" % s], 64, emo(["1f4d6", "1f3f0", "1f409", "1f451"][s], ACCENT["brown"]))
    # Button faces and rows carry their labels over them: plain faces.
    add("UI", ["UI_BattleFree"], 64, lambda _n: panel((256, 128), ACCENT["green"]))
    add("UI", ["UI_BattlePaid"], 64, lambda _n: panel((256, 128), ACCENT["purple"]))
    add("UI", ["UI_RankRow"], 64, lambda _n: panel((512, 128), ACCENT["slate"], corner=0.2))
    add("UI", ["UI_RankMine"], 64, lambda _n: panel((512, 128), ACCENT["gold"], corner=0.2))
    add("UI", ["UI_Lock"], 64, emo("1f512"))
    add("UI", ["UI_Check"], 64, emo("2705"))
    add("UI", ["UI_Logo_Company"], 64, lambda _n: put(put(disc(256, ACCENT["night"]), glow(256, ACCENT["gold"], 0.5),
                                                          (0.5, 0.5)), emoji("1f3f0", 170), (0.5, 0.5), True))
    add("UI", ["UI_Logo_Title"], 64, lambda _n: title_emblem(512))
    add("UI", ["UI_Loading"], 64, lambda _n: loading_mark(256))
    # The stage kinds by StageType (campaign, dungeon, season, endless, story, side story, tutorial).
    for k, code in enumerate(["2694", "1f3f0", "1f3c6", "267e", "1f4d6", "1f4dc", "1f393"]):
        add("UI", ["StageKind_%d" % k], 64, emo(code, ACCENT["night"]))
    add("UI", ["ResultTitle_0"], 64, lambda _n: result_banner(512, True))
    add("UI", ["ResultTitle_1"], 64, lambda _n: result_banner(512, False))
    lobby = [("UI_Tab_Shop", "shopping-cart", "orange"), ("UI_Tab_Hero", "visored-helm", "blue"),
             ("UI_Tab_Main", "castle", "gold"), ("UI_Tab_Inven", "knapsack", "brown"),
             ("UI_Tab_Dungeon", "dungeon-gate", "purple"), ("UI_Menu", "hamburger-menu", "slate"),
             ("UI_Growth", "upgrade", "green"), ("UI_Offline", "alarm-clock", "teal"), ("UI_Quest", "scroll-unfurled", "brown"),
             ("UI_Letter", "envelope", "blue"), ("UI_Option", "gears", "slate"), ("UI_Close", "cross-mark", "red"),
             ("UI_ArrowLeft", "plain-arrow", "blue"), ("UI_ArrowRight", "plain-arrow", "blue"),
             ("UI_Music", "musical-notes", "purple"), ("UI_Effect", "speaker", "teal"),
             ("UI_Voice", "conversation", "pink"), ("UI_Quality", "sparkles", "gold"), ("UI_Party", "meeple-group", "green"),
             ("UI_Collection", "book-cover", "purple")]
    for name, icon_name, colour in lobby:
        draw = sym(icon_name, ACCENT[colour])
        if name == "UI_ArrowLeft":
            draw = lambda _n: drawn_button("left", 256, ACCENT["blue"])
        elif name == "UI_ArrowRight":
            draw = lambda _n: drawn_button("right", 256, ACCENT["blue"])
        elif name == "UI_Close":
            draw = lambda _n: drawn_button("cross", 256, ACCENT["red"])
        add("UI", [name], 64, draw)
    for name, code, colour in [("UI_EventProduct", "1f381", "pink"), ("UI_Package", "1f4e6", "orange"),
                               ("UI_Welcome", "1f389", "gold"), ("UI_Membership", "1f451", "purple"),
                               ("UI_FirstPurchase", "1f4b0", "green"), ("UI_BattlePass", "1f396", "red"),
                               ("UI_LevelPass", "1f3c5", "blue"), ("UI_ChapterPass", "1f4d6", "teal"),
                               ("UI_EventPass1", "1f380", "pink"), ("UI_EventPass2", "1f9e7", "orange"),
                               ("UI_EventMersh", "1f6cd", "purple")]:
        add("UI", [name], 64, emo(code, ACCENT[colour]))
    for b, code in enumerate(["1f4aa", "1f6e1", "1f3af"]):
        add("UI", ["Buff_%d" % b], 64, lambda _n, code=code: badge(("e", code), 256, ACCENT["night"]))
    add("UI", ["UI_MailGet"], 64, emo("1f4e5", ACCENT["green"]))
    add("UI", ["UI_MailDelete"], 64, emo("1f5d1", ACCENT["red"]))
    # The hero screen: its tier frames, the empty equipment slot, a picture per hero, the reveal's burst.
    for t in range(6):
        add("Hero", ["HeroFrame_%d" % t], 64, lambda _n, t=t: frame((256, 256), TIERS[t]))
    add("Hero", ["HeroEmpty"], 64, lambda _n: put(panel((256, 256), (60, 64, 80)),
                                                  glyph("broadsword", 150, (110, 116, 136), 0.1), (0.5, 0.5)))
    for h in range(T.HERO_COUNT):
        add("Hero", ["HeroPicture_%d" % h], 64,
            lambda _n, h=h: portrait(figure(HEROES[h][0], HEROES[h][1], 512, 0, h), HEROES[h][2], (256, 256)))
    add("Hero", ["GetCharBurst"], 64, lambda _n: sunburst(256, (255, 220, 120)))
    # The unit details' story-group marks and the unit lists' marks.
    for g in range(4):
        add("Party", ["StoryMark_%d" % g], 64, lambda _n, g=g: badge(("g", "open-book", PAPER), 256, TIERS[g + 1]))
    for name, code, colour in [("Mark_Party", "1f6a9", "blue"), ("Mark_Hero", "2b50", "gold"),
                               ("Mark_AnyParty", "1f465", "green"), ("Mark_Bonus", "2728", "pink")]:
        add("Party", [name], 64, lambda _n, code=code, colour=colour: badge(("e", code), 256, ACCENT[colour]))
    add("Inventory", ["Inven_Preview"], 64, emo("1f441", ACCENT["teal"]))
    # The tutorial's hand, drill band, dash hint, hold timer, chapter banner and closing light.
    add("Tutorial", ["Tutorial_Hand"], 64, lambda _n: pointing_hand(256))
    add("Tutorial", ["Tutorial_Area"], 64, lambda _n: drill_band(256))
    add("Tutorial", ["Tutorial_DashBtn"], 64, lambda _n: badge(("g", "sprint", PAPER), 256, ACCENT["orange"]))
    add("Tutorial", ["Tutorial_Hold"], 64, lambda _n: ring(256, (255, 255, 255), 0.08))
    add("Tutorial", ["Tutorial_Complete"], 64, lambda _n: result_banner(512, True))
    add("Tutorial", ["Tutorial_Light"], 64, lambda _n: glow(256, (255, 250, 220)))
    return rows


def drawn_symbol(kind, size, colour=PAPER):
    """A symbol drawn from lines: "left", "right" and "down" arrows, "cross" (the close button's)."""
    s = size * 4  # drawn large and scaled down for smooth edges
    mask = Image.new("L", (s, s), 0)
    d = ImageDraw.Draw(mask)
    if kind == "cross":
        w = int(s * 0.16)
        for a, b in (((0.24, 0.24), (0.76, 0.76)), ((0.76, 0.24), (0.24, 0.76))):
            d.line((a[0] * s, a[1] * s, b[0] * s, b[1] * s), fill=255, width=w)
            for x, y in (a, b):
                d.ellipse((x * s - w / 2, y * s - w / 2, x * s + w / 2, y * s + w / 2), fill=255)
    else:
        points = [(0.16, 0.5), (0.56, 0.14), (0.56, 0.34), (0.86, 0.34), (0.86, 0.66), (0.56, 0.66), (0.56, 0.86)]
        if kind == "right":
            points = [(1 - x, y) for x, y in points]
        elif kind == "down":
            points = [(y, 1 - x) for x, y in points]
        d.polygon([(x * s, y * s) for x, y in points], fill=255)
    mask = mask.resize((size, size), Image.LANCZOS)
    return fill_mask(mask, gradient((size, size), shade(colour, 0.2), shade(colour, -0.1)))


def drawn_button(kind, size, colour):
    return put(panel((size, size), colour), drawn_symbol(kind, int(size * 0.7)), (0.5, 0.5), sticker_it=True)


# The pointing hand: a hand with its index finger down, turned so the fingertip is at the bottom left
# and the hand lies above and to the right of the point it marks (most marked controls are the tab
# bar's and buttons, with room above them). The builders put the hand's pivot at the fingertip
# (TutorialHand.h: 0.22 from the left, 0.06 from the bottom).
HAND_TIP = (0.22, 0.94)  # fraction of the picture from its left and top


def pointing_hand(size):
    hand = sticker(pad(emoji("1f447", int(size * 0.7)), 0.08)).rotate(-30, Image.BICUBIC, expand=False)
    alpha = hand.getchannel("A")
    bottom = alpha.point(lambda v: 255 if v > 40 else 0).getbbox()[3] - 1
    # The fingertip is the lowest opaque pixel; the hand moves so it sits on HAND_TIP.
    xs = [x for x in range(hand.width) if alpha.getpixel((x, bottom - 2)) > 40]
    tip = (sum(xs) / len(xs), bottom)
    out = canvas((size, size))
    out.paste(hand, (int(size * HAND_TIP[0] - tip[0]), int(size * HAND_TIP[1] - tip[1])), hand)
    return out


def drill_band(size):
    out = canvas((size, size))
    band = panel((size, size), (80, 170, 255), (255, 255, 255), corner=0.3, border_width=0.03, alpha=90)
    out.alpha_composite(band)
    return out


def loading_mark(size):
    out = canvas((size, size))
    for i in range(12):
        a = 2 * math.pi * i / 12
        dot = disc(int(size * 0.14), shade(ACCENT["gold"], 0.2), int(60 + 195 * i / 11))
        put(out, dot, (0.5 + 0.36 * math.cos(a), 0.5 + 0.36 * math.sin(a)))
    return out


def title_emblem(size):
    out = canvas((size, size))
    put(out, sticker(pad(glyph("checked-shield", int(size * 0.7), ACCENT["blue"]), 0.08)), (0.5, 0.55))
    put(out, emoji("2694", int(size * 0.46)), (0.5, 0.56), True)
    put(out, emoji("1f451", int(size * 0.3)), (0.5, 0.16), True)
    return out


def result_banner(size, won):
    out = canvas((size, size // 2))
    ribbon = glyph("broken-ribbon" if not won else "laurels", int(size * 0.5), ACCENT["gold"] if won else (120, 120, 140))
    put(out, sticker(pad(ribbon, 0.08)), (0.5, 0.5))
    put(out, emoji("1f3c6" if won else "1f494", int(size * 0.22)), (0.5, 0.5), True)
    return out


# The battle's pictures: (folder, name, design width, draw).
SHOT_KINDS = [  # the squad's shots by image number: arrow, bolt, bullet, fireball, slash, orb and more
    ("arrow", (230, 200, 150)), ("bolt", (255, 230, 80)), ("bullet", (240, 200, 90)), ("fire", (255, 120, 40)),
    ("slash", (200, 230, 255)), ("orb", (190, 120, 255)), ("ice", (150, 220, 255)), ("leaf", (110, 220, 110)),
    ("star", (255, 220, 90)), ("arrow", (150, 220, 255)), ("bolt", (170, 140, 255)), ("bullet", (200, 210, 230)),
    ("fire", (120, 200, 255)), ("slash", (255, 170, 170)), ("orb", (90, 220, 200)), ("ice", (220, 240, 255)),
    ("leaf", (255, 160, 200)), ("star", (200, 255, 160)), ("arrow", (255, 140, 80)), ("bolt", (255, 255, 200)),
    ("bullet", (255, 120, 100)), ("fire", (255, 80, 160)), ("slash", (255, 220, 120)), ("orb", (255, 120, 120)),
    ("ice", (180, 180, 255)), ("leaf", (220, 200, 90)), ("star", (255, 170, 255)), ("orb", (255, 255, 255)),
    ("note", (255, 210, 120)), ("orb", (160, 255, 255))]  # 28 the horn's volley, 29 the telekinesis orbs
ENEMY_SHOT_KINDS = ["blob", "rock", "fire", "orb", "ice", "poison", "feather", "bone"]
ENEMY_SHOT_COLOURS = [(120, 220, 90), (150, 130, 110), (255, 110, 40), (200, 90, 255), (140, 210, 255),
                      (150, 230, 60), (220, 180, 120), (235, 230, 215)]


def shot(kind, colour, w=128, h=256):
    """A squad shot pointing up, on a clear ground."""
    out = canvas((w, h))
    trail = canvas((w, h))
    d = ImageDraw.Draw(trail)
    d.ellipse((w * 0.3, h * 0.25, w * 0.7, h * 0.98), fill=colour + (110,))
    trail = trail.filter(ImageFilter.GaussianBlur(w * 0.08))
    if kind not in ("slash", "note"):
        out.alpha_composite(trail)
    if kind == "arrow":
        put(out, sticker(arrow_shape(w, h, colour), 0.02, False), (0.5, 0.5))
    elif kind == "bolt":
        put(out, sticker(emoji("26a1", int(w * 0.95)), 0.03, False), (0.5, 0.34))
        out.alpha_composite(glow(w, colour, 0.7), (0, int(h * 0.34 - w / 2)))
    elif kind == "bullet":
        put(out, sticker(bullet_shape(w, h, colour), 0.03, False), (0.5, 0.5))
    elif kind == "fire":
        put(out, glow(int(w * 1.0), colour, 0.9), (0.5, 0.3))
        put(out, emoji("1f525", int(w * 0.85)).rotate(180, Image.BICUBIC), (0.5, 0.36))
    elif kind == "slash":
        arc = canvas((w, h))
        d = ImageDraw.Draw(arc)
        d.arc((-w * 0.3, h * 0.05, w * 1.3, h * 0.6), 200, 340, fill=colour + (255,), width=int(w * 0.22))
        d.arc((-w * 0.2, h * 0.1, w * 1.2, h * 0.6), 205, 335, fill=(255, 255, 255, 255), width=int(w * 0.06))
        out.alpha_composite(arc.filter(ImageFilter.GaussianBlur(1.5)))
    elif kind == "orb":
        put(out, glow(w, colour, 1.0), (0.5, 0.3))
        put(out, disc(int(w * 0.4), shade(colour, 0.5)), (0.5, 0.3))
    elif kind == "ice":
        put(out, glow(w, colour, 0.7), (0.5, 0.3))
        put(out, sticker(shard_shape(w, h, colour), 0.02, False), (0.5, 0.5))
    elif kind == "leaf":
        put(out, emoji("1f343", int(w * 0.9)), (0.5, 0.3))
    elif kind == "star":
        put(out, glow(w, colour, 0.8), (0.5, 0.3))
        put(out, emoji("2b50", int(w * 0.7)), (0.5, 0.3))
    elif kind == "note":
        put(out, glow(w, colour, 0.6), (0.5, 0.35))
        put(out, emoji("1f3b5", int(w * 0.8)), (0.5, 0.35))
    return out


def arrow_shape(w, h, colour):
    """An arrow pointing up: a triangular head, a wooden shaft and the fletching."""
    out = canvas((w, h))
    d = ImageDraw.Draw(out)
    cx = w / 2
    d.rectangle((cx - w * 0.04, h * 0.2, cx + w * 0.04, h * 0.9), fill=(170, 120, 70, 255))
    d.polygon([(cx, h * 0.04), (cx - w * 0.16, h * 0.24), (cx + w * 0.16, h * 0.24)], fill=(215, 222, 236, 255))
    for side in (-1, 1):
        d.polygon([(cx, h * 0.7), (cx + side * w * 0.2, h * 0.8), (cx + side * w * 0.2, h * 0.96), (cx, h * 0.88)],
                  fill=colour + (255,))
    return out


def bullet_shape(w, h, colour):
    out = canvas((w, h))
    d = ImageDraw.Draw(out)
    cx = w / 2
    d.rounded_rectangle((cx - w * 0.12, h * 0.2, cx + w * 0.12, h * 0.5), radius=int(w * 0.04), fill=shade(colour, -0.1) + (255,))
    d.ellipse((cx - w * 0.12, h * 0.1, cx + w * 0.12, h * 0.32), fill=shade(colour, 0.3) + (255,))
    return out


def shard_shape(w, h, colour):
    out = canvas((w, h))
    d = ImageDraw.Draw(out)
    cx = w / 2
    d.polygon([(cx, h * 0.05), (cx + w * 0.16, h * 0.3), (cx, h * 0.7), (cx - w * 0.16, h * 0.3)], fill=colour + (255,))
    d.polygon([(cx, h * 0.1), (cx + w * 0.06, h * 0.3), (cx, h * 0.5), (cx - w * 0.06, h * 0.3)], fill=(255, 255, 255, 230))
    return out


def enemy_shot(j, size=128):
    kind = ENEMY_SHOT_KINDS[j % len(ENEMY_SHOT_KINDS)]
    colour = hue(ENEMY_SHOT_COLOURS[j % len(ENEMY_SHOT_COLOURS)], (j // len(ENEMY_SHOT_KINDS)) * 0.07)
    out = canvas((size, size))
    out.alpha_composite(glow(size, colour, 0.8))
    inner = {"blob": lambda: disc(int(size * 0.62), colour), "rock": lambda: emoji("1faa8", int(size * 0.72)),
             "fire": lambda: emoji("1f525", int(size * 0.72)), "orb": lambda: disc(int(size * 0.6), shade(colour, 0.4)),
             "ice": lambda: emoji("2744", int(size * 0.72)), "poison": lambda: emoji("1f9ea", int(size * 0.68)),
             "feather": lambda: glyph("feather", int(size * 0.72), colour),
             "bone": lambda: glyph("crossed-bones", int(size * 0.72), colour)}
    return put(out, sticker(pad(inner[kind](), 0.06), 0.03, False), (0.5, 0.5))


def field_tile(kind, w=360, h=1264):
    """A ground for a field kind that repeats seamlessly up and down: a base colour with soft patches,
    scattered details and the side lanes' edges."""
    grounds = [((96, 160, 80), "1f33f"), ((214, 186, 130), "1faa8"), ((220, 232, 242), "2744"), ((90, 70, 80), "1f525"),
               ((70, 90, 110), "1f9f1"), ((80, 140, 170), "1f41a"), ((130, 110, 90), "1f344"), ((70, 60, 100), "2728")]
    base, detail = grounds[kind]
    rng = random.Random(kind)
    out = Image.new("RGBA", (w, h), base + (255,))
    # The patches are drawn on three tiles stacked and blurred there, and the middle one is kept, so
    # the top and bottom edges match and the tile repeats without a seam.
    patches = canvas((w, 3 * h))
    d = ImageDraw.Draw(patches)
    for _ in range(90):
        x, y, r = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(20, 70)
        c = shade(base, rng.uniform(-0.16, 0.12)) + (90,)
        for dy in (0, h, 2 * h):
            d.ellipse((x - r, y + dy - r, x + r, y + dy + r), fill=c)
    out.alpha_composite(patches.filter(ImageFilter.GaussianBlur(18)).crop((0, h, w, 2 * h)))
    small = emoji(detail, 14)  # the tile is drawn about three times its size across the screen
    faint = small.copy()
    faint.putalpha(small.getchannel("A").point(lambda v: v * 2 // 5))
    for _ in range(40):
        x, y = int(rng.uniform(20, w - 34)), int(rng.uniform(0, h - 14))
        out.alpha_composite(faint, (x, y))
    # The lanes: the squad's band darker at both sides, dashed edge marks every eighth of the tile.
    edges = canvas((w, h))
    d = ImageDraw.Draw(edges)
    for x0, x1 in ((0, 12), (w - 12, w)):
        d.rectangle((x0, 0, x1, h), fill=shade(base, -0.35) + (200,))
    for i in range(8):
        y = i * h // 8
        for x in (16, w - 20):
            d.rectangle((x, y + 10, x + 4, y + h // 16), fill=PAPER + (110,))
    out.alpha_composite(edges)
    return out


def battle():
    rows = []

    def add(folder, name, design, draw):
        rows.append((folder, name, design, draw))

    for kind in range(8):
        add("Field", "Field_%d" % kind, 64, lambda kind=kind: field_tile(kind))
    for d, code in enumerate(["1f332", "1faa8", "1f33c", "1f344"]):
        add("Field", "Deco_%d" % d, 64, lambda code=code: thing(("e", code), 256))
    for i, (kind, colour) in enumerate(SHOT_KINDS):
        add("Attack", "Shot_%d" % i, 32, lambda kind=kind, colour=colour: shot(kind, colour))
    for j in range(23):
        add("Attack", "EnemyShot_%d" % j, 32, lambda j=j: put(canvas((128, 256)), enemy_shot(j), (0.5, 0.5)))
    add("Attack", "AttackPart", 32, lambda: put(canvas((128, 256)), sticker(pad(glyph("spiked-mace", 110, (190, 196, 210)), 0.1)),
                                                (0.5, 0.5)))
    enemies = len(T.NORMAL_ENEMIES) + len(T.BOSSES)
    for e in range(enemies):
        add("Enemy", "mob%03d_1" % e, 64, lambda e=e: creature(e, 256))
        add("Card", "mob%03d_8" % e, 64, lambda e=e: creature_icon(e, 256))
    for t, code in enumerate(["1f4a3", "2699", "1f3f9"]):
        add("Enemy", "Trap_%d" % t, 64, lambda code=code: thing(("e", code), 256))
    for s, code in enumerate(["1f525", "2744", "1f4ab", "2620"]):
        add("Enemy", "Status_%d" % s, 64, lambda code=code: thing(("e", code), 128))
    add("Enemy", "Reflection", 64, lambda: put(ring(256, (150, 220, 255), 0.07), glow(256, (150, 220, 255), 0.35), (0.5, 0.5)))
    add("Enemy", "Blizzard", 64, lambda: blizzard(256))
    add("Enemy", "AlertLine", 64, lambda: Image.new("RGBA", (64, 64), (220, 40, 40, 170)))
    marks = {"Mark_Buff_1": (80, 200, 255), "Mark_Buff_2": (120, 255, 120), "Mark_Buff_3": (255, 110, 90),
             "Mark_Buff_4": (200, 120, 255), "Mark_Buff_5": (255, 200, 60), "Mark_Buff_6": (255, 255, 255),
             "Mark_Buff_7": (60, 255, 220), "Mark_Caster": (255, 160, 40), "Mark_Synergy_0": (150, 150, 255),
             "Mark_Synergy_1": (200, 60, 60), "Mark_Shield": (70, 130, 255), "Mark_Evasion": (230, 230, 230),
             "Mark_Invincible": (255, 215, 0), "Mark_Revival": (120, 255, 160), "Mark_KnockBack": (255, 90, 40),
             "Squad_Marker": (255, 255, 255), "Squad_ShieldOff": (140, 200, 255), "Touch_Pad": (235, 235, 235)}
    for name, colour in marks.items():
        add("Squad", name, 64, lambda colour=colour: ring(256, colour, 0.06))
    for name, draw in [("Touch_Left", lambda: drawn_button("left", 256, ACCENT["slate"])),
                       ("Touch_Right", lambda: drawn_button("right", 256, ACCENT["slate"])),
                       ("Touch_Dash", lambda: badge(("g", "sprint", PAPER), 256, ACCENT["orange"])),
                       ("Touch_Stick", lambda: put(canvas((256, 256)), sticker(pad(disc(200, (230, 232, 240)), 0.08)), (0.5, 0.5))),
                       ("Touch_DashOff", lambda: badge(("g", "sprint", (150, 150, 160)), 256, (70, 72, 84))),
                       ("Touch_DashOn", lambda: badge(("g", "sprint", PAPER), 256, ACCENT["orange"])),
                       ("Squad_Auto", lambda: badge(("g", "cycle", PAPER), 256, ACCENT["teal"]))]:
        add("Squad", name, 64, draw)
    for b, code in enumerate(["1f3c3", "1f6e1", "1f3af", "1f4aa"]):  # haste, invincibility, range, power
        add("Squad", "SquadBuff_%d" % b, 64, lambda code=code: badge(("e", code), 256, ACCENT["night"]))
    add("Squad", "Squad_DashLine", 64, lambda: dash_line())
    # Hits and destroy effects as soft bursts; the miscellaneous effects, splinters and coins.
    for k in range(19):
        add("Effect", "Damage_%d" % k, 64, lambda k=k: hit_burst(256, hue((255, 200, 90), k * 0.053), k % 3))
    for k, code in enumerate(["1f4a5", "1f4a8", "2728", "1f4ab", "1f4a5"]):
        add("Effect", "Destroy_%d" % k, 64, lambda k=k, code=code: put(glow(256, hue((255, 160, 60), k * 0.1), 0.8),
                                                                  emoji(code, 200), (0.5, 0.5)))
    for k, code in enumerate(["2764", "1f48a", "26a1", "1f6e1", "1f9f2", "1f4a3", "23f1", "1f340"]):
        add("Effect", "Etc_%d" % k, 64, lambda code=code: thing(("e", code), 256))
    add("Effect", "Splinter", 64, lambda: put(canvas((256, 256)), sticker(pad(glyph("broken-arrow", 200, (200, 160, 110)), 0.08)),
                                              (0.5, 0.5)))
    add("Effect", "Coin", 64, lambda: thing(("e", "1fa99"), 256))
    for d, code in enumerate(["1fa99", "1fa99", "1f4b0", "1f48e", "1f451"]):
        add("Effect", "Coin_%d" % d, 64, lambda d=d, code=code: coin(code, d))
    # The rescue props.
    add("Rescue", "NpcSign", 64, lambda: thing(("e", "1faa7"), 256))
    add("Rescue", "Help", 64, lambda: thing(("e", "2757"), 256))
    add("Rescue", "HeroMark", 64, lambda: badge(("e", "2b50"), 256, ACCENT["gold"]))
    add("Rescue", "PickupTier", 64, lambda: ring(256, (255, 230, 120), 0.07))
    for t in range(6):
        add("Rescue", "TierMark_%d" % t, 64, lambda t=t: badge(("g", "round-star", PAPER), 256, TIERS[t]))
    for n in range(8):
        add("Rescue", "Npc_%d" % n, 64, lambda n=n: rescue_npc(n, 256))
    add("Rescue", "Cage", 64, lambda: put(canvas((256, 256)), sticker(pad(glyph("cage", 230, (170, 176, 196), 0.3), 0.05)),
                                          (0.5, 0.5)))
    # The reward cards: their pictures, the shield overlay, the treasure box, the frames by tier.
    for p, code in enumerate(["2694", "1f6e1", "2764", "26a1", "1f3f9", "1f52e", "1f4b0"]):
        add("Card", "Card_Picture_%d" % p, 64, lambda code=code: thing(("e", code), 256, ACCENT["night"]))
    add("Card", "Card_Shield", 64, lambda: put(panel((256, 256), (60, 110, 200), alpha=150), emoji("1f6e1", 180), (0.5, 0.5), True))
    add("Card", "Card_Box", 64, lambda: thing(("g", "open-treasure-chest", (220, 170, 70)), 256))
    for tier, colour in enumerate([(150, 160, 175), (70, 140, 255), (190, 90, 255)]):
        add("Card", "Card_Frame_%d" % tier, 32, lambda colour=colour: panel((128, 312), (30, 32, 44), colour, 0.12, 0.06))
    for t in range(14):
        code = ["2694", "1f6e1", "1f3c3", "1f4b0", "1f48e", "2b50", "1f525", "2744", "26a1", "1f451", "1f3f9", "1f52e",
                "1f381", "1f3c6"][t]
        add("Tip", "Tip_%d" % t, 64, lambda code=code, t=t: thing(("e", code), 256, hue(ACCENT["blue"], t * 0.07)))
    # The story scene: backgrounds, text boxes, the unnamed speaker.
    scenes = [((150, 200, 250), (110, 170, 100), ["1f333", "1f3e0", "1f333"]), ((60, 60, 100), (40, 40, 60), ["1f319", "1f3f0"]),
              ((250, 200, 140), (200, 140, 90), ["1f335", "26fa"]), ((200, 220, 250), (240, 245, 250), ["1f3d4", "26c4"]),
              ((80, 30, 40), (30, 20, 30), ["1f525", "1f480", "1f525"]), ((120, 200, 240), (60, 140, 200), ["26f5", "1f30a"])]
    for b, (top, bottom, things) in enumerate(scenes):
        add("Event", "EventBg_%d" % b, 270, lambda top=top, bottom=bottom, things=things: story_backdrop(top, bottom, things))
    for name, fill, border in [("EventTextBg_0", (250, 244, 228), (120, 92, 60)),
                               ("EventTextBg_1", (222, 236, 250), (60, 96, 140)),
                               ("EventTextBg_2", (34, 36, 48), (150, 150, 170))]:
        add("Event", name, 500, lambda fill=fill, border=border: flat_panel((1000, 420), fill, border))
    add("Event", "EventEtc_0", 400, lambda: put(canvas((400, 600)), sticker(pad(emoji("1f464", 360), 0.06)), (0.5, 0.6)))
    # The framework's screens: the guide's pointers and arrow, the check-in mark, the rating mascots.
    for look, code, turn in [("One", "1f446", 0), ("OneDown", "1f447", 0), ("Two", "270c", 0), ("ZoomIn", "1f90f", 0),
                             ("ZoomOut", "1f590", 0), ("ZoomReady", "270b", 0)]:
        add("Framework", "Guide_Pointer" + look, 64, lambda code=code: thing(("e", code), 256))
    add("Framework", "Guide_Arrow", 64, lambda: put(canvas((256, 256)), drawn_symbol("down", 200, ACCENT["gold"]), (0.5, 0.5), True))
    add("Framework", "CheckIn_Check", 64, lambda: thing(("e", "2705"), 256))
    for mascot, head, colour in (("Mabbet", "1f430", (240, 200, 220)), ("Tavik", "1f98a", (240, 160, 90))):
        add("Framework", mascot + "_Head", 64, lambda head=head: thing(("e", head), 256))
        add("Framework", mascot + "_Body", 64, lambda colour=colour: put(canvas((256, 256)), sticker(pad(
            glyph("cloak", 220, colour, 0.3), 0.06)), (0.5, 0.5)))
        add("Framework", mascot + "_Hand", 64, lambda: thing(("e", "1f43e"), 256))
    # The shop: the hero-unlock marks, gem pack, starter package, the draw kinds' cards, the sealed card.
    add("Shop", "UI_HeroUnlock", 64, lambda: thing(("e", "1f513"), 256, ACCENT["gold"]))
    add("Shop", "UI_NewHero", 64, lambda: put(thing(("e", "1f9b8"), 256, ACCENT["pink"]), emoji("2728", 100), (0.78, 0.22), True))
    add("Shop", "UI_GemPack", 64, lambda: gem_pack(256))
    add("Shop", "UI_StarterPackage", 64, lambda: thing(("e", "1f381"), 256, ACCENT["orange"]))
    for k, (code, colour) in enumerate([("1f3b4", "blue"), ("1f9b8", "purple"), ("1f4dc", "gold"), ("2694", "teal")]):
        add("Shop", "UI_Draw_%d" % k, 64, lambda code=code, colour=colour: draw_card(code, ACCENT[colour]))
    add("Shop", "UI_GachaSeal", 64, lambda: draw_card("1f52e", ACCENT["night"], sealed=True))
    for name, colour, icon_name in [("Merge_AllOff", (90, 92, 104), "anvil-impact"), ("Merge_AllOn", ACCENT["orange"], "anvil-impact"),
                                    ("Merge_Off", (90, 92, 104), "anvil"), ("Merge_On", ACCENT["green"], "anvil")]:
        add("Merge", name, 64, lambda colour=colour, icon_name=icon_name: symbol_button(icon_name, 256, colour))
    add("Merge", "Merge_Choice", 64, lambda: panel((256, 256), (50, 56, 76), (120, 130, 160)))
    add("Merge", "Merge_Marker", 64, lambda: frame((256, 256), (255, 210, 60)))
    # The pass screens' and quest window's panels: plain, they carry the labels and lines.
    for name, fill, border, width, height in [("UI_PassRow_0", (86, 70, 40), (230, 190, 90), 520, 77),
                                              ("UI_PassRow_1", (44, 48, 62), (90, 96, 116), 520, 77),
                                              ("UI_PassFooter", (40, 46, 70), (120, 140, 200), 500, 200),
                                              ("UI_PassLevel", (60, 90, 170), (200, 220, 255), 96, 96),
                                              ("UI_PassBanner", (40, 46, 70), (150, 120, 200), 520, 95)]:
        add("Pass", name, width, lambda fill=fill, border=border, width=width, height=height:
            flat_panel((width * 2, height * 2), fill, border))
    for name, fill, border in [("UI_QuestBtn_0", (70, 80, 110), (130, 140, 170)), ("UI_QuestBtn_1", (200, 150, 40), (255, 215, 90)),
                               ("UI_QuestBtn_2", (50, 55, 70), (90, 95, 110)), ("UI_GetAll_0", (200, 150, 40), (255, 215, 90)),
                               ("UI_GetAll_1", (60, 62, 72), (100, 102, 112))]:
        add("Quest", name, 200, lambda fill=fill, border=border: flat_panel((400, 200), fill, border))
    return rows


def flat_panel(size, fill, border):
    """A text box or row: a soft gradient of `fill` with a `border` and rounded corners."""
    return panel(size, fill, border, corner=0.12, border_width=0.04)


def story_backdrop(top, bottom, things, size=(540, 960)):
    out = gradient(size, top, bottom)
    rng = random.Random(repr(top))
    for i, code in enumerate(things):
        x = 0.2 + 0.6 * i / max(1, len(things) - 1)
        put(out, emoji(code, int(size[0] * rng.uniform(0.32, 0.42))), (x, rng.uniform(0.55, 0.72)), True)
    out.alpha_composite(gradient(size, (255, 255, 255), bottom, 60))
    return out


def hit_burst(size, colour, style):
    out = glow(size, colour, 0.9)
    if style == 0:
        put(out, sticker(glyph("spiky-explosion", int(size * 0.7), shade(colour, 0.3)), 0.02, False), (0.5, 0.5))
    elif style == 1:
        put(out, sunburst(int(size * 0.8), shade(colour, 0.4), 10), (0.5, 0.5))
    else:
        put(out, ring(int(size * 0.8), shade(colour, 0.3), 0.08), (0.5, 0.5))
    return out


def blizzard(size):
    out = glow(size, (200, 230, 255), 0.5)
    rng = random.Random(7)
    for _ in range(10):
        flake = emoji("2744", rng.randint(30, 60))
        out.alpha_composite(flake, (rng.randint(10, size - 70), rng.randint(10, size - 70)))
    return out


def dash_line():
    out = canvas((256, 16))
    d = ImageDraw.Draw(out)
    for x in range(0, 256, 32):
        d.rounded_rectangle((x + 2, 2, x + 22, 13), radius=5, fill=(255, 255, 255, 220))
    return out


def coin(code, denomination):
    out = canvas((256, 256))
    out.alpha_composite(glow(256, TIERS[[0, 6, 4, 2, 3][denomination]], 0.5))
    return put(out, emoji(code, 180), (0.5, 0.5), True)


def gem_pack(size):
    out = panel((size, size), ACCENT["blue"])
    for x, y, s in ((0.34, 0.62, 0.42), (0.66, 0.62, 0.42), (0.5, 0.4, 0.5)):
        put(out, emoji("1f48e", int(size * s)), (x, y), True)
    return out


def draw_card(code, colour, sealed=False):
    out = panel((256, 340), colour, ACCENT["gold"] if not sealed else (180, 160, 240), corner=0.1)
    put(out, glow(256, shade(colour, 0.6), 0.7), (0.5, 0.5))
    put(out, emoji(code, 150), (0.5, 0.5), True)
    if sealed:
        put(out, emoji("1f512", 80), (0.5, 0.82), True)
    return out


def app_icon(size=256):
    out = panel((size, size), ACCENT["night"], ACCENT["gold"], corner=0.22)
    put(out, glow(size, (255, 220, 120), 0.5), (0.5, 0.5))
    put(out, title_emblem(int(size * 0.86)), (0.5, 0.52))
    return out


# ---- The animators the reveal screens play ------------------------------------------------------
# The reward reveal's controller: its states with their lengths in seconds, none looping; the first
# is the default state.
GET_CHAR_STATES = [("result11", 1.0), ("result12", 1.2), ("result21", 1.2), ("result22", 1.5), ("result32", 1.5),
                   ("result41", 1.0)]
# The draw reveal's animator: the idle state it starts in, the start state of each draw kind's prefix
# by grade (the better rewards at grade 2, the prefix alone for a reward without a card) and the
# result state of each card, with their clip lengths in seconds.
GACHA_PREFIXES = ["eventstart", "normalstart", "epicstart", "gearstart"]
GACHA_RESULTS = ["result11", "result12", "result21", "result22", "result32", "result41"]


def gacha_controller():
    states = [{"name": "idle", "length": 1.0, "loop": True}]
    for prefix in GACHA_PREFIXES:
        states += [{"name": prefix, "length": 0.8}, {"name": prefix + "1", "length": 0.8},
                   {"name": prefix + "2", "length": 1.4}]
    states += [{"name": name, "length": 1.0} for name in GACHA_RESULTS]
    return {"defaultState": "idle", "parameters": [], "states": states}


def main():
    only = set(sys.argv[1:])  # folder names, to redraw a few while working on them
    for folder, design, entries in sprite_lists():
        if not only or folder in only:
            for name, draw in entries:
                save(folder, name, draw(), design)
        write_json(os.path.join("SpriteTables", folder + ".json"), ["Sprites/%s/%s" % (folder, n) for n, _ in entries])
    for folder, name, design, draw in interface():
        if not only or folder in only:
            save(folder, name, draw(), design)
    for folder, name, design, draw in battle():
        if not only or folder in only:
            save(folder, name, draw(), design)
    icon = app_icon()
    icon.save(os.path.join(ROOT, "AppIcon.png"), "PNG", optimize=True)
    controller = {"defaultState": GET_CHAR_STATES[0][0],
                  "states": [{"name": n, "length": length, "loop": False} for n, length in GET_CHAR_STATES]}
    write_json(os.path.join("Animations", "GetCharAnimation.json"), controller)
    write_json(os.path.join("Animators", "Gacha.json"), gacha_controller())


if __name__ == "__main__":
    main()
