"""Painters for the pictures that are not grids of cells: parallax layers and chip sheets."""
import hashlib
import math

import numpy as np
from PIL import Image, ImageDraw

from .. import config
from ..manifest.atlases import CHIP_SHEET_OBJECTS
from ..manifest.chips import CHIP_RUNS, HALL_PLATE_CHIPS, MARKER_CELLS, chips_on
from ..manifest.stages import HALL_PLATES
from . import objectart
from .drawing import label_font, shade

# The look of each background set: sky from top to bottom, the far hills, the middle layer's hills,
# the near layer's bushes and trees, and what hangs in the sky ("sun", "moon", "stars" or None).
# A set not named here takes its colours from its file name.
SETS = {
    "1_1": ((120, 180, 240), (205, 232, 250), (120, 175, 120), (95, 150, 95), (60, 115, 60), "sun"),
    "1_1@1": ((240, 150, 110), (250, 215, 160), (150, 110, 130), (120, 90, 110), (85, 60, 80), "sun"),
    "1_1@2": ((25, 30, 70), (70, 80, 140), (45, 55, 90), (35, 45, 75), (25, 35, 55), "moon"),
    "2_1": ((150, 200, 235), (245, 230, 190), (225, 195, 130), (205, 170, 105), (150, 120, 70), "sun"),
    "3_1": ((120, 90, 160), (235, 170, 200), (125, 100, 140), (105, 80, 120), (80, 60, 95), "moon"),
    "3_2": ((100, 80, 150), (220, 160, 190), (115, 95, 135), (95, 75, 115), (75, 55, 90), "moon"),
    "3_3": ((80, 70, 140), (200, 150, 185), (105, 90, 130), (85, 70, 110), (65, 50, 85), "moon"),
    "4_1": ((160, 200, 230), (235, 245, 250), (215, 230, 240), (190, 210, 225), (150, 175, 195), "sun"),
    "5_1": ((60, 55, 85), (130, 115, 140), (95, 90, 110), (80, 75, 95), (60, 55, 75), "moon"),
    "5_2": ((50, 45, 75), (110, 100, 130), (85, 80, 100), (70, 65, 85), (50, 45, 65), "moon"),
    "6_1": ((110, 170, 220), (190, 225, 240), (90, 150, 160), (70, 130, 145), (45, 100, 110), "sun"),
    "6_2": ((90, 150, 210), (170, 210, 235), (80, 135, 150), (60, 115, 135), (40, 90, 100), "sun"),
    "7_1": ((15, 15, 45), (45, 40, 95), (40, 40, 80), (30, 30, 65), (20, 20, 50), "stars"),
    "8_1": ((10, 10, 30), (40, 35, 80), (70, 70, 95), (55, 55, 80), (40, 40, 60), "stars"),
    "w7boss": ((45, 25, 80), (170, 100, 160), (90, 60, 120), (75, 50, 105), (55, 35, 80), "moon"),
    "staff": ((250, 200, 170), (255, 240, 215), (230, 180, 170), (210, 160, 150), (180, 130, 130), "sun"),
    "9_1": ((150, 210, 240), (225, 245, 225), (150, 205, 140), (125, 185, 120), (90, 150, 90), "sun"),
    "9_2": ((160, 215, 245), (230, 245, 230), (160, 210, 150), (135, 190, 125), (100, 160, 100), "sun"),
}

# The sets whose near layer the game adds to the picture (blend 2): there it is a faint glow.
ADDITIVE_FRONT = {"7_1", "w7boss"}


def set_look(name, colour):
    if name in SETS:
        return SETS[name]
    c = colour
    return (shade(c, 0.9), shade(c, 1.3), shade(c, 0.75), shade(c, 0.6), shade(c, 0.45), None)


def _ridge(w, base, amplitude, waves, seed):
    """Heights of a ridge across the picture, one per column: a sum of sines whose periods divide
    the width, so the picture's right edge meets its left edge where the game repeats it."""
    x = np.arange(w, dtype=np.float64) * (2 * math.pi / w)
    h = np.zeros(w)
    for k, (cycles, weight) in enumerate(waves):
        h += weight * np.sin(cycles * x + seed * (k + 1) * 1.7)
    return base - amplitude * h


