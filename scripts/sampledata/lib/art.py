"""Placeholder pictures: each sheet a flat colour of its own, every cell outlined and numbered,
figures drawn facing the way their cells face, so a screenshot shows at once which cell a quad took."""
import hashlib
import io

from PIL import Image, ImageDraw, ImageFont

_fonts = {}


def label_font(px: int):
    from .. import config
    px = max(8, min(px, 48))
    if px not in _fonts:
        _fonts[px] = ImageFont.truetype(config.FONT_FILE, px)
    return _fonts[px]


def sheet_colour(name: str):
    """A stable, fairly saturated colour per file name."""
    h = hashlib.sha1(name.encode()).digest()
    import colorsys
    r, g, b = colorsys.hsv_to_rgb(h[0] / 255.0, 0.45 + h[1] / 255.0 * 0.3, 0.55 + h[2] / 255.0 * 0.3)
    return int(r * 255), int(g * 255), int(b * 255)


def shade(c, f):
    return tuple(max(0, min(255, int(v * f))) for v in c[:3])


def png_bytes(img: Image.Image) -> bytes:
    buf = io.BytesIO()
    img.save(buf, format="PNG", optimize=False, compress_level=1)
    return buf.getvalue()


# ---- figures: drawn inside a box (x, y, w, h) facing +1 (right) or -1 (left) ----

def draw_heroine(d, box, face, colour):
    x, y, w, h = box
    cx = x + w / 2
    s = min(w, h * 0.6)
    head_r = s * 0.22
    head_y = y + h * 0.28
    # dress
    d.polygon([(cx, head_y + head_r * 0.8), (cx - s * 0.32, y + h * 0.86), (cx + s * 0.32, y + h * 0.86)],
              fill=(200, 60, 90), outline=(40, 0, 20))
    # legs
    d.line([(cx - s * 0.12, y + h * 0.86), (cx - s * 0.12, y + h * 0.97)], fill=(60, 30, 30), width=max(1, int(s * 0.06)))
    d.line([(cx + s * 0.12, y + h * 0.86), (cx + s * 0.12, y + h * 0.97)], fill=(60, 30, 30), width=max(1, int(s * 0.06)))
    # arm with staff pointing the way she faces
    ay = head_y + head_r * 1.9
    d.line([(cx, ay), (cx + face * s * 0.45, ay - s * 0.05)], fill=(250, 220, 190), width=max(1, int(s * 0.07)))
    d.line([(cx + face * s * 0.45, ay - s * 0.35), (cx + face * s * 0.45, ay + s * 0.25)], fill=(120, 80, 30),
           width=max(1, int(s * 0.05)))
    # head, hair on the back side, eye on the front side
    d.ellipse([cx - head_r, head_y - head_r, cx + head_r, head_y + head_r], fill=(250, 220, 190), outline=(40, 0, 20))
    d.pieslice([cx - head_r * 1.15, head_y - head_r * 1.2, cx + head_r * 1.15, head_y + head_r * 1.1],
               90 if face > 0 else -90, 270 if face > 0 else 90, fill=(240, 200, 60))
    ex = cx + face * head_r * 0.5
    d.ellipse([ex - head_r * 0.15, head_y - head_r * 0.2, ex + head_r * 0.15, head_y + head_r * 0.15], fill=(20, 20, 80))


def draw_enemy(d, box, face, colour):
    x, y, w, h = box
    s = min(w, h)
    # sized so the ears stay inside the cell: a figure spilling over the edge shows in the
    # neighbouring cell's quad
    cx, cy = x + w / 2, y + h * 0.62
    r = s * 0.3
    body = shade(colour, 0.55)
    # ears lean back, away from the way it faces
    for ox in (-0.35, 0.15):
        ex = cx + ox * r - face * r * 0.2
        d.ellipse([ex, cy - r * 2.0, ex + r * 0.35, cy - r * 0.6], fill=body, outline=(0, 0, 0))
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=body, outline=(0, 0, 0))
    ex = cx + face * r * 0.45
    d.ellipse([ex - r * 0.22, cy - r * 0.45, ex + r * 0.22, cy - r * 0.0], fill=(255, 255, 255), outline=(0, 0, 0))
    d.ellipse([ex + face * r * 0.05 - r * 0.09, cy - r * 0.3, ex + face * r * 0.05 + r * 0.09, cy - r * 0.12],
              fill=(0, 0, 0))
    # nose points the way it faces
    d.polygon([(cx + face * r, cy), (cx + face * r * 1.35, cy + r * 0.15), (cx + face * r, cy + r * 0.3)],
              fill=(250, 120, 120))


