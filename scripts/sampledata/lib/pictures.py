"""Whole pictures and icons: the title's backdrop, the event pictures of the talks, the game over
backdrop, the wipe's two pictures, the magic icons, the stage clear's roulette, the staff roll's
plates. Each draws into a cell (x, y, w, h) like the other figures; `frame` is the cell's place in
its run."""
import math

from . import figures, mapart, objectart
from .drawing import label_font, shade

LINE = (30, 25, 20, 255)


def _sky(d, box, top, bottom, steps=48):
    x, y, w, h = box
    for k in range(steps):
        t = k / (steps - 1)
        c = tuple(int(a * (1 - t) + b * t) for a, b in zip(top, bottom))
        d.rectangle([x, y + h * k / steps, x + w - 1, y + h * (k + 1) / steps], fill=c + (255,))


def _hills(d, box, colour, base, amp, waves, phase=0.0):
    x, y, w, h = box
    pts = [(x, y + h)]
    for k in range(0, 101):
        fx = k / 100
        hy = base - amp * sum(wt * math.sin(c * 2 * math.pi * fx + phase * (i + 1)) for i, (c, wt) in enumerate(waves))
        pts.append((x + w * fx, y + h * hy))
    pts.append((x + w, y + h))
    d.polygon(pts, fill=tuple(colour) + (255,))


def _stars(d, box, count, seed):
    x, y, w, h = box
    for k in range(count):
        sx = x + ((k * 7919 + seed * 104729) % 997) / 997 * w
        sy = y + ((k * 6151 + seed * 3571) % 991) / 991 * h * 0.5
        r = 1 + (k % 3 == 0)
        d.ellipse([sx - r, sy - r, sx + r, sy + r], fill=(255, 250, 220, 255))


def _moon(d, cx, cy, r, sky):
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(255, 245, 200, 255))
    d.ellipse([cx - r * 0.55, cy - r * 1.1, cx + r * 1.45, cy + r * 0.9], fill=tuple(sky) + (255,))


def title_scene(d, box, face, colour, frame=0, count=1):
    """The title's backdrop: a moonlit meadow under a starry sky, the moon tower on the hill."""
    x, y, w, h = box
    _sky(d, box, (25, 25, 70), (120, 90, 150))
    _stars(d, box, 80, 3)
    d.ellipse([x + w * 0.78 - 40, y + h * 0.16 - 40, x + w * 0.78 + 40, y + h * 0.16 + 40], fill=(255, 248, 215, 255))
    _hills(d, box, (70, 70, 120), 0.72, 0.06, ((2, 0.6), (5, 0.3)), 0.4)
    mapart.draw_tower(d, (x + w * 0.08, y + h * 0.3, 85, 248), 1, colour)
    _hills(d, box, (50, 100, 70), 0.85, 0.04, ((3, 0.6), (7, 0.3)), 1.1)
    for k in range(30):  # flowers in the grass
        fx = x + ((k * 37) % 100) / 100 * w
        fy = y + h * (0.88 + ((k * 13) % 10) / 100)
        d.ellipse([fx - 2, fy - 2, fx + 2, fy + 2], fill=(250, 230, 120, 255) if k % 2 else (240, 160, 200, 255))


def backdrop(d, box, face, colour, frame=0, count=1):
    """A quiet dark backdrop (the game over screen): a deep blue fading to black at the edges."""
    x, y, w, h = box
    _sky(d, box, (30, 30, 60), (8, 8, 20))
    _stars(d, box, 40, 7)


def wipe_moon(d, box, face, colour, frame=0, count=1):
    x, y, w, h = box
    _sky(d, box, (20, 20, 60), (80, 60, 120))
    _stars(d, box, 40, 5)
    _moon(d, x + w / 2, y + h / 2, min(w, h) * 0.25, (50, 40, 90))


