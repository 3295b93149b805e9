"""Every image the game loads: its size and the cells its drawing code cuts from it.

Add an image: one `Sheet(path, width, height, ...)` line in IMAGES. Without `regions` the sheet
is a numbered grid of `grid`-pixel cells; with regions, each `Cells` run is drawn where the game's
code reads it (x, y of the first cell, cell size, how many, how many per row), facing +1 (right)
or -1 (left), optionally with a figure ("heroine", "enemy", "arrow", "ball").
`painter` draws the whole picture itself (backgrounds, chip sets).
"""
from dataclasses import dataclass, field
from typing import Callable, Optional


@dataclass
class Cells:
    x: int
    y: int
    w: int
    h: int
    count: Optional[int] = None  # default: cols x rows
    cols: Optional[int] = None   # per row; default: count
    rows: int = 1
    face: int = 0                # +1 right, -1 left, 0 none
    figure: Optional[str] = None
    tag: str = ""
    colour: Optional[tuple] = None
    step_x: Optional[int] = None  # default: w
    first: int = 0                # the number written in the first cell
    text: str = ""                # a word written large in each cell (menus, panels)
    see_through: bool = False     # outline only: cursors and bars drawn over other pictures
    clear: bool = False           # the word only, on nothing: menu words drawn over a panel and its cursor
    top: bool = False             # the word at the top: panels that other pictures are drawn into
    plain: bool = False           # one flat colour, no outline nor number: cells stretched over the screen

    def boxes(self):
        cols = self.cols or self.count or 1
        count = self.count if self.count is not None else cols * self.rows
        step = self.step_x or self.w
        return [(self.x + (i % cols) * step, self.y + (i // cols) * self.h, self.w, self.h) for i in range(count)]

    def face_of(self, i):
        return self.face


@dataclass
class Sheet:
    path: str
    width: int
    height: int
    grid: int = 40
    regions: list = field(default_factory=list)
    painter: Optional[Callable] = None
    colour: Optional[tuple] = None


def heroine_regions():
    """The heroine's frames (img/dodeza.png): even motions face right, odd ones left."""
    R, L = 1, -1
    H = "heroine"
    c = Cells
    return [
        c(0, 0, 40, 80, 4, face=R, figure=H, tag="m0:"), c(160, 0, 40, 80, 4, face=L, figure=H, tag="m1:"),
        c(320, 0, 40, 80, 4, face=R, figure=H, tag="c0:"), c(480, 0, 40, 80, 4, face=L, figure=H, tag="c1:"),
        c(640, 0, 50, 80, 1, face=R, figure=H, tag="m14:"), c(690, 0, 50, 80, 1, face=L, figure=H, tag="m15:"),
        c(740, 0, 40, 80, 2, face=L, figure=H, tag="m41:"),
        c(0, 80, 40, 80, 4, face=R, figure=H, tag="m12:"), c(160, 80, 40, 80, 4, face=L, figure=H, tag="m13:"),
        c(0, 160, 40, 80, 6, face=R, figure=H, tag="m2:"), c(240, 160, 40, 80, 6, face=L, figure=H, tag="m3:"),
        c(480, 160, 40, 80, 6, face=R, figure=H, tag="c2:"), c(720, 160, 40, 80, 6, face=L, figure=H, tag="c3:"),
        c(0, 240, 40, 80, 3, face=R, figure=H, tag="m8:"), c(120, 240, 40, 80, 3, face=L, figure=H, tag="m9:"),
        c(240, 240, 80, 80, 3, face=R, figure=H, tag="m6:"), c(480, 240, 80, 80, 3, face=L, figure=H, tag="m7:"),
        c(0, 320, 80, 80, 6, face=R, figure=H, tag="m4:"), c(480, 320, 80, 80, 6, face=L, figure=H, tag="m5:"),
        c(960, 313, 60, 80, 6, face=L, figure=H, tag="m29:"), c(1380, 313, 60, 80, 4, face=L, figure=H, tag="m31:"),
        c(960, 393, 60, 80, 6, face=R, figure=H, tag="m28:"), c(1380, 393, 60, 80, 4, face=R, figure=H, tag="m30:"),
        c(0, 400, 40, 80, 3, face=R, figure=H, tag="c8:"), c(120, 400, 40, 80, 3, face=L, figure=H, tag="c9:"),
        c(240, 400, 80, 80, 3, face=R, figure=H, tag="c6:"), c(480, 400, 80, 80, 3, face=L, figure=H, tag="c7:"),
        c(0, 480, 80, 80, 3, face=R, figure=H, tag="m16:"), c(240, 480, 80, 80, 3, face=L, figure=H, tag="m17:"),
        c(480, 480, 58, 80, 4, face=R, figure="ball", tag="m20:"), c(712, 480, 58, 80, 4, face=L, figure="ball", tag="m21:"),
        c(0, 560, 122, 104, 8, face=R, figure=H, tag="m18:"), c(0, 664, 122, 104, 8, face=L, figure=H, tag="m19:"),
        c(0, 768, 80, 74, 4, face=R, figure=H, tag="m10:"), c(320, 768, 80, 74, 4, face=L, figure=H, tag="m11:"),
        c(0, 842, 80, 98, 9, face=R, figure=H, tag="m45:"), c(0, 940, 80, 98, 10, face=R, figure=H, tag="m45b:"),
        c(960, 0, 78, 78, 8, face=R, figure=H, tag="m26:"), c(960, 78, 78, 78, 11, face=R, figure=H, tag="m26b:"),
        c(960, 156, 78, 78, 8, face=L, figure=H, tag="m27:"), c(960, 234, 78, 78, 11, face=L, figure=H, tag="m27b:"),
        c(0, 1038, 52, 74, 4, face=R, figure=H, tag="m43:"), c(208, 1038, 32, 74, 4, face=L, figure=H, tag="m25:"),
        c(336, 1038, 32, 74, 4, face=R, figure=H, tag="m24:"),
        c(0, 1112, 108, 74, 7, face=R, figure=H, tag="m22:"), c(0, 1186, 108, 74, 7, face=L, figure=H, tag="m23:"),
        c(0, 1260, 129, 119, 7, face=L, figure=H, tag="m32:"), c(903, 1260, 129, 119, 7, face=R, figure=H, tag="m33:"),
        c(0, 1379, 129, 119, 7, face=L, figure=H, tag="m34:"), c(903, 1379, 129, 119, 7, face=R, figure=H, tag="m35:"),
        c(0, 1498, 129, 119, 7, face=L, figure=H, tag="m36:"), c(903, 1498, 129, 119, 7, face=R, figure=H, tag="m37:"),
        c(0, 1617, 129, 119, 7, face=L, figure=H, tag="m36b:"), c(903, 1617, 129, 119, 7, face=R, figure=H, tag="m37b:"),
    ]


def asuka_regions():
    """Asuka's poses (img/asuka.png): standing, walking, falling, rising, casting, defeated."""
    R, L = 1, -1
    c = Cells
    H = "heroine"
    return [
        c(0, 0, 28, 70, 4, face=R, figure=H, tag="a0:"), c(112, 0, 28, 70, 4, face=L, figure=H, tag="a1:"),
        c(0, 70, 66, 66, 6, face=R, figure=H, tag="a2:"), c(0, 136, 67, 66, 6, face=L, figure=H, tag="a3:", step_x=66),
        c(180, 202, 43, 74, 3, face=R, figure=H, tag="a4:"), c(309, 202, 43, 74, 3, face=L, figure=H, tag="a5:"),
        c(0, 202, 30, 74, 3, face=R, figure=H, tag="a6:"), c(90, 202, 30, 74, 3, face=L, figure=H, tag="a7:"),
        c(0, 276, 32, 78, 4, face=R, figure=H, tag="a8:"), c(128, 276, 32, 78, 4, face=L, figure=H, tag="a9:"),
        c(252, 0, 28, 70, 1, face=L, figure=H, tag="a10"), c(224, 0, 28, 70, 1, face=R, figure=H, tag="a11"),
    ]


def portrait_rows(rows, face):
    """Talk portraits: rows of (y, cell width, cell height, faces) from the face ranges of the
    portrait drawers; a row's first face number is written as its tag."""
    return [Cells(0, y, w, h, count, face=face, figure="heroine", tag=f"f{first}+") for first, y, w, h, count in rows]


def lusha_regions():
    """img/lusha.png: Lusha's rows (floating, diving, vanishing, appearing, charging, struck,
    beaten), each facing the way the boss's animation id faces."""
    R, L, E = 1, -1, "enemy"
    c = Cells
    return [
        c(0, 100, 100, 100, 9, figure=E, tag="a0:"),
        c(0, 200, 100, 100, 9, face=L, figure=E, tag="a3:"), c(0, 300, 100, 100, 9, face=R, figure=E, tag="a2:"),
        c(0, 400, 100, 100, 9, face=L, figure=E, tag="a5:"), c(0, 500, 100, 100, 9, face=R, figure=E, tag="a4:"),
        c(0, 600, 70, 120, 13, figure=E, tag="vanish"), c(0, 720, 70, 120, 13, figure=E, tag="appear"),
        c(0, 840, 100, 100, 9, face=L, figure=E, tag="a11:"), c(0, 940, 100, 100, 9, face=R, figure=E, tag="a10:"),
        c(900, 0, 52, 93, 1, face=L, figure=E, tag="a13"), c(952, 0, 52, 93, 1, face=R, figure=E, tag="a12"),
        c(0, 1975, 49, 72, 9, figure=E, tag="a15:"),
    ]


def _c(x, y, w, h, count=1, **kw):
    return Cells(x, y, w, h, count, **kw)


def title_regions():
    """img/system/title.png and title02.png: the picture, the logo, the cross menu with its five
    words where the highlight bar stops, the bars, the file select and its parts."""
    return [
        _c(0, 0, 800, 600, text="title picture"),
        _c(0, 761, 605, 186, text="Dodeza and the Hour of the Roriza Divurar"),
        _c(0, 600, 521, 161, tag="menu"),
        _c(184, 605, 187, 20, text="Options"), _c(184, 670, 187, 20, text="Start"),
        _c(0, 670, 160, 20, text="Achievements"), _c(380, 670, 130, 20, text="Special"),
        _c(184, 735, 187, 20, text="Quit"),
        _c(521, 600, 187, 20, count=5, cols=1, see_through=True), _c(708, 600, 187, 20, count=5, cols=1, see_through=True),
        _c(521, 700, 103, 35, tag="new"), _c(708, 700, 187, 20, see_through=True),
        _c(800, 0, 541, 261, text="File select"), _c(800, 261, 453, 55, text="Choose a file"),
        _c(800, 316, 453, 55, text="Delete which file?"), _c(1253, 261, 38, 57, tag="tab"),
        _c(800, 349, 307, 22, count=10, cols=1, tag="world "), _c(800, 569, 10, 17, count=13, tag=""),
        _c(895, 586, 416, 190, text="Delete this file?  Yes   No"),
    ]


def stage_select_regions():
    """img/stageselect/stageselect.png: map nodes, cursor, digits, labels and the map menu."""
    return [
        _c(0, 0, 85, 65, 4, tag="node"), _c(340, 0, 87, 11, tag="bar"), _c(340, 11, 28, 43, 4, tag="cur"),
        _c(452, 0, 16, 32, 10, tag=""), _c(0, 66, 82, 50, 5, tag="path"), _c(452, 32, 19, 33, 10, tag=""),
        _c(642, 32, 82, 33, text="STAGE"), _c(0, 116, 452, 251, text="Menu"), _c(452, 115, 164, 152, tag="frame"),
        _c(616, 115, 164, 152, tag="frame"), _c(452, 267, 330, 50, see_through=True), _c(452, 318, 186, 37, text="Cleared!"),
        _c(0, 366, 85, 102, 6, tag="gate"), _c(510, 366, 85, 102, tag="door"), _c(639, 366, 85, 248, text="tower"),
        _c(0, 658, 494, 32, text="Z: enter  X: menu"),
    ]


def main_regions():
    """img/system/main.png: the HUD, its digits and hearts, the pause and clear panels."""
    return [
        _c(0, 0, 304, 100, text="HUD"), _c(304, 0, 12, 20, 10, tag=""), _c(304, 20, 28, 28, tag="life"),
        _c(332, 20, 28, 28, tag="max"), _c(496, 0, 300, 14, tag="gauge"), _c(496, 14, 300, 14, tag="gauge"),
        _c(0, 100, 448, 461, text="PAUSE / CLEAR", top=True),
        _c(448, 100, 229, 160, text="Resume\nWorld map\nTitle", clear=True),
        _c(677, 100, 150, 160, text="Sure?\nYes\nNo", clear=True), _c(448, 260, 330, 50, see_through=True),
    ]


def game_over_regions():
    """img/system/gameover.png: the backdrop, the falling title, the heroine's three poses and the
    question with its cursor."""
    return [
        _c(0, 0, 800, 489, text="game over backdrop"), _c(0, 773, 506, 118, text="GAME OVER"),
        _c(0, 489, 264, 162, 3, figure="heroine", face=1, tag="pose"), _c(536, 651, 353, 189, text="Continue?", top=True),
        _c(251, 651, 285, 23, see_through=True), _c(0, 651, 251, 122, text="Title\nContinue", clear=True),
    ]


def stage_clear_regions():
    """img/system/stageclear.png: the two banner halves, the roulette and its box."""
    return [
        _c(163, 66, 287, 74, text="STAGE"), _c(450, 66, 287, 74, text="CLEAR!"),
        _c(0, 0, 66, 66, 10, tag="r"), _c(0, 161, 66, 66, 10, tag="r2-"), _c(0, 66, 82, 95, 2, tag="box"),
    ]


def usagi_regions():
    """img/usagi.png: nine rows of small rabbits (six cells facing left, then six facing right),
    the big rabbit's eight cells facing left and, below them, right, and the dropping rabbit."""
    rows = []
    for r in range(9):
        rows += [Cells(0, 32 * r, 41, 32, 6, face=-1, figure="enemy", tag=f"r{r}:"),
                 Cells(246, 32 * r, 41, 32, 6, face=1, figure="enemy", tag=f"r{r}:")]
    return rows + [Cells(0, 288, 96, 100, 8, face=-1, figure="enemy", tag="big"),
                   Cells(0, 388, 96, 100, 8, face=1, figure="enemy", tag="big"),
                   Cells(768, 288, 82, 82, 1, figure="enemy", tag="drop")]


def shop_regions():
    """img/system/shop.png: the dimming cell, the top panel, the price board, the clerk's three
    faces and the secret clerk's, the frame (drawn over them all, so see-through inside), the
    sign and the list's cursors and money label."""
    return [
        _c(1128, 404, 8, 8, colour=(0, 0, 0), plain=True), _c(0, 600, 800, 307, text="shop top panel"),
        _c(800, 0, 383, 404, text="price board"),
        Cells(1183, 0, 298, 508, 2, face=-1, figure="heroine", tag="clerk"),
        Cells(1183, 508, 298, 508, 1, face=-1, figure="heroine", tag="clerk", first=2),
        Cells(0, 907, 341, 508, 3, face=-1, figure="heroine", tag="secret"),
        _c(0, 0, 800, 600, text="shop frame", clear=True, top=True),
        _c(800, 404, 328, 125, text="SHOP"), _c(800, 529, 283, 19, see_through=True),
        _c(800, 548, 183, 19, see_through=True), _c(800, 567, 150, 28, text="money"),
    ]


def _wipe(d):
    """img/system/wipe.png: the transitions stretch its black corner over the screen, slide its
    two black panels, grow its black rectangle, and fade its two pictures through its white cell."""
    d.rectangle([0, 0, 1023, 1023], fill=(0, 0, 0, 255))
    for y, word in ((300, "wipe picture A"), (600, "wipe picture B")):
        d.rectangle([0, y, 399, y + 299], fill=(60, 40, 90, 255), outline=(255, 255, 255, 255))
        d.text((20, y + 130), word, fill=(255, 255, 255, 255))
    d.rectangle([400, 300, 449, 349], fill=(255, 255, 255, 255))


def sub_screen(name):
    """The title's sub-screens share one layout of panel, cursor bar and digits."""
    return [_c(0, 0, 603, 485, text=name), _c(603, 0, 184, 38, see_through=True), _c(603, 38, 151, 24, see_through=True),
            _c(603, 62, 14, 23, 10, tag=""), _c(787, 0, 55, 26, text="on"), _c(787, 26, 55, 26, text="off"),
            _c(603, 85, 416, 190, text="Press a key"), _c(603, 275, 416, 190, text="Saved")]


def _backgrounds():
    from ..lib import scenery
    sets = {  # graphics set image -> (width, height)
        "1_1": (2048, 1024), "1_1_1": (2048, 1024), "1_1_2": (2048, 1024), "2_1": (2048, 1024),
        "3_1": (2048, 1024), "3_2": (2048, 1024), "3_3": (2048, 1024), "4_1": (2048, 1024),
        "5_1": (2048, 1024), "6_1": (2048, 1024), "7_1": (1024, 1024), "8_1": (2048, 1024),
        "w7boss": (2048, 1024), "staff": (2048, 1024), "9_2": (2048, 1024), "9_1": (1365, 1024),
    }
    out = []
    for name, layers in [
        ("1_1", "bf"), ("1_1@1", "bf"), ("1_1@2", "bf"), ("2_1", "bf"), ("3_1", "bf"), ("3_2", "bf"),
        ("3_3", "bf"), ("4_1", "bf"), ("5_1", "bf"), ("5_2", "b"), ("6_1", "bmf"), ("6_2", "bm"),
        ("7_1", "bmf"), ("8_1", "bmf"), ("w7boss", "bf"), ("staff", "bf"), ("9_2", "bmf"), ("9_1", "bf"),
    ]:
        base, _, variant = name.partition("@")
        for layer in layers:
            path = f"img/bg/{base}_{layer}{variant}.png"
            w, h = sets.get(base if not variant else f"{base}_{variant}", (2048, 1024))
            out.append(Sheet(path, w, h, painter=scenery.layer_painter(layer)))
    return out


def _chipsets():
    from ..lib import scenery
    stage_sets = ["01", "02", "03", "04", "05", "06"] + [str(n) for n in range(10, 20)]
    out = [Sheet(f"img/mapchip/chipset_{n}.png", 512, 512, painter=scenery.chip_painter("stage")) for n in stage_sets]
    out.append(Sheet("img/mapchip/comon_mapchip.png", 512, 512, painter=scenery.chip_painter("common")))
    return out


IMAGES = [
    # start-up (kept for the whole run)
    Sheet("img/system/wipe.png", 1024, 1024, painter=lambda img, d, spec, colour: _wipe(d)),
    # numbered 64 px cells for the shots and effects; over them the HUD's spinning ring and the
    # last boss's magic circle, each cut as one piece across several of those cells
    Sheet("img/addeffect.png", 1024, 1024, regions=[
        Cells(0, 0, 64, 64, cols=16, rows=16), Cells(482, 60, 115, 115, 1, figure="ball", tag="ring"),
        Cells(726, 158, 216, 216, 1, figure="ball", tag="circle")]),
    # the shop: the clerk's faces reach x 1779 and the secret clerk's y 1415, so the sheet is 2048
    Sheet("img/system/shop.png", 2048, 2048, regions=shop_regions()),
    Sheet("img/dodeza.png", 2048, 2048, regions=heroine_regions()),
    # stage sheets
    Sheet("img/commonenemy01.png", 2048, 1024, grid=80),  # the boxer mid-boss's shooting strip reaches x 1568
    Sheet("img/usagi.png", 1024, 1024, regions=usagi_regions()),
    Sheet("img/mahoutukai.png", 1024, 1024, grid=80),
    Sheet("img/tobiusa.png", 1024, 1024, grid=80),
    Sheet("img/sabakuenemy.png", 1024, 1024, grid=80),
    Sheet("img/yukienemy.png", 1024, 1024, grid=80),
    Sheet("img/shiroenemy.png", 1024, 1024, grid=80),
    Sheet("img/mizuumienemy.png", 1024, 1024, grid=80),
    Sheet("img/enemy_panic.png", 1024, 1024, grid=80),
    Sheet("img/particle.png", 512, 512, grid=32),
    Sheet("img/Dodezaitem.png", 1024, 1024),
    # the held magic's 86 px icons, and the 66 px icons of the second one below them
    Sheet("img/system/magic.png", 1024, 512, regions=[
        _c(0, 0, 86, 86, 30, cols=10, tag="magic "), _c(0, 258, 66, 66, 30, cols=10, tag="sub ")]),
    Sheet("img/system/main.png", 1024, 1024, regions=main_regions()),
    Sheet("img/system/stageclear.png", 1024, 1024, regions=stage_clear_regions()),
    Sheet("img/system/magic_explain.png", 2048, 1024, regions=[
        _c(0, 0, 400, 150, 30, cols=5, tag="", text="what this magic does")]),
    Sheet("img/system/gameover.png", 1024, 1024, regions=game_over_regions()),
    Sheet("img/system/itemselect.png", 1024, 1024),
    Sheet("img/commonobj.png", 1024, 1024),
    Sheet("img/frontobj.png", 1024, 1024),
    Sheet("img/mapname.png", 1024, 1024),
    Sheet("img/asuka_ball.png", 512, 512),
    Sheet("img/boss/cutin01.png", 1024, 1024, grid=128),
    # the boss gauge: its frame, the bar's picture that scrolls over 521 px (and on while the bar
    # is long), the bar's two caps and middle, the life icons left and spent
    Sheet("img/system/boss_system.png", 1024, 1024, regions=[
        _c(0, 0, 269, 72, text="BOSS"), _c(269, 0, 755, 16, tag="bar", colour=(220, 60, 60)),
        _c(269, 16, 4, 20), _c(273, 16, 16, 20, tag="mid"), _c(289, 16, 4, 20),
        _c(293, 16, 27, 28, tag="life", colour=(80, 200, 90)), _c(320, 16, 27, 28, tag="left", colour=(90, 90, 90))]),
    Sheet("img/reversespr.png", 1024, 1024),
    Sheet("img/genzanspr.png", 1024, 1024, grid=64),
    Sheet("img/system/result.png", 1024, 1024),
    # the staff roll's plates and walking figure share this sheet and reach about x 1902, y 1090
    Sheet("img/system/exstaffroll.png", 2048, 2048, grid=128),
    # bosses and their fights
    Sheet("img/asuka.png", 1024, 1024, regions=asuka_regions()),
    # Tubaki: standing, walking, floating and casting strips, right-facing cells first; the two
    # defeat poses at (320, 0) and (360, 0)
    Sheet("img/tubaki.png", 1024, 1024, regions=[
        Cells(0, 0, 40, 64, 4, face=1, figure="heroine", tag="a0:"),
        Cells(160, 0, 40, 64, 4, face=-1, figure="heroine", tag="a1:"),
        Cells(320, 0, 40, 64, 1, face=1, figure="heroine", tag="a9"),
        Cells(360, 0, 40, 64, 1, face=-1, figure="heroine", tag="a8"),
        Cells(0, 64, 40, 64, 6, face=1, figure="heroine", tag="a2:"),
        Cells(240, 64, 40, 64, 6, face=-1, figure="heroine", tag="a3:"),
        Cells(0, 128, 40, 66, 4, face=1, figure="heroine", tag="a4:"),
        Cells(160, 128, 40, 66, 4, face=-1, figure="heroine", tag="a5:"),
        Cells(0, 194, 40, 64, 4, face=1, figure="heroine", tag="a11:"),
        Cells(160, 194, 40, 64, 4, face=-1, figure="heroine", tag="a10:")]),
    # the Hina sheet and its dark twin: the cells of the shared frame table (anim -> row), tagged
    # by anim
    *[Sheet(f"img/{name}.png", 1024, 1024, regions=[
        Cells(0, 0, 28, 66, 4, face=1, figure="heroine", tag="a0:"),
        Cells(112, 0, 28, 66, 4, face=-1, figure="heroine", tag="a1:"),
        Cells(224, 0, 32, 66, 1, face=1, figure="heroine", tag="a11"),
        Cells(256, 0, 32, 66, 1, face=-1, figure="heroine", tag="a10"),
        Cells(0, 66, 44, 66, 6, face=1, figure="heroine", tag="a2:"),
        Cells(0, 198, 30, 69, 4, face=1, figure="heroine", tag="a6:"),
        Cells(120, 198, 30, 69, 4, face=-1, figure="heroine", tag="a7:"),
        Cells(0, 329, 40, 66, 4, face=1, figure="heroine", tag="a8:"),
        Cells(160, 329, 40, 66, 4, face=-1, figure="heroine", tag="a9:")]) for name in ("hina", "hina_d")],
    Sheet("img/lusha.png", 1024, 2048, regions=lusha_regions()),
    # Falilina's walk, right-facing row over the left-facing one, over numbered 128 px cells
    Sheet("img/falilina.png", 1024, 1024, regions=[
        Cells(0, 0, 128, 128, cols=8, rows=8),
        Cells(0, 0, 65, 80, 6, face=1, figure="heroine", tag="a0:"),
        Cells(0, 80, 65, 80, 6, face=-1, figure="heroine", tag="a1:")]),
    # talk: the window and the name plates, and the portrait sheets (position 0 faces right,
    # the others face left)
    # the shop's window sits under the talk window, and its two plates are the seventh and ninth
    Sheet("img/talk/talksystem.png", 1024, 512, regions=[
        Cells(0, 0, 745, 217, 1, tag="window"), Cells(0, 217, 745, 217, 1, tag="shop window"),
        Cells(745, 0, 122, 31, count=9, cols=1, tag="plate", first=1)]),
    Sheet("img/talk/st_dodeza.png", 2048, 2048, regions=portrait_rows(
        [(0, 0, 310, 570, 6), (6, 570, 310, 570, 6), (12, 1140, 310, 570, 5)], 1)),
    Sheet("img/talk/st_dodeza2.png", 2048, 2048, regions=portrait_rows(
        [(20, 0, 405, 562, 4), (30, 1123, 310, 570, 5)], 1)),
    Sheet("img/talk/st_asuka.png", 2048, 2048, regions=portrait_rows(
        [(0, 0, 240, 520, 8), (8, 520, 240, 520, 3), (20, 1040, 371, 573, 4)], -1)),
    Sheet("img/talk/st_tubaki.png", 2048, 2048, regions=portrait_rows(
        [(0, 0, 460, 450, 4), (4, 450, 460, 450, 4), (8, 900, 460, 450, 2)], -1)),
    Sheet("img/talk/st_tubaki2.png", 2048, 2048, regions=portrait_rows([(20, 0, 559, 507, 3), (23, 507, 559, 507, 2)], -1)),
    Sheet("img/talk/st_hituji.png", 1024, 1024, grid=256),
    # the Lusha fight's portraits: only the faces its scenes show are painted
    Sheet("img/talk/st_lusha.png", 2048, 2048, regions=portrait_rows(
        [(0, 0, 289, 480, 4), (10, 960, 443, 600, 4)], -1)),
    Sheet("img/talk/st_lusha2.png", 2048, 2048, regions=portrait_rows([(20, 0, 581, 600, 3)], -1)),
    # the last fight's and the endings' portraits: Hina's two, Falilina's two
    Sheet("img/talk/st_hina.png", 2048, 2048, regions=portrait_rows(
        [(0, 0, 270, 480, 7), (7, 480, 270, 480, 7), (14, 960, 270, 480, 2)], -1)),
    Sheet("img/talk/st_hina2.png", 2048, 2048, regions=portrait_rows(
        [(20, 0, 328, 478, 5), (30, 956, 450, 492, 3)], -1)),
    Sheet("img/talk/st_hina_l.png", 2048, 2048, regions=portrait_rows(
        [(0, 0, 270, 480, 7), (7, 480, 270, 480, 7), (14, 960, 270, 480, 2)], 1)),
    Sheet("img/talk/st_hina2_l.png", 2048, 2048, regions=portrait_rows(
        [(20, 0, 328, 478, 5), (30, 956, 450, 492, 3)], 1)),
    Sheet("img/talk/st_falilina_l.png", 2048, 2048, regions=portrait_rows(
        [(0, 0, 477, 516, 4), (4, 516, 477, 516, 4), (8, 1032, 477, 516, 4)], 1)),
    # four rows of 516 px: a little taller than 2048
    Sheet("img/talk/st_falilina.png", 2048, 2176, regions=portrait_rows(
        [(0, 0, 477, 516, 4), (4, 516, 477, 516, 4), (8, 1032, 477, 516, 4), (12, 1548, 477, 516, 4)], -1)),
    Sheet("img/talk/st_falilina02.png", 2048, 1024, regions=portrait_rows([(12, 0, 477, 516, 4)], -1)),
    # the normal ending's staff roll
    Sheet("img/system/staffroll.png", 2048, 2048, grid=128),
    # the title and its sub-screens
    Sheet("img/system/title.png", 2048, 1024, regions=title_regions()),
    Sheet("img/system/title02.png", 2048, 1024, regions=title_regions()),
    Sheet("img/system/config.png", 1024, 512, regions=sub_screen("Options")),
    Sheet("img/system/collection.png", 1024, 1024, regions=[
        _c(0, 0, 636, 530, text="Achievements"), _c(636, 0, 131, 36, count=4, cols=1, tag="label"),
        _c(636, 129, 232, 44, see_through=True), _c(636, 173, 82, 82, 2, tag="pic"), _c(655, 108, 19, 21, 5, tag="")]),
    Sheet("img/system/special.png", 1024, 1024, regions=[_c(0, 0, 603, 485, text="Special room")]),
    # the world map
    Sheet("img/stageselect/stageselect.png", 1024, 1024, regions=stage_select_regions()),
] + [Sheet(f"img/stageselect/world{w:02d}.png", 2048, 1024, regions=[
        _c(0, 0, 800, 600, text=f"World {w}"), _c(800, 0, 800, 600, text=f"World {w} (lit)")]) for w in range(1, 9)
] + [
    # event pictures: one screen each, drawn whole
] + [Sheet(f"img/event/{n}.png", 1024, 1024, regions=[_c(0, 0, 800, 600, text=f"event picture {n}")]) for n in (
    "asuka01", "tubaki01", "hina01", "asuka02", "tubaki02", "hina02", "verohina", "normalend01", "normalend02",
    "falilu", "tou", "lusha01", "hina03", "lusha03", "falilu02", "exend", "white", "black",
    "omake01", "omake02", "omake03", "omake04")
] + _backgrounds() + _chipsets()
