"""Checks of the pictures as a player sees them (generate.py --check runs them, with the
developers' labels off): the chip sheets follow the game's chip table and draw each slope along
the diagonal the game's collision reads; figures stand on clear cells (no box round a sprite);
every cell listed on a sheet that is clear but for its cells shows something;
backgrounds repeat without a seam and carry no stray lines; the smoke the game subtracts from the
picture is faint; a figure's name means one picture; the two pages of the options panel keep
their words out from under each other's cursors. Each returns a list of problems."""
import os
import re

import numpy as np

from .. import config
from ..manifest.atlases import CHIP_SHEET_OBJECTS
from ..manifest.chips import CHIP_RUNS
from ..manifest.images import KEYS_INK
from . import art, figuretable

# Flags of the game's chip table -> the look the chip manifest gives them.
FLAG_LOOKS = {
    frozenset(): "deco", frozenset({"kSolid"}): "solid", frozenset({"kSolid", "kSlopeUp"}): "slope_up",
    frozenset({"kSolid", "kSlopeDown"}): "slope_down", frozenset({"kSolid", "kIce"}): "ice",
    frozenset({"kOneWay"}): "oneway", frozenset({"kOneWay", "kIce"}): "icy_oneway",
}
CHIP_ROW = re.compile(r"\{\s*(\d+),\s*(\d+),\s*([A-Za-z| ]+|0),\s*(\d+),\s*(\d+),\s*(\d+)\s*\}")

# Figures that are sprites: they stand on a clear cell, nothing round them.
SPRITES = {"heroine", "enemy", "midboss", "portrait", "critter", "flyer", "angel", "bat", "bird", "girl", "witch",
           "dwarf", "ghost", "knight", "snowman", "sheep", "broom rider", "teatime", "ball", "arrow"}


def _rgba(sheet):
    return np.asarray(art.draw_sheet(sheet), dtype=np.int32)


_ALPHA = {}


def _alpha(sheet):
    """A sheet's cover (its alpha channel), drawn once for all the checks that need only that."""
    if sheet.path not in _ALPHA:
        _ALPHA[sheet.path] = np.asarray(art.draw_sheet(sheet).getchannel("A"))
    return _ALPHA[sheet.path]


def chip_table(source_root):
    """The game's chip rows [(first, last, look, slot, x0, y)] read from src/stage/MapChip.cpp."""
    with open(os.path.join(source_root, "src", "stage", "MapChip.cpp"), encoding="utf-8") as fh:
        text = fh.read()
    body = text[text.index("kChipRows[]"):]
    body = body[:body.index("};")]
    rows = []
    for first, last, flags, slot, x0, y in CHIP_ROW.findall(body):
        names = frozenset() if flags.strip() == "0" else frozenset(f.strip() for f in flags.split("|"))
        rows.append((int(first), int(last), FLAG_LOOKS.get(names, "?" + flags), int(slot), int(x0), int(y)))
    return rows


def chips(source_root, images):
    """The chip manifest holds the game's chip rows (cells, sizes, kinds), ids below 50 on the
    stage's set (slot 8) and the others on the common sheet (slot 11); every slope is drawn on
    its side of the diagonal: rising to the right (the game's slopeUp) clear at its top left and
    ground at its bottom right, falling to the right clear at its top right."""
    problems = []
    game = chip_table(source_root)
    ours = [(first, last, look, 8 if first < 50 else 11, x0, y) for first, last, look, x0, y in CHIP_RUNS]
    if game != ours:
        problems.append(f"manifest/chips.py differs from the game's chip table: game {game}, manifest {ours}")
    sheets = {s.path: s for s in images}
    for path, first_range in (("img/mapchip/chipset_01.png", range(1, 50)), ("img/mapchip/comon_mapchip.png",
                                                                             range(50, 1000))):
        pixels = _rgba(sheets[path])
        for first, last, look, slot, x0, y in game:
            if first not in first_range or look not in ("slope_up", "slope_down"):
                continue
            for i in range(first, last + 1):
                x = x0 + 40 * (i - first)
                clear_at = (x + 4, y + 4) if look == "slope_up" else (x + 35, y + 4)
                ground_at = (x + 35, y + 35) if look == "slope_up" else (x + 4, y + 35)
                if pixels[clear_at[1], clear_at[0], 3] != 0 or pixels[ground_at[1], ground_at[0], 3] != 255:
                    problems.append(f"chip {i} ({look}) of {path} is not drawn along its diagonal")
    return problems


def sprites(images):
    """No box or outline round a sprite: the border of every sprite cell is mostly clear (a
    figure may touch it here and there, a box runs all round it)."""
    problems = []
    for sheet in images:
        cells = [(r, b) for r in sheet.regions or [] if r.figure in SPRITES for b in r.boxes()]
        if not cells:
            continue
        alpha = _alpha(sheet)
        for region, (x, y, w, h) in cells:
            x, y, w, h = int(x), int(y), int(w), int(h)
            cell = alpha[y:y + h, x:x + w]
            border = np.concatenate([cell[0], cell[-1], cell[:, 0], cell[:, -1]])
            if (border != 0).mean() > 0.5:
                problems.append(f"{sheet.path}: the {region.figure} at ({x}, {y}, {w}, {h}) stands in a box")
                break
    return problems


