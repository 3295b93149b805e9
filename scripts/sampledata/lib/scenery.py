"""Painters for the pictures that are not grids of cells: parallax layers and chip sheets."""
import numpy as np
from PIL import Image, ImageDraw

from . import art


def layer_painter(layer: str):
    """b: back (opaque sky), m: middle (hills, half see-through), f: front (near shapes)."""
    def paint(img, d, record, colour):
        w, h = record.width, record.height
        if layer == "b":
            top = np.array(art.shade(colour, 1.25), np.float32)
            bottom = np.array(art.shade(colour, 0.6), np.float32)
            t = np.linspace(0.0, 1.0, h, dtype=np.float32)[:, None]
            rows = (top * (1 - t) + bottom * t).astype(np.uint8)
            pixels = np.empty((h, w, 4), np.uint8)
            pixels[:, :, :3] = rows[:, None, :]
            pixels[:, :, 3] = 255
            img.paste(Image.fromarray(pixels, "RGBA"))
            d = ImageDraw.Draw(img)
        step = 256 if layer == "b" else 512
        for x in range(0, w, 64):
            # rolling shapes whose height changes along x, so the scrolling is easy to see
            hh = h * (0.55 if layer == "b" else 0.7 if layer == "m" else 0.85)
            bump = (np.sin(x / 97.0) * 0.5 + np.sin(x / 41.0) * 0.3) * 60
            top = int(hh - bump)
            fill = art.shade(colour, 0.8 if layer == "b" else 0.5 if layer == "m" else 0.3)
            alpha = 255 if layer == "b" else 200 if layer == "m" else 230
            if layer == "f" and (x // 64) % 5 not in (1, 2):
                continue
            d.rectangle([x, top, x + 63, h - 1], fill=fill + (alpha,))
        for x in range(0, w, step):
            d.line([(x, 0), (x, h - 1)], fill=(255, 255, 255, 120 if layer == "b" else 90), width=1)
            d.text((x + 4, 4 + {"b": 0, "m": 40, "f": 80}[layer]), f"{record.path.split('/')[-1]} x{x}",
                   font=art.label_font(20), fill=(255, 255, 255, 230), stroke_width=1, stroke_fill=(0, 0, 0, 255))
    return paint


def chip_painter(sheet: str, plates=False):
    """The chips of a sheet ("stage" or "common"); `plates`: also the door plates of the boss
    hall, on their chips."""
    def paint(img, d, record, colour):
        from ..manifest.chips import chips_on
        base = colour
        if plates:
            plate_chips = paint_plates(img)
        for chip_id, x, y, look in chips_on(sheet):
            if plates and chip_id in plate_chips:
                continue
            box = [x, y, x + 39, y + 39]
            c = (150, 210, 250) if "ice" in look else base
            if look in ("solid", "ice"):
                d.rectangle(box, fill=art.shade(c, 0.9) + (255,), outline=art.shade(c, 0.4) + (255,), width=2)
                d.line([(x + 2, y + 2), (x + 37, y + 2)], fill=art.shade(c, 1.4) + (255,), width=3)
            elif look in ("oneway", "icy_oneway"):
                d.rectangle([x, y, x + 39, y + 9], fill=art.shade(c, 1.1) + (255,), outline=(40, 30, 20, 255))
                for px in (6, 30):
                    d.line([(x + px, y + 10), (x + px, y + 39)], fill=art.shade(c, 0.6) + (160,), width=2)
            elif look == "slope_up":  # rises to the right
                d.polygon([(x, y + 39), (x + 39, y), (x + 39, y + 39)], fill=art.shade(c, 0.9) + (255,),
                          outline=art.shade(c, 0.4) + (255,))
            elif look == "slope_down":
                d.polygon([(x, y), (x + 39, y + 39), (x, y + 39)], fill=art.shade(c, 0.9) + (255,),
                          outline=art.shade(c, 0.4) + (255,))
            else:  # drawn only
                d.ellipse([x + 8, y + 8, x + 31, y + 31], fill=art.shade(c, 1.2) + (180,), outline=(0, 0, 0, 200))
            d.text((x + 3, y + 12), str(chip_id), font=art.label_font(11), fill=(255, 255, 255, 255), stroke_width=1,
                   stroke_fill=(0, 0, 0, 255))
        if sheet == "common":
            from ..manifest.chips import MARKER_CELLS
            for x, y, w, h, label in MARKER_CELLS:
                paint_marker(d, x, y, w, h, label)
    return paint


def paint_marker(d, x, y, w, h, label):
    """A door-like panel (or a block for the 40 x 40 cells) with its name, so a player sees where
    a door, a shop or an item block stands."""
    wood, dark = (170, 110, 50, 255), (70, 40, 15, 255)
    if h > w:
        d.rounded_rectangle([x + 2, y + 2, x + w - 3, y + h - 1], radius=12, fill=wood, outline=dark, width=2)
        d.ellipse([x + w - 13, y + h // 2, x + w - 7, y + h // 2 + 6], fill=(250, 220, 80, 255))
    else:
        d.rectangle([x + 1, y + 1, x + w - 2, y + h - 2], fill=(230, 180, 40, 255) if label == "?" else wood,
                    outline=dark, width=2)
    font = art.label_font(20 if label == "?" else 11)
    tw = d.textlength(label, font=font)
    d.text((x + (w - tw) / 2, y + 8), label, font=font, fill=(255, 255, 255, 255), stroke_width=1,
           stroke_fill=(0, 0, 0, 255))


def paint_plates(img):
    """The hall's door plates: each one 80 x 40 picture, a wooden board with the name of whose
    fight the door opens, cut in two halves onto its two chips' cells. Returns the ids used."""
    from ..manifest.chips import HALL_PLATE_CHIPS, CHIP_RUNS
    from ..manifest.stages import HALL_PLATES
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
        while size > 9 and d.textlength(words, font=art.label_font(size)) > 70:
            size -= 1
        font = art.label_font(size)
        left_px, top, right_px, bottom = d.textbbox((0, 0), words, font=font)
        d.text((40 - (right_px - left_px) / 2 - left_px, 20 - (bottom - top) / 2 - top), words, font=font,
               fill=(255, 240, 200, 255), stroke_width=1, stroke_fill=(40, 20, 5, 255))
        for half, chip in enumerate((left, right)):
            img.paste(plate.crop((40 * half, 0, 40 * half + 40, 40)), where[chip])
            used.add(chip)
    return used