def _fill_below(pixels, tops, colour, alpha):
    """Colours every column of `pixels` (h x w x 4) from its top in `tops` down, with a soft
    one-pixel edge."""
    h = pixels.shape[0]
    rows = np.arange(h, dtype=np.float64)[:, None]
    cover = np.clip(rows - tops[None, :] + 0.5, 0.0, 1.0) * (alpha / 255.0)
    for ch in range(3):
        pixels[:, :, ch] = pixels[:, :, ch] * (1 - cover) + colour[ch] * cover
    pixels[:, :, 3] = np.maximum(pixels[:, :, 3], cover * 255.0)


def _seed(name):
    return hashlib.sha1(name.encode()).digest()[0] / 255.0 * 6.28


def layer_painter(layer: str, name: str):
    """b: back (the sky and far hills, opaque), m: middle (hills, a little see-through), f: front
    (bushes and trees, clear between them). `name`: the set ("1_1", "1_1@2" ...)."""
    def paint(img, d, record, colour):
        w, h = record.width, record.height
        sky_top, sky_bottom, far, mid, near, sky_thing = set_look(name, colour)
        seed = _seed(name + layer)
        pixels = np.zeros((h, w, 4), np.float64)
        if layer == "b":
            t = np.linspace(0.0, 1.0, h)[:, None]
            for ch in range(3):
                pixels[:, :, ch] = (sky_top[ch] * (1 - t) + sky_bottom[ch] * t)[:, :]
            pixels[:, :, 3] = 255.0
            _sky_things(pixels, sky_thing, name)
            _fill_below(pixels, _ridge(w, h * 0.62, 55, ((2, 0.6), (5, 0.3), (11, 0.1)), seed), far, 255)
        elif layer == "m":
            _fill_below(pixels, _ridge(w, h * 0.7, 50, ((3, 0.6), (7, 0.3), (13, 0.1)), seed), mid, 215)
        elif name.split("@")[0] in ADDITIVE_FRONT:
            _motes(pixels, name)
        else:
            _bushes(pixels, near, name)
        img.paste(Image.fromarray(np.clip(pixels + 0.5, 0, 255).astype(np.uint8), "RGBA"))
        if config.LABELS:
            # where the picture repeats, for developers: its name and x every 512 pixels
            d = ImageDraw.Draw(img)
            for x in range(0, w, 512):
                d.line([(x, 0), (x, h - 1)], fill=(255, 255, 255, 120), width=1)
                d.text((x + 4, 4 + {"b": 0, "m": 40, "f": 80}[layer]), f"{record.path.split('/')[-1]} x{x}",
                       font=label_font(20), fill=(255, 255, 255, 230), stroke_width=1, stroke_fill=(0, 0, 0, 255))
    return paint


def _disc(pixels, cx, cy, r, colour, alpha, soft=1.5):
    """A round spot, soft at its rim, drawn over pixels, repeated across the left and right edge."""
    h, w = pixels.shape[:2]
    y0, y1 = max(0, int(cy - r - soft - 1)), min(h, int(cy + r + soft + 2))
    for ox in (-w, 0, w):
        x0, x1 = max(0, int(cx + ox - r - soft - 1)), min(w, int(cx + ox + r + soft + 2))
        if x0 >= x1 or y0 >= y1:
            continue
        yy, xx = np.mgrid[y0:y1, x0:x1].astype(np.float64)
        dist = np.hypot(xx - cx - ox, yy - cy)
        cover = np.clip((r - dist) / soft + 0.5, 0.0, 1.0) * (alpha / 255.0)
        for ch in range(3):
            pixels[y0:y1, x0:x1, ch] = pixels[y0:y1, x0:x1, ch] * (1 - cover) + colour[ch] * cover
        pixels[y0:y1, x0:x1, 3] = np.maximum(pixels[y0:y1, x0:x1, 3], cover * 255.0)


