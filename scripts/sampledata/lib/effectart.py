"""Soft pictures for the effect sheets: sparkles, flashes, rings, smoke puffs, hit sparks, streaks,
beams, slashes, flames. Each look paints one cell: it gets the cell's size, its place in its run
(`frame` of `count`: an animation's step) and the way it faces, and returns the cell as an array
(rows, columns, RGBA) of floats in 0..1, clear where it shows nothing.

The effect sheets are mostly drawn with additive blending, where a pixel adds its colour times its
alpha: the looks are light colours on nothing, brightest at their middle and fading to their rims,
so an effect lights what it passes over and never covers it. The game tints most of them, so they
are near white."""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

WHITE = (1.0, 1.0, 1.0)


def _grid(w, h):
    """Pixel centres, relative to the cell's middle and scaled so its edges lie at -1 and 1."""
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float64)
    return (xx + 0.5 - w / 2) / (w / 2), (yy + 0.5 - h / 2) / (h / 2)


def _canvas(w, h):
    return np.zeros((h, w, 4), np.float64)


def _over(canvas, alpha, colour=WHITE):
    """Lays a colour with coverage `alpha` (rows x columns, 0..1) over the canvas."""
    a = np.clip(alpha, 0.0, 1.0)
    keep = canvas[:, :, 3] * (1 - a)
    out_a = a + keep
    safe = np.where(out_a > 0, out_a, 1.0)
    for ch in range(3):
        canvas[:, :, ch] = (colour[ch] * a + canvas[:, :, ch] * keep) / safe
    canvas[:, :, 3] = out_a
    return canvas


def _mask(w, h, draw, blur=0.0, ss=4):
    """A coverage mask drawn with PIL at `ss` times the size (smooth edges), then blurred by
    `blur` pixels."""
    big = Image.new("L", (max(1, w * ss), max(1, h * ss)), 0)
    draw(ImageDraw.Draw(big), ss)
    small = big.resize((max(1, w), max(1, h)), Image.LANCZOS)
    if blur > 0:
        small = small.filter(ImageFilter.GaussianBlur(blur))
    return np.asarray(small, np.float64) / 255.0


def _glow(w, h, r=0.9, power=2.0):
    x, y = _grid(w, h)
    d = np.hypot(x, y) / r
    return np.clip(1 - d, 0, 1) ** power


def _ring(w, h, r, width):
    x, y = _grid(w, h)
    d = np.hypot(x, y)
    return np.exp(-(((d - r) / width) ** 2))


def _star_points(cx, cy, r, points, inner, turn=0.0):
    pts = []
    for k in range(points * 2):
        a = -math.pi / 2 + turn + k * math.pi / points
        rr = r if k % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def _life(frame, count):
    """0 at an animation's first step to 1 at its last."""
    return frame / (count - 1) if count > 1 else 0.0


# ---- the looks ----

def glow(w, h, frame=0, count=1, face=1):
    """A flash: a soft round light, brightest at its middle."""
    return _over(_canvas(w, h), _glow(w, h, 0.95, 1.6) * 0.9)


def flash(w, h, frame=0, count=1, face=1):
    """A bright burst: a soft light with short rays round it."""
    c = _over(_canvas(w, h), _glow(w, h, 0.7, 1.5))
    s = min(w, h)

    def rays(d, ss):
        cx, cy = w * ss / 2, h * ss / 2
        for k in range(8):
            a = k * math.pi / 4 + math.pi / 8
            r1, r2 = s * ss * 0.15, s * ss * (0.48 if k % 2 else 0.36)
            d.line([(cx + r1 * math.cos(a), cy + r1 * math.sin(a)), (cx + r2 * math.cos(a), cy + r2 * math.sin(a))],
                   fill=255, width=max(1, int(s * ss * 0.04)))
    return _over(c, _mask(w, h, rays, blur=s * 0.02) * 0.8)


def sparkle(w, h, frame=0, count=1, face=1):
    """A four-pointed twinkle with a soft core; along a run it swells and fades."""
    t = _life(frame, count)
    size = 0.55 + 0.45 * math.sin(math.pi * (0.3 + 0.7 * t)) if count > 1 else 1.0
    s = min(w, h)

    def star(d, ss):
        d.polygon(_star_points(w * ss / 2, h * ss / 2, s * ss * 0.48 * size, 4, 0.18), fill=255)
    c = _over(_canvas(w, h), _glow(w, h, 0.5 * size, 2.0) * 0.8, (1.0, 1.0, 0.9))
    return _over(c, _mask(w, h, star, blur=s * 0.02), (1.0, 1.0, 0.92))