def wipe_heroine(d, box, face, colour, frame=0, count=1):
    x, y, w, h = box
    _sky(d, box, (250, 200, 150), (250, 235, 200))
    figures.draw_heroine(d, (x + w * 0.35, y + h * 0.2, w * 0.3, h * 0.7), 1, colour)


# Who each event picture shows, standing in a row (the talk says what happens).
EVENT_CAST = {
    "asuka01": ("Dodeza", "Asuka"), "tubaki01": ("Dodeza", "Tubaki"), "hina01": ("Dodeza", "Hina"),
    "asuka02": ("Dodeza", "Asuka"), "tubaki02": ("Dodeza", "Tubaki"), "hina02": ("Dodeza", "Hina"),
    "verohina": ("Hina",), "normalend01": ("Dodeza", "Hina"), "normalend02": ("Dodeza", "Asuka", "Tubaki", "Hina"),
    "falilu": ("Falilina", "Lusha"), "tou": (), "lusha01": ("Lusha",), "hina03": ("Hina", "Dodeza"),
    "lusha03": ("Lusha", "Falilina"), "falilu02": ("Falilina", "Lusha"), "exend": ("Dodeza", "Hina", "Falilina", "Lusha"),
    "omake01": ("Dodeza",), "omake02": ("Asuka", "Tubaki"), "omake03": ("Hina", "Dodeza"), "omake04": ("Sheep", "Princess"),
}


def event_scene(name):
    """An event picture: an evening sky over a hill (the moon tower for "tou"), and the cast of
    the scene standing on it, each facing the middle."""
    def draw(d, box, face, colour, frame=0, count=1):
        x, y, w, h = box
        night = name in ("tou", "falilu", "falilu02", "lusha01", "lusha03", "exend", "hina03")
        sky = ((25, 25, 70), (110, 80, 140)) if night else ((120, 170, 230), (250, 220, 180))
        _sky(d, box, *sky)
        if night:
            _stars(d, box, 60, len(name))
            _moon(d, x + w * 0.8, y + h * 0.18, 40, sky[0])
        _hills(d, box, (70, 120, 80) if not night else (55, 60, 95), 0.78, 0.05, ((2, 0.6), (5, 0.3)), len(name) * 0.3)
        if name == "tou":
            mapart.draw_tower(d, (x + w * 0.45, y + h * 0.25, 85 * 1.4, 248 * 1.4), 1, colour)
            return
        cast = EVENT_CAST.get(name, ("Dodeza",))
        n = len(cast)
        for k, who in enumerate(cast):
            cx = x + w * (k + 1) / (n + 1)
            fw, fh = 130, 260
            faces = 1 if cx < x + w / 2 else -1
            if who in ("Sheep",):
                figures.draw_portrait(d, (cx - fw / 2, y + h * 0.3, fw, fh * 0.8), faces, colour, who)
            else:
                figures.draw_heroine(d, (cx - fw / 2, y + h * 0.8 - fh, fw, fh), faces, colour, who)
    return draw


# ---- the magic icons: a simple symbol each, on a round badge of its own colour ----

MAGIC_COLOURS = [
    (120, 120, 130), (230, 90, 50), (110, 200, 170), (120, 190, 240), (170, 175, 200), (240, 150, 190),
    (190, 140, 80), (220, 70, 70), (240, 180, 70), (250, 230, 110), (140, 200, 250), (90, 90, 100),
    (250, 220, 80), (150, 200, 90), (150, 130, 110), (170, 140, 250), (240, 220, 60), (200, 120, 200),
    (230, 120, 80), (120, 140, 220), (100, 210, 120), (160, 120, 200), (240, 110, 140), (100, 150, 230),
    (200, 100, 60), (250, 210, 60), (200, 240, 250), (140, 140, 150), (140, 140, 150), (140, 140, 150),
]


