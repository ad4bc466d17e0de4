#!/usr/bin/env python3
"""Writes placeholder art to data/Resources (deterministic, small).

Sprites: one 64x64 PNG per name (a shape in a colour, the name in small type), grouped in the 18
sprite lists the intro hands to the sprite lookup; each list is also written as
SpriteTables/<List>.json, the ordered sprite paths. The sounds are made by tools/sound/gen_sounds.py.
"""
import hashlib
import json
import math
import os
import struct
import zlib

import gen_tables as T

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Resources")
SIZE = 64

# The sprite lists in the order of the intro's sprite slots, with the names of their pictures.
def sprite_lists():
    heroes, normals = range(T.HERO_COUNT), range(T.NORMAL_COUNT)
    enemies = len(T.NORMAL_ENEMIES) + len(T.BOSSES)
    return [
        ("HeroIllust", ["HeroIllust_%d" % h for h in heroes]),
        ("HeroIcon", ["HeroIcon_%d" % h for h in heroes]),
        ("NormalIllust", ["NormalIllust_%d" % u for u in normals]),
        ("NormalIcon", ["NormalIcon_%d" % u for u in normals]),
        ("Equipment", ["Equipment_%d" % e for e in range(T.EQUIP_COUNT)]),
        ("Money", ["Money_Gold", "Money_Gem", "Money_Energy", "Money_None"]),
        ("Scroll", ["Scroll_Normal", "Scroll_Hero"]),
        ("Tiket", ["Tiket_%d" % t for t in range(4)]),
        ("Piece", ["Piece_%d" % h for h in heroes]),
        ("TierBg", ["TierBg_%d" % t for t in range(12)] + ["TierFrame_%d" % t for t in range(12)]),
        # Random rewards show position 1 for a piece, 2 for a unit and 3 for equipment.
        ("RandImage", ["Rand_%s" % n for n in ("Money", "Piece", "Unit", "Equipment", "Scroll", "Tiket", "ETC")]),
        ("HeroCardIlluset", ["HeroCard_%d" % h for h in heroes]),
        ("NormalCardIlluset", ["NormalCard_%d" % u for u in normals]),
        ("HeroEmotion", ["Emotion_%d_%d_%d" % (h, s, l) for s in range(T.SKINS) for h in heroes for l in range(T.LOOKS)]),
        ("HeroEvent", ["HeroEvent_%d_%d" % (h, s) for s in range(T.SKINS) for h in heroes]),
        ("ETCImage", ["Etc_0", "Etc_1", "Etc_Reward", "Etc_3"] + ["AttackKind_%d" % k for k in range(6)]
         + ["Rescue_%d" % r for r in range(5)]),
        ("BossIcon", ["BossIcon_%d" % b for b in T.BOSSES]),
        ("EnemyIcon", ["EnemyIcon_%d" % e for e in range(enemies)]),
    ]

# Lists whose pictures screens show at their own size (width, height); the others are 64 x 64. The
# story scene stands its speakers' art on the text box at the art's own size.
LIST_SIZES = {"HeroEvent": (400, 600)}

# The story scene's pictures (Sprites/Event): the backgrounds by BgIndex, the three text boxes (0 a
# hero or the unnamed speaker, 1 the player, 2 the narration) as fill and border colours, and the
# art of the speakers who are no heroes (0 the unnamed speaker).
STORY_BACKGROUNDS = ["EventBg_%d" % b for b in range(6)]
STORY_TEXT_BOXES = [("EventTextBg_0", (250, 244, 228), (120, 92, 60)),
                    ("EventTextBg_1", (222, 236, 250), (60, 96, 140)),
                    ("EventTextBg_2", (34, 36, 48), (150, 150, 170))]
STORY_ETC_ART = ["EventEtc_0"]

