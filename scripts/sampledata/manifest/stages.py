"""The sample world: the stage list, each stage's root (title and map records) and its maps.

A map is a picture, one character per 40-pixel tile, rows from the top; CHIPS and OBJECTS say
what each character is. Column 0 lies just left of the map's left edge (tile centres are at
40 x column - 20), so the pictures keep a wall there.

World 1 plays through with the world map's paths: 1-1 is a short stage; 1-2 to 1-5 are halls
walked through to a goal, their exhibits (the GALLERIES) along the way or in rooms behind doors;
1-6 is the bosses' hall.

Add a stage object: give it a character in OBJECTS (or an `Obj` in a map's `objects` with its own
tile position and values), or add its kind to one of the GALLERIES, which place every kind the
game has on plain ground, several per room. A test checks that every kind of the game's kind
table is placed somewhere.
"""
from dataclasses import dataclass, field
from typing import Optional

from .chips import HALL_PLATE_CHIPS


@dataclass
class Obj:
    kind: int
    mode: int = 0
    speed: float = 0.0
    param: int = 0
    extra: int = 0
    x: Optional[float] = None  # tile position; set by the picture for legend objects
    y: Optional[float] = None


@dataclass
class Map:
    number: int
    picture: list
    graphics_set: int = 0
    bgm: int = 1
    objects: list = field(default_factory=list)
    scroll_angle: int = 0
    scroll_speed: float = 0.0
    chipset: int = 0
    chips: dict = field(default_factory=dict)  # picture characters of this map's own chips


@dataclass
class Stage:
    world: int
    stage: int
    name: str  # drawn by the world map (Shift-JIS in the root)
    maps: list


# Map chips by picture character (the ids of the game's chip table).
CHIPS = {"#": 1, "%": 6, "/": 4, "\\": 5, "=": 100, "~": 52, "^": 200, "|": 22, "X": 50}

# Objects by picture character.
OBJECTS = {
    "P": Obj(300),         # the heroine's start
    "o": Obj(100),         # coin
    "1": Obj(101),         # extra life
    "h": Obj(102),         # heart
    "u": Obj(1),           # rabbit
    "k": Obj(2),           # black rabbit
    "B": Obj(207),         # item block
    "C": Obj(209),         # checkpoint
    "G": Obj(210),         # goal
    "H": Obj(120),         # ladder piece (stacked into a ladder)
    "S": Obj(203),         # sign
    "D": Obj(220),         # door
    "T": Obj(270),         # the opening monologue
}

STAGE_1_1 = Map(1, graphics_set=0, bgm=1, picture=[
    "%%",
    "%%",
    "%%",
    "%%",
    "%%",
    "%%                                             o o o",
    "%%                                            =======",
    "%%                         ooo",
    "%%            B           =====      H                    ooo                    o o o",
    "%%                                   H######             =====                  =====",
    "%%                                   H%%%%%%",
    "%%           o o o                   H%%%%%%       u",
    "%%  P T     /######\\       u   ooo   H%%%%%%  #######         ooo    C    /####\\    ~~~~~~        G",
    "#############%%%%%%%####################%%%%%%%%%%%%%%#####################%%%%%%#####~~~~~~#############",
    "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
])


# A stage to fall in: a pit two steps right of the start (the death and game-over walk).
STAGE_1_8 = Map(1, graphics_set=10, bgm=4, picture=[
    "%%",
] * 12 + [
    "%%  P",
    "%%%%%%%%%      %%%%%%%%%%%%%%%%%%%%",
    "%%%%%%%%%      %%%%%%%%%%%%%%%%%%%%",
])


def gallery(kinds, per_map=40, graphics_set=0, bgm=3, spacing=5, first=8):
    """Maps of plain ground with the kinds in a row, `spacing` tiles apart from tile `first` on,
    a start at the left."""
    maps = []
    for m in range(0, len(kinds), per_map):
        chunk = kinds[m:m + per_map]
        width = first + spacing * len(chunk) + 6
        rows = ["%%"] * 12 + ["%%  P"] + ["#" * width, "%" * width]
        objs = [Obj(k, x=first + spacing * i, y=12) for i, k in enumerate(chunk)]
        maps.append(Map(len(maps) + 1, picture=rows, graphics_set=graphics_set, bgm=bgm, objects=objs))
    return maps