def _sym_flame(d, cx, cy, r):
    d.ellipse([cx - r * 0.55, cy - r * 0.1, cx + r * 0.55, cy + r * 0.85], fill=(255, 240, 200, 255))
    d.polygon([(cx - r * 0.55, cy + r * 0.35), (cx + r * 0.1, cy - r * 0.9), (cx + r * 0.55, cy + r * 0.35)],
              fill=(255, 240, 200, 255))
    d.ellipse([cx - r * 0.25, cy + r * 0.25, cx + r * 0.25, cy + r * 0.7], fill=(250, 150, 60, 255))


def _sym_swirl(d, cx, cy, r):
    for k in range(3):
        rr = r * (0.9 - 0.25 * k)
        d.arc([cx - rr, cy - rr * 0.6 + k * r * 0.15, cx + rr, cy + rr * 0.6 + k * r * 0.15], 200, 520 - 40 * k,
              fill=(255, 255, 255, 255), width=max(2, int(r * 0.15)))


def _sym_snow(d, cx, cy, r):
    for k in range(3):
        a = k * math.pi / 3
        d.line([(cx - r * math.cos(a), cy - r * math.sin(a)), (cx + r * math.cos(a), cy + r * math.sin(a))],
               fill=(255, 255, 255, 255), width=max(2, int(r * 0.16)))


def _sym_sword(d, cx, cy, r):
    d.polygon([(cx - r * 0.12, cy + r * 0.3), (cx - r * 0.12, cy - r * 0.7), (cx, cy - r * 0.95), (cx + r * 0.12, cy - r * 0.7),
               (cx + r * 0.12, cy + r * 0.3)], fill=(245, 245, 255, 255), outline=LINE)
    d.rectangle([cx - r * 0.45, cy + r * 0.3, cx + r * 0.45, cy + r * 0.42], fill=(230, 190, 70, 255), outline=LINE)
    d.rectangle([cx - r * 0.08, cy + r * 0.42, cx + r * 0.08, cy + r * 0.85], fill=(120, 70, 40, 255))


def _sym_small(d, cx, cy, r):
    figures.draw_heroine(d, (cx - r * 0.35, cy - r * 0.1, r * 0.7, r * 0.95), 1, (0, 0, 0))
    d.polygon([(cx, cy - r * 0.9), (cx - r * 0.25, cy - r * 0.45), (cx + r * 0.25, cy - r * 0.45)], fill=(255, 255, 255, 255))


def _sym_broom(d, cx, cy, r):
    d.line([(cx - r * 0.8, cy + r * 0.5), (cx + r * 0.6, cy - r * 0.6)], fill=(120, 75, 35, 255), width=max(2, int(r * 0.14)))
    d.polygon([(cx - r * 0.55, cy + r * 0.3), (cx - r * 0.95, cy + r * 0.95), (cx - r * 0.2, cy + r * 0.75)],
              fill=(240, 210, 110, 255), outline=LINE)


def _sym_crosshair(d, cx, cy, r):
    d.ellipse([cx - r * 0.6, cy - r * 0.6, cx + r * 0.6, cy + r * 0.6], outline=(255, 255, 255, 255), width=max(2, int(r * 0.12)))
    for a in range(4):
        ca, sa = math.cos(a * math.pi / 2), math.sin(a * math.pi / 2)
        d.line([(cx + ca * r * 0.3, cy + sa * r * 0.3), (cx + ca * r * 0.95, cy + sa * r * 0.95)], fill=(255, 255, 255, 255),
               width=max(2, int(r * 0.1)))


def _sym_ball(d, cx, cy, r):
    d.ellipse([cx - r * 0.6, cy - r * 0.6, cx + r * 0.6, cy + r * 0.6], fill=(250, 240, 220, 255), outline=LINE)
    d.arc([cx - r * 0.6, cy - r * 0.6, cx + r * 0.6, cy + r * 0.6], 200, 340, fill=(200, 80, 110, 255), width=max(2, int(r * 0.2)))