# Interface pictures that no sprite list holds (the screens load them by path): the experience icon;
# the stage screens' campaign maps, dungeon and story backgrounds, side-story pictures, battle
# button faces (free and paid entry), ranking rows (plain and the player's own) and marks; the
# intro's logos and the network overlay's loading mark; the battle HUD's stage-kind pictures (by
# StageType) and the two result titles (scored runs, failure); the lobby's pictures below.
#
# The lobby's tab icons, side buttons, menu entries, option switches and small controls.
LOBBY_SPRITES = (["UI_Tab_%s" % t for t in ("Shop", "Hero", "Main", "Inven", "Dungeon")]
                 + ["UI_" + n for n in ("Menu", "Growth", "EventProduct", "Package", "Collection", "Welcome",
                                        "Membership", "FirstPurchase", "BattlePass", "LevelPass", "ChapterPass",
                                        "EventPass1", "EventPass2", "EventMersh", "Party", "Offline", "Quest",
                                        "Letter", "Option", "Close", "ArrowLeft", "ArrowRight", "Music", "Effect",
                                        "Voice", "Quality")])
UI_SPRITES = (["UI_Exp"] + ["UI_Map_%d" % m for m in range(6)] + ["UI_DungeonBg_%d" % d for d in range(5)]
              + ["UI_DestinyBg_%d" % s for s in range(5)] + ["UI_IPStoryBg_%d" % s for s in range(5)]
              + ["UI_IPStory_%d" % s for s in range(4)]
              + ["UI_BattleFree", "UI_BattlePaid", "UI_RankRow", "UI_RankMine", "UI_Lock", "UI_Check"]
              + ["UI_Logo_Company", "UI_Logo_Title", "UI_Loading"]
              + ["StageKind_%d" % k for k in range(7)] + ["ResultTitle_0", "ResultTitle_1"]
              + LOBBY_SPRITES + ["Buff_%d" % b for b in range(3)])

# The hero screen's own pictures (its tier frames 0 to 5, the empty equipment picture and one
# picture per hero) and the reward reveal's animated part.
HERO_SPRITES = (["HeroFrame_%d" % t for t in range(6)] + ["HeroEmpty"] + ["HeroPicture_%d" % h for h in range(T.HERO_COUNT)]
                + ["GetCharBurst"])
# The unit details' story-group marks (one per three heroes) and the marks of the unit lists of the
# details and the party screen: this stage kind's party, a hero, any party, a season bonus hero.
PARTY_SPRITES = ["StoryMark_%d" % g for g in range(4)] + ["Mark_" + m for m in ("Party", "Hero", "AnyParty", "Bonus")]
# The inventory's pictures: the unit panel's preview button.
INVENTORY_SPRITES = ["Inven_Preview"]
# The reward reveal's controller: its states with placeholder lengths in seconds, none looping; the
# first is the default state.
GET_CHAR_STATES = [("result11", 1.0), ("result12", 1.2), ("result21", 1.2), ("result22", 1.5), ("result32", 1.5),
                   ("result41", 1.0)]

# The battle field's pictures: one ground tile per field kind (taller than wide: a tile is 10 units
# across and 35.1 high) and the loose decorations.
FIELD_KINDS = 8
TILE_WIDTH, TILE_HEIGHT = 64, 224
FIELD_DECORATIONS = ["Deco_%d" % d for d in range(4)]

# The battle's shots: one picture per squad shot image (among them the fixed 28, the horn's volley, and
# 29, the telekinesis orbs' shots) and per enemy and trap shot image, and the part every shot carries
# for the motions that show pieces of it (charges, batter hits, the mace's head).
SQUAD_SHOTS, ENEMY_SHOTS = 30, 23
SHOT_WIDTH, SHOT_HEIGHT = 32, 64
ATTACK_SPRITES = (["Shot_%d" % i for i in range(SQUAD_SHOTS)] + ["EnemyShot_%d" % j for j in range(ENEMY_SHOTS)]
                  + ["AttackPart"])