def star(w, h, frame=0, count=1, face=1):
    """A five-pointed star with a glow."""
    s = min(w, h)

    def shape(d, ss):
        d.polygon(_star_points(w * ss / 2, h * ss / 2, s * ss * 0.45, 5, 0.45), fill=255)
    c = _over(_canvas(w, h), _glow(w, h, 0.9, 2.0) * 0.5)
    return _over(c, _mask(w, h, shape, blur=s * 0.015))


def ring(w, h, frame=0, count=1, face=1):
    """A thin ring of light (a shock wave), soft on both sides."""
    return _over(_canvas(w, h), _ring(w, h, 0.78, 0.09) * 0.9 + _glow(w, h, 0.8, 3.0) * 0.15)


def circle(w, h, frame=0, count=1, face=1):
    """A magic circle: two thin rings, a six-pointed star between them and dots round it. Clear
    inside, so what stands in it shows."""
    s = min(w, h)

    def shape(d, ss):
        cx, cy, r = w * ss / 2, h * ss / 2, s * ss * 0.47
        lw = max(1, int(s * ss * 0.012))
        d.ellipse([cx - r, cy - r, cx + r, cy + r], outline=255, width=lw)
        r2 = r * 0.86
        d.ellipse([cx - r2, cy - r2, cx + r2, cy + r2], outline=255, width=lw)
        for turn in (0.0, math.pi / 3):
            pts = [(cx + r2 * math.cos(turn + k * 2 * math.pi / 3 - math.pi / 2),
                    cy + r2 * math.sin(turn + k * 2 * math.pi / 3 - math.pi / 2)) for k in range(3)]
            d.polygon(pts, outline=255, width=lw)
        for k in range(24):
            a = k * math.pi / 12
            rr = r * 0.93
            dot = s * ss * 0.008
            d.ellipse([cx + rr * math.cos(a) - dot, cy + rr * math.sin(a) - dot, cx + rr * math.cos(a) + dot,
                       cy + rr * math.sin(a) + dot], fill=255)
    return _over(_canvas(w, h), _mask(w, h, shape, blur=s * 0.004) * 0.75, (0.95, 0.9, 1.0))


def halo(w, h, frame=0, count=1, face=1):
    """A glowing ring with a faint light inside: a magic ball or a charm round a shot."""
    c = _over(_canvas(w, h), _glow(w, h, 0.75, 2.0) * 0.45)
    return _over(c, _ring(w, h, 0.62, 0.12) * 0.85)


def orb(w, h, frame=0, count=1, face=1):
    """An energy ball: a bright core in a soft glow."""
    c = _over(_canvas(w, h), _glow(w, h, 0.95, 1.5) * 0.6)
    return _over(c, _glow(w, h, 0.4, 0.7))


def bubble(w, h, frame=0, count=1, face=1):
    """A soft bubble of light: a faint ring round a fainter middle (the game tints it)."""
    c = _over(_canvas(w, h), _glow(w, h, 0.85, 1.5) * 0.3)
    return _over(c, _ring(w, h, 0.7, 0.15) * 0.5)


def dot(w, h, frame=0, count=1, face=1):
    """A small soft dot; along a run it shrinks."""
    t = _life(frame, count)
    return _over(_canvas(w, h), _glow(w, h, 0.9 - 0.4 * t, 1.2))


def puff(w, h, frame=0, count=1, face=1):
    """A smoke puff: a few soft round clouds run together, light and see-through."""
    x, y = _grid(w, h)
    cover = np.zeros_like(x)
    for ox, oy, r in ((-0.28, 0.1, 0.5), (0.25, 0.12, 0.48), (0.0, -0.2, 0.55), (0.05, 0.25, 0.45)):
        d = np.hypot(x - ox, y - oy) / r
        cover = np.maximum(cover, np.clip(1 - d, 0, 1) ** 1.3)
    return _over(_canvas(w, h), cover * 0.7, (0.95, 0.95, 1.0))