def _sym_sun(d, cx, cy, r):
    for k in range(8):
        a = k * math.pi / 4
        d.line([(cx + r * 0.5 * math.cos(a), cy + r * 0.5 * math.sin(a)), (cx + r * 0.9 * math.cos(a), cy + r * 0.9 * math.sin(a))],
               fill=(255, 255, 255, 255), width=max(2, int(r * 0.12)))
    d.ellipse([cx - r * 0.4, cy - r * 0.4, cx + r * 0.4, cy + r * 0.4], fill=(255, 255, 230, 255))


def _sym_wing(d, cx, cy, r):
    for k in range(3):
        d.arc([cx - r * 0.9, cy - r * 0.7 + k * r * 0.3, cx + r * 0.5, cy + r * 0.5 + k * r * 0.3], 250, 360,
              fill=(255, 255, 255, 255), width=max(2, int(r * 0.13)))
    d.polygon([(cx + r * 0.1, cy - r * 0.9), (cx + r * 0.55, cy - r * 0.35), (cx - r * 0.35, cy - r * 0.35)],
              fill=(255, 255, 255, 255))


def _sym_bomb(d, cx, cy, r):
    d.ellipse([cx - r * 0.55, cy - r * 0.4, cx + r * 0.55, cy + r * 0.7], fill=(40, 40, 50, 255), outline=(255, 255, 255, 255))
    d.line([(cx + r * 0.2, cy - r * 0.35), (cx + r * 0.5, cy - r * 0.8)], fill=(200, 160, 90, 255), width=max(2, int(r * 0.1)))
    d.ellipse([cx + r * 0.4, cy - r * 0.95, cx + r * 0.65, cy - r * 0.7], fill=(255, 220, 80, 255))


def _sym_spark(d, cx, cy, r):
    mapart._star(d, cx, cy, r * 0.9, (255, 255, 240, 255), points=4, inner=0.3)


def _sym_arrow(d, cx, cy, r):
    d.line([(cx - r * 0.8, cy + r * 0.6), (cx + r * 0.5, cy - r * 0.5)], fill=(255, 255, 255, 255), width=max(2, int(r * 0.14)))
    d.polygon([(cx + r * 0.85, cy - r * 0.85), (cx + r * 0.2, cy - r * 0.6), (cx + r * 0.6, cy - r * 0.2)], fill=(255, 255, 255, 255))


def _sym_rock(d, cx, cy, r):
    d.polygon([(cx - r * 0.7, cy + r * 0.2), (cx - r * 0.3, cy - r * 0.55), (cx + r * 0.4, cy - r * 0.5), (cx + r * 0.7, cy + r * 0.1),
               (cx + r * 0.3, cy + r * 0.6), (cx - r * 0.4, cy + r * 0.6)], fill=(200, 190, 175, 255), outline=LINE)


def _sym_shock(d, cx, cy, r):
    d.ellipse([cx - r * 0.5, cy - r * 0.5, cx + r * 0.5, cy + r * 0.5], fill=(230, 230, 255, 255), outline=LINE)
    d.line([(cx - r * 0.2, cy - r * 0.35), (cx + r * 0.1, cy - r * 0.05), (cx - r * 0.1, cy + r * 0.05), (cx + r * 0.2, cy + r * 0.35)],
           fill=(120, 90, 220, 255), width=max(2, int(r * 0.1)))


def _sym_bolt(d, cx, cy, r):
    d.polygon([(cx + r * 0.2, cy - r * 0.95), (cx - r * 0.5, cy + r * 0.1), (cx - r * 0.05, cy + r * 0.1), (cx - r * 0.25, cy + r * 0.95),
               (cx + r * 0.5, cy - r * 0.15), (cx + r * 0.05, cy - r * 0.15)], fill=(255, 250, 200, 255), outline=LINE)


