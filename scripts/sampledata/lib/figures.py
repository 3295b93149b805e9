"""The figures many sheets share, each drawn inside a box (x, y, w, h) facing +1 (right) or -1
(left): the girls in their own dress and hair (and their portraits), the enemy and the mid-bosses,
the heart, the arrow, the ball, the ring, the frame and the speech bubble."""
import math

from .. import config
from .drawing import label_font, shade


def draw_heroine(d, box, face, colour, who="Dodeza", dark=False, dress=None, hat=False):
    """A standing girl in `who`'s dress and hair (the heroine herself unless told otherwise); the
    heroine holds her staff the way she faces, the others reach out a hand. `dark`: her shadow
    double, in dimmed colours with red eyes. `dress`: a girl of no name in a dress of that colour
    (and `hat`: a pointed hat of it), her hair a darker shade of it."""
    x, y, w, h = box
    if dress is not None:
        who, dress, hair, style = "", tuple(dress[:3]), shade(dress, 0.45), "bangs"
    else:
        dress, hair, style = character_colours(who, dark)
    skin = shade(SKIN, 0.55) if dark else SKIN
    line = (40, 0, 20, 255)
    cx = x + w / 2
    s = min(w, h * 0.6)
    head_r = s * 0.22
    head_y = y + h * 0.28
    # dress, with a lighter hem so the shape reads on any ground
    d.polygon([(cx, head_y + head_r * 0.8), (cx - s * 0.32, y + h * 0.86), (cx + s * 0.32, y + h * 0.86)],
              fill=dress + (255,), outline=line)
    d.line([(cx - s * 0.3, y + h * 0.845), (cx + s * 0.3, y + h * 0.845)], fill=shade(dress, 1.5) + (255,),
           width=max(1, int(s * 0.05)))
    # legs
    for side in (-1, 1):
        d.line([(cx + side * s * 0.12, y + h * 0.86), (cx + side * s * 0.12, y + h * 0.97)], fill=(60, 30, 30, 255),
               width=max(1, int(s * 0.06)))
    # the arm the way she faces: the heroine's holds her staff
    ay = head_y + head_r * 1.9
    d.line([(cx, ay), (cx + face * s * 0.45, ay - s * 0.05)], fill=skin + (255,), width=max(1, int(s * 0.07)))
    if who == "Dodeza":
        d.line([(cx + face * s * 0.45, ay - s * 0.35), (cx + face * s * 0.45, ay + s * 0.25)], fill=(120, 80, 30, 255),
               width=max(1, int(s * 0.05)))
    draw_head(d, cx, head_y, head_r, face, hair, style, line, skin, (200, 20, 20) if dark else (20, 20, 80))
    if hat:
        d.polygon([(cx - head_r * 1.4, head_y - head_r * 0.6), (cx + face * head_r * 0.6, head_y - head_r * 3.0),
                   (cx + head_r * 1.4, head_y - head_r * 0.6)], fill=dress + (255,), outline=line)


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


def draw_heart(d, box, face, colour):
    """A heart: filled (face +1) or its empty frame (face -1)."""
    x, y, w, h = box
    m = min(w, h)
    cx, cy, r = x + w / 2, y + h / 2, m * 0.22
    pts = [(cx, cy + m * 0.4), (cx - m * 0.42, cy - m * 0.02), (cx + m * 0.42, cy - m * 0.02)]
    lobes = [(cx - r, cy - r * 0.6), (cx + r, cy - r * 0.6)]
    if face > 0:
        d.polygon(pts, fill=(235, 50, 80, 255))
        for lx, ly in lobes:
            d.ellipse([lx - r * 1.05, ly - r * 1.05, lx + r * 1.05, ly + r * 1.05], fill=(235, 50, 80, 255))
    else:
        for lx, ly in lobes:
            d.ellipse([lx - r * 1.05, ly - r * 1.05, lx + r * 1.05, ly + r * 1.05], fill=(70, 70, 80, 255),
                      outline=(230, 230, 230, 255))
        d.polygon(pts, fill=(70, 70, 80, 255))


def draw_ring(d, box, face, colour):
    x, y, w, h = box
    m = min(w, h) * 0.1
    d.ellipse([x + m, y + m, x + w - m, y + h - m], outline=shade(colour, 1.3) + (255,), width=max(2, int(m * 0.6)))
    d.line([(x + w / 2, y + m), (x + w / 2, y + m * 2.5)], fill=(255, 255, 255, 255), width=3)


def draw_frame(d, box, face, colour):
    """A border round the cell, clear inside (what it is drawn over shows)."""
    x, y, w, h = box
    d.rectangle([x, y, x + w - 1, y + h - 1], outline=(240, 220, 160, 255), width=5)
    d.rectangle([x + 5, y + 5, x + w - 6, y + h - 6], outline=(60, 40, 20, 255), width=1)