def dust(w, h, frame=0, count=1, face=1):
    """Dust kicked up at her feet: small puffs along the cell's bottom that spread and fade
    along the run."""
    t = _life(frame, count)
    x, y = _grid(w, h)
    cover = np.zeros_like(x)
    for k, ox in enumerate((-0.55, -0.1, 0.35)):
        cx = ox * (0.6 + 0.5 * t)
        r = 0.35 + 0.2 * t
        d = np.hypot((x - cx) / r, (y - 0.35 + 0.3 * t) / (r * 1.6))
        cover = np.maximum(cover, np.clip(1 - d, 0, 1) ** 1.2)
    return _over(_canvas(w, h), cover * (0.45 - 0.25 * t), (0.95, 0.92, 0.85))


def streak(w, h, frame=0, count=1, face=1):
    """A streak of light along the cell: thick in its middle, tapering to both ends."""
    x, y = _grid(w, h)
    across = np.exp(-((y / 0.5) ** 2))
    along = np.clip(1 - np.abs(x) ** 2, 0, 1)
    return _over(_canvas(w, h), across * along * 0.95)


def beam(w, h, frame=0, count=1, face=1):
    """A pillar of light from the bottom of the cell up: bright down its middle, soft at its
    sides."""
    x, y = _grid(w, h)
    across = np.exp(-((x / 0.45) ** 2))
    return _over(_canvas(w, h), across * 0.9, (1.0, 1.0, 0.95))


def band(w, h, frame=0, count=1, face=1):
    """A band of light across the view: bright in its middle rows, fading up and down."""
    x, y = _grid(w, h)
    return _over(_canvas(w, h), np.exp(-((y / 0.45) ** 2)) * 0.9 + 0 * x)


def slash(w, h, frame=0, count=1, face=1):
    """A sword's swing: a crescent of light, the way the cell faces, thinning along the run."""
    t = _life(frame, count)
    s = min(w, h)

    def shape(d, ss):
        W, H = w * ss, h * ss
        thick = max(2, int(s * ss * (0.22 - 0.15 * t)))
        if h < w:  # a swing over her head, bulging up
            d.arc([W * 0.05, H * 0.05, W * 0.95, H * 1.6], 190, 350, fill=255, width=thick)
        else:  # a swing in front of her, bulging away from her (right)
            d.arc([-W * 0.6, H * 0.05, W * 0.95, H * 0.95], -80, 80, fill=255, width=thick)
    m = _mask(w, h, shape, blur=s * 0.03)
    if face < 0:
        m = m[:, ::-1]
    return _over(_canvas(w, h), m * (1.0 - 0.5 * t), (0.92, 0.96, 1.0))


def flame(w, h, frame=0, count=1, face=1):
    """A little flame, flickering along its run."""
    wob = 0.08 * math.sin(frame * 2.1)
    s = min(w, h)

    def shape(d, ss):
        W, H = w * ss, h * ss
        d.ellipse([W * 0.15, H * 0.45, W * 0.85, H * 0.95], fill=255)
        d.polygon([(W * 0.16, H * 0.68), (W * (0.5 + wob), H * 0.04), (W * 0.84, H * 0.68)], fill=255)
    c = _over(_canvas(w, h), _mask(w, h, shape, blur=s * 0.06), (1.0, 0.85, 0.55))
    x, y = _grid(w, h)
    core = np.clip(1 - np.hypot(x / 0.35, (y - 0.4) / 0.35), 0, 1)
    return _over(c, core, (1.0, 1.0, 0.85))


def fireball(w, h, frame=0, count=1, face=1):
    """A ball of fire, its tail away from the way it flies (right)."""
    x, y = _grid(w, h)
    c = _canvas(w, h)
    tail = np.clip(1 - np.hypot((x + 0.2) / 0.8, y / 0.45), 0, 1)
    _over(c, tail ** 0.8, (0.95, 0.35, 0.1))
    _over(c, np.clip(1 - np.hypot((x - 0.25) / 0.55, y / 0.6), 0, 1) ** 0.7, (1.0, 0.6, 0.15))
    return _over(c, np.clip(1 - np.hypot((x - 0.3) / 0.3, y / 0.32), 0, 1) ** 0.6, (1.0, 0.95, 0.6))


def shard(w, h, frame=0, count=1, face=1):
    """An ice shard: a pale blue crystal with a bright edge, shrinking along its run."""
    t = _life(frame, count)
    s = min(w, h) * (1 - 0.35 * t)

    def shape(d, ss):
        cx, cy = w * ss / 2, h * ss / 2
        r = s * ss * 0.45
        d.polygon([(cx, cy - r), (cx + r * 0.45, cy), (cx, cy + r), (cx - r * 0.45, cy)], fill=255)
    c = _over(_canvas(w, h), _glow(w, h, 0.8 * (1 - 0.3 * t), 2.0) * 0.4, (0.7, 0.9, 1.0))
    return _over(c, _mask(w, h, shape, blur=0.6), (0.85, 0.95, 1.0))