# The battle's enemy pictures: one body per enemy row (named "mob" + the three-digit kind + "_1", whose
# digits key the reward-card picture of a mid-boss), one per trap row, the status markers (by status
# number), the reflection shield, the blizzard aura and the arrow traps' alert line.
ENEMY_SPRITES = (["mob%03d_1" % e for e in range(len(T.NORMAL_ENEMIES) + len(T.BOSSES))]
                 + ["Trap_%d" % t for t in range(3)] + ["Status_%d" % s for s in range(4)]
                 + ["Reflection", "Blizzard"])
ALERT_LINE = (200, 40, 40)

# The squad's marks, drawn over a unit as rings with a transparent middle: its buff and card effects,
# the casters of the squad buffs, the synergy marks, the armour's shield charges and evasion flash,
# the dash invincibility, the free revival, the knock-back flash, the control-point marker and the
# shield-break flash; and the ring of the virtual stick's pad.
SQUAD_MARKS = {
    "Mark_Buff_1": (80, 200, 255), "Mark_Buff_2": (120, 255, 120), "Mark_Buff_3": (255, 110, 90),
    "Mark_Buff_4": (200, 120, 255), "Mark_Buff_5": (255, 200, 60), "Mark_Buff_6": (255, 255, 255),
    "Mark_Buff_7": (60, 255, 220), "Mark_Caster": (255, 160, 40), "Mark_Synergy_0": (150, 150, 255),
    "Mark_Synergy_1": (120, 40, 40), "Mark_Shield": (70, 130, 255), "Mark_Evasion": (230, 230, 230),
    "Mark_Invincible": (255, 215, 0), "Mark_Revival": (120, 255, 160), "Mark_KnockBack": (255, 90, 40),
    "Squad_Marker": (255, 255, 255), "Squad_ShieldOff": (140, 200, 255), "Touch_Pad": (235, 235, 235),
}
# The battle controls' faces (Button2's steering and dash buttons, the stick's knob, DirectTwo's
# dash button in its released and pressed looks, the auto-play switch), DirectOne's dash line across
# the field and the squad buff icons of the HUD (haste, invincibility, range, power).
CONTROL_SPRITES = (["Touch_Left", "Touch_Right", "Touch_Dash", "Touch_Stick", "Touch_DashOff",
                    "Touch_DashOn", "Squad_Auto"] + ["SquadBuff_%d" % b for b in range(4)])
DASH_LINE_WIDTH, DASH_LINE_HEIGHT = 64, 4

# The battle results' pictures. On clear ground, so the field shows around them: the area hits and
# destroy effects (soft bursts), the miscellaneous effects, arrow splinters and coins (the flying
# icon and the five denominations); the rescue props (the cage's bars, the NPC's sign and call for
# help, the hero mark, the tier badges 0-5, the NPC looks with the healer last) and the pickups' tier
# mark. Opaque: the reward cards' frames by tier, their pictures, the shield overlay and the treasure
# box, the monster pictures of the card choice ("mob" + the enemy kind in three digits + "_8"), the
# tip pictures.
EFFECT_SPRITES = (["Damage_%d" % k for k in range(19)] + ["Destroy_%d" % k for k in range(5)]
                  + ["Etc_%d" % k for k in range(8)] + ["Splinter", "Coin"] + ["Coin_%d" % d for d in range(5)])
RESCUE_SPRITES = (["NpcSign", "Help", "HeroMark", "PickupTier"] + ["TierMark_%d" % t for t in range(6)]
                  + ["Npc_%d" % n for n in range(8)])
CARD_SPRITES = ["Card_Picture_%d" % p for p in range(7)] + ["Card_Shield", "Card_Box"]
# The reward cards' frames by tier (normal, rare, epic): a border in the tier's colour round a dark
# face, drawn in the card's shape so that it stretches evenly.
CARD_FRAMES = [(150, 160, 175), (70, 140, 255), (190, 90, 255)]
CARD_FRAME_WIDTH, CARD_FRAME_HEIGHT, CARD_FRAME_BORDER = 32, 78, 2
TIP_SPRITES = ["Tip_%d" % t for t in range(14)]
# The battle's enemy pictures: one body per enemy row (named "mob" + the three-digit kind + "_1", whose
# digits key the reward-card picture of a mid-boss), one per trap row, the status markers (by status
# number), the reflection shield, the blizzard aura and the arrow traps' alert line.
ENEMY_SPRITES = (["mob%03d_1" % e for e in range(len(T.NORMAL_ENEMIES) + len(T.BOSSES))]
                 + ["Trap_%d" % t for t in range(3)] + ["Status_%d" % s for s in range(4)]
                 + ["Reflection", "Blizzard"])