def tubaki_arena(maps):
    """Tubaki's two fights need room: she drifts toward the heroine, raises drills up to 1250 px
    either side of her and sweeps an ice line over the whole floor, and the walk up to her should
    be seen. Her maps (kinds 302 and 305) become 60 tiles wide with her 26 tiles right of the
    start; the other boss maps stay as the gallery made them."""
    for m in maps:
        if not any(o.kind in (302, 305) for o in m.objects):
            continue
        width = 60
        m.picture = ["%%"] * 12 + ["%%  P"] + ["#" * width, "%" * width]
        for o in m.objects:
            if o.kind in (302, 305):
                o.x = 30
    return maps


# Every kind of the game's kind table, by family (but the goals: 210 ends each hall and stage 1-1,
# 211 stands in a room of stage 1-4). Kinds 301-309 (bosses) get a map each: a boss
# replaces the one made before it.
GALLERIES = {
    "rabbits and field enemies": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 33, 35, 36, 37, 38, 72, 74, 75, 76, 78, 79,
                                  125, 129, 136, 137, 140, 141, 142, 143, 144, 145, 146, 149, 160, 161],
    "mages, desert, snow and castle": [40, 41, 42, 43, 44, 45, 46, 47, 48, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90,
                                       91, 92, 93, 94, 95, 98, 99, 105, 106, 107, 110, 111, 112, 113, 115, 116,
                                       117, 118, 119, 122, 123, 124, 126, 127, 128, 150, 151, 152, 153, 154, 155,
                                       156, 157, 158],
    "lifts, blocks and hazards": [20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 34, 50, 51, 52, 53, 54, 55,
                                  56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 121, 130, 131,
                                  132, 133, 134, 135, 138, 148],
    "pickups, markers and camera": [100, 101, 102, 200, 201, 202, 203, 204, 205, 206, 207, 209, 212, 213,
                                    214, 215, 216, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 270],
    "mid-bosses and bullets": [250, 251, 252, 253, 254, 255, 256, 257, 258, 259, 400, 401, 402, 403, 404, 405,
                               406, 407, 408, 409, 410, 411, 412, 413, 414, 415, 416, 417, 418, 419, 420, 421,
                               422, 423, 424],
    "bosses": [301, 302, 303, 304, 305, 306, 307, 308, 309],
}

# The shop lists of the game (shop ids): one entrance each, so every item is on sale somewhere.
SHOP_IDS = list(range(22)) + [100] + list(range(200, 207))

# The talk events by kind: the two meetings, the world intros and, last (it ends by leaving for
# the moon's world map), the moon's. The opening (kind 0) talks only on a first visit to stage 1-1,
# and stands there.
TALK_EVENT_KINDS = [1, 2, 3, 4, 5, 6, 7, 10]


def door(to_map, x, arrive=4):
    """A door (Up in front of it) to `to_map`, arriving at tile (`arrive`, 11) there. She arrives
    with her centre on the tile's left edge (x 40 * arrive), where a door at tile `arrive` + 0.5
    stands: one she can take back at once."""
    return Obj(220, mode=to_map, param=arrive, extra=11, x=x, y=12)


# Where the door back to map 1 stands in every other map: where she arrives through a door.
BACK_DOOR = 4.5


def row_map(number, objs, spacing, graphics_set=0, bgm=3, back_door=True, first=8):
    """Plain ground with `objs` in a row, `spacing` tiles apart from tile `first` on, the start at
    the left and, at the left end, a door back to map 1."""
    width = first + spacing * len(objs) + 6
    rows = ["%%"] * 12 + ["%%  P"] + ["#" * width, "%" * width]
    placed = [Obj(o.kind, o.mode, o.speed, o.param, o.extra, x=first + spacing * i, y=12) for i, o in enumerate(objs)]
    if back_door:
        placed.append(door(1, BACK_DOOR))
    return Map(number, picture=rows, graphics_set=graphics_set, bgm=bgm, objects=placed)


def renumbered(maps, first):
    for i, m in enumerate(maps):
        m.number = first + i
    return maps


