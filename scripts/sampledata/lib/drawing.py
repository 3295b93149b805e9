"""The drawing helpers every drawer of the sample pictures uses: shades of a colour and the
letters of the labels and words."""
from PIL import ImageFont

from .. import config

_fonts = {}


def label_font(px: int):
    px = max(8, min(px, 48))
    if px not in _fonts:
        _fonts[px] = ImageFont.truetype(config.FONT_FILE, px)
    return _fonts[px]


def shade(c, f):
    return tuple(max(0, min(255, int(v * f))) for v in c[:3])