ALERT_LINE = (200, 40, 40)

# The tutorial battle's pictures: the three hint animators' looks (the drag hand, the band of a drill,
# the dash button hint), the hold timer, the chapter banner and the closing light.
TUTORIAL_SPRITES = ["Tutorial_Hand", "Tutorial_Area", "Tutorial_DashBtn", "Tutorial_Hold", "Tutorial_Complete",
                    "Tutorial_Light"]

# Pictures of the framework's screens: the guide overlay's pointer hands and arrow head, the
# check-in's check mark and the rating prompt's mascots.
FRAMEWORK_SPRITES = (["Guide_Pointer" + look for look in ("One", "OneDown", "Two", "ZoomIn", "ZoomOut", "ZoomReady")]
                     + ["Guide_Arrow", "CheckIn_Check"]
                     + ["%s_%s" % (mascot, part) for mascot in ("Mabbet", "Tavik") for part in ("Head", "Body", "Hand")])

# The shop's and the reward slot's pictures: the two marks of a hero that ten pieces unlock, the gem
# packs, the starter package, the card of each draw kind (by ticket kind) and the sealed card the
# draw reveal shows before each item.
SHOP_SPRITES = (["UI_HeroUnlock", "UI_NewHero", "UI_GemPack", "UI_StarterPackage"] + ["UI_Draw_%d" % k for k in range(4)]
                + ["UI_GachaSeal"])
# The synthesis screen's pictures: the faces of its merge-all and merge buttons, each disabled and
# enabled, and the box of a chosen item; the mark over a chosen slot is a gold frame.
MERGE_SPRITES = ["Merge_AllOff", "Merge_AllOn", "Merge_Off", "Merge_On", "Merge_Choice"]
MERGE_MARK = (255, 210, 60)

# The draw reveal's animator: the idle state it starts in, the start state of each draw kind's
# prefix by grade (the better rewards at grade 2, the prefix alone for a reward without a card) and
# the result state of each card, with their clip lengths in seconds.
GACHA_PREFIXES = ["eventstart", "normalstart", "epicstart", "gearstart"]
GACHA_RESULTS = ["result11", "result12", "result21", "result22", "result32", "result41"]


def gacha_controller():
    states = [{"name": "idle", "length": 1.0, "loop": True}]
    for prefix in GACHA_PREFIXES:
        states += [{"name": prefix, "length": 0.8}, {"name": prefix + "1", "length": 0.8},
                   {"name": prefix + "2", "length": 1.4}]
    states += [{"name": name, "length": 1.0} for name in GACHA_RESULTS]
    return {"defaultState": "idle", "parameters": [], "states": states}

# The pass screens' panels (Sprites/Pass): the tier row's background when reached (0) and not yet
# reached (1), the list's footer and the level badge, each with its fill, border and size.
PASS_PANELS = [("UI_PassRow_0", (86, 70, 40), (230, 190, 90), 520, 77),
               ("UI_PassRow_1", (44, 48, 62), (90, 96, 116), 520, 77),
               ("UI_PassFooter", (40, 46, 70), (120, 140, 200), 500, 200),
               ("UI_PassLevel", (60, 90, 170), (200, 220, 255), 96, 96)]
# The banner of the chapter, level and event pass screens, behind their emblem, score and lines.
TABBED_PASS_PANELS = [("UI_PassBanner", (40, 46, 70), (150, 120, 200), 520, 95)]

