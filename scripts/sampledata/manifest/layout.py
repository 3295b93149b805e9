"""Where each generated file goes. The game searches datae/, datae.bin, data2/, data2.bin, data/,
data.bin and then the bare path, and the music engine data2 and data only; the sample set puts
files in every one of these places so each step of the search is used.

RULES: (pattern, place, lzss) — the first pattern that matches a path (fnmatch) decides.
place: "datae", "data2", "data" (loose folders), "datae.bin", "data2.bin", "data.bin" (archive
members), or "bare" (beside the program). lzss: pack the file as an LZSS block (only for files the
game loads whole: images, fonts and their sheets; never sounds, music or stage files, which it
streams). The map files (data/stage/*Map.dat, *Enemy.dat) are always loose under data/stage/.
"""
RULES = [
    ("img/system/wipe.png", "datae", False),
    ("img/system/stageclear.png", "datae.bin", True),
    ("img/system/*", "datae.bin", False),
    ("font.lfd", "datae.bin", True),
    ("font_*.tga", "datae.bin", False),
    ("font_stage.lfd", "data2", False),
    ("font_shop.lfd", "bare", False),
    ("img/dodeza.png", "data2.bin", True),
    ("img/bg/1_1_*", "data2", False),
    ("img/bg/*", "data.bin", False),
    ("img/mapchip/chipset_01.png", "data.bin", True),
    ("img/mapchip/*", "data.bin", False),
    ("img/event/*", "data", False),
    ("img/*", "data.bin", False),
    ("SE/*", "data2.bin", False),
    ("voice/*", "data.bin", False),
    ("BGM/title.ogg", "data2", False),
    ("BGM/w1.ogg", "data", False),
    ("BGM/*", "data2.bin", False),
    ("stage/stagelist.bin", "bare", False),
    ("stage/*", "data.bin", False),
]
