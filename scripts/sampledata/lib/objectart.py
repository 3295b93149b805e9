"""Pictures of the stage's objects and enemies that the sheets' own figures do not draw: pickups,
lifts, springs, spikes, ladders, signs, switches and blocks, and the enemies as plain creatures in
their colours. Each draws into a cell on a clear ground, facing +1 (right) or -1 (left); `frame`
is the cell's place in its run (`count` cells), for animations."""
import math

from . import figures, mapart
from .drawing import label_font, shade

LINE = (30, 25, 20, 255)
METAL = (170, 175, 190)


def _c(colour, a=255):
    return tuple(int(v) for v in colour[:3]) + (a,)


def _mirror(x, w, face, fx):
    """x of a point `fx` (0..1 across the cell, measured for a right-facing picture)."""
    return x + w * (fx if face > 0 else 1 - fx)


# ---- pickups ----

def coin(d, box, face, colour, frame=0, count=1):
    """A gold coin turning: the first cell face on, the others narrowing and widening."""
    x, y, w, h = box
    turn = abs(math.cos(frame * math.pi / max(1, count))) if count > 1 else 1.0
    rw = max(2.0, (w * 0.42) * turn)
    cx, cy, rh = x + w / 2, y + h / 2, h * 0.42
    d.ellipse([cx - rw, cy - rh, cx + rw, cy + rh], fill=(245, 200, 50, 255), outline=(150, 100, 20, 255), width=2)
    if rw > 6:
        d.ellipse([cx - rw * 0.55, cy - rh * 0.55, cx + rw * 0.55, cy + rh * 0.55], outline=(255, 235, 130, 255))
        d.line([(cx - rw * 0.3, cy - rh * 0.5), (cx - rw * 0.45, cy)], fill=(255, 250, 210, 255), width=2)


def _glint(d, box, frame, count, fx, fy):
    """The twinkle a pickup shows now and then: none on its still first cell, then a four-pointed
    glint at (fx, fy) of the cell that swells and fades along the run."""
    if frame == 0:
        return
    x, y, w, h = box
    size = math.sin(math.pi * frame / count) if count > 2 else 1.0
    cx, cy = x + w * fx, y + h * fy
    room = min(cx - x, cy - y, x + w - cx, y + h - cy) - 1  # it stays inside its own cell
    r = min(room, max(2.0, min(w, h) * 0.26 * size))
    thin = r * 0.25
    d.polygon([(cx, cy - r), (cx + thin, cy - thin), (cx + r, cy), (cx + thin, cy + thin), (cx, cy + r),
               (cx - thin, cy + thin), (cx - r, cy), (cx - thin, cy - thin)], fill=(255, 255, 255, 255))


def heart_pickup(d, box, face, colour, frame=0, count=1):
    """A heart to pick up; after its still first cell a glint swells and fades on it."""
    figures.draw_heart(d, box, 1, colour)
    _glint(d, box, frame, count, 0.34, 0.33)


def oneup(d, box, face, colour, frame=0, count=1):
    """An extra life: her face in a green badge; after its still first cell a glint swells and
    fades on it."""
    x, y, w, h = box
    d.ellipse([x + 2, y + 2, x + w - 3, y + h - 3], fill=(90, 190, 100, 255), outline=(30, 90, 40, 255), width=2)
    dress, hair, style = figures.character_colours("Dodeza")
    figures.draw_head(d, x + w / 2, y + h * 0.52, min(w, h) * 0.26, 1, hair, style, LINE, figures.SKIN, (20, 20, 80))
    _glint(d, box, frame, count, 0.3, 0.3)


# ---- platforms and gimmicks ----

def lift(d, box, face, colour, frame=0, count=1):
    """A lift: a metal board with bolts and a coloured stripe."""
    x, y, w, h = box
    top = y + h * 0.2
    d.rounded_rectangle([x + 1, top, x + w - 2, y + h - 2], radius=6, fill=_c(METAL), outline=LINE, width=2)
    d.rectangle([x + 6, top + (h * 0.8) * 0.45, x + w - 7, top + (h * 0.8) * 0.7], fill=_c(colour))
    for bx in (x + 8, x + w - 12):
        d.ellipse([bx, top + 4, bx + 4, top + 8], fill=(90, 95, 110, 255))


def sign(d, box, face, colour, frame=0, count=1):
    """A signboard on a post, with lines standing for its writing."""
    x, y, w, h = box
    d.rectangle([x + w / 2 - 3, y + h * 0.45, x + w / 2 + 2, y + h - 1], fill=(120, 80, 40, 255), outline=LINE)
    d.rounded_rectangle([x + 1, y + 2, x + w - 2, y + h * 0.55], radius=4, fill=_c(colour), outline=LINE, width=2)
    for k in range(3):
        ly = y + 8 + k * (h * 0.12)
        d.line([(x + 7, ly), (x + w - 8 - 5 * (k == 2), ly)], fill=shade(colour, 0.5) + (255,), width=2)


def _spikes(d, box, colour, direction):
    x, y, w, h = box
    n = 4
    pts = []
    if direction in ("up", "down"):
        base = y + h - 1 if direction == "up" else y
        tip = y + 2 if direction == "up" else y + h - 3
        for k in range(n):
            x0, x1 = x + k * w / n, x + (k + 1) * w / n
            pts.append([(x0, base), ((x0 + x1) / 2, tip), (x1, base)])
    else:
        base = x + w - 1 if direction == "left" else x
        tip = x + 2 if direction == "left" else x + w - 3
        for k in range(n):
            y0, y1 = y + k * h / n, y + (k + 1) * h / n
            pts.append([(base, y0), (tip, (y0 + y1) / 2), (base, y1)])
    for tri in pts:
        d.polygon(tri, fill=_c(colour), outline=LINE)
        d.line([tri[0], tri[1]], fill=shade(colour, 1.3) + (255,))