# The quest window's, the mailbox's and the offline screen's pictures: the quest rows' button faces
# (in progress, claimable, claimed) and the claim-all button's (usable, not), as plain panels that
# leave room for the label over them; the letters' take and delete buttons (with the interface
# pictures).
QUEST_PANELS = [("UI_QuestBtn_0", (70, 80, 110), (130, 140, 170)), ("UI_QuestBtn_1", (200, 150, 40), (255, 215, 90)),
                ("UI_QuestBtn_2", (50, 55, 70), (90, 95, 110)), ("UI_GetAll_0", (200, 150, 40), (255, 215, 90)),
                ("UI_GetAll_1", (60, 62, 72), (100, 102, 112))]
QUEST_SPRITES = ["UI_MailGet", "UI_MailDelete"]

# A 3x5 type: each glyph as five rows of three bits.
GLYPHS = {
    "A": "010101111101101", "B": "110101110101110", "C": "011100100100011", "D": "110101101101110",
    "E": "111100110100111", "F": "111100110100100", "G": "011100101101011", "H": "101101111101101",
    "I": "111010010010111", "J": "001001001101010", "K": "101101110101101", "L": "100100100100111",
    "M": "101111111101101", "N": "110101101101101", "O": "010101101101010", "P": "110101110100100",
    "Q": "010101101111011", "R": "110101110101101", "S": "011100010001110", "T": "111010010010010",
    "U": "101101101101111", "V": "101101101101010", "W": "101101111111101", "X": "101101010101101",
    "Y": "101101010010010", "Z": "111001010100111", "0": "111101101101111", "1": "010110010010111",
    "2": "110001010100111", "3": "110001010001110", "4": "101101111001001", "5": "111100110001110",
    "6": "011100111101111", "7": "111001010010010", "8": "111101111101111", "9": "111101111001110",
    "_": "000000000000111", "-": "000000111000000",
}