def _sky_things(pixels, what, name):
    h, w = pixels.shape[:2]
    rng = np.random.RandomState(int(_seed(name) * 1000))
    if what == "sun":
        _disc(pixels, w * 0.3, h * 0.2, 90, (255, 250, 225), 70, soft=40)
        _disc(pixels, w * 0.3, h * 0.2, 38, (255, 250, 220), 255)
        for k in range(6):  # a few clouds
            cx, cy = rng.uniform(0, w), rng.uniform(h * 0.08, h * 0.4)
            for j in range(4):
                _disc(pixels, cx + (j - 1.5) * 26, cy + (j % 2) * 8, 24 + 6 * (j % 2), (255, 255, 255), 200, soft=3)
    elif what in ("moon", "stars"):
        for k in range(120 if what == "stars" else 60):
            x, y = rng.uniform(0, w), rng.uniform(0, h * 0.55)
            _disc(pixels, x, y, rng.uniform(0.8, 1.8), (255, 250, 230), rng.randint(120, 255), soft=1.0)
        if what == "moon":
            _disc(pixels, w * 0.7, h * 0.22, 80, (255, 245, 210), 45, soft=40)
            _disc(pixels, w * 0.7, h * 0.22, 34, (255, 248, 215), 255)


def _bushes(pixels, colour, name):
    """Rounded bushes and round-topped trees along the bottom, clear between them."""
    h, w = pixels.shape[:2]
    rng = np.random.RandomState(int(_seed(name + "f") * 1000))
    count = max(3, w // 300)
    for k in range(count):
        cx = (k + rng.uniform(0.1, 0.9)) * w / count
        ground = h * 0.9
        if k % 2 == 0:  # a tree: a trunk and a round crown
            trunk = shade(colour, 0.7)
            th = rng.uniform(120, 200)
            for y in range(int(ground - th), int(ground) + 1, 4):
                _disc(pixels, cx, y, 7, trunk, 230, soft=1.0)
            for j in range(5):
                a = j * 1.256
                _disc(pixels, cx + 30 * math.cos(a), ground - th + 25 * math.sin(a), 38, colour, 230)
        else:  # a bush: three humps
            for j in range(3):
                _disc(pixels, cx + (j - 1) * 36, ground - 10 - 12 * (j == 1), 34 + 8 * (j == 1), colour, 230)
    pixels[int(h * 0.9):, :, :3] = np.array(colour, np.float64)
    pixels[int(h * 0.9):, :, 3] = 230


def _motes(pixels, name):
    """The glow of an added near layer: faint motes of light, dark (nothing) elsewhere."""
    h, w = pixels.shape[:2]
    rng = np.random.RandomState(int(_seed(name + "motes") * 1000))
    for k in range(90):
        _disc(pixels, rng.uniform(0, w), rng.uniform(0, h), rng.uniform(2, 5), (120, 110, 160), 255, soft=3)


# ---- map chips ----

GRASS = (95, 170, 75)
LINE = (30, 25, 20, 255)


def chip_look(chip_id, look):
    """What a chip shows: the table's look (solid, oneway, ice, slopes, deco) refined by id:
    the top of the ground (with grass), the earth under it, bricks."""
    if look != "solid":
        return look
    if chip_id in (1, 2, 3):
        return "ground"
    if 6 <= chip_id <= 11:
        return "earth"
    return "bricks"


def _ground(d, x, y, c, top_grass):
    d.rectangle([x, y, x + 39, y + 39], fill=shade(c, 0.85) + (255,))
    for px, py in ((7, 14), (26, 9), (15, 29), (31, 27)):  # pebbles
        d.ellipse([x + px, y + py, x + px + 4, y + py + 3], fill=shade(c, 0.65) + (255,))
    if top_grass:
        d.rectangle([x, y, x + 39, y + 8], fill=GRASS + (255,))
        for k in range(5):
            d.polygon([(x + 8 * k, y + 8), (x + 8 * k + 4, y + 13), (x + 8 * k + 8, y + 8)], fill=GRASS + (255,))
        d.line([(x, y), (x + 39, y)], fill=shade(GRASS, 1.3) + (255,), width=2)


def _bricks(d, x, y, c):
    d.rectangle([x, y, x + 39, y + 39], fill=shade(c, 0.55) + (255,))
    for row in range(2):
        off = 0 if row == 0 else -10
        for k in range(3):
            bx = x + off + 20 * k
            box = [max(x, bx + 1), y + 20 * row + 1, min(x + 39, bx + 19), y + 20 * row + 18]
            if box[0] < box[2]:
                d.rectangle(box, fill=shade(c, 0.9) + (255,))
                d.line([(box[0], box[1]), (box[2], box[1])], fill=shade(c, 1.15) + (255,))


def _ice(d, x, y):
    d.rectangle([x, y, x + 39, y + 39], fill=(170, 215, 245, 255), outline=(110, 160, 210, 255))
    d.line([(x + 6, y + 30), (x + 16, y + 8)], fill=(245, 252, 255, 255), width=3)
    d.line([(x + 20, y + 34), (x + 26, y + 20)], fill=(235, 248, 255, 255), width=2)


def _plank(d, x, y, c, icy=False):
    """A one-way platform: a board on two posts, clear below."""
    board = (185, 225, 250) if icy else (190, 135, 75)
    d.rectangle([x, y, x + 39, y + 9], fill=board + (255,), outline=LINE)
    d.line([(x + 1, y + 2), (x + 38, y + 2)], fill=shade(board, 1.2) + (255,))
    for px in (6, 30):
        d.line([(x + px, y + 10), (x + px, y + 22)], fill=shade(board, 0.6) + (200,), width=3)


def _slope(d, x, y, c, up):
    """The slope's ground below its diagonal, rising to the right (`up`) or falling to it."""
    if up:
        tri = [(x, y + 39), (x + 39, y), (x + 39, y + 39)]
        edge = [(x, y + 39), (x + 39, y)]
    else:
        tri = [(x, y), (x + 39, y + 39), (x, y + 39)]
        edge = [(x, y), (x + 39, y + 39)]
    d.polygon(tri, fill=shade(c, 0.85) + (255,))
    d.line(edge, fill=GRASS + (255,), width=7)
    d.line(edge, fill=shade(GRASS, 1.3) + (255,), width=2)


def _tuft(d, x, y):
    """A drawn-only chip: a tuft of grass with a flower, for decoration."""
    for k, dx in enumerate((12, 18, 24, 30)):
        d.line([(x + dx, y + 39), (x + dx + (k - 1.5) * 3, y + 26)], fill=shade(GRASS, 0.9) + (255,), width=2)
    d.ellipse([x + 17, y + 19, x + 25, y + 27], fill=(250, 230, 90, 255), outline=(200, 120, 40, 255))


def chip_painter(sheet: str, plates=False):
    """The chips of a sheet ("stage" or "common"); `plates`: also the door plates of the boss
    hall, on their chips."""
    def paint(img, d, record, colour):
        base = shade(colour, 0.8)
        earth = tuple(int(0.5 * a + 0.5 * b) for a, b in zip(base, (150, 110, 70)))
        if plates:
            plate_chips = paint_plates(img)
        for chip_id, x, y, look in chips_on(sheet):
            if plates and chip_id in plate_chips:
                continue
            kind = chip_look(chip_id, look)
            if kind == "ground":
                _ground(d, x, y, earth, True)
            elif kind == "earth":
                _ground(d, x, y, earth, False)
            elif kind == "bricks":
                _bricks(d, x, y, base)
            elif kind == "ice":
                _ice(d, x, y)
            elif kind in ("oneway", "icy_oneway"):
                _plank(d, x, y, base, icy=kind == "icy_oneway")
            elif kind in ("slope_up", "slope_down"):
                _slope(d, x, y, earth, kind == "slope_up")
            else:
                _tuft(d, x, y)
            if config.LABELS:
                d.text((x + 3, y + 12), str(chip_id), font=label_font(11), fill=(255, 255, 255, 255),
                       stroke_width=1, stroke_fill=(0, 0, 0, 255))
        if sheet == "common":
            for x, y, w, h, label in MARKER_CELLS:
                paint_marker(d, x, y, w, h, label)
            paint_objects(d)
    return paint


def paint_objects(d):
    """The objects the game cuts from the common chip sheet (ladders, blocks, rails): each on its
    own clear cells, which no chip shares."""
    for x, y, w, h, count, look, colour in CHIP_SHEET_OBJECTS:
        for i in range(count):
            objectart.FIGURES[look](d, (x + i * w, y, w, h), 1, colour or (150, 150, 160), frame=i, count=count)


def paint_marker(d, x, y, w, h, label):
    """A door (the shop's with its sign), the item block and its opened cell, the doors to the
    worlds: what a player sees where a door, a shop or an item block stands."""
    wood, dark = (170, 110, 50, 255), (70, 40, 15, 255)
    if h > w:
        d.rounded_rectangle([x + 2, y + 2, x + w - 3, y + h - 1], radius=12, fill=wood, outline=dark, width=2)
        d.rounded_rectangle([x + 7, y + 8, x + w - 8, y + h * 0.45], radius=6, outline=(120, 75, 30, 255), width=2)
        d.rectangle([x + 7, y + h * 0.52, x + w - 8, y + h - 8], outline=(120, 75, 30, 255), width=2)
        d.ellipse([x + w - 13, y + h // 2, x + w - 7, y + h // 2 + 6], fill=(250, 220, 80, 255))
        if label == "shop" or label.startswith("W"):
            # the shop's sign, and the world a door leads to, are what the game shows as words
            word = "SHOP" if label == "shop" else label[1:]
            font = label_font(10 if label == "shop" else 14)
            tw = d.textlength(word, font=font)
            d.rounded_rectangle([x + (w - tw) / 2 - 3, y + 10, x + (w + tw) / 2 + 3, y + 25], radius=3,
                                fill=(250, 220, 90, 255), outline=dark)
            d.text((x + (w - tw) / 2, y + 11), word, font=font, fill=(90, 40, 20, 255))
    elif label == "?":
        d.rectangle([x + 1, y + 1, x + w - 2, y + h - 2], fill=(230, 180, 40, 255), outline=dark, width=2)
        for px, py in ((4, 4), (w - 7, 4), (4, h - 7), (w - 7, h - 7)):
            d.rectangle([x + px, y + py, x + px + 2, y + py + 2], fill=(120, 80, 20, 255))
        font = label_font(22)
        tw = d.textlength("?", font=font)
        d.text((x + (w - tw) / 2, y + 6), "?", font=font, fill=(255, 255, 255, 255), stroke_width=1,
               stroke_fill=(0, 0, 0, 255))
    else:  # the opened block: a plain used block
        objectart.used_block(d, (x, y, w, h), 1, None)


def paint_plates(img):
    """The hall's door plates: each one 80 x 40 picture, a wooden board with the name of whose
    fight the door opens, cut in two halves onto its two chips' cells. Returns the ids used."""
    where = {}
    for first, last, _, x0, y in CHIP_RUNS:
        for i in range(first, last + 1):
            where.setdefault(i, (x0 + 40 * (i - first), y))
    used = set()
    for (left, right), words in zip(HALL_PLATE_CHIPS, HALL_PLATES):
        plate = Image.new("RGBA", (80, 40), (0, 0, 0, 0))
        d = ImageDraw.Draw(plate)
        d.rounded_rectangle([1, 1, 78, 38], radius=6, fill=(120, 75, 35, 255), outline=(50, 30, 10, 255), width=2)
        d.rectangle([5, 5, 74, 34], outline=(190, 140, 80, 255), width=1)
        size = 18
        while size > 9 and d.textlength(words, font=label_font(size)) > 70:
            size -= 1
        font = label_font(size)
        left_px, top, right_px, bottom = d.textbbox((0, 0), words, font=font)
        d.text((40 - (right_px - left_px) / 2 - left_px, 20 - (bottom - top) / 2 - top), words, font=font,
               fill=(255, 240, 200, 255), stroke_width=1, stroke_fill=(40, 20, 5, 255))
        for half, chip in enumerate((left, right)):
            img.paste(plate.crop((40 * half, 0, 40 * half + 40, 40)), where[chip])
            used.add(chip)
    return used