def spikes_up(d, box, face, colour, frame=0, count=1):
    _spikes(d, box, colour, "up")


def spikes_down(d, box, face, colour, frame=0, count=1):
    _spikes(d, box, colour, "down")


def spikes_left(d, box, face, colour, frame=0, count=1):
    _spikes(d, box, colour, "left")


def spikes_right(d, box, face, colour, frame=0, count=1):
    _spikes(d, box, colour, "right")


def spear(d, box, face, colour, frame=0, count=1):
    """A spike on a long shaft, its point at the cell's right end (it slides out of the wall)."""
    x, y, w, h = box
    cy = y + h / 2
    d.rectangle([x, cy - 4, x + w - 22, cy + 4], fill=_c(METAL), outline=LINE)
    d.polygon([(x + w - 24, cy - 14), (x + w - 1, cy), (x + w - 24, cy + 14)], fill=_c(colour), outline=LINE)


def pole(d, box, face, colour, frame=0, count=1):
    """The goal's pole: a tall post with a ball on its top."""
    x, y, w, h = box
    cx = x + w / 2
    d.rectangle([cx - 3, y + w, cx + 3, y + h - 1], fill=_c(colour), outline=LINE)
    d.ellipse([x + 2, y + 2, x + w - 3, y + w - 3], fill=(250, 210, 60, 255), outline=LINE)


def gate(d, box, face, colour, frame=0, count=1):
    """The goal's gate: two posts and a banner across their tops with GOAL on it (a star on the
    secret goal's, `face` -1), clear between them."""
    x, y, w, h = box
    for px in (x + 4, x + w - 14):
        d.rectangle([px, y + 40, px + 10, y + h - 1], fill=_c(shade(colour, 0.8)), outline=LINE)
    d.rounded_rectangle([x + 1, y + 6, x + w - 2, y + 44], radius=6, fill=_c(colour), outline=LINE, width=2)
    if face < 0:
        mapart._star(d, x + w / 2, y + 25, 14, (255, 255, 255, 255))
        return
    font = label_font(20)
    tw = d.textlength("GOAL", font=font)
    d.text((x + (w - tw) / 2, y + 13), "GOAL", font=font, fill=(255, 255, 255, 255), stroke_width=2,
           stroke_fill=(60, 40, 10, 255))


def rock(d, box, face, colour, frame=0, count=1):
    """A thrown rock: a grey boulder with a few cracks."""
    x, y, w, h = box
    pts = [(x + w * 0.15, y + h * 0.35), (x + w * 0.4, y + h * 0.08), (x + w * 0.75, y + h * 0.15),
           (x + w * 0.92, y + h * 0.5), (x + w * 0.75, y + h * 0.9), (x + w * 0.3, y + h * 0.92), (x + w * 0.08, y + h * 0.65)]
    d.polygon(pts, fill=(140, 135, 130, 255), outline=LINE)
    d.line([(x + w * 0.4, y + h * 0.3), (x + w * 0.5, y + h * 0.55), (x + w * 0.42, y + h * 0.75)], fill=(90, 85, 80, 255),
           width=2)
    d.ellipse([x + w * 0.55, y + h * 0.25, x + w * 0.68, y + h * 0.36], fill=(190, 185, 180, 255))


def debris(d, box, face, colour, frame=0, count=1):
    """A chunk of a broken block or of the ground, in its colour, lit along its top edge."""
    x, y, w, h = box
    pts = [(x + w * 0.1, y + h * 0.3), (x + w * 0.55, y + h * 0.05), (x + w * 0.92, y + h * 0.4),
           (x + w * 0.7, y + h * 0.93), (x + w * 0.2, y + h * 0.85)]
    d.polygon(pts, fill=_c(colour), outline=LINE)
    d.line(pts[:3], fill=shade(colour, 1.4) + (255,), width=1)


def crystal(d, box, face, colour, frame=0, count=1):
    """A tall crystal standing on its base: a pointed column with a lit face and a shaded one."""
    x, y, w, h = box
    cx, top, base = x + w / 2, y + 2, y + h - 2
    shoulder, foot = y + h * 0.22, y + h * 0.9
    left, right = x + w * 0.12, x + w * 0.88
    d.polygon([(cx, top), (right, shoulder), (right, foot), (cx, base), (left, foot), (left, shoulder)],
              fill=_c(colour), outline=_c(shade(colour, 0.45)))
    d.polygon([(cx, top), (left, shoulder), (left, foot), (cx, base)], fill=_c(shade(colour, 1.3)))
    d.line([(cx, top), (cx, base)], fill=_c(shade(colour, 0.7)), width=1)
    d.line([(x + w * 0.3, shoulder + 6), (x + w * 0.3, y + h * 0.6)], fill=(255, 255, 255, 220), width=3)


def bomb(d, box, face, colour, frame=0, count=1):
    """A bomb with a burning fuse, shorter along its run; its last cells flash red and white."""
    x, y, w, h = box
    r = min(w, h * 0.6) * 0.45
    cx, cy = x + w / 2, y + h - r - 2
    body = (40, 40, 50, 255)
    if frame >= count - 2 and count > 2:
        body = (230, 60, 50, 255) if frame == count - 2 else (250, 250, 250, 255)
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=body, outline=LINE)
    d.ellipse([cx - r * 0.5, cy - r * 0.6, cx - r * 0.1, cy - r * 0.2], fill=(150, 150, 170, 255))
    fuse = max(2.0, (cy - r - y - 4) * (1 - frame / max(1, count)))
    d.line([(cx, cy - r), (cx + 3, cy - r - fuse)], fill=(150, 110, 60, 255), width=2)
    fx, fy = cx + 3, cy - r - fuse
    d.ellipse([fx - 3, fy - 3, fx + 3, fy + 3], fill=(255, 200, 60, 255))