# The galleries of stages 1-2 to 1-5 are halls a player walks through to a goal at the right end:
# the harmless exhibits stand along the way, the others in rooms behind doors she may open with Up
# (each room a short walk past a few exhibits, with a door back by its start). The doors come
# first, three tiles apart, so none stands where she lands from a jump.
ROOM_SIZE = 9

# Exhibits safe to walk past: pickups, signs, the item block, the checkpoint, the moon shard and
# a shop entrance. Everything else waits behind a door.
WALK_KINDS = {100, 101, 102, 200, 203, 204, 205, 206, 207, 209, 212, 213, 214, 215, 216}


def rooms(kinds, first_number, graphics_set=0, bgm=3):
    """The exhibit rooms of a hall: ROOM_SIZE kinds each, numbered from `first_number`, the first
    exhibit eight tiles right of where she arrives."""
    maps = renumbered(gallery(kinds, per_map=ROOM_SIZE, graphics_set=graphics_set, bgm=bgm, first=12), first_number)
    for m in maps:
        m.objects.append(door(1, BACK_DOOR))
    return maps


def hall(maps, walk=(), graphics_set=0, bgm=3, goal=True):
    """Map 1 of a stage of rooms: the objects of `walk` in a row, five tiles apart, then a door to
    each of `maps`, three tiles apart, then the goal, with room past it for the walk-out of the
    clear. Each room's door back leads to the spot in front of its door here. Returns the hall
    and the rooms."""
    objs = [Obj(o.kind, o.mode, o.speed, o.param, o.extra, x=8 + 5 * i, y=12) for i, o in enumerate(walk)]
    first_door = 8 + 5 * len(walk)
    for i, m in enumerate(maps):
        tile = first_door + 3 * i
        objs.append(door(m.number, tile + 0.5))
        for back in m.objects:
            if back.kind == 220 and back.mode == 1:
                back.param = tile
    x = first_door + 3 * len(maps) + 3
    if goal:
        objs.append(Obj(210, x=x, y=12))
    width = x + 12
    rows = ["%%"] * 12 + ["%%  P"] + ["#" * width, "%" * width]
    return [Map(1, picture=rows, graphics_set=graphics_set, bgm=bgm, objects=objs)] + list(maps)


def gallery_stage(kinds, graphics_set=0, bgm=3, more_maps=()):
    """A gallery stage: the hall, its exhibit rooms and then `more_maps` (numbered on after the
    rooms, each with its door in the hall after the rooms' doors)."""
    walk = [Obj(k) for k in kinds if k in WALK_KINDS]
    exhibit_rooms = rooms([k for k in kinds if k not in WALK_KINDS], 2, graphics_set, bgm)
    more = renumbered(list(more_maps), 2 + len(exhibit_rooms))
    return hall(exhibit_rooms + more, walk, graphics_set, bgm)


# Stage 1-4's secret goal, in a room of its own: leaving by it opens the world map's way to its
# shop.
SECRET_GOAL_ROOM = row_map(0, [Obj(211)], spacing=1, graphics_set=10, first=14)

# Stage 1-5: the markers' hall, with doors to a street of every shop and a hall of every talk
# event (60 tiles apart: an intro starts as soon as it wakes, so each must wake on its own, and
# the first stands far enough from the door that she arrives in peace).
STAGE_1_5 = gallery_stage(GALLERIES["pickups, markers and camera"], graphics_set=11, more_maps=[
    row_map(0, [Obj(213, param=i) for i in SHOP_IDS], spacing=4, graphics_set=11),
    row_map(0, [Obj(270, mode=k) for k in TALK_EVENT_KINDS], spacing=60, graphics_set=11, first=48),
])

# Stage 1-6: a hall of doors, one to the mid-bosses' and bullets' gallery and one to each boss's
# map (a boss per map).
MIDBOSS_MAPS = renumbered(gallery(GALLERIES["mid-bosses and bullets"], graphics_set=30, first=12), 2)
BOSS_MAPS = tubaki_arena(
    renumbered(gallery(GALLERIES["bosses"], per_map=1, graphics_set=89, bgm=10), 2 + len(MIDBOSS_MAPS)))


def asuka_arena(number, kind):
    """Asuka's room: walls both sides to turn at or jump, the heroine walked up from the left."""
    wall = "%%" + " " * 28 + "%%"
    rows = [wall] * 12 + ["%%  P" + " " * 25 + "%%", "#" * 32, "%" * 32]
    return Map(number, picture=rows, graphics_set=89, bgm=10, objects=[Obj(kind, x=19, y=12)])