def _sym_hand(d, cx, cy, r):
    d.rounded_rectangle([cx - r * 0.45, cy - r * 0.2, cx + r * 0.45, cy + r * 0.75], radius=r * 0.2, fill=(255, 240, 225, 255),
                        outline=LINE)
    for k in range(4):
        fx = cx - r * 0.36 + k * r * 0.24
        d.rounded_rectangle([fx - r * 0.09, cy - r * 0.8, fx + r * 0.09, cy], radius=r * 0.08, fill=(255, 240, 225, 255),
                            outline=LINE)


def _sym_fist(d, cx, cy, r):
    d.rounded_rectangle([cx - r * 0.55, cy - r * 0.45, cx + r * 0.55, cy + r * 0.5], radius=r * 0.25, fill=(230, 50, 50, 255),
                        outline=LINE, width=2)
    d.line([(cx - r * 0.2, cy - r * 0.45), (cx - r * 0.2, cy)], fill=LINE, width=2)
    d.line([(cx + r * 0.15, cy - r * 0.45), (cx + r * 0.15, cy)], fill=LINE, width=2)


def _sym_clock(d, cx, cy, r):
    d.ellipse([cx - r * 0.7, cy - r * 0.7, cx + r * 0.7, cy + r * 0.7], fill=(255, 255, 255, 255), outline=LINE, width=2)
    d.line([(cx, cy), (cx, cy - r * 0.5)], fill=LINE, width=max(2, int(r * 0.1)))
    d.line([(cx, cy), (cx + r * 0.35, cy)], fill=LINE, width=max(2, int(r * 0.1)))


def _sym_fast(d, cx, cy, r):
    for k in (-0.35, 0.25):
        d.polygon([(cx + r * k - r * 0.3, cy - r * 0.6), (cx + r * k + r * 0.35, cy), (cx + r * k - r * 0.3, cy + r * 0.6)],
                  fill=(255, 255, 255, 255), outline=LINE)


def _sym_slow(d, cx, cy, r):
    d.ellipse([cx - r * 0.55, cy - r * 0.45, cx + r * 0.35, cy + r * 0.45], fill=(240, 220, 190, 255), outline=LINE, width=2)
    d.arc([cx - r * 0.35, cy - r * 0.25, cx + r * 0.15, cy + r * 0.25], 0, 300, fill=LINE, width=2)
    d.ellipse([cx + r * 0.3, cy + r * 0.05, cx + r * 0.8, cy + r * 0.45], fill=(200, 230, 170, 255), outline=LINE)


def _sym_heal(d, cx, cy, r):
    figures.draw_heart(d, (cx - r, cy - r, 2 * r, 2 * r), 1, (0, 0, 0))
    d.rectangle([cx - r * 0.08, cy - r * 0.35, cx + r * 0.08, cy + r * 0.15], fill=(255, 255, 255, 255))
    d.rectangle([cx - r * 0.25, cy - r * 0.18, cx + r * 0.25, cy - r * 0.02], fill=(255, 255, 255, 255))


def _sym_rain(d, cx, cy, r):
    for ox, oy in ((-0.35, -0.3), (0.0, -0.45), (0.35, -0.3)):
        d.ellipse([cx + r * (ox - 0.3), cy + r * (oy - 0.25), cx + r * (ox + 0.3), cy + r * (oy + 0.25)], fill=(255, 255, 255, 255))
    for k in range(4):
        dx = cx - r * 0.45 + k * r * 0.3
        d.line([(dx, cy + r * 0.05), (dx - r * 0.12, cy + r * 0.6)], fill=(255, 255, 255, 255), width=max(2, int(r * 0.1)))


def _sym_hammer(d, cx, cy, r):
    d.line([(cx - r * 0.6, cy + r * 0.7), (cx + r * 0.2, cy - r * 0.1)], fill=(120, 75, 35, 255), width=max(2, int(r * 0.16)))
    d.polygon([(cx - r * 0.05, cy - r * 0.75), (cx + r * 0.75, cy + r * 0.05), (cx + r * 0.45, cy + r * 0.35),
               (cx - r * 0.35, cy - r * 0.45)], fill=(180, 180, 195, 255), outline=LINE)