def draw_bubble(d, box, face, colour):
    """A speech bubble with its tail at the bottom; its inside stays dark so white words read."""
    x, y, w, h = box
    d.rounded_rectangle([x + 4, y + 4, x + w - 5, y + h - 40], radius=30, fill=(25, 35, 80, 215),
                        outline=(255, 255, 255, 255), width=4)
    cx = x + w * 0.5
    d.polygon([(cx - 30, y + h - 43), (cx + 30, y + h - 43), (cx, y + h - 6)], fill=(25, 35, 80, 215))
    d.line([(cx - 30, y + h - 40), (cx, y + h - 6), (cx + 30, y + h - 40)], fill=(255, 255, 255, 255), width=4)


def draw_midboss(d, box, face, colour, who):
    """A mid-boss as herself: the rabbit-like ones in their own colours and gear, the cactus as a
    cactus, the snow girl and the maid as girls in their dress and hair, the white one as a
    ghost."""
    x, y, w, h = box
    line = (20, 20, 20, 255)
    if who in ("Snow girl", "Maid"):
        draw_heroine(d, box, face, colour, who)
        if who == "Maid":  # a white apron
            cx, s = x + w / 2, min(w, h * 0.6)
            d.polygon([(cx, y + h * 0.5), (cx - s * 0.17, y + h * 0.82), (cx + s * 0.17, y + h * 0.82)],
                      fill=(250, 250, 250, 255), outline=line)
        return
    if who == "cactus":  # a column with two arms and a face at its top
        cx, bw = x + w / 2, w * 0.5
        d.rounded_rectangle([cx - bw / 2, y + 4, cx + bw / 2, y + h - 1], radius=bw / 2, fill=(70, 160, 70, 255),
                            outline=line)
        for k, side in enumerate((-1, 1)):
            ay = y + 30 + k * 25
            ax = cx + side * bw / 2
            x0, x1 = sorted([ax, ax + side * w * 0.22])
            d.rectangle([x0, ay, x1, ay + 6], fill=(70, 160, 70, 255), outline=line)
        ex = cx + face * bw * 0.18
        d.ellipse([ex - 3, y + 12, ex + 3, y + 18], fill=(255, 255, 255, 255), outline=line)
        return
    if who == "Siroma":  # a white ghost, its tail away from where it looks
        cx, r = x + w / 2, min(w, h) * 0.4
        top = y + h * 0.15
        d.pieslice([cx - r, top, cx + r, top + 2 * r], 180, 360, fill=(245, 245, 250, 255), outline=line)
        d.polygon([(cx - r, top + r), (cx + r, top + r), (cx + r - face * r * 0.3, y + h * 0.95),
                   (cx - face * r * 0.9, y + h * 0.85)], fill=(245, 245, 250, 255), outline=line)
        ex = cx + face * r * 0.35
        d.ellipse([ex - r * 0.12, top + r * 0.6, ex + r * 0.12, top + r * 0.95], fill=(30, 30, 60, 255))
        return
    body = MIDBOSS_BODIES[who]
    draw_enemy(d, box, face, body)
    m = min(w, h)
    cx, cy = x + w / 2, y + h * 0.62
    if who == "boxer":  # a red glove held out in front
        gx = cx + face * m * 0.38
        d.ellipse([gx - m * 0.12, cy - m * 0.02, gx + m * 0.12, cy + m * 0.22], fill=(220, 30, 30, 255), outline=line)
    elif who == "monster":  # spikes along its back
        for k in range(3):
            bx = cx - face * m * (0.05 + 0.1 * k)
            by = cy - m * 0.3 + k * m * 0.06
            d.polygon([(bx - m * 0.05, by), (bx + m * 0.05, by), (bx - face * m * 0.05, by - m * 0.12)],
                      fill=(240, 200, 60, 255), outline=line)


# The mid-bosses drawn on the enemy figure: their body colours (the cactus, the ghost and the
# girls are drawn their own way).
MIDBOSS_BODIES = {"boxer": (230, 120, 90), "monster": (110, 200, 110), "Kimokuro": (60, 55, 70)}


FIGURES = {"heroine": draw_heroine, "enemy": draw_enemy, "arrow": draw_arrow, "ball": draw_ball, "heart": draw_heart,
           "ring": draw_ring, "frame": draw_frame, "bubble": draw_bubble}


# The talk portraits: each character her own colours and hair, so a screenshot tells the
# speakers apart at a glance. (dress, hair, hair style)
CHARACTERS = {
    "Dodeza": ((200, 60, 90), (240, 200, 60), "long"),
    "Asuka": ((60, 100, 200), (110, 60, 30), "short"),
    "Tubaki": ((140, 60, 180), (30, 30, 40), "bangs"),
    "Hina": ((60, 160, 90), (230, 120, 40), "twintails"),
    "Falilina": ((225, 215, 160), (205, 205, 225), "crown"),
    "Lusha": ((40, 40, 100), (235, 130, 185), "ponytail"),
    "Sheep": ((245, 245, 240), (245, 245, 240), "wool"),
    "Princess": ((240, 150, 190), (250, 235, 170), "crown"),
    "Clerk": ((240, 170, 60), (120, 70, 40), "ponytail"),
    "Secret clerk": ((90, 40, 60), (160, 40, 50), "bangs"),
    # two of the mid-bosses, who have no portraits
    "Snow girl": ((170, 215, 245), (245, 250, 255), "short"),
    "Maid": ((45, 45, 70), (120, 70, 40), "bangs"),
}


