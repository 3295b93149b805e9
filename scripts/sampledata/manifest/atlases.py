"""The sheets the game cuts at places of its own choosing (effects, shots, stage objects, enemies):
where each picture sits, how big it is, how many cells its animation has, which way it faces and
what it shows. A sheet built from these is clear everywhere else.

Each entry is a `Cells` run (x, y of the first cell, cell size, count, `cols=` per row): `look`
names the picture (lib/effectart.py for the effects, lib/objectart.py for objects and enemies,
lib/figures.py for the figures the other sheets share), `face` +1 right / -1 left for the strips
the game keeps one per direction, `colour` the object's colour (or the tint of an effect).
Cells of some effects overlap on the sheet as the game cuts them; there the stronger picture shows.
"""
from .sheets import Cells


def look(x, y, w, h, count, figure, face=0, colour=None, cols=None, **kw):
    return Cells(x, y, w, h, count, cols=cols, figure=figure, face=face, colour=colour, clear=True, bare=True, **kw)


RED, ORANGE, YELLOW, GREEN, BLUE, PINK, PURPLE = ((220, 70, 60), (240, 150, 60), (240, 210, 70), (90, 180, 90),
                                                  (80, 120, 220), (240, 140, 190), (150, 90, 200))
WHITE, BLACK, SKY, SILVER, WOOD = (240, 240, 245), (60, 55, 70), (140, 200, 240), (190, 195, 210), (200, 160, 100)


def add_effects():
    """img/addeffect.png, drawn added to the picture: the effects of Effects.cpp by kind, the
    shots and their trails, the HUD's ring, the halos and auras of the last fights."""
    return [
        look(0, 0, 110, 110, 1, "glow"),                        # the secret star's glow
        look(110, 0, 43, 43, 1, "sparkle"),                     # hit sparks flying off (kinds 8, 29, 57, 60)
        look(196, 0, 188, 20, 1, "streak"),                     # kind 11
        look(384, 0, 60, 23, 1, "bolt"),                        # the thunder's bolt (kind 14)
        look(444, 0, 84, 23, 1, "arrow of light"),              # the arrow shot
        look(196, 20, 36, 36, 6, "shard"),                      # ice shards (kind 20, the Ice spell)
        look(390, 23, 70, 70, 1, "star"),                       # falling stars, star shots
        look(491, 23, 37, 37, 1, "star"),                       # the star trail (kinds 51, 52, 63)
        look(110, 43, 24, 24, 1, "dot"),                        # coloured dots (kinds 12, 25)
        look(134, 43, 24, 24, 1, "dot"),                        # kinds 4, 13, 22
        look(158, 43, 24, 24, 1, "sparkle"),                    # kind 15
        look(260, 56, 130, 130, 1, "puff"),                     # smoke puffs (26, 56) and the spells' bursts
        Cells(482, 60, 115, 115, 1, figure="ring", clear=True, bare=True),  # the HUD's spinning ring
        look(728, 60, 62, 62, 1, "sparkle"),                    # kind 47
        look(789, 60, 72, 72, 1, "wave ring"),                       # kind 48
        look(789, 60, 121, 13, 1, "streak"),                    # kind 49
        look(861, 60, 98, 98, 1, "flash"),                      # the electric rabbit's spark
        look(597, 61, 130, 130, 1, "flash"),                    # bursts (kinds 43, 44, blast shards)
        look(110, 67, 48, 31, 3, "wave"),                       # the punch's wave
        look(390, 93, 92, 92, 1, "halo"),                       # kind 42, bouncing balls
        look(128, 98, 32, 32, 3, "dot"),                        # kind 17
        look(224, 98, 32, 32, 1, "soap bubble"),                # rising bubbles (kinds 28, 53)
        look(0, 110, 128, 128, 1, "wave ring"),                      # the hit's flash ring (kinds 9, 38, 65)
        look(864, 128, 160, 160, 1, "glow"),                    # kinds 1, 5
        look(128, 130, 132, 132, 1, "wave ring"),                    # shock waves (kinds 18, 35)
        # the magic circle behind the last bosses; it turns, so nothing else may show in its square
        look(726, 158, 216, 216, 1, "circle", over=True),
        look(516, 175, 36, 16, 1, "streak"),                    # kind 64
        look(260, 186, 64, 32, 4, "dust"), look(260, 218, 64, 32, 4, "dust"),  # dust at her feet (32, 66)
        look(550, 191, 100, 100, 1, "glow"),                    # kind 54, the glowing dog's light
        look(650, 191, 77, 80, 1, "orb"),                       # shot picture 13
        look(0, 238, 16, 15, 5, "sparkle"),                     # the arrow's trail (kind 36)
        look(0, 392, 79, 79, 1, "halo"),                        # the ball she rolls in (ball form)
        look(80, 238, 22, 22, 1, "star"),                       # kind 45
        look(0, 262, 110, 65, 5, "slash", face=1), look(0, 327, 110, 65, 5, "slash", face=-1),  # swings (21)
        look(550, 291, 41, 26, 1, "bolt"),                      # shot picture 22
        look(550, 317, 50, 50, 1, "sparkle"),                   # kind 62
        look(79, 392, 97, 13, 1, "streak"), look(79, 405, 121, 28, 1, "streak"),  # kinds 39, 41; a chain
        look(200, 392, 78, 171, 5, "slash", face=1), look(200, 563, 78, 171, 5, "slash", face=-1),  # kind 23
        look(590, 392, 400, 300, 1, "vignette"),                # stretched over the view by the time spells
        look(0, 471, 33, 33, 1, "star"),                        # kind 40
        look(0, 512, 50, 50, 5, "pop"),                         # hit sparks (kind 7)
        look(0, 562, 61, 165, 1, "beam"),                       # the rising beam (kind 24)
        look(0, 727, 24, 39, 4, "flame"),                       # kind 33
        look(96, 735, 80, 80, 11, "sparkle"),                   # twinkles (kinds 59, 61)
        look(64, 815, 110, 40, 3, "aura"),                      # the glow at the last bosses' feet
        look(394, 815, 106, 106, 1, "wave ring"),                    # kind 68
        look(0, 832, 64, 129, 1, "band"),                       # the stage clear's band of light
        look(64, 855, 109, 109, 1, "halo"),                     # the big spinning shot (picture 21)
    ]