def wave(w, h, frame=0, count=1, face=1):
    """A fist's wave of force: three curved lines one behind the other."""
    s = min(w, h)

    def shape(d, ss):
        W, H = w * ss, h * ss
        for k in range(3):
            off = (k * 0.22 + 0.05 * frame) % 0.66
            d.arc([W * (0.1 + off) - W * 0.6, H * 0.1, W * (0.1 + off) + W * 0.3, H * 0.9], -70, 70, fill=255,
                  width=max(2, int(s * ss * 0.12)))
    m = _mask(w, h, shape, blur=s * 0.05)
    if face < 0:
        m = m[:, ::-1]
    return _over(_canvas(w, h), m * 0.9)


def arrow(w, h, frame=0, count=1, face=1):
    """An arrow of light pointing the way the cell faces (right)."""
    s = min(w, h)

    def shape(d, ss):
        W, H = w * ss, h * ss
        d.line([(W * 0.06, H / 2), (W * 0.8, H / 2)], fill=255, width=max(2, int(H * 0.18)))
        d.polygon([(W * 0.97, H / 2), (W * 0.72, H * 0.08), (W * 0.72, H * 0.92)], fill=255)
        for k in (0.06, 0.16):
            d.line([(W * k, H * 0.15), (W * (k + 0.1), H / 2), (W * k, H * 0.85)], fill=255, width=max(1, int(H * 0.1)))
    m = _mask(w, h, shape, blur=s * 0.06)
    if face < 0:
        m = m[:, ::-1]
    return _over(_canvas(w, h), m)


def bolt(w, h, frame=0, count=1, face=1):
    """A short zigzag of lightning along the cell."""
    s = min(w, h)

    def shape(d, ss):
        W, H = w * ss, h * ss
        pts = [(W * 0.02, H * 0.5), (W * 0.3, H * 0.2), (W * 0.45, H * 0.7), (W * 0.7, H * 0.25), (W * 0.98, H * 0.5)]
        d.line(pts, fill=255, width=max(2, int(s * ss * 0.15)), joint="curve")
    c = _over(_canvas(w, h), _mask(w, h, shape, blur=s * 0.12) * 0.6, (0.8, 0.85, 1.0))
    return _over(c, _mask(w, h, shape, blur=0.5), (1.0, 1.0, 0.9))


def burst(w, h, frame=0, count=1, face=1):
    """An explosion along its run: a bright flash that grows into a ring of smoke and fades."""
    t = _life(frame, count)
    c = _canvas(w, h)
    if t < 0.5:
        _over(c, _glow(w, h, 0.5 + 0.8 * t, 1.2) * (1.0 - 0.6 * t), (1.0, 0.95, 0.8))
        _over(c, _ring(w, h, 0.3 + 0.9 * t, 0.12) * 0.8, (1.0, 0.85, 0.6))
    else:
        x, y = _grid(w, h)
        cover = np.zeros_like(x)
        for k in range(7):
            a = k * 2 * math.pi / 7
            r = 0.35 + 0.4 * t
            d = np.hypot(x - r * math.cos(a), y - r * math.sin(a)) / (0.3 + 0.1 * t)
            cover = np.maximum(cover, np.clip(1 - d, 0, 1) ** 1.2)
        _over(c, cover * (1.4 - 1.2 * t), (0.9, 0.88, 0.85))
    return c


def pop(w, h, frame=0, count=1, face=1):
    """A hit spark along its run: sharp rays from a point that spread and fade."""
    t = _life(frame, count)
    s = min(w, h)

    def rays(d, ss):
        cx, cy = w * ss / 2, h * ss / 2
        for k in range(6):
            a = k * math.pi / 3 + 0.3
            r1, r2 = s * ss * (0.05 + 0.25 * t), s * ss * (0.25 + 0.22 * t)
            d.line([(cx + r1 * math.cos(a), cy + r1 * math.sin(a)), (cx + r2 * math.cos(a), cy + r2 * math.sin(a))],
                   fill=255, width=max(1, int(s * ss * (0.1 - 0.06 * t))))
    c = _over(_canvas(w, h), _glow(w, h, 0.5 * (1 - t) + 0.05, 1.5), (1.0, 1.0, 0.85))
    return _over(c, _mask(w, h, rays, blur=0.6) * (1.0 - 0.6 * t), (1.0, 0.95, 0.7))


