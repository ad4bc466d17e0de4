#!/usr/bin/env python3
"""Writes the shipped game tables and word tables to data/Resources/Data/XML (deterministic).

Run from anywhere: python3 tools/gen_tables.py
"""
import os
from xml.sax.saxutils import escape

import gen_words as W

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Resources", "Data", "XML")
LANGS = ["kr", "jp", "en", "cn", "tc", "id"]

HERO_COUNT, NORMAL_COUNT, EQUIP_COUNT = 12, 15, 15
ARMOUR_COUNT = 3  # equipment indexes 0 to 2 are armour, 3 to 14 weapons
NORMAL_START = 1000
CAMPAIGN_STAGES = 300
STORIES = 4
STORY_STAGES = 10
TUTORIAL_CHAPTERS = 35
SKINS = 2
LOOKS = 9
# Story speakers who are no heroes.
NARRATION, UNNAMED, PLAYER = 1000, 1001, 9999

# Enemies: three of each family (plain, warrior, shaman), then one boss per family and two more kings.
FAMILY_TYPES = [1, 2, 3, 4, 5, 6, 7, 8]  # EnemyType of each family
NORMAL_ENEMIES = [(f, r) for f in range(len(FAMILY_TYPES)) for r in range(3)]  # index = f * 3 + r
BOSSES = list(range(len(NORMAL_ENEMIES), len(NORMAL_ENEMIES) + 10))  # enemy indexes 24..33
BOSS_FAMILY = [0, 1, 2, 3, 4, 5, 6, 7, 2, 6]


def fmt(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, float):
        s = ("%.3f" % v).rstrip("0").rstrip(".")
        return s if s not in ("", "-0") else "0"
    if isinstance(v, (list, tuple)):
        return ":".join(fmt(x) for x in v)
    return str(v)


def equipment_type(index):
    """EquipmentType of an equipment index: Armor 0 or Weapon 1."""
    return 0 if index < ARMOUR_COUNT else 1


# RewardType values, and for each the kinds a reward may name: a kind the grant gives as itself (so
# the reward's picture shows what it grants), or a random kind that the grant draws and the picture
# shows as the random picture. Other kinds would show one thing and grant another, or nothing: hero
# pieces of 10 and above go to a random hero 0 to 9, equipment 13 and 14 to a random 0 to 12.
MONEY, SCROLL, TIKET, PIECE, UNIT, EQUIPMENT = range(6)
RANDOM = -1
PIECE_HEROES, REWARD_EQUIPMENT = 10, 13
REWARD_KINDS = {
    MONEY: range(3),  # gold, gems, energy (kind 3 grants nothing)
    SCROLL: range(2),
    TIKET: range(4),
    PIECE: [RANDOM] + list(range(PIECE_HEROES)),
    UNIT: [RANDOM] + list(range(NORMAL_COUNT)),
    EQUIPMENT: [RANDOM] + list(range(REWARD_EQUIPMENT)),
}


def reward(t, kind, count, *extra):
    assert kind in REWARD_KINDS[t], ("a reward that does not grant what it shows", t, kind)
    assert count > 0, ("a reward that grants nothing", t, kind, count)
    return ",".join(fmt(x) for x in (t, kind, count) + extra)