def listed_cells(images):
    """On the sheets that are clear but for the cells the game cuts, every cell listed with a
    figure shows something, and so does every object of the common chip sheet: a drawer that
    paints nothing there, or a list no painter reads, leaves a cell the game draws invisible."""
    problems = []
    for sheet in images:
        cells = [(r.figure, b) for r in sheet.regions or [] if r.figure for b in r.boxes()] if sheet.clear else []
        if sheet.path == "img/mapchip/comon_mapchip.png":
            cells += [(look, (x + i * w, y, w, h)) for x, y, w, h, count, look, _ in CHIP_SHEET_OBJECTS
                      for i in range(count)]
        if not cells:
            continue
        alpha = _alpha(sheet)
        for figure, (x, y, w, h) in cells:
            x, y, w, h = int(x), int(y), int(w), int(h)
            if not alpha[max(0, y):y + h, max(0, x):x + w].any():
                problems.append(f"{sheet.path}: the {figure} at ({x}, {y}, {w}, {h}) is clear")
    return problems


def backgrounds(images):
    """Every layer of every background repeats across its width without a seam (its last column
    meets its first), and no column stands out from both its neighbours down most of its height
    (a drawn line)."""
    problems = []
    for sheet in images:
        if not sheet.path.startswith("img/bg/"):
            continue
        p = _rgba(sheet).astype(np.float64)
        # what a column shows: its colour weighted by its cover, and its cover
        shown = np.concatenate([p[:, :, :3] * p[:, :, 3:4] / 255.0, p[:, :, 3:4]], axis=2)
        # rows where one column differs much from the next: at the wrap no more than anywhere
        steps = (np.abs(np.diff(shown, axis=1)).max(axis=2) > 40).sum(axis=0)
        wrap = (np.abs(shown[:, 0] - shown[:, -1]).max(axis=1) > 40).sum()
        if wrap > steps.max():
            problems.append(f"{sheet.path}: its right edge does not meet its left edge ({wrap} rows apart)")
        cols = np.concatenate([shown[:, -1:], shown, shown[:, :1]], axis=1)
        ridge = np.abs(cols[:, 1:-1] - (cols[:, :-2] + cols[:, 2:]) / 2).max(axis=2)
        lined = (ridge > 12).mean(axis=0)
        if lined.max() > 0.5:
            problems.append(f"{sheet.path}: a line runs down column {int(lined.argmax())}")
    return problems


def smoke(images):
    """The smoke the game takes from the picture round the last bosses takes little: a boss in it
    stays in sight."""
    sheet = next(s for s in images if s.path == "img/genzanspr.png")
    p = _rgba(sheet).astype(np.float64) / 255.0
    cut = p[0:72, 0:72]
    taken = (cut[:, :, :3] * cut[:, :, 3:4]).max()
    return [f"img/genzanspr.png: the smoke takes up to {taken:.0%} of the light under it"] if taken > 0.2 else []


def figure_names():
    """A figure's name means one picture: no two drawer tables share a name (the first table
    would win, and the other picture would never be drawn)."""
    seen, problems = {}, []
    for table, names, _ in figuretable.TABLES:
        for name in names:
            if name in seen:
                problems.append(f"the figure {name!r} is in both {seen[name]} and {table}")
            seen.setdefault(name, table)
    return problems


def _inked(rgba, ink):
    """Where a word of this ink colour is written (its letters, not their black rim)."""
    near = np.abs(rgba[:, :, :3] - np.array(ink, dtype=np.int32)).max(axis=2) < 40
    return near & (rgba[:, :, 3] > 200)


def options_pages(images):
    """img/system/config.png: the options and the key configuration draw the same panel (at 70, 11
    of the screen) and each its own cursor and values over it. No cursor, bar or value of one page
    falls on a word of the other, nor a key name (drawn over the reset question and its notice)
    on their words. Rectangles in panel pixels (x, y, w, h), from the game's drawing."""
    sheet = next(s for s in images if s.path == "img/system/config.png")
    p = _rgba(sheet)
    white, yellow = _inked(p, (255, 255, 255)), _inked(p, KEYS_INK)
    # the key names and the capture cursor: x 510 of the screen on, 24 high from y 120 + 37 i
    keys = [(440, 109 + 37 * i, 151, 24, f"key row {i}") for i in range(10)]
    over_keys = ([(133, 124 + 54 * r, 184, 38, f"the options bar on row {r}") for r in range(5)]
                 + [(133, 413, 184, 38, "the options bar on its last row")]
                 + [(425, y, 46, 23, "a volume's digits") for y in (132, 185, 239)] + [(430, 344, 55, 26, "the filter")])
    over_options = [(108, 114 + 72 * r, 151, 24, f"the key cursor on row {r}") for r in range(3)] + keys
    problems = []
    for rects, words, whose in ((over_keys, yellow, "the key configuration's"), (over_options, white, "the options'")):
        for x, y, w, h, what in rects:
            if words[y:y + h, x:x + w].any():
                problems.append(f"img/system/config.png: {what} falls on {whose} words")
    # the reset question (sheet 603, 85) and its notice (603, 275), drawn at (199, 191) of the screen
    for sx, sy, box in ((603, 85, "the reset question"), (603, 275, "the reset notice")):
        for x, y, w, h, what in keys:
            top, bottom = max(0, y + 11 - 191), min(190, y + 11 - 191 + h)
            if top < bottom and white[sy + top:sy + bottom, sx + x + 70 - 199:sx + 416].any():
                problems.append(f"img/system/config.png: {what}'s name falls on {box}'s words")
    return problems


def all_checks(source_root, images):
    labels, config.LABELS = config.LABELS, False  # the set as a player gets it
    try:
        return (figure_names() + chips(source_root, images) + sprites(images) + listed_cells(images)
                + backgrounds(images) + smoke(images) + options_pages(images))
    finally:
        config.LABELS = labels
        _ALPHA.clear()