def aura(w, h, frame=0, count=1, face=1):
    """A glow on the ground at someone's feet: a flat bright ellipse that pulses along its run."""
    x, y = _grid(w, h)
    k = 0.85 + 0.15 * math.sin(frame * 2.0)
    d = np.hypot(x / k, y / (0.8 * k))
    return _over(_canvas(w, h), np.clip(1 - d, 0, 1) ** 1.5 * 0.8, (1.0, 0.9, 1.0))


def vignette(w, h, frame=0, count=1, face=1):
    """What a time spell stretches over the whole view: nothing in the middle, a faint cool light
    towards the edges."""
    x, y = _grid(w, h)
    d = np.clip(np.hypot(x, y) / 1.42, 0, 1)
    return _over(_canvas(w, h), d ** 2.5 * 0.35, (0.7, 0.8, 1.0))


def crosshair(w, h, frame=0, count=1, face=1):
    """A sniper's cursor: a ring with four ticks and a dot."""
    s = min(w, h)

    def shape(d, ss):
        cx, cy, r = w * ss / 2, h * ss / 2, s * ss * 0.36
        lw = max(2, int(s * ss * 0.05))
        d.ellipse([cx - r, cy - r, cx + r, cy + r], outline=255, width=lw)
        for a in range(4):
            ca, sa = math.cos(a * math.pi / 2), math.sin(a * math.pi / 2)
            d.line([(cx + ca * r * 0.6, cy + sa * r * 0.6), (cx + ca * r * 1.35, cy + sa * r * 1.35)], fill=255, width=lw)
        d.ellipse([cx - lw, cy - lw, cx + lw, cy + lw], fill=255)
    return _over(_canvas(w, h), _mask(w, h, shape, blur=0.5), (1.0, 0.3, 0.3))


def smoke(w, h, frame=0, count=1, face=1):
    """Smoke for a subtracting sheet: what it takes from the picture under it is faint and soft,
    a light haze with a little colour (the game subtracts it)."""
    x, y = _grid(w, h)
    cover = np.zeros_like(x)
    for ox, oy, r in ((-0.3, 0.1, 0.55), (0.28, 0.15, 0.5), (0.0, -0.22, 0.6)):
        d = np.hypot(x - ox, y - oy) / r
        cover = np.maximum(cover, np.clip(1 - d, 0, 1) ** 1.8)
    return _over(_canvas(w, h), cover * 0.35, (0.22, 0.28, 0.16))


def shadow_orb(w, h, frame=0, count=1, face=1):
    """A dark ball for a subtracting sheet: it takes light away, leaving a violet dusk."""
    x, y = _grid(w, h)
    cover = np.clip(1 - np.hypot(x, y) / 0.9, 0, 1) ** 0.8
    return _over(_canvas(w, h), cover * 0.75, (0.45, 0.6, 0.3))


def shadow_beam(w, h, frame=0, count=1, face=1):
    """A dark pillar for a subtracting sheet, soft at its sides."""
    x, y = _grid(w, h)
    across = np.exp(-((x / 0.5) ** 2))
    return _over(_canvas(w, h), across * 0.7, (0.45, 0.6, 0.3))


def shadow_blade(w, h, frame=0, count=1, face=1):
    """A dark blade of force for a subtracting sheet, tapering to its ends."""
    x, y = _grid(w, h)
    across = np.exp(-((y / (0.55 * np.clip(1 - x ** 2, 0.05, 1))) ** 2))
    return _over(_canvas(w, h), across * np.clip(1 - x ** 2, 0, 1) * 0.75, (0.45, 0.6, 0.3))


LOOKS = {
    "glow": glow, "flash": flash, "sparkle": sparkle, "star": star, "circle": circle, "halo": halo, "wave ring": ring,
    "orb": orb, "soap bubble": bubble, "dot": dot, "puff": puff, "dust": dust, "streak": streak, "beam": beam, "band": band,
    "slash": slash, "flame": flame, "fireball": fireball, "shard": shard, "wave": wave, "arrow of light": arrow,
    "bolt": bolt, "burst": burst, "pop": pop, "aura": aura, "vignette": vignette, "crosshair": crosshair,
    "smoke": smoke, "shadow orb": shadow_orb, "shadow beam": shadow_beam, "shadow blade": shadow_blade,
}
