"""Where each map chip's picture sits on its sheet, and how it looks: ids below 50 on the stage's
chip set (sprite slot 8), the others on img/mapchip/comon_mapchip.png (slot 11). The game's chip
table decides the cells; this one must follow it."""

# (first id, last id, look, sheet x of the first id, sheet y); looks: solid, oneway, ice,
# slope_up, slope_down, icy_oneway, deco (drawn, not solid)
CHIP_RUNS = [
    (1, 3, "solid", 0, 0), (4, 4, "slope_up", 120, 0), (5, 5, "slope_down", 160, 0), (6, 11, "solid", 0, 80),
    (12, 13, "solid", 240, 0), (21, 21, "solid", 0, 40), (22, 22, "deco", 40, 40), (23, 25, "solid", 80, 40),
    (26, 26, "solid", 0, 120), (27, 27, "deco", 40, 120), (28, 28, "solid", 80, 120), (32, 33, "solid", 240, 40),
    (46, 48, "solid", 0, 160),
    (50, 50, "solid", 0, 0), (51, 51, "solid", 120, 0), (52, 52, "ice", 160, 0), (53, 55, "solid", 240, 0),
    (56, 56, "ice", 120, 40), (57, 57, "ice", 160, 40), (58, 58, "ice", 120, 80), (59, 59, "ice", 160, 80),
    (60, 65, "solid", 200, 40), (66, 71, "solid", 200, 80), (72, 72, "solid", 440, 40), (73, 73, "solid", 440, 80),
    (84, 86, "solid", 0, 120), (87, 90, "solid", 320, 160), (100, 102, "oneway", 120, 120),
    (103, 103, "oneway", 160, 160), (104, 106, "solid", 0, 160), (107, 107, "solid", 320, 200),
    (110, 110, "solid", 440, 200), (120, 120, "deco", 120, 160), (124, 126, "solid", 0, 200),
    (127, 130, "solid", 320, 240), (200, 203, "oneway", 240, 120), (204, 204, "icy_oneway", 400, 120),
    (205, 206, "oneway", 240, 160), (207, 207, "oneway", 440, 120),
]


# The stage markers that draw from the common sheet too: (x, y, width, height, label). The item
# block's closed and opened cells, the door's two pictures, the shop entrance and the doors to
# worlds 1 to 8.
MARKER_CELLS = [
    (40, 0, 40, 40, "?"), (80, 0, 40, 40, "open"),
    (0, 40, 40, 80, "door"), (40, 40, 40, 80, "door"), (80, 40, 40, 80, "shop"),
] + [(40 * (w - 1), 360, 40, 83, f"W{w}") for w in range(1, 9)]


def chips_on(sheet: str):
    """[(id, x, y, look)] of one sheet: "stage" (ids below 50) or "common"."""
    out = []
    for first, last, look, x0, y in CHIP_RUNS:
        if (first < 50) != (sheet == "stage"):
            continue
        for i in range(first, last + 1):
            out.append((i, x0 + 40 * (i - first), y, look))
    return out


# The plates over the doors of stage 1-6's hall, each two chips wide, in door order: ids of its
# chip set (img/mapchip/chipset_04.png, which no other stage shows) that no map uses otherwise.
# Solid, as every free id of that set is: they hang above her head.
HALL_PLATE_CHIPS = [(2, 3), (7, 8), (9, 10), (11, 12), (13, 21), (23, 24), (25, 26), (28, 32), (33, 46), (47, 48)]