SKIN = (250, 222, 195)


def character_colours(who, dark=False):
    """(dress, hair, hair style) of `who`; her shadow double's are the same, dimmed."""
    dress, hair, style = CHARACTERS[who]
    if dark:
        return shade(dress, 0.4), shade(hair, 0.45), style
    return dress, hair, style


def draw_head(d, cx, hy, r, face, hair, style, outline, skin, eye):
    """A head of radius r centred at (cx, hy): the hair of `style` behind and over it, and an
    eye on the side it faces."""
    hair = tuple(hair) + (255,)
    if style == "wool":  # a sheep: a cloud of wool round a dark face
        for k in range(8):
            a = k * 0.785
            ox, oy = cx + r * 1.1 * math.cos(a), hy + r * 1.1 * math.sin(a)
            d.ellipse([ox - r * 0.6, oy - r * 0.6, ox + r * 0.6, oy + r * 0.6], fill=hair, outline=outline)
        d.ellipse([cx - r * 0.8, hy - r * 0.8, cx + r * 0.8, hy + r * 0.8], fill=(60, 50, 50, 255), outline=outline)
    else:
        back = -face
        if style == "long":
            d.rectangle([cx - r * 1.1, hy, cx + r * 1.1, hy + r * 2.6], fill=hair)
        elif style == "twintails":
            for side in (-1, 1):
                tx = cx + side * r * 1.3
                d.ellipse([tx - r * 0.45, hy - r * 0.2, tx + r * 0.45, hy + r * 2.2], fill=hair, outline=outline)
        elif style == "ponytail":
            tx = cx + back * r * 1.2
            d.ellipse([tx - r * 0.5, hy - r * 0.9, tx + r * 0.5, hy + r * 1.8], fill=hair, outline=outline)
        elif style == "crown":
            d.rectangle([cx - r * 1.15, hy, cx + r * 1.15, hy + r * 3.2], fill=hair)
        d.ellipse([cx - r, hy - r, cx + r, hy + r], fill=tuple(skin) + (255,), outline=outline)
        if style == "short":
            d.chord([cx - r * 1.08, hy - r * 1.12, cx + r * 1.08, hy + r * 0.7], 180, 360, fill=hair)
        elif style == "bangs":
            d.rectangle([cx - r * 1.05, hy - r * 1.05, cx + r * 1.05, hy - r * 0.25], fill=hair)
            d.rectangle([cx - r * 1.15, hy - r * 0.3, cx - r * 0.75, hy + r * 1.6], fill=hair)
            d.rectangle([cx + r * 0.75, hy - r * 0.3, cx + r * 1.15, hy + r * 1.6], fill=hair)
        else:
            d.pieslice([cx - r * 1.12, hy - r * 1.15, cx + r * 1.12, hy + r * 1.05], 180, 360, fill=hair)
        if style == "crown":
            pts = [(cx - r * 0.7, hy - r * 0.9), (cx - r * 0.7, hy - r * 1.5), (cx - r * 0.35, hy - r * 1.15),
                   (cx, hy - r * 1.6), (cx + r * 0.35, hy - r * 1.15), (cx + r * 0.7, hy - r * 1.5),
                   (cx + r * 0.7, hy - r * 0.9)]
            d.polygon(pts, fill=(250, 210, 60, 255), outline=outline)
    ex = cx + face * r * 0.45
    d.ellipse([ex - r * 0.13, hy - r * 0.15, ex + r * 0.13, hy + r * 0.2], fill=tuple(eye) + (255,))


def draw_portrait(d, box, face, colour, who):
    """A bust filling the cell: dress, head, the character's own hair, an eye on the side she
    faces, and her name across her."""
    x, y, w, h = box
    dress, hair, style = CHARACTERS[who]
    cx = x + w / 2
    r = min(w, h) * 0.22
    hy = y + h * 0.3
    outline = (30, 10, 20, 255)
    d.polygon([(cx, hy + r * 0.6), (cx - w * 0.42, y + h * 0.97), (cx + w * 0.42, y + h * 0.97)],
              fill=dress + (255,), outline=outline)
    draw_head(d, cx, hy, r, face, hair, style, outline, SKIN, (20, 20, 70))
    if not config.LABELS:  # the talk's name plate says who speaks
        return
    size = max(10, min(int(w * 1.5 / max(4, len(who))), int(h * 0.09), 40))
    font = label_font(size)
    left, top, right, bottom = d.textbbox((0, 0), who, font=font)
    # at her waist: the talk window covers the bottom of every portrait
    d.text((cx - (right - left) / 2 - left, y + h * 0.45 - top), who, font=font, fill=(255, 255, 255, 255),
           stroke_width=2, stroke_fill=(0, 0, 0, 255))

