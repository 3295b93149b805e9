"""The sample set's pictures: each sheet a colour of its own, figures drawn facing the way their
cells face on clear ground, panels with the words the game shows as pictures. With the developers'
switch (config.LABELS) every cell is also outlined and numbered, so a screenshot shows at once
which cell a quad took."""
import colorsys
import hashlib
import inspect
import io

import numpy as np
from PIL import Image, ImageDraw

from .. import config
from ..manifest.sheets import Cells
from . import figures, figuretable
from .drawing import label_font, shade


def sheet_colour(name: str):
    """A stable, fairly saturated colour per file name."""
    h = hashlib.sha1(name.encode()).digest()
    r, g, b = colorsys.hsv_to_rgb(h[0] / 255.0, 0.45 + h[1] / 255.0 * 0.3, 0.55 + h[2] / 255.0 * 0.3)
    return int(r * 255), int(g * 255), int(b * 255)


def png_bytes(img: Image.Image) -> bytes:
    buf = io.BytesIO()
    img.save(buf, format="PNG", optimize=False, compress_level=1)
    return buf.getvalue()


def _write_word(d, box, word, region):
    """A word (lines split by \n) as large as fits `box`, centred, or at its top with `top`."""
    x, y, w, h = box
    lines = word.split("\n")
    size = max(8, min(int(h * 0.8 / len(lines)), 40, int(w * 1.9 / max(1, max(map(len, lines))))))
    if region.size:
        size = min(size, region.size)
    font = label_font(size)
    spacing = size // 3 if region.words else size // 2
    left, text_top, right, text_bottom = d.multiline_textbbox((0, 0), word, font=font, align="center",
                                                              spacing=spacing)
    ty = y + size // 2 if region.top else y + (h - (text_bottom - text_top)) / 2
    if region.align == "left":
        tx = x + 4 - left
    else:
        tx = x + (w - (right - left)) / 2 - left
    d.multiline_text((tx, ty - text_top), word, font=font, fill=tuple(region.ink) + (255,),
                     stroke_width=2 if size > 14 else 1, stroke_fill=(0, 0, 0, 255), align=region.align,
                     spacing=spacing)


def _paste_look(img, box, look, face, frame, count, tint, over=False):
    """Paints an effect's cell (effectart) into the sheet, tinted by the region's colour. Where
    it overlaps a cell painted before (the game's cells of some effects overlap), the stronger
    of the two shows, so each keeps its own shape; `over`: it replaces what was there."""
    x, y, w, h = (int(v) for v in box)
    cell = look(w, h, frame, count, face)
    if tint:
        cell[:, :, :3] *= np.array(tint[:3], np.float64) / 255.0
    new = np.clip(cell * 255.0 + 0.5, 0, 255).astype(np.uint8)
    x0, y0 = max(0, x), max(0, y)
    x1, y1 = min(img.width, x + w), min(img.height, y + h)
    if x0 >= x1 or y0 >= y1:
        return
    new = new[y0 - y:y1 - y, x0 - x:x1 - x]
    old = np.asarray(img.crop((x0, y0, x1, y1)))
    stronger = (new[:, :, 3] >= old[:, :, 3])[:, :, None] | over
    img.paste(Image.fromarray(np.where(stronger, new, old).astype(np.uint8), "RGBA"), (x0, y0))