def write_table(kind, rows):
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<%sDB>" % kind]
    for row in rows:
        out.append("  <%s>" % kind)
        for col, val in row:
            out.append("    <%s>%s</%s>" % (col, escape(fmt(val)), col))
        out.append("  </%s>" % kind)
    out.append("</%sDB>" % kind)
    with open(os.path.join(ROOT, kind + ".xml"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")


def write_words(name, entries):
    keys = set()
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<%s>" % name]
    for key, words in entries:
        assert key not in keys, (name, key)
        assert len(words) == 6, (name, key)
        keys.add(key)
        out.append("  <entry>")
        out.append("    <WordKey>%s</WordKey>" % escape(key))
        for lang, word in zip(LANGS, words):
            out.append("    <%s>%s</%s>" % (lang, escape(word.replace("\n", "\\n")), lang))
        out.append("  </entry>")
    out.append("</%s>" % name)
    with open(os.path.join(ROOT, name + ".xml"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")


def lerp(a, b, t):
    return a + (b - a) * t


# ---------------------------------------------------------------- game tables

def unit_base(delay, kind, image, speed, length, destroy, damage):
    return [("AttackDelay", delay), ("AttackKind", kind), ("BulletImageType", image), ("BulletSpeed", speed),
            ("BulletLength", length), ("BulletEffectImageDestroy", destroy), ("BulletEffectImageDamage", damage)]


# Threat budgets at the first stage of a kind (the budget of a stage's enemies on the field, Ratio
# units): the campaign's at its start and at which its boss comes; a story stage's at its start and the
# boss's share, which the story adds at once as its boss enters with the stage. Both grow along their
# kind to their last stage's. A low start leaves a new squad few shooters while it learns the field.
CAMPAIGN_START_BUDGET, CAMPAIGN_BOSS_BUDGET = 5, 30
STORY_START_BUDGET, STORY_BOSS_BUDGET = 10, 40


def stage_rows():
    rows = []
    # Campaign: ten chapters of 30 stages; each chapter brings a new family and ends on its king. The
    # first penalty wave comes well after a new squad's boss fight on the first stages.
    for i in range(CAMPAIGN_STAGES):
        t = i / (CAMPAIGN_STAGES - 1)
        chapter = i // 30
        families = min(len(FAMILY_TYPES), 1 + chapter)
        pool = [f * 3 + r for f in range(families) for r in range(3) if r <= (i % 30) // 10]
        monsters = pool[-6:]
        boss = BOSSES[chapter]
        first = reward(0, 1, 50) if (i + 1) % 10 == 0 else reward(0, 0, 100 + 10 * i)
        rows.append([("Monsters", monsters), ("StageType", 0), ("StageIndex", i), ("MapIndex", chapter % 8),
                     ("MapWeatherIndex", (i // 5) % 4),
                     ("StartRatio", round(lerp(CAMPAIGN_START_BUDGET, 60, t), 1)),
                     ("RatioKillAddValue", round(lerp(0.5, 1.5, t), 2)),
                     ("StartCreateSpeedTime", round(lerp(2.0, 0.8, t), 2)), ("WarningTime", round(lerp(90, 30, t), 1)),
                     ("RatioTimeAddValue", round(lerp(2, 12, t), 1)),
                     ("BossRatio", round(lerp(CAMPAIGN_BOSS_BUDGET, 400, t), 0)),
                     ("BossIndex", boss), ("ClearType", 0), ("FirstClearReward", first)])
    # Destiny (1) and side stories (2): stages of story f are numbered from 1000 * f + 1000.
    for stage_type in (1, 2):
        for f in range(STORIES):
            for k in range(STORY_STAGES):
                t = (f * STORY_STAGES + k) / (STORIES * STORY_STAGES - 1)
                # Destiny stories meet the even families, side stories the odd ones, so that the king
                # of each story (whose health grows with its number) is stronger than the one before.
                fam = (f * 2 + stage_type - 1) % len(FAMILY_TYPES)
                rows.append([("Monsters", [fam * 3, fam * 3 + 1, fam * 3 + 2]), ("StageType", stage_type),
                             ("StageIndex", 1000 * f + 1000 + k), ("MapIndex", -1), ("MapWeatherIndex", k % 4),
                             ("StartRatio", round(lerp(STORY_START_BUDGET, 70, t), 1)),
                             ("RatioKillAddValue", round(lerp(0.8, 1.6, t), 2)),
                             ("StartCreateSpeedTime", round(lerp(1.6, 0.9, t), 2)), ("WarningTime", 45),
                             ("RatioTimeAddValue", round(lerp(4, 12, t), 1)),
                             ("BossRatio", round(lerp(STORY_BOSS_BUDGET, 420, t), 0)),
                             ("BossIndex", BOSSES[fam]), ("ClearType", 0),
                             ("FirstClearReward", reward(PIECE, (f * 3 + k) % PIECE_HEROES, 5))])
    # Season (3), weekly (4), endless (5), tutorial (6).
    for stage_type, count, boss in ((3, 3, BOSSES[8]), (4, 3, BOSSES[9]), (5, 1, BOSSES[7]), (6, 1, BOSSES[0])):
        for k in range(count):
            rows.append([("Monsters", list(range(0, 24, 2)) if stage_type != 6 else [0, 1]), ("StageType", stage_type),
                         ("StageIndex", k), ("MapIndex", -1), ("MapWeatherIndex", k % 4), ("StartRatio", 30 + 10 * k),
                         ("RatioKillAddValue", 1.0), ("StartCreateSpeedTime", 1.2 - 0.1 * k), ("WarningTime", 40),
                         ("RatioTimeAddValue", 8 + 2 * k), ("BossRatio", 1000 if stage_type in (3, 4, 5) else 30),
                         ("BossIndex", boss), ("ClearType", 1 if stage_type in (3, 4, 5) else 0),
                         ("FirstClearReward", reward(0, 0, 500))])
    return rows


# The armour a hero wears by its attack kind: leather for ranged, plate for physical, a robe for magical.
ARMOUR_OF_KIND = {1: 0, 2: 1, 3: 2}


def player_rows():
    rows = []
    for h in range(HERO_COUNT):
        kind = [2, 1, 3, 3, 2, 3, 2, 2, 2, 3, 2, 3][h]
        # Each hero has a weapon of its own, 3 + hero index.
        weapon, armour = ARMOUR_COUNT + h, ARMOUR_OF_KIND[kind]
        assert equipment_type(weapon) == 1 and equipment_type(armour) == 0
        rows.append([("PlayerIndex", h)] + unit_base(round(40 - h * 1.5, 1), kind, h % 6, 8.0 + h % 3, 900 + 20 * h, h % 4, h % 4)
                    + [("AttackDamage", 20.0 + 3 * h), ("KnockBack", round(0.1 + 0.02 * (h % 5), 2)),
                       ("Attack", [4, 7, 6, 5, 12, 3, 18, 19, 10, 8, 11, 9][h]), ("AttackPosition", "0,0.4"),
                       ("Skille", [h * 2, h * 2 + 1]), ("AttItemIndex", weapon), ("DefItemIndex", armour),
                       ("ShieldType", 0)])
    for u in range(NORMAL_COUNT):
        kind = [2, 1, 3, 2, 2, 1, 3, 2, 1, 2, 2, 1, 3, 2, 3][u]
        rows.append([("PlayerIndex", NORMAL_START + u)] + unit_base(50.0 - u, kind, u % 6, 7.0, 800 + 10 * u, u % 4, u % 4)
                    + [("AttackDamage", 10.0 + 2 * u), ("KnockBack", 0.1), ("Attack", [4, 4, 6, 7, 12, 15, 3, 10, 23, 11, 18, 13, 9, 12, 5][u]),
                       ("AttackPosition", "0,0.3"), ("Skille", [24 + u]), ("AttItemIndex", -1), ("DefItemIndex", -1),
                       ("ShieldType", 0)])
    return rows


# Enemy strength. Every landed enemy shot fells a squad member without a shield, so the fire intervals
# (in sixtieths of a second) set how long a new squad lasts. Boss b has BOSS_HP x (1 + b) in its row; the
# battle scales that on campaign stage s by (1 + 0.03 s) (1 + 0.01 s) x 2, and by 1.5 more on every fifth
# stage, so the first stage's boss of 800 takes a new squad (some 35 damage a second on it) 20 to 30 s.
ENEMY_FIRE, BOSS_FIRE = 240, 210
BOSS_HP = 400.0


def enemy_rows():
    rows = []
    for index, (f, r) in enumerate(NORMAL_ENEMIES):
        flyer = f == 5
        rows.append(enemy_row(index, FAMILY_TYPES[f], False, 30.0 * (1 + f) * (1 + 0.5 * r), 1 + r + f // 3, flyer,
                              [1, 2, 1, 1, 3, 2, 1, 2][f], r))
    for b, index in enumerate(BOSSES):
        f = BOSS_FAMILY[b]
        rows.append(enemy_row(index, FAMILY_TYPES[f], True, BOSS_HP * (1 + b), 20 + 5 * b, f == 5, 2, 2))
    return rows


def enemy_row(index, etype, boss, hp, ratio, fly, move, rank):
    attacks = [4] if not boss else [4, 8, 9]
    weights = [1.0] if not boss else [0.5, 0.3, 0.2]
    return ([("EnemyIndex", index), ("EnemyType", etype), ("BossCheck", boss), ("Hp", round(hp, 1)), ("Ratio", ratio),
             ("Flyuse", fly), ("MoveType", move), ("SideSpeed", 0.5 + 0.1 * rank), ("SideRange", 150),
             ("ForwardSpeed", round(0.6 + 0.1 * rank - (0.2 if boss else 0), 2))]
            + unit_base(BOSS_FIRE if boss else ENEMY_FIRE, 2 if rank != 2 else 3, 10 + rank, 5.0, 700, 0, 0)
            + [("Attack", attacks), ("AttackPercentage", weights), ("AttackFrame", [0.4] * len(attacks)),
               ("FrameTime", [1.0] * len(attacks)), ("ShieldType", 0 if rank == 0 or boss else rank),
               ("Reward", 5 * ratio), ("Item", 0), ("ColSize", 3 if boss else 1)])


def skill_rows():
    rows = []
    for s in range(24 + NORMAL_COUNT):
        # A skill's attack delay counts its unit's attack periods: a skill every 8 to 16 shots. Its bullet
        # speed, length, damage and knock-back are factors of the unit's own stats.
        rows.append([("SkilleIndex", s)]
                    + unit_base(8 + 2 * (s % 5), 2 + s % 2, s % 6, 1.0 + 0.1 * (s % 3), 1.0 + 0.25 * (s % 3), 1, 1)
                    + [("BulletCount", 1 + s % 5), ("AttackDamage", 1.5 + 0.5 * (s % 6)), ("KnockBack", 0.3),
                       ("Attack", [6, 8, 9, 14, 16, 17, 22, 25, 27, 28][s % 10])])
    return rows


def trap_rows():
    return [[("TrapIndex", 10 + i), ("SummonType", i)] + unit_base(120, 2, 20 + i, 4.0, 600, 2, 2) + [("Attack", a)]
            for i, a in enumerate([26, 9, -1])]


def event_rows():
    """Story lines: destiny and side-story chapters, the campaign prologue and tutorial chapters 0 to 34."""
    rows = []

    def chapter(stage_type, number, speakers, lines):
        for sub, line in enumerate(lines):
            hero = speakers[sub % len(speakers)]
            texts = W.STORY_LINES[line % len(W.STORY_LINES)]
            rows.append([("StageIndex", stage_type), ("EventChaterIndex", number), ("EventSubIndex", sub),
                         ("BgIndex", number % 6), ("UnitIndex", hero), ("UnitSkinIndex", (number + sub) % SKINS),
                         ("LookIndex", (sub * 2 + number) % LOOKS)]
                        + [("Content" + lang, texts[i]) for i, lang in enumerate(LANGS)])

    def story(stage_type, number, heroes):
        """A destiny or side-story chapter: the narration opens, two heroes speak, the unnamed speaker
        breaks in, a hero calls the player by name and the player answers."""
        first, second = heroes
        script = [(NARRATION, W.STORY_NARRATION, number), (first, W.STORY_LINES, number),
                  (second, W.STORY_LINES, number + 1), (UNNAMED, W.STORY_UNKNOWN, number),
                  (first, W.STORY_CALLS, number), (PLAYER, W.STORY_REPLIES, number),
                  (second, W.STORY_LINES, number + 5)]
        for sub, (speaker, lines, pick) in enumerate(script):
            hero = speaker < NARRATION
            texts = lines[pick % len(lines)]
            rows.append([("StageIndex", stage_type), ("EventChaterIndex", number), ("EventSubIndex", sub),
                         ("BgIndex", number % 6), ("UnitIndex", speaker),
                         ("UnitSkinIndex", (number + sub) % SKINS if hero else 0),
                         ("LookIndex", (sub * 2 + number) % LOOKS if hero else 0)]
                        + [("Content" + lang, texts[i]) for i, lang in enumerate(LANGS)])

    chapter(0, 0, [0, 1], [0, 1, 2, 3])
    for stage_type in (1, 2):
        for f in range(STORIES):
            for k in story_chapters(f):
                story(stage_type, k, [f * 3 % HERO_COUNT, (f * 3 + 1) % HERO_COUNT])
    for number in range(TUTORIAL_CHAPTERS):
        chapter(6, number, [number % HERO_COUNT], [number, number + 3])
    return rows


def story_chapters(f):
    return [f * STORY_STAGES + k for k in range(STORY_STAGES) if k % 3 == 0]


def fiction_rows():
    rows = []
    for f in range(STORIES):
        for k in range(STORY_STAGES):
            story = f * STORY_STAGES + k
            heroes = [(f * 3 + j) % HERO_COUNT if j <= k % 3 else -1 for j in range(3)]
            rows.append([("FictionType", f), ("FictionIndex", k), ("IsEvent", story if k % 3 == 0 else -1),
                         ("UnitsType", ",".join(str(x) for x in heroes)), ("Reward", reward(1, k % 2, 1 + k // 3))])
    return rows


def pass_rows(count, step, gem_every):
    rows = []
    for tier in range(count):
        free = reward(1, 1, 30) if (tier + 1) % gem_every == 0 else reward(0, 0, 500 + 100 * tier)
        rows.append([("Score", step * (tier + 1)), ("FreeReward", free),
                     ("PassReward1", reward(2, tier % 4, 1 + tier // 10)), ("PassReward2", reward(3, -1, 5 + tier // 5))])
    return rows


def write_all():
    os.makedirs(ROOT, exist_ok=True)
    write_table("Stage", stage_rows())
    write_table("Player", player_rows())
    write_table("Enemy", enemy_rows())
    write_table("Skille", skill_rows())
    write_table("Trap", trap_rows())
    write_table("EventInfo", event_rows())
    write_table("DestinyStage", fiction_rows())
    write_table("IPStage", fiction_rows())
    write_table("AchievementQuest", [[("AchieveIndex", a), ("AchieveReward0", 20 + 10 * (a % 4)),
                                      ("AchieveReward1", 1000 + 500 * a)] for a in range(14)])
    write_table("BattlePass", pass_rows(30, 100, 5))
    write_table("StagePass", pass_rows(40, 5, 5))
    write_table("LevelPass", pass_rows(50, 2, 5))
    write_table("Event1Pass", pass_rows(30, 80, 6))
    write_table("Event2Pass", pass_rows(30, 80, 6))
    # Clear rewards in ClearRewardType order; weight set 0 for the draw, set 1 for boosted runs.
    clear = []
    for ctype, rewards in ((0, [(0, 0, 1000), (0, 1, 20), (2, 0, 1), (3, -1, 3)]),
                           (1, [(0, 0, 800), (0, 1, 15), (2, 1, 1), (1, 0, 2)]),
                           (2, [(0, 0, 300), (1, 0, 1), (1, 1, 1), (3, -1, 1), (5, -1, 1)]),
                           (3, [(0, 0, 200), (0, 2, 5), (1, 0, 1)])):
        weights = [[50, 20, 15, 10, 5][:len(rewards)], [30, 25, 20, 15, 10][:len(rewards)]]
        clear.append([("ClearRewardType", ctype)] + [
            ("Reward%d" % i, reward(*r, *(float(w[i]) for w in weights))) for i, r in enumerate(rewards)])
    write_table("ClearReward", clear)
    write_table("DailyQuest", [[("DailyQuestIndex", q), ("PassAddScore", 10 + 5 * (q % 3)),
                                ("DailyQuestReward", reward(0, q % 2, 300 if q % 2 == 0 else 10))] for q in range(10)])
    shop = []
    for slot, offers in enumerate([[(0, 0, 5000, 20), (1, 0, 3, 30), (2, 0, 1, 50), (0, 2, 10, 10)],
                                   [(3, -1, 10, 5000), (5, -1, 1, 8000), (1, 1, 2, 6000), (2, 1, 1, 9000)],
                                   [(4, -1, 1, 100), (3, -1, 30, 150), (2, 2, 1, 200), (5, -1, 2, 250)]]):
        shop.append([("DailyShopType", slot)] + [("DailyShopReward%d" % i, reward(*o)) for i, o in enumerate(offers)])
    write_table("DailyShop", shop)
    write_table("Equipment", [[("EquipmentIndex", e), ("EquipmentType", equipment_type(e)),
                               ("EquipmentOwnerIndex", -1)] for e in range(EQUIP_COUNT)])
    event_reward = []
    for etype in (0, 1):
        for track in (0, 1):
            cells = []
            for i in range(20):
                score = (1000 if etype == 0 else 500) * (i + 1)
                r = (0, 1, 20 + 5 * i) if track == 1 else (0, 0, 1000 + 200 * i)
                if i % 5 == 4:
                    r = (2, 1 + track, 1) if etype == 0 else (3, -1, 5 + 5 * track)
                cells.append(("Reward%d" % i, reward(*r, score)))
            event_reward.append([("EventRewardType", etype), ("EventRewardIndex", track)] + cells)
    write_table("EventReward", event_reward)
    packages = []
    # The package window's tabs: three beginner packages of four rewards (type 2), six daily (type 3)
    # and six weekly (type 4) packages of three, with no energy (a reward slot names every currency
    # but gold "Vel"); kinds 0 and 1 are the shop's gem and gold bundles.
    for ptype, index, price, rewards in (
            (0, 0, 1200, [(0, 1, 100)]), (0, 1, 5900, [(0, 1, 550)]), (0, 2, 11000, [(0, 1, 1200)]),
            (1, 0, 3300, [(0, 2, 100), (0, 0, 10000)]),
            (2, 0, 1100, [(0, 1, 300), (2, 2, 1), (1, 1, 3), (0, 0, 5000)]),
            (2, 1, 5500, [(0, 1, 1000), (4, 3, 1), (2, 2, 3), (3, -1, 10)]),
            (2, 2, 11000, [(0, 1, 2000), (5, -1, 2), (2, 3, 3), (3, 0, 20)]),
            (3, 0, 0, [(0, 0, 2000), (1, 0, 5), (2, 1, 1)]), (3, 1, 0, [(0, 1, 30), (2, 1, 1), (1, 0, 10)]),
            (3, 2, 1100, [(0, 1, 60), (1, 1, 2), (2, 0, 1)]), (3, 3, 1100, [(0, 0, 10000), (1, 1, 3), (2, 3, 1)]),
            (3, 4, 2200, [(0, 1, 150), (1, 0, 20), (3, -1, 3)]), (3, 5, 3300, [(0, 1, 250), (2, 2, 1), (4, -1, 1)]),
            (4, 0, 0, [(0, 0, 10000), (1, 0, 20), (2, 1, 2)]), (4, 1, 0, [(0, 1, 100), (1, 1, 5), (2, 0, 2)]),
            (4, 2, 3300, [(0, 1, 400), (2, 1, 2), (1, 1, 2)]), (4, 3, 3300, [(0, 0, 30000), (2, 0, 2), (3, -1, 5)]),
            (4, 4, 5500, [(0, 1, 600), (2, 2, 2), (5, -1, 1)]), (4, 5, 9900, [(0, 1, 1000), (2, 3, 3), (4, -1, 2)])):
        packages.append([("PackageType", ptype), ("PackageIndex", index), ("PriceCash", price),
                         ("RewardCount", len(rewards))] + [("Reward%d" % i, reward(*r)) for i, r in enumerate(rewards)])
    write_table("Package", packages)
    write_table("ShopPrice", [[("CategoryIndex", c), ("CategoryReward", reward(*r)), ("CategoryPrice", p)] for c, (r, p) in enumerate(
        [((2, 0, 1), "100,1,0"), ((2, 0, 10), "900,1,10"), ((2, 1, 1), "300,1,0"), ((2, 1, 10), "2700,1,10"),
         ((2, 2, 1), "500,1,0"), ((2, 3, 1), "400,1,0"), ((0, 0, 10000), "100,1,0"), ((0, 2, 50), "50,1,0")])])
    tickets = []
    for ttype, rewards in ((0, [(4, -1, 1, 70.0), (4, -1, 2, 25.0), (4, -1, 3, 5.0)]),
                           (1, [(4, -1, 2, 60.0), (4, -1, 3, 30.0), (4, -1, 4, 10.0)]),
                           (2, [(3, -1, 10, 80.0), (3, -1, 30, 18.0), (3, -1, 100, 2.0)]),
                           (3, [(5, -1, 1, 70.0), (5, -1, 2, 25.0), (5, -1, 3, 5.0)])):
        tickets.append([("Type", ttype)] + [("Reward%d" % i, reward(*r)) for i, r in enumerate(rewards)])
    write_table("Tiket", tickets)
    write_table("EffectSoundNames", [[("EffectSoundType", g), ("SoundName", n)] for g, names in enumerate(EFFECT_SOUNDS) for n in names])
    write_table("PassPrice", [[("PassType", p), ("PriceCash", price)] for p, price in enumerate([5500, 5500, 3300, 3300, 3300])])
    write_word_tables()


# An enemy's hit sound follows its size: a normal enemy's rank (its number is family * 3 + rank) gives
# the light tick, the thwack or the crunch; every boss the crunch.
ENEMY_HIT_SOUNDS = ["enemy_hit%d" % rank for _family, rank in NORMAL_ENEMIES] + ["enemy_hit2"] * len(BOSSES)

# A shot's sound by its picture number (the pictures of tools/art: the squad's shots, and from 10 on
# the enemies' and traps' shots). The squad fires pictures 1 to 5, the enemies 10 to 12 by rank, the
# traps 20 to 22; the other pictures are fired by no table and take the sound of the squad's shot drawn
# there. The enemies' shots share one quiet puff, levelled under the squad's: many enemies fire at once.
SHOT_SOUNDS = [
    "attack_sword",  # 1 bolt
    "attack_arrow",  # 2 bullet
    "attack_magic",  # 3 fireball
    "attack_sword",  # 4 slash
    "attack_magic",  # 5 orb
    "attack_magic", "attack_sword", "attack_magic", "attack_arrow",  # 6 ice, 7 leaf, 8 star, 9 arrow
    "enemy_shot", "enemy_shot", "enemy_shot",  # 10 to 12 the enemies' fire, orb and ice
    "attack_sword", "attack_magic", "attack_magic", "attack_sword", "attack_magic", "attack_arrow",  # 13 to 18
    "attack_sword",  # 19 bolt, as picture 1
    "enemy_shot", "enemy_shot", "enemy_shot",  # 20 to 22 the traps' ice, poison and feather
    "attack_gun",  # past the last picture: never played
]

# A destroy burst's sound by its picture number: 1 a pop (a shot's end), 2 an explosion, 3 the dizzy
# stars a pop, 4 the ember's blast an explosion.
DESTROY_SOUNDS = ["destroy0", "destroy1", "destroy0", "destroy1", "destroy2"]  # the last never played

# A hit burst's sound by its picture number (1 to 18). The bursts are drawn in three styles by number
# % 3: a spiky splash (a blunt blow), a sunburst and a ring (a sharp slash). The area hits the game fires
# by number have their own: 11 an ember's blast and 15 a shield's shock wave an explosion, 16 the
# squad landing a blow, 18 the bomb item the big explosion.
HIT_BURST_SOUNDS = ["damaged1" if k % 3 == 0 else "damaged0" for k in range(1, 19)] + ["damaged1"]  # last unplayed
for picture, name in ((11, "destroy1"), (15, "destroy1"), (16, "damaged1"), (18, "destroy2")):
    HIT_BURST_SOUNDS[picture - 1] = name

# The effect sounds by group (EffectSoundTypes). The game plays most groups by position, so a name's
# place is its use:
# 0 a normal unit falls: position = the unit's number (player index - 1000), one per normal unit;
# 1 an enemy is hit: position = the enemy's number, one per enemy (ENEMY_HIT_SOUNDS);
# 2 specials: not played by position;
# 3 a shot: position = the shot picture's number - 1, for pictures 1 up to the list's size - 1 (the
#   last name is never played; SHOT_SOUNDS);
# 4 a destroy burst and 5 a hit burst: position = the burst picture's number - 1, likewise
#   (DESTROY_SOUNDS, HIT_BURST_SOUNDS);
# 6 in battle, by position: 0 a pickup collected, 1 a boss arrives, 2 the dash starts, 3 an enemy
#   jumps, 4 a breath attack, 5 not used, 6 stage clear, 7 stage failed, 8 a caged unit rescued; and
#   by name: "dashfailer" (a dash refused), "brokenshield" (a shield breaks), "heart" (a life gained);
# 7 the interface: 0 every button click, 1 not used, 2 a level-up, 3 a merge succeeded, 4 a draw.
EFFECT_SOUNDS = [
    ["unit_hit%d" % (u % 3) for u in range(NORMAL_COUNT)],
    ENEMY_HIT_SOUNDS,
    ["special0", "special1", "special2"],
    SHOT_SOUNDS,
    DESTROY_SOUNDS,
    HIT_BURST_SOUNDS,
    ["coin", "boss_warning", "dash_start", "enemy_jump", "breath", "dashfailer", "stage_clear", "stage_fail",
     "rescue", "brokenshield", "heart"],
    ["ui_click", "ui_open", "levelup", "ui_reward", "ui_draw", "ui_close"],
]


def monster_name(index):
    if index in BOSSES:
        number = BOSSES.index(index)
        fam = W.FAMILIES[BOSS_FAMILY[number]]
        great = number >= 8
        kr, jp, en, cn, tc = ((W.GREAT[i] if great else "") + fam[i] for i in range(5))
        idn = fam[5] + (" Agung" if great else "")
        return (kr + " 왕", jp + "キング", en + " King", cn + "之王", tc + "之王", "Raja " + idn)
    f, r = NORMAL_ENEMIES[index]
    return tuple(W.RANKS[r][i] + W.FAMILIES[f][i] for i in range(6))


def monster_desc(index):
    if index in BOSSES:
        return W.BOSS_DESC
    return W.MONSTER_DESC[NORMAL_ENEMIES[index][1]]


def write_word_tables():
    enemies = list(range(len(NORMAL_ENEMIES))) + BOSSES
    ui = list(W.UI.items())
    ui += [("Language%d" % i, w) for i, w in enumerate(W.LANGUAGE_NAMES)]
    ui += [("CardReward%d" % i, c[0]) for i, c in enumerate(W.CARDS)]
    ui += [("CardRewardDes%d" % i, c[1]) for i, c in enumerate(W.CARDS)]
    ui += [("Hero_%d" % h, W.HEROES[h]) for h in range(HERO_COUNT)]
    ui += [("Normal_%d" % u, W.NORMALS[u]) for u in range(NORMAL_COUNT)]
    ui += [("Equip_%d" % e, W.EQUIPMENT[e]) for e in range(EQUIP_COUNT)]
    write_words("WordUI", ui)
    write_words("QuestName", [("Quest_%d" % q, w) for q, w in enumerate(W.QUESTS)])
    write_words("HeroName", [("Hero_%d" % h, W.HEROES[h]) for h in range(HERO_COUNT)]
                + [("RandomHeroPiece", W.UI["RandomHeroPiece"])])
    write_words("EquipmentName", [("Equip_%d" % e, W.EQUIPMENT[e]) for e in range(EQUIP_COUNT)]
                + [("RandomEquip", W.UI["RandomEquip"])])
    write_words("NormalUnitName", [("Normal_%d" % u, W.NORMALS[u]) for u in range(NORMAL_COUNT)]
                + [("RandomUnit", W.UI["RandomUnit"])])
    write_words("GoodsName", list(W.GOODS.items()))
    # The tutorial battle reads the words of its control choice from its own table: the titles as in
    # WordUI, and for each scheme what it does (WordUI has only the scheme's short name, which the
    # endless screen shows).
    write_words("TutorialText", [("Tutorial_%d" % i, w) for i, w in enumerate(W.TUTORIALS)]
                + [(k, W.UI[k]) for k in ("SelectInput", "ChangeInput")] + list(W.SCHEME_TEXTS.items()))
    dungeon = [("DungeonTitle%d" % i, d[0]) for i, d in enumerate(W.DUNGEONS)]
    dungeon += [("DungeonInfo%d" % i, d[1]) for i, d in enumerate(W.DUNGEONS)]
    write_words("DungeonWord", dungeon)
    hero_explain = []
    for h in range(HERO_COUNT):
        hero_explain += [("Hero_%d" % h, W.HERO_ROLES[h])] + [("%s_%d" % (k, h), w) for k, w in W.HERO_EXPLAIN.items()]
        hero_explain.append(("Hero_SE_%d" % h, W.HERO_SPECIAL_NUMBERS.get(h, W.HERO_SPECIAL)))
    write_words("HeroExplain", hero_explain)
    normal_explain = []
    for u in range(NORMAL_COUNT):
        normal_explain += [("Normal_%d" % u, W.NORMALS[u]), ("Normal_B_%d" % u, W.NORMAL_ATTACK),
                           ("Normal_A_%d" % u, W.NORMAL_SKILL), ("Normal_AE_%d" % u, W.NORMAL_SKILL_EFFECT)]
    write_words("NormalExplain", normal_explain)
    tips = [(str(i), w) for i, w in enumerate(W.TIPS)]
    tips += [("GameTipTitle%d" % i, w) for i, w in enumerate(W.TIP_TITLES)]
    tips += [("TipTitle%d" % i, w) for i, w in enumerate(W.TIP_TITLES)]
    tips += [("GameTip%d" % i, W.TIPS[i]) for i in range(len(W.TIP_TITLES))]
    write_words("Tip", tips)
    write_words("MonsterExplanation", [(str(e), monster_desc(e)) for e in enemies])
    write_words("MonsterName", [(str(e), monster_name(e)) for e in enemies])


if __name__ == "__main__":
    write_all()