def draw_arrow(d, box, face, colour):
    x, y, w, h = box
    cy = y + h / 2
    tip = x + w * (0.85 if face > 0 else 0.15)
    tail = x + w * (0.15 if face > 0 else 0.85)
    d.line([(tail, cy), (tip, cy)], fill=(255, 255, 255), width=max(1, int(h * 0.1)))
    d.polygon([(tip, cy), (tip - face * w * 0.2, cy - h * 0.2), (tip - face * w * 0.2, cy + h * 0.2)],
              fill=(255, 255, 255))


def draw_ball(d, box, face, colour):
    x, y, w, h = box
    m = min(w, h) * 0.12
    d.ellipse([x + m, y + m, x + w - m, y + h - m], fill=shade(colour, 1.3), outline=(255, 255, 255))


FIGURES = {"heroine": draw_heroine, "enemy": draw_enemy, "arrow": draw_arrow, "ball": draw_ball}


def draw_cell(d, box, number, colour, face=0, figure=None, tag="", word="", see_through=False, clear=False, top=False,
              plain=False):
    x, y, w, h = box
    if w <= 0 or h <= 0:
        return
    if plain:
        d.rectangle([x, y, x + w - 1, y + h - 1], fill=tuple(colour[:3]) + (255,))
        return
    fill = shade(colour, 0.85 if number % 2 else 1.0)
    # A figure stands on a see-through cell, so the stage shows around it; the outline stays.
    if see_through:
        d.rectangle([x, y, x + w - 1, y + h - 1], fill=(255, 255, 255, 70), outline=(255, 255, 255, 255), width=2)
        return
    if clear:
        d.rectangle([x, y, x + w - 1, y + h - 1], fill=(0, 0, 0, 0))
    else:
        d.rectangle([x, y, x + w - 1, y + h - 1], fill=fill + (60 if figure else 255,), outline=(20, 20, 20, 255))
    if figure:
        FIGURES[figure](d, box, face if face else 1, colour)
    text = f"{tag}{number}"
    if face:
        text += ">" if face > 0 else "<"
    px = max(8, min(int(min(w, h) * 0.3), 22))
    if word:
        # a panel or a menu word: written large in the middle (or at the top), the number stays small
        lines = word.split("\n")
        size = max(8, min(int(h * 0.6 / len(lines)), 40, int(w * 1.6 / max(1, max(map(len, lines))))))
        font = label_font(size)
        left, text_top, right, text_bottom = d.multiline_textbbox((0, 0), word, font=font, align="center")
        ty = y + size // 2 if top else y + (h - (text_bottom - text_top)) / 2
        d.multiline_text((x + (w - (right - left)) / 2, ty - text_top), word, font=font,
                         fill=(255, 255, 255, 255), stroke_width=2 if size > 14 else 1,
                         stroke_fill=(0, 0, 0, 255), align="center", spacing=size // 2)
        px = min(px, 10)
    d.text((x + 2, y + 1), text, font=label_font(px), fill=(255, 255, 255, 255), stroke_width=1,
           stroke_fill=(0, 0, 0, 255))


def draw_sheet(spec) -> Image.Image:
    img = Image.new("RGBA", (spec.width, spec.height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    colour = spec.colour or sheet_colour(spec.path)
    if spec.painter:
        spec.painter(img, d, spec, colour)
        return img
    d.rectangle([0, 0, spec.width - 1, spec.height - 1], fill=shade(colour, 0.45) + (255,))
    regions = spec.regions or []
    if not regions:
        from ..manifest.images import Cells
        regions = [Cells(0, 0, spec.grid, spec.grid, cols=spec.width // spec.grid, rows=spec.height // spec.grid)]
    for region in regions:
        for i, box in enumerate(region.boxes()):
            draw_cell(d, box, region.first + i, region.colour or colour, region.face_of(i), region.figure, region.tag,
                      region.text, region.see_through, region.clear, region.top, region.plain)
    return img