def subtract_effects():
    """img/genzanspr.png, taken from the picture (subtracted): a faint smoke, and the dark shots
    of the last fights."""
    return [
        look(0, 0, 72, 72, 1, "smoke"),                         # the smoke round the last bosses (kind 58)
        look(288, 0, 198, 62, 1, "shadow blade"), look(80, 185, 109, 43, 1, "shadow blade"),
        look(0, 72, 80, 200, 1, "shadow beam"),                 # the beam and the pillar
        look(161, 72, 113, 113, 1, "shadow orb"), look(80, 98, 81, 81, 1, "shadow orb"),
    ]


def particles():
    """img/particle.png: the spells' and the enemies' shots drawn as they are."""
    return [
        look(0, 0, 52, 47, 1, "fireball"),
        look(48, 0, 48, 47, 1, "rock"),
        look(80, 47, 20, 20, 1, "debris", colour=(170, 100, 80)),    # a broken block's pieces (kind 37)
        look(123, 72, 20, 23, 1, "debris", colour=(150, 120, 90)),   # kind 55, the big block's
        look(0, 359, 63, 144, 1, "crystal", colour=(200, 150, 240)),  # Lusha's crystals
        look(100, 0, 70, 70, 1, "crosshair"),                   # the sniper's cursor
        look(170, 0, 39, 79, 1, "ice spike"),
        look(209, 0, 27, 51, 10, "bomb"),                       # the bomb's fuse burning down
        look(209, 51, 103, 65, 4, "puff", cols=2, colour=(235, 235, 255)),
        look(81, 72, 40, 40, 1, "orb", colour=(255, 170, 220)),
        look(161, 79, 48, 48, 1, "star", colour=(255, 230, 120)),
        look(0, 127, 163, 32, 1, "streak", colour=(200, 230, 255)),  # a spear of light
        look(163, 127, 41, 26, 1, "orb", colour=(255, 200, 140)),
        look(161, 181, 297, 47, 1, "streak", colour=(255, 190, 230)),  # a lance of light
    ]