def _sym_shield(d, cx, cy, r):
    d.polygon([(cx - r * 0.6, cy - r * 0.6), (cx + r * 0.6, cy - r * 0.6), (cx + r * 0.55, cy + r * 0.1), (cx, cy + r * 0.85),
               (cx - r * 0.55, cy + r * 0.1)], fill=(255, 240, 150, 255), outline=LINE)
    mapart._star(d, cx, cy - r * 0.05, r * 0.35, (240, 150, 40, 255))


def _sym_purify(d, cx, cy, r):
    d.ellipse([cx - r * 0.3, cy - r * 0.05, cx + r * 0.3, cy + r * 0.65], fill=(255, 255, 255, 255))
    d.polygon([(cx - r * 0.3, cy + r * 0.25), (cx, cy - r * 0.7), (cx + r * 0.3, cy + r * 0.25)], fill=(255, 255, 255, 255))
    mapart._star(d, cx + r * 0.5, cy - r * 0.5, r * 0.25, (255, 255, 255, 255), points=4, inner=0.3)


# By spell number (the manifest's MAGIC_NAMES); none for "none" and the unnamed ones.
MAGIC_SYMBOLS = [None, _sym_flame, _sym_swirl, _sym_snow, _sym_sword, _sym_small, _sym_broom, _sym_crosshair,
                 _sym_ball, _sym_sun, _sym_wing, _sym_bomb, _sym_spark, _sym_arrow, _sym_rock, _sym_shock, _sym_bolt,
                 _sym_hand, _sym_fist, _sym_clock, _sym_fast, _sym_slow, _sym_heal, _sym_rain, _sym_hammer, _sym_shield,
                 _sym_purify]


def magic_icon(d, box, face, colour, frame=0, count=1):
    """The icon of spell `frame`: its symbol on a round badge of its colour; the empty slot (no
    spell) a faint ring."""
    x, y, w, h = box
    cx, cy, r = x + w / 2, y + h / 2, min(w, h) * 0.44
    symbol = MAGIC_SYMBOLS[frame] if frame < len(MAGIC_SYMBOLS) else None
    if symbol is None:
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(60, 60, 80, 120), outline=(200, 200, 220, 200), width=2)
        return
    c = MAGIC_COLOURS[frame]
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=c + (255,), outline=LINE, width=max(2, int(r * 0.06)))
    d.ellipse([cx - r * 0.85, cy - r * 0.85, cx + r * 0.85, cy + r * 0.85], outline=shade(c, 1.3) + (255,),
              width=max(1, int(r * 0.05)))
    symbol(d, cx, cy, r * 0.7)


# ---- the stage clear's roulette ----

ROULETTE = {1: [1, 2, 4, 6, 2, 3, 2, 7, 2, 4, 6, 3, 2, 7, 1], 2: [2, 8, 3, 4, 3, 7, 4, 2, 5, 6, 3, 4, 3, 7, 2]}
PAYOUT = {1: ("coin", 1), 2: ("coin", 10), 3: ("coin", 30), 4: ("coin", 50), 5: ("coin", 100), 6: ("life", 1),
          7: ("life", 3), 8: ("life", 5)}


def roulette(strip):
    """A cell of the roulette's strip (one held spell or two): what it pays, a coin or her face,
    with how many."""
    def draw(d, box, face, colour, frame=0, count=1):
        x, y, w, h = box
        d.rounded_rectangle([x + 1, y + 1, x + w - 2, y + h - 2], radius=8, fill=(250, 245, 230, 255), outline=LINE, width=2)
        what, n = PAYOUT[ROULETTE[strip][frame % 15]]
        icon = (x + 8, y + 6, w - 16, h * 0.55)
        if what == "coin":
            objectart.coin(d, icon, 1, colour)
        else:
            objectart.oneup(d, icon, 1, colour)
        font = label_font(16)
        word = f"x{n}"
        tw = d.textlength(word, font=font)
        d.text((x + (w - tw) / 2, y + h - 24), word, font=font, fill=(60, 40, 20, 255))
    return draw