def ice_spike(d, box, face, colour, frame=0, count=1):
    """A spike of ice standing up from the ground."""
    x, y, w, h = box
    d.polygon([(x + 2, y + h - 1), (x + w / 2, y + 2), (x + w - 3, y + h - 1)], fill=(190, 230, 250, 255),
              outline=(110, 160, 210, 255))
    d.line([(x + w / 2 - 2, y + 12), (x + w * 0.3, y + h - 6)], fill=(250, 255, 255, 255), width=2)


def medal_maker(d, box, face, colour, frame=0, count=1):
    """A little machine that hands out coins: a box with a slot and a coin in it."""
    x, y, w, h = box
    d.rounded_rectangle([x + 2, y + 4, x + w - 3, y + h - 2], radius=5, fill=(120, 130, 160, 255), outline=LINE, width=2)
    d.rectangle([x + w / 2 - 12, y + 10, x + w / 2 + 12, y + 14], fill=(30, 30, 40, 255))
    coin(d, (x + w / 2 - 9, y + 15, 18, 16), face, colour)


def pen(d, box, face, colour, frame=0, count=1):
    """Where sheep come from: a small barn with a round window."""
    x, y, w, h = box
    d.polygon([(x + 2, y + h * 0.35), (x + w / 2, y + 4), (x + w - 3, y + h * 0.35)], fill=(190, 60, 50, 255), outline=LINE)
    d.rectangle([x + 8, y + h * 0.35, x + w - 9, y + h - 1], fill=(220, 90, 70, 255), outline=LINE, width=2)
    d.rectangle([x + w / 2 - 14, y + h * 0.6, x + w / 2 + 14, y + h - 1], fill=(120, 60, 40, 255), outline=LINE)
    d.ellipse([x + w / 2 - 9, y + h * 0.4, x + w / 2 + 9, y + h * 0.4 + 18], fill=(250, 240, 200, 255), outline=LINE)


def crate(d, box, face, colour, frame=0, count=1):
    """A wooden crate."""
    x, y, w, h = box
    d.rectangle([x + 1, y + 1, x + w - 2, y + h - 2], fill=(190, 140, 80, 255), outline=LINE, width=2)
    d.line([(x + 3, y + 3), (x + w - 4, y + h - 4)], fill=(130, 90, 45, 255), width=3)
    d.line([(x + 3, y + h - 4), (x + w - 4, y + 3)], fill=(130, 90, 45, 255), width=3)


def spring(d, box, face, colour, frame=0, count=1):
    """A spring on a base: at rest, squeezed, then stretched."""
    x, y, w, h = box
    top = y + [h * 0.3, h * 0.55, h * 0.05][frame % 3]
    d.rectangle([x + 4, y + h - 8, x + w - 5, y + h - 1], fill=(90, 90, 100, 255), outline=LINE)
    coils = 4
    span = (y + h - 8) - (top + 6)
    for k in range(coils):
        cy = top + 6 + span * (k + 0.5) / coils
        d.ellipse([x + 8, cy - 3, x + w - 9, cy + 3], outline=_c(colour), width=2)
    d.rounded_rectangle([x + 2, top, x + w - 3, top + 7], radius=3, fill=_c(colour), outline=LINE)


def arrow_sign(d, box, face, colour, frame=0, count=1):
    """An arrow on a board: down, left, right, up by the cell's place."""
    x, y, w, h = box
    d.rounded_rectangle([x + 2, y + 2, x + w - 3, y + h - 3], radius=6, fill=(240, 230, 200, 255), outline=LINE, width=2)
    cx, cy, r = x + w / 2, y + h / 2, min(w, h) * 0.32
    a = {0: math.pi / 2, 1: math.pi, 2: 0.0, 3: -math.pi / 2}[frame % 4]
    ca, sa = math.cos(a), math.sin(a)
    tip = (cx + ca * r, cy + sa * r)
    tail = (cx - ca * r, cy - sa * r)
    d.line([tail, tip], fill=(210, 60, 50, 255), width=6)
    d.polygon([tip, (tip[0] - ca * r * 0.7 - sa * r * 0.6, tip[1] - sa * r * 0.7 + ca * r * 0.6),
               (tip[0] - ca * r * 0.7 + sa * r * 0.6, tip[1] - sa * r * 0.7 - ca * r * 0.6)], fill=(210, 60, 50, 255))


def fire_jet(d, box, face, colour, frame=0, count=1):
    """A burner's fire: the first cell its nozzle at rest, the others a column of flame."""
    x, y, w, h = box
    d.rectangle([x + 4, y + h - 14, x + w - 5, y + h - 1], fill=(100, 100, 110, 255), outline=LINE)
    if frame == 0:
        return
    wob = (frame % 2) * 3
    d.polygon([(x + 3, y + h - 14), (x + w / 2 + wob - 2, y + 2), (x + w - 4, y + h - 14)], fill=(240, 120, 40, 255))
    d.polygon([(x + 8, y + h - 14), (x + w / 2 - wob + 1, y + h * 0.3), (x + w - 9, y + h - 14)], fill=(255, 220, 90, 255))


def switch(d, box, face, colour, frame=0, count=1):
    """A floor switch: a button on a base (the first cell) and the glow laid over it while it is
    pressed (the second)."""
    x, y, w, h = box
    if frame % 2 == 0:
        d.rectangle([x + 3, y + h - 12, x + w - 4, y + h - 2], fill=(90, 90, 100, 255), outline=LINE)
        d.rounded_rectangle([x + 9, y + h - 24, x + w - 10, y + h - 11], radius=5, fill=_c(colour), outline=LINE, width=2)
    else:
        d.rounded_rectangle([x + 7, y + h - 26, x + w - 8, y + h - 9], radius=6, outline=(255, 255, 220, 200), width=3)