def asuka_balls():
    return [look(0, 0, 52, 52, 1, "orb", colour=(150, 190, 255)), look(52, 0, 42, 42, 1, "orb", colour=(150, 190, 255)),
            look(94, 0, 21, 21, 1, "orb", colour=(150, 190, 255))]


def common_objects():
    """img/commonobj.png: lifts, signs, spikes, the goal's poles, springs, arrows, burners,
    switches, the checkpoint, the secret star, pickups."""
    return [
        look(0, 0, 120, 40, 1, "lift", colour=RED), look(0, 40, 120, 40, 1, "lift", colour=ORANGE),
        look(0, 80, 120, 40, 1, "lift", colour=BLUE), look(120, 80, 120, 40, 1, "lift", colour=YELLOW),
        look(320, 0, 38, 56, 3, "sign", colour=WOOD), look(320, 56, 38, 56, 3, "sign", colour=(170, 200, 230)),
        look(434, 0, 40, 34, 1, "spikes up", colour=SILVER), look(474, 0, 34, 40, 1, "spikes left", colour=SILVER),
        look(474, 108, 34, 40, 1, "spikes right", colour=SILVER), look(434, 108, 40, 34, 1, "spikes down", colour=SILVER),
        look(434, 34, 40, 34, 1, "spikes up", colour=RED), look(474, 40, 34, 40, 1, "spikes left", colour=RED),
        look(474, 148, 34, 40, 1, "spikes right", colour=RED), look(434, 142, 40, 34, 1, "spikes down", colour=RED),
        look(512, 0, 22, 282, 1, "pole", colour=WHITE), look(534, 0, 22, 282, 1, "pole", colour=(220, 180, 240)),
        look(556, 0, 62, 34, 1, "medal maker"), look(557, 35, 80, 160, 1, "pen"), look(720, 40, 40, 40, 1, "crate"),
        look(0, 120, 40, 40, 3, "spring", colour=GREEN), look(120, 120, 40, 40, 3, "spring", colour=ORANGE),
        look(240, 120, 40, 40, 3, "spring", colour=RED),
        look(0, 160, 65, 52, 4, "arrow sign"), look(276, 164, 29, 94, 5, "fire jet"),
        look(0, 212, 46, 46, 2, "switch", colour=RED), look(92, 212, 46, 46, 2, "switch", colour=BLUE),
        look(184, 212, 46, 46, 2, "switch", colour=GREEN),
        look(0, 286, 65, 53, 6, "checkpoint"), look(130, 338, 42, 42, 18, "spinning star"),
        look(266, 380, 177, 121, 1, "burrow", face=-1), look(443, 380, 177, 121, 1, "burrow", face=1),
        # pickups: a still cell, then the six of their sparkle (the coin turns)
        look(0, 390, 36, 32, 7, "heart pickup"), look(0, 422, 38, 36, 7, "1up"), look(0, 458, 34, 34, 7, "coin"),
        look(240, 80, 40, 40, 1, "used block"),                 # a hidden block once bumped into sight
    ]


def front_objects():
    """img/frontobj.png: the goal's gates (drawn in front of her) and the running sand."""
    return [
        look(0, 0, 104, 360, 1, "gate", face=1, colour=(240, 200, 60)),
        look(104, 0, 104, 360, 1, "gate", face=-1, colour=(200, 90, 220)),
        look(352, 472, 40, 40, 4, "quicksand"), look(352, 432, 40, 40, 4, "quicksand"),
    ]