BOSS_MAPS[0] = asuka_arena(BOSS_MAPS[0].number, 301)
BOSS_MAPS[3] = asuka_arena(BOSS_MAPS[3].number, 304)
for _m in MIDBOSS_MAPS + BOSS_MAPS:
    _m.objects.append(door(1, BACK_DOOR))


def hina_race_map(number):
    """Hina's race (kind 303) needs a long map: her waits end at camera x 3100, 7000 and 9880. The
    floor stands at y 680 up to column 184, where the view climbs, and at y 920 beyond, where she
    waits at y 880; a door back to map 1 by the start."""
    width, low = 280, 185
    # grass on the top rows only, earth under it
    rows = ["%%"] * 17 + ["%%  P"] + ["#" * low] + ["%" * low] * 5 + ["%" * low + "#" * (width - low), "%" * width]
    back = door(1, BACK_DOOR)
    back.y = 17
    return Map(number, picture=rows, graphics_set=89, bgm=10, objects=[Obj(303, x=20, y=17), back])


def sheep_meadow_map(number):
    """The sheep count (kind 308) with two sheep spawners (161: every 60 frames, sheep walking left)."""
    width = 44
    rows = ["%%"] * 12 + ["%%  P"] + ["#" * width, "%" * width]
    spawners = [Obj(161, speed=-1.0, param=60, extra=i * 30, x=34 + 4 * i, y=12) for i in range(2)]
    return Map(number, picture=rows, graphics_set=89, bgm=10, objects=[Obj(308, x=14, y=12), door(1, BACK_DOOR)] + spawners)


def hina02_arena_map(number):
    """The second Hina fight (kind 306) sets its camera at (400, 200) and scrolls it: the floor
    must reach past x 1200 and lie in that view, as on the arena its fight is built on."""
    width = 40
    rows = ["%%"] * 14 + ["%%  P"] + [""] + ["#" * width, "%" * width]
    back = door(1, BACK_DOOR)
    back.y = 14
    return Map(number, picture=rows, graphics_set=89, bgm=10, objects=[Obj(306, x=16, y=14), back])


# Lusha's fight (kind 307) moves everyone behind its two white fades: her to (680, 1290) and then
# (520, 1450), the heroine both times to x 360 with her centre at y 1450; her attacks reach the map
# edges (pillars at x 0 and 960, rows closing in from both sides), dive from y 80 to the map's
# height less 80 and rain from her spot at (460, 180) down to the floor. Her arena is a tall room
# 960 wide whose one floor, from wall to wall, lies under the heroine's feet at y 1480.
LUSHA_FLOOR_ROW = 38  # top at y 1480 (a chip row r spans y 40 (r - 1) to 40 r)


def lusha_arena_map(number):
    """Her tower's top: walls both sides, the floor at y 1480 and 80 pixels of earth under it
    (the map 1600 high, 960 wide); the heroine walks in from the left, Lusha floats at y 1288
    over its middle; a door back to map 1 by the start."""
    width = 24
    wall = "%%" + " " * (width - 3) + "%"
    rows = [wall] * (LUSHA_FLOOR_ROW - 1) + ["%%  P" + " " * (width - 6) + "%", "#" * width, "%" * width]
    back = door(1, BACK_DOOR)
    back.y = LUSHA_FLOOR_ROW - 1
    return Map(number, picture=rows, graphics_set=89, bgm=10, objects=[Obj(307, x=17, y=33), back])


def beyond_lusha_map(number):
    """Where her fight's end sends the heroine: a door warp to the next map, at x 9360 with her
    centre at y 640. A long field in the pictures her fight switched to (graphics set 80), its
    floor at y 680 from one end to the other, and by the spot she arrives at a door back to the
    boss hall."""
    width, floor = 244, 18
    rows = ["%%"] * (floor - 1) + ["%%  P"] + ["#" * width, "%" * width]
    back = door(1, 237.5)
    back.y = floor - 1
    return Map(number, picture=rows, graphics_set=80, bgm=3, objects=[back])