def checkpoint(d, box, face, colour, frame=0, count=1):
    """The checkpoint: a post with its flag down and grey (the first cell) or up and waving."""
    x, y, w, h = box
    px = x + 12
    d.rectangle([px, y + 4, px + 4, y + h - 1], fill=(120, 90, 60, 255), outline=LINE)
    d.ellipse([px - 2, y + 1, px + 6, y + 9], fill=(250, 210, 60, 255))
    if frame == 0:
        d.polygon([(px + 5, y + h * 0.55), (px + 30, y + h * 0.65), (px + 5, y + h * 0.78)], fill=(150, 150, 160, 255),
                  outline=LINE)
        return
    wave = 4 * math.sin(frame * 1.3)
    d.polygon([(px + 5, y + 8), (px + 44, y + 14 + wave), (px + 5, y + 28)], fill=(60, 170, 90, 255), outline=LINE)


def spinning_star(d, box, face, colour, frame=0, count=1):
    """A gold star turning about its upright axis along its run."""
    x, y, w, h = box
    turn = abs(math.cos(frame * math.pi / max(1, count)))
    cx, cy, r = x + w / 2, y + h / 2, min(w, h) * 0.45
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a) * max(0.12, turn), cy + rr * math.sin(a)))
    d.polygon(pts, fill=(255, 225, 70, 255), outline=(160, 110, 20, 255))


def burrow(d, box, face, colour, frame=0, count=1):
    """Where enemies come from: a mound of earth with a dark hole facing the way it sends them."""
    x, y, w, h = box
    d.pieslice([x + 2, y + h * 0.2, x + w - 3, y + h * 1.8], 180, 360, fill=(150, 110, 70, 255), outline=LINE)
    hx = _mirror(x, w, face, 0.62)
    d.ellipse([hx - w * 0.16, y + h * 0.5, hx + w * 0.16, y + h - 2], fill=(40, 25, 15, 255))


def ladder(d, box, face, colour, frame=0, count=1):
    """A piece of ladder: two rails and rungs, meeting the pieces above and below it."""
    x, y, w, h = box
    wood, dark = (190, 140, 80, 255), (110, 75, 35, 255)
    for px in (x + 6, x + w - 11):
        d.rectangle([px, y, px + 4, y + h - 1], fill=wood, outline=dark)
    for k in range(2):
        ry = y + 8 + k * h / 2
        d.rectangle([x + 6, ry, x + w - 7, ry + 3], fill=wood, outline=dark)


def chain(d, box, face, colour, frame=0, count=1):
    """A piece of chain hanging straight down."""
    x, y, w, h = box
    for k in range(4):
        ly = y + k * h / 4
        d.ellipse([x + 2, ly, x + w - 3, ly + h / 4 + 2], outline=(150, 150, 160, 255), width=2)


def block(d, box, face, colour, frame=0, count=1):
    """A block in its colour with a bevel."""
    x, y, w, h = box
    d.rectangle([x, y, x + w - 1, y + h - 1], fill=_c(colour), outline=LINE, width=2)
    d.line([(x + 3, y + 3), (x + w - 4, y + 3)], fill=shade(colour, 1.35) + (255,), width=2)
    d.line([(x + 3, y + 3), (x + 3, y + h - 4)], fill=shade(colour, 1.2) + (255,), width=2)
    d.line([(x + 3, y + h - 4), (x + w - 4, y + h - 4)], fill=shade(colour, 0.6) + (255,), width=2)


def used_block(d, box, face, colour, frame=0, count=1):
    """An item block once used, or a hidden block bumped into sight: plain, with four rivets."""
    x, y, w, h = box
    d.rectangle([x + 1, y + 1, x + w - 2, y + h - 2], fill=(150, 110, 60, 255), outline=(70, 40, 15, 255), width=2)
    for px, py in ((4, 4), (w - 7, 4), (4, h - 7), (w - 7, h - 7)):
        d.rectangle([x + px, y + py, x + px + 2, y + py + 2], fill=(90, 60, 30, 255))


def cracked(d, box, face, colour, frame=0, count=1):
    """A block that crumbles: cracks that widen along its run."""
    block(d, box, face, colour)
    x, y, w, h = box
    spread = frame * 2
    d.line([(x + w / 2, y + 2), (x + w / 2 - 6 - spread, y + h / 2), (x + w / 2 + 4, y + h - 3)], fill=LINE, width=2)
    if frame:
        d.line([(x + 4, y + h / 2 + spread), (x + w - 4, y + h / 2 - spread)], fill=LINE, width=2)


def switch_block(d, box, face, colour, frame=0, count=1):
    """A block a switch shows or hides: its colour inside a dashed frame."""
    x, y, w, h = box
    d.rectangle([x + 2, y + 2, x + w - 3, y + h - 3], fill=_c(colour, 230))
    for k in range(0, w, 8):
        d.line([(x + k, y), (x + min(w - 1, k + 4), y)], fill=LINE, width=2)
        d.line([(x + k, y + h - 1), (x + min(w - 1, k + 4), y + h - 1)], fill=LINE, width=2)
        d.line([(x, y + k), (x, y + min(h - 1, k + 4))], fill=LINE, width=2)
        d.line([(x + w - 1, y + k), (x + w - 1, y + min(h - 1, k + 4))], fill=LINE, width=2)


def vines(d, box, face, colour, frame=0, count=1):
    """A block overgrown with vines (fire burns it away)."""
    block(d, box, face, (110, 90, 60))
    x, y, w, h = box
    for k in range(3):
        px = x + 6 + k * 12
        d.arc([px - 6, y - 2, px + 6, y + h + 2], 270, 90, fill=(50, 150, 60, 255), width=3)
    for lx, ly in ((8, 10), (24, 22), (16, 32)):
        d.ellipse([x + lx, y + ly, x + lx + 6, y + ly + 4], fill=(80, 190, 80, 255))