# Pictures of the common chip sheet that are objects, not chips: (x, y, w, h, count, look, colour).
# The crumbling floor shows whole where it waits, then its cracks widen over six cells.
CHIP_SHEET_OBJECTS = [
    (360, 0, 40, 40, 1, "ladder", None), (0, 240, 40, 40, 1, "switch block", RED),
    (80, 240, 40, 40, 1, "switch block", BLUE), (0, 280, 40, 40, 1, "block", (150, 120, 90)),
    (200, 0, 40, 40, 1, "block", (160, 120, 80)), (0, 320, 40, 40, 6, "cracked", (160, 120, 80)),
    (160, 200, 40, 40, 1, "rail 1", None), (200, 200, 40, 40, 1, "rail 3", None), (240, 200, 40, 40, 1, "rail 7", None),
    (280, 200, 40, 40, 1, "rail 9", None), (120, 240, 40, 40, 1, "rail 2", None), (120, 200, 40, 40, 1, "rail 4", None),
    (120, 280, 40, 40, 1, "rail 5", None), (160, 240, 40, 40, 4, "rail end", None),
]


def _pair(x, y, w, h, count, figure, offset, colour=None, **kw):
    """A strip facing left and, `offset` further right, the same strip facing right."""
    return [look(x, y, w, h, count, figure, face=-1, colour=colour, **kw),
            look(x + offset, y, w, h, count, figure, face=1, colour=colour, **kw)]


def field_enemies():
    """img/commonenemy01.png (beside the boxer's cells): the field's and the castle's small enemies,
    swords, belts and spiked balls."""
    return [
        *_pair(320, 0, 60, 40, 1, "broom rider", 60, colour=(200, 160, 110)),
        *_pair(440, 0, 60, 40, 1, "broom rider", 60, colour=(230, 190, 120)),
        *_pair(560, 0, 43, 33, 4, "bat", 172, colour=(110, 80, 140)),
        look(390, 40, 103, 19, 1, "sword", colour=SILVER), look(493, 40, 103, 19, 1, "sword", colour=(240, 210, 90)),
        look(544, 70, 120, 40, 1, "spear", colour=SILVER),
        look(665, 49, 58, 60, 4, "teatime", face=-1, colour=(230, 220, 200)),
        look(320, 110, 40, 40, 1, "ice block"), look(400, 110, 40, 40, 1, "vines"),
        look(480, 110, 40, 40, 4, "conveyor", face=1), look(640, 110, 40, 40, 4, "conveyor", face=-1),
        look(480, 150, 40, 40, 6, "conveyor", face=1), look(720, 150, 40, 40, 6, "conveyor", face=-1),
        look(480, 190, 40, 40, 4, "conveyor", face=1), look(640, 190, 40, 40, 4, "conveyor", face=-1),
        *_pair(0, 230, 55, 35, 4, "flyer", 220, colour=(200, 150, 100)),
        *_pair(648, 270, 55, 48, 4, "flyer", 220, colour=(250, 230, 150)),
        look(440, 230, 50, 55, 4, "mole", colour=(170, 120, 80)), look(760, 230, 40, 40, 4, "mole", colour=(190, 140, 90)),
        look(640, 230, 40, 40, 3, "spiked ball", colour=(120, 120, 130)), look(920, 230, 27, 27, 1, "iron ball"),
        *_pair(0, 265, 55, 40, 2, "bird", 110, colour=(90, 150, 220)),
        *_pair(220, 265, 26, 26, 2, "bird", 52, colour=(120, 190, 240)),
        *_pair(0, 305, 36, 36, 9, "dwarf", 324, colour=(90, 150, 90)),
        look(0, 565, 60, 80, 1, "girl", face=-1, colour=(120, 160, 90)),
        look(660, 565, 60, 80, 1, "girl", face=1, colour=(120, 160, 90)),
        *_pair(60, 565, 60, 80, 10, "girl", 660, colour=(120, 160, 90)),
    ]


TOBIUSA_COLOURS = (RED, YELLOW, BLUE, GREEN, PINK, BLACK, WHITE)


def flying_rabbits():
    """img/tobiusa.png: seven rows of winged rabbits, four cells flying and four casting, each
    strip facing left and then right."""
    out = []
    for row, colour in enumerate(TOBIUSA_COLOURS):
        out += _pair(0, 48 * row, 45, 48, 4, "flyer", 180, colour=colour)
        out += _pair(360, 48 * row, 45, 48, 4, "angel", 180, colour=colour)
    return out


