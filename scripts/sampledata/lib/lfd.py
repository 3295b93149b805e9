"""LFD bitmap fonts rendered with FreeType (through Pillow): glyphs addressed by Shift-JIS code,
white with a dark outline on grey + alpha TGA sheets, one 12-byte record per glyph."""
import struct

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from . import tga

INDEX_ENTRIES = 12844
NO_GLYPH = 0xFFFF


def code_to_index(c: int):
    if c <= 0xFF:
        return c
    if 0x8041 <= c <= 0x9FFF:
        return c - 0x8041
    if 0xC082 <= c <= 0xEEFF:
        return c - 0xC082
    if 0xCA23 <= c <= 0xFC4F:
        return c - 0xCA23
    return None


def sjis_code(ch: str):
    try:
        b = ch.encode("cp932")
    except UnicodeEncodeError:
        return None
    return b[0] if len(b) == 1 else b[0] << 8 | b[1]


def jis_charset():
    """ASCII, half-width katakana, the non-kanji rows and the first level of kanji."""
    chars = [chr(c) for c in range(0x21, 0x7F)] + [bytes([c]).decode("cp932") for c in range(0xA1, 0xE0)]
    leads = list(range(0x81, 0x85)) + list(range(0x88, 0x99))
    for lead in leads:
        for trail in list(range(0x40, 0x7F)) + list(range(0x80, 0xFD)):
            try:
                ch = bytes((lead, trail)).decode("cp932")
            except UnicodeDecodeError:
                continue
            chars.append(ch)
    return chars


def _render_glyph(font, ch, cell, pen_y):
    """The glyph's coverage on a cell x cell canvas, outlined: (grey, alpha) uint8 arrays."""
    canvas = Image.new("L", (cell, cell), 0)
    ImageDraw.Draw(canvas).text((1, pen_y), ch, font=font, fill=255)
    ink = np.asarray(canvas, dtype=np.uint8)
    # A one-pixel dark outline keeps text readable on any background.
    padded = np.pad(ink, 1)
    grown = ink.copy()
    for dy in (0, 1, 2):
        for dx in (0, 1, 2):
            grown = np.maximum(grown, padded[dy:dy + cell, dx:dx + cell])
    alpha = np.maximum(ink, (grown.astype(np.uint16) * 3 // 4).astype(np.uint8))
    return ink, alpha


def build(name: str, size: int, font_path: str, chars, sheet_side: int = 1024, lowered: int = 0):
    """Returns {file name: bytes}: the .lfd and its .tga sheets (named name_N). `lowered` leaves
    that many empty rows above the letters, which then fill the rest of the cell."""
    font = ImageFont.truetype(font_path, size - 2 - lowered)
    ascent, descent = font.getmetrics()
    pen_y = lowered + max(0, (size - lowered - (ascent + descent)) // 2)
    seen, glyphs = set(), []
    for ch in chars:
        code = sjis_code(ch)
        if code is None or code in seen or code_to_index(code) in (None, 12844):
            continue
        seen.add(code)
        glyphs.append((code, ch))
    glyphs.sort()

    sheets = []
    records = []
    index = [NO_GLYPH] * INDEX_ENTRIES
    x = y = 0
    grey_sheet = alpha_sheet = None
    for code, ch in glyphs:
        ink, alpha = _render_glyph(font, ch, size, pen_y)
        cols = np.flatnonzero(alpha.max(axis=0))
        half = code <= 0xFF
        if len(cols):
            left, right = int(cols[0]), int(cols[-1]) + 1
        else:
            left, right = 0, size // 2 if half else size
        width = right - left
        if grey_sheet is None or x + width > sheet_side:
            x, y = 0, (y + size if grey_sheet is not None else 0)
        if grey_sheet is None or y + size > sheet_side:
            grey_sheet = np.zeros((sheet_side, sheet_side), np.uint8)
            alpha_sheet = np.zeros((sheet_side, sheet_side), np.uint8)
            sheets.append((grey_sheet, alpha_sheet))
            x = y = 0
        grey_sheet[y:y + size, x:x + width] = ink[:, left:right]
        alpha_sheet[y:y + size, x:x + width] = alpha[:, left:right]
        sheet_no = len(sheets) - 1
        # The proportional advance leaves one pixel between letters; the fixed pitch keeps the
        # glyph where FreeType put it in its cell.
        records.append(struct.pack("<BBBBHHHH", sheet_no, left, width, 0, x, y, x + width, y + size))
        index[code_to_index(code)] = len(records) - 1
        x += width
    if len(sheets) > 32:
        raise SystemExit(f"sample data: {name} needs {len(sheets)} sheets, more than the 32 a font may have")
    files = {}
    sheet_names = []
    for i, (grey, alpha) in enumerate(sheets):
        sheet = f"{name}_{i}"
        sheet_names.append(sheet.encode("ascii").ljust(32, b"\0"))
        # Grey 255 under the ink and 0 in the outline: text colours tint the letters only.
        files[sheet + ".tga"] = tga.encode_grey_alpha(np.where(grey > 0, 255, 0).astype(np.uint8), alpha)
    header = b"LFD\0" + struct.pack("<BBHHH", size, len(sheets), sheet_side, sheet_side, len(records))
    files[name + ".lfd"] = (header + struct.pack(f"<{INDEX_ENTRIES}H", *index) + b"".join(sheet_names)
                            + b"".join(records))
    return files