_OWN_BOSS_MAPS = {303: hina_race_map, 306: hina02_arena_map, 307: lusha_arena_map, 308: sheep_meadow_map}
BOSS_MAPS = [_OWN_BOSS_MAPS[m.objects[0].kind](m.number) if m.objects[0].kind in _OWN_BOSS_MAPS else m
             for m in BOSS_MAPS]

# The map after Lusha's is the one her warp leads to: the boss maps after hers move one number on.
_LUSHA_AT = next(i for i, m in enumerate(BOSS_MAPS) if m.objects[0].kind == 307)
for _m in BOSS_MAPS[_LUSHA_AT + 1:]:
    _m.number += 1
BEYOND_LUSHA = beyond_lusha_map(BOSS_MAPS[_LUSHA_AT].number + 1)

# Magic is taken from her when she clears a stage, so the hall has a shop of its own by the
# start: Fire, Sword, Jellied Yam (a heart more) and Midpoint.
BOSS_HALL_SHOP = 11
STAGE_1_6 = hall(MIDBOSS_MAPS + BOSS_MAPS, walk=[Obj(213, param=BOSS_HALL_SHOP)], graphics_set=30, goal=False)
# Her floor lies far below the hall's: her door in the hall puts the heroine down on it. No door of
# the hall leads beyond her map; its door back leads to the spot in front of hers.
_LUSHA_DOOR = next(o for o in STAGE_1_6[0].objects if o.kind == 220 and o.mode == BOSS_MAPS[_LUSHA_AT].number)
_LUSHA_DOOR.extra = LUSHA_FLOOR_ROW - 2
next(o for o in BEYOND_LUSHA.objects if o.kind == 220).param = int(_LUSHA_DOOR.x)
STAGE_1_6.insert(STAGE_1_6.index(BOSS_MAPS[_LUSHA_AT]) + 1, BEYOND_LUSHA)

# Whose fight each boss kind is: the plate over her door in the hall.
BOSS_NAMES = {301: "Asuka", 302: "Tubaki", 303: "Hina's race", 304: "Asuka II", 305: "Tubaki II", 306: "Hina II",
              307: "Lusha", 308: "Sheep", 309: "Falilina"}
# The row of the plates: two tiles over the doors' tops, above her head even in a small jump.
PLATE_ROW = 9


def door_plates(hall_map, rooms):
    """Puts a plate of two chips over each door of the hall (`rooms` in door order) saying where
    it leads; returns the plates' words in door order. Each plate's chips are its own ids of the
    hall's chip set (chips.HALL_PLATE_CHIPS), drawn with its words on them."""
    words, row = [], list(hall_map.picture[PLATE_ROW])
    marks = iter("abcdefgijlmnpqrstvwxyz")
    for room, ids in zip(rooms, HALL_PLATE_CHIPS):
        kinds = [o.kind for o in room.objects if o.kind in BOSS_NAMES]
        words.append(BOSS_NAMES[kinds[0]] if kinds else "Mid-bosses")
        door_tile = next(int(o.x) for o in hall_map.objects if o.kind == 220 and o.mode == room.number)
        for column, chip in zip((door_tile, door_tile + 1), ids):
            mark = next(marks)
            hall_map.chips[mark] = chip
            row += [" "] * (column + 1 - len(row))
            row[column] = mark
    hall_map.picture[PLATE_ROW] = "".join(row)
    return words


HALL_PLATES = door_plates(STAGE_1_6[0], MIDBOSS_MAPS + BOSS_MAPS)

STAGES = [
    Stage(1, 1, "はじまりの草原", [STAGE_1_1]),
    Stage(1, 2, "うさぎの森", gallery_stage(GALLERIES["rabbits and field enemies"])),
    Stage(1, 3, "まほうの砂丘", gallery_stage(GALLERIES["mages, desert, snow and castle"], graphics_set=20)),
    Stage(1, 4, "しかけの谷", gallery_stage(GALLERIES["lifts, blocks and hazards"], graphics_set=10,
                                         more_maps=[SECRET_GOAL_ROOM])),
    Stage(1, 5, "しるしの丘", STAGE_1_5),
    Stage(1, 6, "たたかいの塔", STAGE_1_6),
    Stage(1, 8, "落とし穴の道", [STAGE_1_8]),
]