def ice_block(d, box, face, colour, frame=0, count=1):
    x, y, w, h = box
    d.rectangle([x + 1, y + 1, x + w - 2, y + h - 2], fill=(175, 220, 250, 230), outline=(100, 150, 200, 255), width=2)
    d.line([(x + 7, y + h - 8), (x + 17, y + 7)], fill=(250, 255, 255, 255), width=3)


def conveyor(d, box, face, colour, frame=0, count=1):
    """A piece of conveyor belt, its ridges moving along its run."""
    x, y, w, h = box
    d.rounded_rectangle([x, y + 4, x + w - 1, y + h - 5], radius=8, fill=(70, 70, 80, 255), outline=LINE, width=2)
    for k in range(4):
        px = x + ((k * 10 + frame * 3) % w)
        d.line([(px, y + 7), (px, y + 12)], fill=(200, 200, 210, 255), width=2)
    for k in range(2):
        d.ellipse([x + 6 + k * 20, y + 14, x + 14 + k * 20, y + 22], fill=(150, 150, 160, 255), outline=LINE)


def quicksand(d, box, face, colour, frame=0, count=1):
    """Running sand: a sandy cell with ripples that move along its run."""
    x, y, w, h = box
    d.rectangle([x, y, x + w - 1, y + h - 1], fill=(220, 190, 120, 255))
    for k in range(3):
        ry = y + ((k * 13 + frame * 3) % h)
        d.arc([x + 4, ry, x + w - 5, ry + 8], 200, 340, fill=(180, 140, 80, 255), width=2)


def _rail(d, box, code):
    """A piece of a lift's rail by its keypad code: 4 across, 2 down, 5 a crossing; the corners
    7 (on to the right and down), 9 (left and down), 1 (up and right), 3 (up and left)."""
    x, y, w, h = box
    cx, cy = x + w / 2, y + h / 2
    ends = {4: ("l", "r"), 2: ("u", "d"), 5: ("l", "r", "u", "d"), 7: ("r", "d"), 9: ("l", "d"), 1: ("u", "r"),
            3: ("u", "l")}.get(code, ())
    pt = {"l": (x, cy), "r": (x + w - 1, cy), "u": (cx, y), "d": (cx, y + h - 1)}
    for e in ends:
        d.line([pt[e], (cx, cy)], fill=(110, 110, 125, 255), width=5)
        d.line([pt[e], (cx, cy)], fill=(200, 200, 215, 255), width=1)


def rail_end(d, box, face, colour, frame=0, count=1):
    """The end of a rail: a stop, with the rail going on from it (down, left, right, up)."""
    x, y, w, h = box
    cx, cy = x + w / 2, y + h / 2
    other = [(cx, y + h - 1), (x, cy), (x + w - 1, cy), (cx, y)][frame % 4]
    d.line([other, (cx, cy)], fill=(110, 110, 125, 255), width=5)
    d.ellipse([cx - 7, cy - 7, cx + 7, cy + 7], fill=(210, 70, 60, 255), outline=LINE, width=2)


def spiked_ball(d, box, face, colour, frame=0, count=1):
    x, y, w, h = box
    cx, cy, r = x + w / 2, y + h / 2, min(w, h) * 0.3
    for k in range(8):
        a = k * math.pi / 4
        d.polygon([(cx + r * 0.8 * math.cos(a - 0.35), cy + r * 0.8 * math.sin(a - 0.35)),
                   (cx + r * 1.6 * math.cos(a), cy + r * 1.6 * math.sin(a)),
                   (cx + r * 0.8 * math.cos(a + 0.35), cy + r * 0.8 * math.sin(a + 0.35))], fill=(200, 200, 210, 255),
                  outline=LINE)
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=_c(colour), outline=LINE, width=2)


def iron_ball(d, box, face, colour, frame=0, count=1):
    x, y, w, h = box
    d.ellipse([x + 1, y + 1, x + w - 2, y + h - 2], fill=(70, 70, 80, 255), outline=LINE)
    d.ellipse([x + w * 0.25, y + h * 0.2, x + w * 0.45, y + h * 0.4], fill=(170, 170, 185, 255))


def sword(d, box, face, colour, frame=0, count=1):
    """A sword lying along the cell, its point to the right."""
    x, y, w, h = box
    cy = y + h / 2
    d.rectangle([x + 2, cy - 3, x + 22, cy + 3], fill=(120, 70, 40, 255), outline=LINE)
    d.rectangle([x + 22, y + 1, x + 27, y + h - 2], fill=(220, 180, 60, 255), outline=LINE)
    d.polygon([(x + 27, cy - 5), (x + w - 14, cy - 5), (x + w - 2, cy), (x + w - 14, cy + 5), (x + 27, cy + 5)],
              fill=_c(colour), outline=LINE)


def chandelier(d, box, face, colour, frame=0, count=1):
    x, y, w, h = box
    cx = x + w / 2
    d.line([(cx, y), (cx, y + h * 0.3)], fill=(150, 150, 160, 255), width=2)
    d.arc([x + 6, y + h * 0.1, x + w - 7, y + h * 0.75], 20, 160, fill=(220, 180, 60, 255), width=4)
    for k in range(5):
        px = x + 10 + k * (w - 20) / 4
        d.rectangle([px - 2, y + h * 0.45, px + 2, y + h * 0.62], fill=(250, 245, 230, 255))
        d.ellipse([px - 3, y + h * 0.33, px + 3, y + h * 0.45], fill=(255, 200, 80, 255))


# ---- enemies ----

