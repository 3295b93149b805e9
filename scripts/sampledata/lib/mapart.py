"""The world map's pictures: stage markers in their three states and the empty plot, road pieces,
the moon shard's twinkle over a complete stage, the shop, the doors to other worlds and the tower.
Each draws into a cell on a clear ground (the map's picture shows round it); `frame` is the
cell's place in its run: the state of a marker, the step of an animation."""
import math

from .drawing import label_font, shade

LINE = (30, 25, 20, 255)
WHITE = (255, 255, 255, 255)


def _star(d, cx, cy, r, fill, points=5, inner=0.45, turn=0.0):
    pts = []
    for k in range(points * 2):
        a = -math.pi / 2 + turn + k * math.pi / points
        rr = r if k % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d.polygon(pts, fill=fill, outline=LINE)


def _platform(d, x, y, w, h, top, side):
    """A round stone platform seen from a little above, filling the box's lower part."""
    d.ellipse([x + 4, y + h * 0.5, x + w - 5, y + h - 2], fill=side + (255,), outline=LINE)
    d.ellipse([x + 4, y + h * 0.42, x + w - 5, y + h - 9], fill=top + (255,), outline=LINE, width=2)


def draw_stage_marker(d, box, face, colour, frame=0):
    """0: a stage not cleared (grey stone, red flag); 1: cleared (blue stone, white check and a
    blue flag); 2: complete, its moon shard found (gold stone, a star); 3: an empty plot (bare
    earth)."""
    x, y, w, h = box
    if frame == 3:
        d.ellipse([x + 16, y + h * 0.55, x + w - 17, y + h - 6], fill=(150, 120, 80, 255), outline=(90, 70, 45, 255),
                  width=2)
        for k in range(5):
            px = x + 24 + k * (w - 48) / 4
            d.ellipse([px - 2, y + h * 0.72 - 2, px + 2, y + h * 0.72 + 2], fill=(110, 85, 55, 255))
        return
    top, side = [((170, 175, 190), (100, 105, 125)), ((90, 160, 235), (40, 90, 160)),
                 ((250, 210, 70), (175, 130, 30))][frame]
    _platform(d, x, y, w, h, top, side)
    # the flag (or the star) stands at the right, clear of her when she stands in the middle
    fx = x + w - 16
    if frame == 2:
        _star(d, fx, y + 18, 15, (255, 230, 60, 255))
    else:
        d.line([(fx, y + 4), (fx, y + h * 0.68)], fill=(70, 50, 30, 255), width=3)
        flag = (220, 40, 40, 255) if frame == 0 else (60, 110, 230, 255)
        d.polygon([(fx + 1, y + 4), (fx + 1, y + 22), (fx - 17, y + 13)], fill=flag, outline=LINE)
    if frame >= 1:
        # a check mark on the stone's left
        cx, cy = x + 17, y + h * 0.64
        d.line([(cx - 8, cy - 2), (cx - 2, cy + 6), (cx + 10, cy - 10)], fill=(40, 40, 40, 255), width=6)
        d.line([(cx - 8, cy - 2), (cx - 2, cy + 6), (cx + 10, cy - 10)], fill=WHITE, width=3)