def roulette_box(d, box, face, colour, frame=0, count=1):
    """The roulette's frame: a gold border with a clear window where the game shows the strip."""
    x, y, w, h = box
    d.rounded_rectangle([x + 1, y + 1, x + w - 2, y + h - 2], radius=10, fill=(230, 180, 60, 255), outline=LINE, width=2)
    d.rectangle([x + 8, y + 27, x + 8 + 65, y + 27 + 65], fill=(0, 0, 0, 0), outline=LINE, width=2)
    for k in range(3):
        d.ellipse([x + 20 + k * 18, y + 8, x + 28 + k * 18, y + 16], fill=(250, 80, 80, 255) if k == 1 else (255, 240, 200, 255))


def plate(d, box, face, colour, frame=0, count=1):
    """A wooden board (the staff roll's plates, with their words written over them)."""
    x, y, w, h = box
    d.rounded_rectangle([x + 2, y + 2, x + w - 3, y + h - 3], radius=12, fill=(160, 105, 55, 255), outline=(70, 40, 15, 255),
                        width=3)
    d.rounded_rectangle([x + 10, y + 10, x + w - 11, y + h - 11], radius=8, outline=(200, 150, 90, 255), width=2)


def shop_interior(d, box, face, colour, frame=0, count=1):
    """The shop's back wall: warm planks and two shelves of jars and books."""
    x, y, w, h = box
    d.rectangle([x, y, x + w - 1, y + h - 1], fill=(200, 160, 110, 255))
    for k in range(0, int(w), 40):
        d.line([(x + k, y), (x + k, y + h - 1)], fill=(180, 140, 95, 255), width=2)
    for row, sy in enumerate((y + h * 0.35, y + h * 0.75)):
        d.rectangle([x, sy, x + w - 1, sy + 10], fill=(130, 85, 45, 255), outline=LINE)
        for k in range(14):
            ix = x + 20 + k * (w - 40) / 14
            c = MAGIC_COLOURS[(k * 5 + row * 3) % 27 + 1]
            if (k + row) % 3:
                d.rounded_rectangle([ix, sy - 34, ix + 26, sy - 1], radius=6, fill=c + (255,), outline=LINE)
                d.rectangle([ix + 8, sy - 40, ix + 18, sy - 33], fill=(160, 110, 60, 255), outline=LINE)
            else:
                d.rectangle([ix, sy - 38, ix + 12, sy - 1], fill=c + (255,), outline=LINE)
                d.rectangle([ix + 13, sy - 34, ix + 24, sy - 1], fill=shade(c, 0.7) + (255,), outline=LINE)


def tab(d, box, face, colour, frame=0, count=1):
    """The little tab the screens slide in at their left: a ribbon with a point."""
    x, y, w, h = box
    d.polygon([(x, y + 2), (x + w - 1, y + 2), (x + w - 1, y + h - 3), (x + w / 2, y + h - 12), (x, y + h - 3)],
              fill=shade(colour, 1.2) + (255,), outline=LINE)
    mapart._star(d, x + w / 2, y + h * 0.35, min(w, h) * 0.25, (255, 255, 255, 255))


FIGURES = {
    "title scene": title_scene, "backdrop": backdrop, "wipe moon": wipe_moon, "wipe heroine": wipe_heroine,
    "magic icon": magic_icon, "roulette 1": roulette(1), "roulette 2": roulette(2), "roulette box": roulette_box,
    "plate": plate, "tab": tab, "shop interior": shop_interior,
}
FIGURES.update({f"event {name}": event_scene(name) for name in EVENT_CAST})