def png(pixels, width=SIZE, height=SIZE, alpha=False):
    """Rows of RGB values (RGBA with `alpha`) as a PNG file."""
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def label(rows, name, ox0=2, oy0=2, scale=1, colour=(255, 255, 255)):
    """The name, wrapped at 15 characters, from (ox0, oy0), each glyph pixel `scale` pixels square."""
    for i, ch in enumerate(name.upper()):
        glyph = GLYPHS.get(ch)
        if not glyph:
            continue
        ox, oy = ox0 + (i % 15) * 4 * scale, oy0 + (i // 15) * 7 * scale
        for gy in range(5 * scale):
            for gx in range(3 * scale):
                y, x = oy + gy, ox + gx
                if glyph[gy // scale * 3 + gx // scale] == "1" and y < len(rows) and 3 * x < len(rows[y]):
                    rows[y][3 * x:3 * x + 3] = list(colour)


def tile(kind):
    """A field tile: ground in the kind's colour, darker bands across every 28 rows so the scroll shows,
    and the tile's name at its top (where one kind's tile meets the next)."""
    name = "Field_%d" % kind
    digest = hashlib.md5(name.encode()).digest()
    ground = (48 + digest[0] % 96, 64 + digest[1] % 96, 40 + digest[2] % 80)
    rows = []
    for y in range(TILE_HEIGHT):
        band = y % 28 < 3
        edge = 0.8 if band else 1.0
        rows.append(list(int(c * edge) for x in range(TILE_WIDTH) for c in ground))
    label(rows, name, 2, 2)
    return png(rows, TILE_WIDTH, TILE_HEIGHT)


def picture(name, width=SIZE, height=SIZE):
    """A shape in the name's colour on a dark ground, the name at the top left; a larger picture
    keeps the shape's proportions of the 64 x 64 one and scales the type with it."""
    digest = hashlib.md5(name.encode()).digest()
    colour = (64 + digest[0] % 160, 64 + digest[1] % 160, 64 + digest[2] % 160)
    shape = digest[3] % 3
    unit = min(width, height) / SIZE
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            dx, dy = (x - width / 2 + 0.5) / unit, (y - height / 2 + 0.5) / unit
            inside = ((dx * dx + dy * dy <= 26 * 26) if shape == 0 else
                      (abs(dx) <= 24 and abs(dy) <= 24) if shape == 1 else (abs(dx) + abs(dy) <= 28))
            row += colour if inside else (24, 24, 32)
        rows.append(row)
    scale = max(1, int(unit))
    label(rows, name, 2 * scale, 2 * scale, scale)
    return png(rows, width, height)


def backdrop(name, width=270, height=480):
    """A story background: the name's colour fading from light at the top to dark at the bottom."""
    digest = hashlib.md5(name.encode()).digest()
    colour = (64 + digest[0] % 160, 64 + digest[1] % 160, 64 + digest[2] % 160)
    rows = []
    for y in range(height):
        shade = 1.1 - 0.7 * y / height
        rows.append([min(255, int(c * shade)) for x in range(width) for c in colour])
    label(rows, name)
    return png(rows, width, height)


def panel(name, fill, border, width=500, height=210):
    """A text box: a plain fill with a border four pixels wide, the name small at the bottom right."""
    rows = []
    for y in range(height):
        edge_row = y < 4 or y >= height - 4
        rows.append([c for x in range(width) for c in (border if edge_row or x < 4 or x >= width - 4 else fill)])
    label(rows, name, width - 4 * len(name) - 6, height - 12, 1, border)
    return png(rows, width, height)


def shot(name):
    """A shot on a clear ground: a bolt in the name's colour with a white-hot core, pointing up (squad
    shots), or a round orb (enemy and trap shots, which fall)."""
    digest = hashlib.md5(name.encode()).digest()
    colour = (96 + digest[0] % 160, 96 + digest[1] % 160, 96 + digest[2] % 160)
    orb = name.startswith("Enemy")
    rows = []
    for y in range(SHOT_HEIGHT):
        row = []
        for x in range(SHOT_WIDTH):
            dx = (x - SHOT_WIDTH / 2 + 0.5) / (SHOT_WIDTH / 2)
            dy = (y - SHOT_HEIGHT / 2 + 0.5) / (SHOT_WIDTH / 2 if orb else SHOT_HEIGHT / 2)
            r = dx * dx + dy * dy
            if r <= 0.25:
                row += (255, 255, 240, 255)
            elif r <= 1.0:
                row += colour + (255,)
            else:
                row += (0, 0, 0, 0)
        rows.append(row)
    return png(rows, SHOT_WIDTH, SHOT_HEIGHT, alpha=True)


def ring(colour):
    """A ring in the colour, transparent inside and around, so a unit shows through its marks."""
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            dx, dy = x - SIZE / 2 + 0.5, y - SIZE / 2 + 0.5
            on = 24 * 24 <= dx * dx + dy * dy <= 30 * 30
            row += list(colour) + [255] if on else [0, 0, 0, 0]
        rows.append(row)
    return png(rows, alpha=True)


def frame(colour, border=3):
    """A square frame in the colour, transparent inside, so a slot shows through it."""
    rows = [[c for x in range(SIZE) for c in (list(colour) + [255] if min(x, y, SIZE - 1 - x, SIZE - 1 - y) < border
                                               else [0, 0, 0, 0])] for y in range(SIZE)]
    return png(rows, alpha=True)


def dash_line():
    """DirectOne's dash line: a thin band, dashed, across the field."""
    rows = [[c for x in range(DASH_LINE_WIDTH) for c in ((255, 255, 255, 200) if x % 8 < 5 else (0, 0, 0, 0))]
            for _ in range(DASH_LINE_HEIGHT)]
    return png(rows, DASH_LINE_WIDTH, DASH_LINE_HEIGHT, alpha=True)


def colour_of(name, low=64, span=160):
    digest = hashlib.md5(name.encode()).digest()
    return tuple(low + digest[i] % span for i in range(3)), digest[3]


def label_rgba(rows, name):
    """The name in white on RGBA rows, as label() does on RGB ones."""
    for i, ch in enumerate(name.upper()):
        glyph = GLYPHS.get(ch)
        if not glyph:
            continue
        ox, oy = 2 + (i % 15) * 4, 2 + (i // 15) * 7
        for gy in range(5):
            for gx in range(3):
                if glyph[gy * 3 + gx] == "1" and oy + gy < len(rows):
                    p = (ox + gx) * 4
                    rows[oy + gy][p:p + 4] = [255, 255, 255, 255]


def token(name):
    """The name's shape and colour on a clear ground, with the name in small type."""
    colour, shape = colour_of(name, 96)
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            dx, dy = x - SIZE / 2 + 0.5, y - SIZE / 2 + 0.5
            inside = ((dx * dx + dy * dy <= 26 * 26) if shape % 3 == 0 else
                      (abs(dx) <= 24 and abs(dy) <= 24) if shape % 3 == 1 else (abs(dx) + abs(dy) <= 28))
            row += list(colour) + [255] if inside else [0, 0, 0, 0]
        rows.append(row)
    label_rgba(rows, name)
    return png(rows, alpha=True)


def burst(name):
    """A soft round burst in the name's colour, brightest at its middle, clear at its edge."""
    colour, _ = colour_of(name, 128, 128)
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            r = math.hypot(x - SIZE / 2 + 0.5, y - SIZE / 2 + 0.5) / (SIZE / 2)
            a = max(0.0, 1.0 - r) ** 0.6
            row += [min(255, int(c + (255 - c) * a * 0.5)) for c in colour] + [int(230 * a)]
        rows.append(row)
    return png(rows, alpha=True)


def card_frame(colour):
    rows = []
    for y in range(CARD_FRAME_HEIGHT):
        row = []
        for x in range(CARD_FRAME_WIDTH):
            edge = min(x, y, CARD_FRAME_WIDTH - 1 - x, CARD_FRAME_HEIGHT - 1 - y)
            row += list(colour) if edge < CARD_FRAME_BORDER else [30, 32, 44]
        rows.append(row)
    return png(rows, CARD_FRAME_WIDTH, CARD_FRAME_HEIGHT)


def cage():
    """The cage over a caged unit: bars and a frame on a clear ground."""
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            bar = x % 12 < 3 or y < 4 or y >= SIZE - 4 or x >= SIZE - 3
            row += [150, 150, 165, 255] if bar else [0, 0, 0, 0]
        rows.append(row)
    return png(rows, alpha=True)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    for folder, names in sprite_lists():
        paths = []
        size = LIST_SIZES.get(folder, (SIZE, SIZE))
        for name in names:
            write(os.path.join(ROOT, "Sprites", folder, name + ".png"), picture(name, *size))
            paths.append("Sprites/%s/%s" % (folder, name))
        write(os.path.join(ROOT, "SpriteTables", folder + ".json"), (json.dumps(paths, indent=1) + "\n").encode())
    for name in UI_SPRITES:
        write(os.path.join(ROOT, "Sprites", "UI", name + ".png"), picture(name))
    for name in TUTORIAL_SPRITES:
        write(os.path.join(ROOT, "Sprites", "Tutorial", name + ".png"), picture(name))
    for name in HERO_SPRITES:
        write(os.path.join(ROOT, "Sprites", "Hero", name + ".png"), picture(name))
    for name in PARTY_SPRITES:
        write(os.path.join(ROOT, "Sprites", "Party", name + ".png"), picture(name))
    for name in INVENTORY_SPRITES:
        write(os.path.join(ROOT, "Sprites", "Inventory", name + ".png"), picture(name))
    controller = {"defaultState": GET_CHAR_STATES[0][0],
                  "states": [{"name": n, "length": length, "loop": False} for n, length in GET_CHAR_STATES]}
    write(os.path.join(ROOT, "Animations", "GetCharAnimation.json"), (json.dumps(controller, indent=1) + "\n").encode())
    for kind in range(FIELD_KINDS):
        write(os.path.join(ROOT, "Sprites", "Field", "Field_%d.png" % kind), tile(kind))
    for name in FIELD_DECORATIONS:
        write(os.path.join(ROOT, "Sprites", "Field", name + ".png"), picture(name))
    for name in ATTACK_SPRITES:
        write(os.path.join(ROOT, "Sprites", "Attack", name + ".png"), shot(name))
    for name in ENEMY_SPRITES:
        write(os.path.join(ROOT, "Sprites", "Enemy", name + ".png"), picture(name))
    write(os.path.join(ROOT, "Sprites", "Enemy", "AlertLine.png"), png([list(ALERT_LINE) * SIZE] * SIZE))
    for name, colour in SQUAD_MARKS.items():
        write(os.path.join(ROOT, "Sprites", "Squad", name + ".png"), ring(colour))
    for name in CONTROL_SPRITES:
        write(os.path.join(ROOT, "Sprites", "Squad", name + ".png"), picture(name))
    write(os.path.join(ROOT, "Sprites", "Squad", "Squad_DashLine.png"), dash_line())
    for name in EFFECT_SPRITES:
        write(os.path.join(ROOT, "Sprites", "Effect", name + ".png"),
              token(name) if name.startswith(("Etc", "Coin")) else burst(name))
    for name in RESCUE_SPRITES:
        write(os.path.join(ROOT, "Sprites", "Rescue", name + ".png"), token(name))
    write(os.path.join(ROOT, "Sprites", "Rescue", "Cage.png"), cage())
    enemies = len(T.NORMAL_ENEMIES) + len(T.BOSSES)
    for name in CARD_SPRITES + ["mob%03d_8" % e for e in range(enemies)]:
        write(os.path.join(ROOT, "Sprites", "Card", name + ".png"), picture(name))
    for tier, colour in enumerate(CARD_FRAMES):
        write(os.path.join(ROOT, "Sprites", "Card", "Card_Frame_%d.png" % tier), card_frame(colour))
    for name in TIP_SPRITES:
        write(os.path.join(ROOT, "Sprites", "Tip", name + ".png"), picture(name))
    for name in ENEMY_SPRITES:
        write(os.path.join(ROOT, "Sprites", "Enemy", name + ".png"), picture(name))
    write(os.path.join(ROOT, "Sprites", "Enemy", "AlertLine.png"), png([list(ALERT_LINE) * SIZE] * SIZE))
    for name in STORY_BACKGROUNDS:
        write(os.path.join(ROOT, "Sprites", "Event", name + ".png"), backdrop(name))
    for name, fill, border in STORY_TEXT_BOXES:
        write(os.path.join(ROOT, "Sprites", "Event", name + ".png"), panel(name, fill, border))
    for name in STORY_ETC_ART:
        write(os.path.join(ROOT, "Sprites", "Event", name + ".png"), picture(name, *LIST_SIZES["HeroEvent"]))
    for name in FRAMEWORK_SPRITES:
        write(os.path.join(ROOT, "Sprites", "Framework", name + ".png"), picture(name))
    for name in SHOP_SPRITES:
        write(os.path.join(ROOT, "Sprites", "Shop", name + ".png"), picture(name))
    for name in MERGE_SPRITES:
        write(os.path.join(ROOT, "Sprites", "Merge", name + ".png"), picture(name))
    write(os.path.join(ROOT, "Sprites", "Merge", "Merge_Marker.png"), frame(MERGE_MARK))
    write(os.path.join(ROOT, "Animators", "Gacha.json"), (json.dumps(gacha_controller(), indent=1) + "\n").encode())
    for name, fill, border, width, height in PASS_PANELS + TABBED_PASS_PANELS:
        write(os.path.join(ROOT, "Sprites", "Pass", name + ".png"), panel(name, fill, border, width, height))
    for name, fill, border in QUEST_PANELS:
        write(os.path.join(ROOT, "Sprites", "Quest", name + ".png"), panel(name, fill, border, 200, 100))
    for name in QUEST_SPRITES:
        write(os.path.join(ROOT, "Sprites", "UI", name + ".png"), picture(name))


if __name__ == "__main__":
    main()