def draw_cell(d, box, i, region, colour, img=None):
    x, y, w, h = box
    number = region.first + i
    face = region.face_of(i)
    figure = region.figure
    if w <= 0 or h <= 0:
        return
    if region.plain:
        d.rectangle([x, y, x + w - 1, y + h - 1], fill=tuple(colour[:3]) + (255,))
        return
    if figure == "portrait":
        colour = shade(figures.CHARACTERS[region.who][0], 0.8)
    fill = shade(colour, 0.85 if number % 2 else 1.0)
    word = region.words[i] if region.words else region.text
    if region.see_through:
        # a cursor or a bar drawn over other pictures: a light frame, see-through inside
        d.rectangle([x, y, x + w - 1, y + h - 1], fill=(255, 255, 255, 90), outline=(255, 255, 255, 255), width=2)
        d.rectangle([x + 2, y + 2, x + w - 3, y + h - 3], outline=(250, 200, 40, 255), width=1)
        return
    painted = bool(figure) and figure not in ("portrait", "heroine", "midboss") and figuretable.drawer(figure)[1]
    if painted:
        pass  # an effect's cell keeps what overlaps it; see _paste_look
    elif region.blank:
        pass
    elif region.clear or (figure and not word and region.alpha == 255):
        # a figure stands on a clear cell, so what it is drawn over shows round it
        d.rectangle([x, y, x + w - 1, y + h - 1], fill=(0, 0, 0, 0))
        if config.LABELS and figure:
            d.rectangle([x, y, x + w - 1, y + h - 1], outline=(255, 255, 255, 160))
    else:
        # a panel has a dark border; a picture that fills the view has none (it would frame the screen)
        d.rectangle([x, y, x + w - 1, y + h - 1], fill=fill + (region.alpha,),
                    outline=None if w >= 800 and h >= 600 else (20, 20, 20, 255))
    if figure == "portrait":
        figures.draw_portrait(d, box, face if face else 1, colour, region.who)
    elif figure == "heroine":
        figures.draw_heroine(d, box, face if face else 1, colour, region.who or "Dodeza", region.dark)
    elif figure == "midboss":
        figures.draw_midboss(d, box, face if face else 1, colour, region.who)
    elif figure:
        drawer, _ = figuretable.drawer(figure)
        count = len(region.boxes())
        if painted:
            _paste_look(img, box, drawer, face if face else 1, i, count, region.colour, region.over)
        elif figure in figures.FIGURES:
            drawer(d, box, face if face else 1, colour)
        else:
            drawer(d, box, face if face else 1, colour, frame=i, **({"count": count} if _takes_count(drawer) else {}))
    if word:
        # a panel or a menu word: written large in the middle (or at the top, or in its own box)
        wx, wy, ww, wh = region.at if region.at else (0, 0, w, h)
        _write_word(d, (x + wx, y + wy, ww, wh), word, region)
    if region.bare or not config.LABELS:
        return
    text = f"{region.tag}{number}"
    if face:
        text += ">" if face > 0 else "<"
    px = max(8, min(int(min(w, h) * 0.3), 22))
    if word:
        px = min(px, 10)
    d.text((x + 2, y + 1), text, font=label_font(px), fill=(255, 255, 255, 255), stroke_width=1,
           stroke_fill=(0, 0, 0, 255))


def _takes_count(fn):
    return "count" in inspect.signature(fn).parameters


def draw_sheet(sheet) -> Image.Image:
    img = Image.new("RGBA", (sheet.width, sheet.height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    colour = sheet.colour or sheet_colour(sheet.path)
    if sheet.painter:
        sheet.painter(img, d, sheet, colour)
        return img
    regions = list(sheet.regions or [])
    if sheet.clear:
        # only the cells the game cuts are drawn; the rest of the sheet is clear
        if config.LABELS:
            regions = [Cells(0, 0, sheet.grid, sheet.grid, cols=sheet.width // sheet.grid,
                             rows=sheet.height // sheet.grid, alpha=40)] + regions
    else:
        d.rectangle([0, 0, sheet.width - 1, sheet.height - 1], fill=shade(colour, 0.45) + (255,))
        if not regions:
            regions = [Cells(0, 0, sheet.grid, sheet.grid, cols=sheet.width // sheet.grid,
                             rows=sheet.height // sheet.grid)]
    for region in regions:
        for i, box in enumerate(region.boxes()):
            draw_cell(d, box, i, region, region.colour or colour, img)
    return img