def critter(d, box, face, colour, frame=0, count=1):
    """A round long-eared creature in its colour, bobbing along its run."""
    x, y, w, h = box
    bob = (frame % 2) * max(1, h // 20)
    figures.draw_enemy(d, (x, y - bob, w, h), face, colour)


def flyer(d, box, face, colour, frame=0, count=1):
    """A creature with wings that flap along its run."""
    x, y, w, h = box
    s = min(w, h)
    cx, cy = x + w / 2, y + h * 0.55
    up = frame % 2 == 0
    for side in (-1, 1):
        tip = (cx + side * s * 0.5, cy + (-s * 0.35 if up else s * 0.1))
        d.polygon([(cx + side * s * 0.1, cy - s * 0.05), tip, (cx + side * s * 0.15, cy + s * 0.15)],
                  fill=(245, 245, 250, 255), outline=LINE)
    figures.draw_enemy(d, (x + w * 0.15, y + h * 0.1, w * 0.7, h * 0.8), face, colour)


def angel(d, box, face, colour, frame=0, count=1):
    """A winged creature with a halo."""
    flyer(d, box, face, colour, frame, count)
    x, y, w, h = box
    d.ellipse([x + w * 0.32, y + 2, x + w * 0.68, y + h * 0.14], outline=(250, 220, 80, 255), width=3)


def bat(d, box, face, colour, frame=0, count=1):
    x, y, w, h = box
    cx, cy = x + w / 2, y + h * 0.5
    up = frame % 2 == 0
    for side in (-1, 1):
        wy = cy - (h * 0.4 if up else -h * 0.2)
        d.polygon([(cx, cy - 3), (cx + side * w * 0.48, wy), (cx + side * w * 0.3, cy + 4)], fill=_c(colour),
                  outline=LINE)
    d.ellipse([cx - w * 0.16, cy - h * 0.25, cx + w * 0.16, cy + h * 0.25], fill=_c(colour), outline=LINE)
    ex = cx + face * w * 0.05
    d.ellipse([ex - 2, cy - 4, ex + 2, cy], fill=(255, 230, 80, 255))


def bird(d, box, face, colour, frame=0, count=1):
    x, y, w, h = box
    cx, cy = x + w / 2, y + h * 0.55
    d.ellipse([cx - w * 0.32, cy - h * 0.28, cx + w * 0.32, cy + h * 0.28], fill=_c(colour), outline=LINE)
    hx = cx + face * w * 0.25
    d.ellipse([hx - h * 0.2, cy - h * 0.45, hx + h * 0.2, cy - h * 0.05], fill=_c(colour), outline=LINE)
    d.polygon([(hx + face * h * 0.18, cy - h * 0.3), (hx + face * h * 0.42, cy - h * 0.22),
               (hx + face * h * 0.18, cy - h * 0.14)], fill=(250, 190, 60, 255), outline=LINE)
    d.ellipse([hx + face * h * 0.05 - 2, cy - h * 0.32, hx + face * h * 0.05 + 2, cy - h * 0.26], fill=(0, 0, 0, 255))
    wy = cy - (h * 0.35 if frame % 2 == 0 else -h * 0.1)
    d.polygon([(cx - face * w * 0.05, cy - 2), (cx - face * w * 0.35, wy), (cx - face * w * 0.25, cy + 4)],
              fill=shade(colour, 0.8) + (255,), outline=LINE)


def mole(d, box, face, colour, frame=0, count=1):
    """A creature popping out of its hole: only the hole first, then more of it along the run."""
    x, y, w, h = box
    d.ellipse([x + 2, y + h * 0.78, x + w - 3, y + h - 1], fill=(60, 40, 25, 255))
    if frame == 0:
        return
    rise = min(1.0, frame / max(1, count - 1))
    bh = h * 0.75 * rise
    top = y + h * 0.85 - bh
    d.rounded_rectangle([x + w * 0.22, top, x + w * 0.78, y + h * 0.88], radius=w * 0.25, fill=_c(colour), outline=LINE)
    if bh > h * 0.3:
        for ex in (0.4, 0.6):
            d.ellipse([x + w * ex - 2, top + 6, x + w * ex + 2, top + 10], fill=(0, 0, 0, 255))
        d.ellipse([x + w / 2 - 3, top + 11, x + w / 2 + 3, top + 15], fill=(240, 130, 130, 255))


def girl(d, box, face, colour, frame=0, count=1):
    """A girl in a dress of its colour (mages, angels, archers), bobbing along her run."""
    x, y, w, h = box
    bob = (frame % 2)
    _person(d, (x, y - bob, w, h), face, colour, hat=False)


def witch(d, box, face, colour, frame=0, count=1):
    """A mage: a girl in a dress and pointed hat of her colour."""
    x, y, w, h = box
    _person(d, (x, y - frame % 2, w, h), face, colour, hat=True)


def dwarf(d, box, face, colour, frame=0, count=1):
    """A little person in a pointed hat."""
    x, y, w, h = box
    _person(d, (x, y - frame % 2, w, h), face, colour, hat=True)


def _person(d, box, face, colour, hat):
    figures.draw_heroine(d, box, face, colour, dress=colour, hat=hat)


def ghost(d, box, face, colour, frame=0, count=1):
    x, y, w, h = box
    figures.draw_midboss(d, (x, y - frame % 2, w, h), face, colour, "Siroma")


def knight(d, box, face, colour, frame=0, count=1):
    """A suit of armour with a spear, the spear raised or thrust along its run."""
    x, y, w, h = box
    metal = tuple(colour[:3])
    cx = x + w / 2
    d.rounded_rectangle([cx - w * 0.22, y + h * 0.12, cx + w * 0.22, y + h * 0.32], radius=6, fill=metal + (255,),
                        outline=LINE, width=2)
    d.line([(cx - w * 0.12 + face * 4, y + h * 0.22), (cx + w * 0.12 + face * 4, y + h * 0.22)], fill=LINE, width=2)
    d.rectangle([cx - w * 0.26, y + h * 0.32, cx + w * 0.26, y + h * 0.7], fill=metal + (255,), outline=LINE, width=2)
    for side in (-1, 1):
        d.rectangle([cx + side * w * 0.14 - 4, y + h * 0.7, cx + side * w * 0.14 + 4, y + h - 1], fill=metal + (255,),
                    outline=LINE)
    reach = [0.3, 0.42, 0.48][frame % 3] if count > 1 else 0.3
    sx = cx + face * w * reach
    d.line([(sx, y + 2), (sx, y + h - 2)], fill=(130, 90, 50, 255), width=3)
    d.polygon([(sx - 5, y + 12), (sx, y), (sx + 5, y + 12)], fill=(220, 220, 230, 255), outline=LINE)


def snowman(d, box, face, colour, frame=0, count=1):
    x, y, w, h = box
    cx = x + w / 2
    d.ellipse([x + 2, y + h * 0.42, x + w - 3, y + h - 1], fill=(250, 250, 255, 255), outline=(120, 140, 170, 255))
    d.ellipse([x + w * 0.18, y + h * 0.08, x + w * 0.82, y + h * 0.5], fill=(250, 250, 255, 255),
              outline=(120, 140, 170, 255))
    ex = cx + face * w * 0.12
    d.ellipse([ex - 2, y + h * 0.22, ex + 2, y + h * 0.26], fill=(20, 20, 30, 255))
    d.polygon([(ex, y + h * 0.3), (ex + face * w * 0.25, y + h * 0.32), (ex, y + h * 0.35)], fill=(240, 130, 40, 255))
    d.rectangle([x + w * 0.25, y + h * 0.02, x + w * 0.75, y + h * 0.12], fill=_c(colour), outline=LINE)


def snowball(d, box, face, colour, frame=0, count=1):
    x, y, w, h = box
    d.ellipse([x + 2, y + 2, x + w - 3, y + h - 3], fill=(245, 248, 255, 255), outline=(150, 170, 200, 255), width=2)
    d.arc([x + w * 0.2, y + h * 0.2, x + w * 0.6, y + h * 0.6], 180, 270, fill=(255, 255, 255, 255), width=3)


def icicle(d, box, face, colour, frame=0, count=1):
    x, y, w, h = box
    d.polygon([(x + 2, y), (x + w - 3, y), (x + w / 2, y + h - 1)], fill=(190, 230, 250, 255), outline=(110, 160, 210, 255))


def snake(d, box, face, colour, frame=0, count=1):
    """A snake lying along the cell, wriggling along its run, its head the way it faces."""
    x, y, w, h = box
    pts = []
    for k in range(9):
        fx = k / 8
        pts.append((x + 4 + fx * (w - 14), y + h / 2 + (h * 0.25) * math.sin(fx * 6 + frame)))
    if face < 0:
        pts = [(2 * x + w - px, py) for px, py in pts]
    d.line(pts, fill=_c(colour), width=max(3, int(h * 0.45)))
    hx, hy = pts[-1]
    d.ellipse([hx - h * 0.35, hy - h * 0.4, hx + h * 0.35, hy + h * 0.4], fill=_c(colour), outline=LINE)


def antlion(d, box, face, colour, frame=0, count=1):
    """A pit in the sand with jaws snapping out of it along the run."""
    x, y, w, h = box
    d.ellipse([x + 1, y + h * 0.62, x + w - 2, y + h - 1], fill=(200, 165, 100, 255), outline=(150, 115, 60, 255))
    open_ = abs(math.sin(frame * 0.8)) * w * 0.3
    cx, top = x + w / 2, y + h * 0.5
    for side in (-1, 1):
        d.line([(cx + side * 3, y + h * 0.75), (cx + side * (4 + open_), top)], fill=(90, 60, 40, 255), width=4)


def cactus(d, box, face, colour, frame=0, count=1):
    """A cactus column standing up the cell, its face at the top (the sheet is cut from the top down)."""
    x, y, w, h = box
    green, dark = (80, 170, 80, 255), (40, 100, 45, 255)
    d.rounded_rectangle([x + 5, y + 2, x + w - 6, y + h + 20], radius=(w - 10) / 2, fill=green, outline=dark, width=2)
    for k in range(int(h // 24)):
        sy = y + 20 + k * 24
        d.line([(x + 5, sy), (x + 1, sy - 3)], fill=(240, 240, 200, 255))
        d.line([(x + w - 6, sy + 10), (x + w - 2, sy + 7)], fill=(240, 240, 200, 255))
    ex = x + w / 2 + (frame % 2) * 2
    d.ellipse([ex - 4, y + 10, ex, y + 15], fill=(20, 20, 20, 255))
    d.ellipse([ex + 3, y + 10, ex + 7, y + 15], fill=(20, 20, 20, 255))


def cactus_down(d, box, face, colour, frame=0, count=1):
    """A cactus hanging down the cell, its face at the bottom (cut from the bottom up)."""
    x, y, w, h = box
    green, dark = (80, 170, 80, 255), (40, 100, 45, 255)
    d.rounded_rectangle([x + 5, y - 20, x + w - 6, y + h - 3], radius=(w - 10) / 2, fill=green, outline=dark, width=2)
    ex = x + w / 2 + (frame % 2) * 2
    d.ellipse([ex - 4, y + h - 16, ex, y + h - 11], fill=(20, 20, 20, 255))
    d.ellipse([ex + 3, y + h - 16, ex + 7, y + h - 11], fill=(20, 20, 20, 255))


def cactus_across(d, box, face, colour, frame=0, count=1):
    """A cactus lying across the cell, its face at the end it faces (the sheet is cut from there)."""
    x, y, w, h = box
    green, dark = (80, 170, 80, 255), (40, 100, 45, 255)
    if face > 0:
        d.rounded_rectangle([x - 20, y + 5, x + w - 3, y + h - 6], radius=(h - 10) / 2, fill=green, outline=dark, width=2)
        ex = x + w - 16
    else:
        d.rounded_rectangle([x + 2, y + 5, x + w + 20, y + h - 6], radius=(h - 10) / 2, fill=green, outline=dark, width=2)
        ex = x + 10
    d.ellipse([ex, y + h / 2 - 6, ex + 4, y + h / 2 - 1], fill=(20, 20, 20, 255))
    d.ellipse([ex, y + h / 2 + 2, ex + 4, y + h / 2 + 7], fill=(20, 20, 20, 255))


def hand(d, box, face, colour, frame=0, count=1):
    """A hand reaching out of the wall: more of it along its run."""
    x, y, w, h = box
    reach = (frame + 1) / max(1, count)
    cx, cy = x + w / 2, y + h / 2
    r = min(w, h) * 0.3 * (0.4 + 0.6 * reach)
    d.ellipse([cx - r, cy - r * 0.8, cx + r, cy + r * 0.8], fill=(200, 190, 220, 255), outline=LINE, width=2)
    for k in range(4):
        fx = cx - r * 0.7 + k * r * 0.45
        d.rounded_rectangle([fx - 3, cy - r * 1.6, fx + 3, cy - r * 0.5], radius=3, fill=(200, 190, 220, 255),
                            outline=LINE)


def sheep(d, box, face, colour, frame=0, count=1):
    """A small sheep standing up (the sheep world's butler), bobbing along its run."""
    x, y, w, h = box
    bob = frame % 2
    cx, cy = x + w / 2, y + h * 0.55 - bob
    for k in range(6):
        a = k * math.pi / 3
        d.ellipse([cx + 7 * math.cos(a) - 6, cy + 6 * math.sin(a) - 6, cx + 7 * math.cos(a) + 6,
                   cy + 6 * math.sin(a) + 6], fill=(248, 248, 245, 255), outline=(150, 150, 150, 255))
    hx = cx + face * w * 0.22
    d.ellipse([hx - 5, cy - 12, hx + 5, cy - 2], fill=(60, 50, 50, 255))
    d.ellipse([hx + face * 2 - 1, cy - 9, hx + face * 2 + 1, cy - 7], fill=(255, 255, 255, 255))
    d.line([(cx - 4, cy + 8), (cx - 4, y + h - 1)], fill=(60, 50, 50, 255), width=2)
    d.line([(cx + 4, cy + 8), (cx + 4, y + h - 1)], fill=(60, 50, 50, 255), width=2)
    if colour:
        d.rectangle([cx - 4, cy - 3, cx + 4, cy + 1], fill=_c(colour))  # a bow tie


def broom_rider(d, box, face, colour, frame=0, count=1):
    """A small creature riding a broom the way it faces."""
    x, y, w, h = box
    by = y + h * 0.75
    d.line([(_mirror(x, w, face, 0.05), by), (_mirror(x, w, face, 0.9), by - 3)], fill=(140, 95, 45, 255), width=3)
    bx = _mirror(x, w, face, 0.05)
    d.polygon([(bx, by - 6), (bx - face * 10, by), (bx, by + 6)], fill=(220, 190, 90, 255), outline=LINE)
    figures.draw_enemy(d, (x + w * 0.25, y, w * 0.5, h * 0.85), face, colour)


def teatime(d, box, face, colour, frame=0, count=1):
    """A rabbit holding a cup of tea, sipping along its run."""
    critter(d, box, face, colour, 0)
    x, y, w, h = box
    cx = x + w / 2 + face * w * 0.22
    cy = y + h * (0.55 if frame % 2 == 0 else 0.48)
    d.rectangle([cx - 6, cy, cx + 6, cy + 9], fill=(250, 250, 250, 255), outline=LINE)
    d.arc([cx + 4, cy + 1, cx + 10, cy + 7], 270, 90, fill=LINE)


FIGURES = {
    "coin": coin, "heart pickup": heart_pickup, "1up": oneup, "lift": lift, "sign": sign, "spikes up": spikes_up,
    "spikes down": spikes_down, "spikes left": spikes_left, "spikes right": spikes_right, "spear": spear,
    "pole": pole, "gate": gate, "medal maker": medal_maker, "pen": pen, "crate": crate, "spring": spring,
    "arrow sign": arrow_sign, "fire jet": fire_jet, "switch": switch, "checkpoint": checkpoint,
    "spinning star": spinning_star, "burrow": burrow, "ladder": ladder, "chain": chain, "block": block,
    "cracked": cracked, "used block": used_block, "switch block": switch_block, "vines": vines,
    "ice block": ice_block, "conveyor": conveyor,
    "quicksand": quicksand, "rail end": rail_end, "spiked ball": spiked_ball, "iron ball": iron_ball,
    "sword": sword, "chandelier": chandelier, "critter": critter, "flyer": flyer, "angel": angel, "bat": bat,
    "bird": bird, "mole": mole, "girl": girl, "witch": witch, "dwarf": dwarf, "ghost": ghost, "knight": knight,
    "snowman": snowman, "snowball": snowball, "icicle": icicle, "snake": snake, "antlion": antlion,
    "cactus": cactus, "cactus down": cactus_down, "cactus across": cactus_across, "hand": hand, "sheep": sheep,
    "broom rider": broom_rider, "teatime": teatime, "rock": rock, "debris": debris, "crystal": crystal,
    "bomb": bomb, "ice spike": ice_spike,
}

for _code in (1, 2, 3, 4, 5, 7, 9):
    FIGURES[f"rail {_code}"] = (lambda code: lambda d, box, face, colour, frame=0, count=1: _rail(d, box, code))(_code)