def draw_road(d, box, face, colour, frame=0):
    """A piece of road: packed earth with darker edges and a dashed middle."""
    x, y, w, h = box
    d.rectangle([x, y, x + w - 1, y + h - 1], fill=(215, 185, 125, 255))
    d.line([(x, y), (x + w - 1, y)], fill=(120, 90, 50, 255), width=2)
    d.line([(x, y + h - 1), (x + w - 1, y + h - 1)], fill=(120, 90, 50, 255), width=2)
    for dx in range(6, w - 6, 16):
        d.line([(x + dx, y + h // 2), (x + dx + 7, y + h // 2)], fill=(250, 240, 210, 255), width=2)


def draw_moon_twinkle(d, box, face, colour, frame=0):
    """The moon shard found here: a crescent over the marker, with a sparkle going round it."""
    x, y, w, h = box
    cx, cy, r = x + w / 2, y + 15, 12
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(255, 235, 120, 255), outline=LINE)
    d.ellipse([cx - r + 7, cy - r - 3, cx + r + 7, cy + r - 3], fill=(0, 0, 0, 0))
    if frame > 0:
        a = frame * math.pi / 3.5
        _star(d, cx + 20 * math.cos(a), cy + 9 * math.sin(a), 6, WHITE, points=4, inner=0.35)


def draw_shop(d, box, face, colour, frame=0):
    """A little shop: a striped awning, a sign, a window and an open door."""
    x, y, w, h = box
    wall, roof = (240, 225, 190, 255), (220, 70, 70, 255)
    d.rectangle([x + 8, y + 40, x + w - 9, y + h - 4], fill=wall, outline=LINE, width=2)
    d.polygon([(x + 2, y + 42), (x + w / 2, y + 14), (x + w - 3, y + 42)], fill=roof, outline=LINE)
    for k in range(5):
        sx = x + 8 + k * (w - 16) / 5
        d.rectangle([sx, y + 40, sx + (w - 16) / 10, y + 50], fill=WHITE if k % 2 else roof)
    d.rectangle([x + 8, y + 40, x + w - 9, y + 50], outline=LINE)
    d.rectangle([x + 12, y + 56, x + 32, y + 74], fill=(150, 200, 240, 255), outline=LINE)
    d.rectangle([x + w - 34, y + 58, x + w - 16, y + h - 4], fill=(120, 70, 30, 255), outline=LINE)
    d.rounded_rectangle([x + 10, y, x + w - 11, y + 18], radius=5, fill=(250, 220, 90, 255), outline=LINE, width=2)
    font = label_font(14)
    tw = d.textlength("SHOP", font=font)
    d.text((x + (w - tw) / 2, y + 1), "SHOP", font=font, fill=(90, 40, 20, 255))


def _door(d, box, frame, glow, sign):
    """A door standing in an arch, its light pulsing with `frame`, and a sign over it."""
    x, y, w, h = box
    pulse = 0.85 + 0.15 * math.sin(frame * math.pi / 3.5)
    d.rounded_rectangle([x + 14, y + 18, x + w - 15, y + h - 3], radius=18, fill=(120, 115, 130, 255), outline=LINE,
                        width=2)
    d.rounded_rectangle([x + 22, y + 26, x + w - 23, y + h - 3], radius=12,
                        fill=shade(glow, pulse) + (255,), outline=LINE, width=2)
    d.ellipse([x + w - 34, y + h * 0.62, x + w - 28, y + h * 0.62 + 6], fill=(250, 220, 80, 255))
    font = label_font(15)
    tw = d.textlength(sign, font=font)
    # from the cell's second row on: the map menu's panel ends on the first
    d.rounded_rectangle([x + (w - tw) / 2 - 5, y + 1, x + (w + tw) / 2 + 5, y + 20], radius=4,
                        fill=(250, 240, 210, 255), outline=LINE, width=2)
    d.text((x + (w - tw) / 2, y + 2), sign, font=font, fill=(60, 40, 20, 255))


def draw_next_world(d, box, face, colour, frame=0):
    _door(d, box, frame, (255, 220, 120), "→")


def draw_previous_world(d, box, face, colour, frame=0):
    _door(d, box, frame, (170, 200, 255), "←")


def draw_world_select(d, box, face, colour, frame=0):
    _door(d, box, frame, (255, 170, 230), "☆")


def draw_tower(d, box, face, colour, frame=0):
    """A tall stone tower with windows and a pointed roof."""
    x, y, w, h = box
    d.rectangle([x + 14, y + 50, x + w - 15, y + h - 3], fill=(150, 140, 150, 255), outline=LINE, width=2)
    for ry in range(int(y + 62), int(y + h - 30), 24):
        for rx in (x + 24, x + w - 36):
            d.rectangle([rx, ry, rx + 11, ry + 14], fill=(250, 220, 120, 255), outline=LINE)
    d.polygon([(x + 6, y + 52), (x + w / 2, y + 2), (x + w - 7, y + 52)], fill=(90, 60, 130, 255), outline=LINE)
    d.rounded_rectangle([x + w / 2 - 12, y + h - 36, x + w / 2 + 12, y + h - 3], radius=10, fill=(90, 55, 25, 255),
                        outline=LINE)


FIGURES = {
    "stage marker": draw_stage_marker, "road": draw_road, "moon twinkle": draw_moon_twinkle, "shop": draw_shop,
    "next world": draw_next_world, "previous world": draw_previous_world, "world select": draw_world_select,
    "tower": draw_tower,
}