MAGE_COLOURS = (RED, BLUE, YELLOW, PINK, PURPLE, GREEN, SKY, BLACK)


def mages():
    """img/mahoutukai.png: a row of mages in their colours, six cells each way (the ninth row is
    Siroma's, drawn by her own figure)."""
    out = []
    for row, colour in enumerate(MAGE_COLOURS):
        out += _pair(0, 80 * row, 51, 80, 6, "witch", 357, colour=colour)
    return out


def angels():
    """img/mizuumienemy.png: winged rabbits (five cells each way) and angel girls (four)."""
    out = []
    for y, colour in ((0, WHITE), (166, BLUE), (249, ORANGE), (332, RED), (815, RED)):
        out += _pair(0, y, 78, 83, 5, "angel", 390, colour=colour)
    for y, colour in ((415, WHITE), (515, RED), (615, YELLOW), (715, BLACK)):
        out += _pair(0, y, 80, 100, 4, "girl", 320, colour=colour)
    return out


def desert():
    """img/sabakuenemy.png beside the cactus and the monster: the cactus that grows down and
    sideways, the snake, the antlion and the desert bird."""
    return [
        look(185, 0, 37, 240, 5, "cactus down"),
        look(240, 240, 120, 37, 5, "cactus across", face=-1, cols=1),
        look(120, 240, 120, 37, 5, "cactus across", face=1, cols=1),
        look(370, 0, 66, 14, 4, "snake", face=-1, cols=1, colour=(120, 160, 60)),
        look(370, 56, 66, 14, 4, "snake", face=1, cols=1, colour=(120, 160, 60)),
        look(436, 0, 46, 80, 4, "antlion"),
        *_pair(0, 465, 58, 47, 5, "bird", 290, colour=(210, 160, 90)),
    ]


def snow():
    """img/yukienemy.png beside the snow girl: snowmen, the snow girls' row, the snow monster,
    icicles and the rolling snowball."""
    return [
        *_pair(0, 0, 36, 63, 2, "snowman", 72, colour=RED), *_pair(0, 63, 36, 63, 2, "snowman", 72, colour=BLUE),
        *_pair(144, 0, 30, 41, 2, "girl", 60, colour=(170, 215, 245)),
        look(144, 82, 35, 34, 4, "critter", face=-1, colour=(220, 235, 250)),
        look(144, 116, 35, 34, 4, "critter", face=1, colour=(220, 235, 250)),
        look(70, 126, 31, 58, 2, "icicle"), look(0, 126, 70, 70, 1, "snowball"),
    ]


def castle():
    """img/shiroenemy.png beside the maid: armour standing and swinging, ghost rabbits, the hand
    in the wall, the chain ladder and the chandelier."""
    return [
        look(0, 0, 95, 129, 10, "knight", face=-1, colour=SILVER), look(0, 129, 95, 129, 5, "knight", face=-1, colour=SILVER),
        look(0, 258, 95, 129, 10, "knight", face=1, colour=SILVER), look(0, 387, 95, 129, 5, "knight", face=1, colour=SILVER),
        *_pair(475, 129, 39, 94, 1, "knight", 39, colour=SILVER),
        *_pair(553, 129, 41, 55, 4, "ghost", 164),
        look(0, 597, 85, 82, 11, "hand"), look(612, 434, 85, 82, 1, "hand"),
        look(697, 434, 85, 82, 1, "hand"),
        look(959, 0, 14, 40, 1, "chain"), look(782, 439, 89, 77, 1, "chandelier"),
    ]


def sheep_poses():
    """img/enemy_panic.png: the sheep world's butlers, a row of cells per pose."""
    out = []
    for y, face in ((0, 1), (32, 1), (96, 1), (128, 1), (160, -1), (192, -1), (256, -1)):
        out.append(look(0, y, 32, 32, 9, "sheep", face=face, colour=(200, 40, 60)))
    return out
