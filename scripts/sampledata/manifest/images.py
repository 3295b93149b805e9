"""Every image the game loads: its size and the cells its drawing code cuts from it.

Add an image: one `Sheet(path, width, height, ...)` line in IMAGES. Without `regions` the sheet
is a numbered grid of `grid`-pixel cells; with regions, each `Cells` run is drawn where the game's
code reads it (x, y of the first cell, cell size, how many, how many per row), facing +1 (right)
or -1 (left), optionally with a figure ("heroine", "enemy", "arrow", "ball").
`painter` draws the whole picture itself (backgrounds, chip sets). `Sheet` and `Cells` are
those of sheets.py.
"""
from ..lib import pictures, scenery
from ..lib.drawing import shade
from ..lib.figures import CHARACTERS
from . import atlases
from .sheets import Cells, Sheet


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
        c(320, 80, 80, 80, 8, face=R, figure=H, tag="m44:"),  # holding up a magic she found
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
        # the Smash spell's swing, its wind-up row over its follow-through, right then left
        c(800, 768, 131, 106, 9, face=R, figure=H, tag="m38:"), c(800, 874, 131, 106, 8, face=R, figure=H, tag="m38b:"),
        c(800, 980, 131, 106, 9, face=L, figure=H, tag="m39:"), c(800, 1086, 131, 106, 8, face=L, figure=H, tag="m39b:"),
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
    A = "Asuka"
    return [
        c(0, 0, 28, 70, 4, face=R, figure=H, who=A, tag="a0:"), c(112, 0, 28, 70, 4, face=L, figure=H, who=A, tag="a1:"),
        c(0, 70, 66, 66, 6, face=R, figure=H, who=A, tag="a2:"), c(0, 136, 67, 66, 6, face=L, figure=H, who=A, tag="a3:", step_x=66),
        c(180, 202, 43, 74, 3, face=R, figure=H, who=A, tag="a4:"), c(309, 202, 43, 74, 3, face=L, figure=H, who=A, tag="a5:"),
        c(0, 202, 30, 74, 3, face=R, figure=H, who=A, tag="a6:"), c(90, 202, 30, 74, 3, face=L, figure=H, who=A, tag="a7:"),
        c(0, 276, 32, 78, 4, face=R, figure=H, who=A, tag="a8:"), c(128, 276, 32, 78, 4, face=L, figure=H, who=A, tag="a9:"),
        c(252, 0, 28, 70, 1, face=L, figure=H, who=A, tag="a10"), c(224, 0, 28, 70, 1, face=R, figure=H, who=A, tag="a11"),
    ]


def poses(who, runs, dark=False):
    """A boss's pose cells, each run (x, y, cell width, cell height, count, face, tag) drawn as
    `who` in her own dress and hair (`dark`: as her shadow double)."""
    return [Cells(x, y, w, h, count, face=face, figure="heroine", who=who, dark=dark, tag=tag)
            for x, y, w, h, count, face, tag in runs]


def portrait_rows(rows, face, who):
    """Talk portraits of `who`: rows of (y, cell width, cell height, faces) from the face ranges
    of the portrait drawers; a row's first face number is written as its tag."""
    return [Cells(0, y, w, h, count, face=face, figure="portrait", who=who, tag=f"f{first}+")
            for first, y, w, h, count in rows]


def lusha_regions():
    """img/lusha.png: Lusha's rows (floating, diving, vanishing, appearing, charging, struck,
    beaten), each facing the way the boss's animation id faces."""
    R, L, E = 1, -1, "heroine"
    c = Cells
    return [
        c(0, 100, 100, 100, 9, figure=E, who="Lusha", tag="a0:"),
        c(0, 200, 100, 100, 9, face=L, figure=E, who="Lusha", tag="a3:"), c(0, 300, 100, 100, 9, face=R, figure=E, who="Lusha", tag="a2:"),
        c(0, 400, 100, 100, 9, face=L, figure=E, who="Lusha", tag="a5:"), c(0, 500, 100, 100, 9, face=R, figure=E, who="Lusha", tag="a4:"),
        c(0, 600, 70, 120, 13, figure=E, who="Lusha", tag="vanish"), c(0, 720, 70, 120, 13, figure=E, who="Lusha", tag="appear"),
        c(0, 840, 100, 100, 9, face=L, figure=E, who="Lusha", tag="a11:"), c(0, 940, 100, 100, 9, face=R, figure=E, who="Lusha", tag="a10:"),
        c(900, 0, 52, 93, 1, face=L, figure=E, who="Lusha", tag="a13"), c(952, 0, 52, 93, 1, face=R, figure=E, who="Lusha", tag="a12"),
        c(0, 1975, 49, 72, 9, figure=E, who="Lusha", tag="a15:"),
    ]


def _c(x, y, w, h, count=1, **kw):
    return Cells(x, y, w, h, count, **kw)


def _word(x, y, w, h, word, size=14, **kw):
    """A word written over what the sheet has there (a panel, or nothing), where the game puts
    a cursor or a value."""
    return Cells(x, y, w, h, 1, text=word, blank=True, bare=True, size=size, **kw)


DIGITS = tuple(str(d) for d in range(10))
# The talk's name plates by row: plate 1 Dodeza ... 6 Lusha, 7 the shop's clerk, 9 the secret
# shop's, 10 and 11 the sheep world's two (8 is never drawn).
PLATES = ("Dodeza", "Asuka", "Tubaki", "Hina", "Falilina", "Lusha", "Clerk", "", "Secret clerk", "Sheep", "Princess")
KEYS_INK = (250, 215, 90)  # the key configuration's words, told apart from the options' on the shared panel


def talk_plates():
    """img/talk/talksystem.png's name plates, one under the other, each in its speaker's colour."""
    return [Cells(745, 31 * i, 122, 31, 1, text=name, bare=True, size=16,
                  colour=shade(CHARACTERS[name][0], 0.7) if name else (60, 60, 60))
            for i, name in enumerate(PLATES)]


def title_regions():
    """img/system/title.png and title02.png: the picture, the logo, the cross menu with its five
    words where the highlight bar stops, the bars, the file select and its parts."""
    return [
        # the logo, the menu, the sub-screens and the running figures cover all but the bottom edge
        _c(0, 0, 800, 600, figure="title scene", bare=True),
        _c(0, 761, 605, 186, text="Dodeza and the Hour\nof the Roriza Divurar", clear=True, bare=True, size=44,
           ink=(255, 235, 150)),
        # the menu lies over its highlight bar, so it is clear but for its words, each where the
        # bar of its item stops; Start's bar ends where the special room's begins, and the special
        # room's word lies under the lock the title draws over it until the room opens
        _c(0, 600, 521, 161, clear=True, bare=True),
        _word(184, 605, 187, 20, "Options", size=17), _word(184, 670, 183, 20, "Start", size=17),
        _word(0, 670, 170, 20, "Achievements", size=17), _word(409, 670, 103, 20, "Special", size=17),
        _word(184, 735, 187, 20, "Quit", size=17),
        # the highlight bar's five blinking frames, and the delete mode's
        _c(521, 600, 187, 20, count=5, cols=1, see_through=True), _c(708, 600, 187, 20, count=5, cols=1, see_through=True),
        # the lock over the special room's item: it names what it locks
        _c(521, 700, 103, 35, text="Special\n(locked)", bare=True, colour=(60, 60, 70), size=13, ink=(230, 230, 235)),
        _c(708, 700, 187, 20, see_through=True),
        # the file select: its rows where the cursor bar stops, the world labels, the play times
        _c(800, 0, 541, 261, bare=True),
        _word(807, 24, 187, 20, "File 1"), _word(807, 92, 187, 20, "File 2"), _word(807, 160, 187, 20, "File 3"),
        _word(807, 233, 187, 20, "Delete a file"), _word(1150, 4, 180, 18, "play time", size=12),
        # the delete header's lower third is also the unused world label 0
        _c(800, 261, 453, 55, text="Choose a file"), _c(800, 316, 453, 55, text="Delete which file?", at=(0, 0, 453, 33)),
        _c(1253, 261, 38, 57, figure="tab", colour=(110, 90, 170)),
        # the world a slot has reached; an empty slot shows nothing
        _c(800, 371, 307, 22, count=8, cols=1, clear=True, bare=True, size=16, align="left",
           words=tuple(f"World {w}" for w in range(1, 9))),
        _c(800, 547, 307, 22, clear=True, bare=True, text="(empty)", size=16, align="left", ink=(150, 150, 160)),
        _c(800, 569, 10, 17, count=14, clear=True, bare=True, size=16, words=DIGITS + ("", "", "", ":")),
        # the delete question: the choice bar stops on its two answers
        _c(895, 586, 416, 190, text="Delete this file?", top=True, bare=True),
        _word(926, 723, 187, 20, "Yes"), _word(1116, 723, 187, 20, "No"),
    ]


def stage_select_regions():
    """img/stageselect/stageselect.png: what the map's cells draw (stage markers by state, the
    empty plot, road, the moon shard's twinkle, the shop, the doors to other worlds, the tower),
    the cursor as the heroine, the counters' and the label's digits, and the map menu."""
    def pictures(x, y, w, h, count, figure):
        return _c(x, y, w, h, count, figure=figure, clear=True, bare=True)
    # the cursor: the heroine, bobbing over her four frames
    cursor = [_c(340, 11, 112, 43, clear=True, bare=True)] + [
        _c(340 + 28 * f, 11 - lift, 28, 43, figure="heroine", face=1, blank=True, bare=True)
        for f, lift in enumerate((0, 1, 2, 1))]
    return [
        # a stage not cleared, cleared, complete (with its moon shard); an empty plot
        pictures(0, 0, 85, 65, 4, "stage marker"), pictures(340, 0, 87, 11, 1, "road"), *cursor,
        _c(452, 0, 16, 32, 10, bare=True, words=DIGITS),
        pictures(0, 66, 82, 50, 7, "moon twinkle"),
        _c(452, 32, 19, 33, 10, bare=True, words=DIGITS), _c(642, 32, 82, 33, text="STAGE", bare=True),
        # the map menu: the panel, then the bar, then the menu's words over both
        _c(0, 116, 452, 251, text="Menu", top=True, bare=True, colour=(50, 60, 100)),
        _c(452, 115, 164, 152, clear=True, bare=True),
        _word(452, 142, 164, 50, "Back to the map"), _word(452, 214, 164, 50, "Back to the title"),
        _c(616, 115, 164, 152, clear=True, bare=True),
        _word(616, 120, 164, 60, "Back to\nthe title?"), _word(616, 195, 164, 34, "Yes"), _word(616, 251, 164, 16, "No"),
        _c(452, 267, 330, 50, see_through=True), _c(452, 318, 186, 37, text="Cleared! Saved.", bare=True),
        _c(595, 418, 19, 18, text="♪", bare=True, clear=True), _c(595, 397, 29, 21, text="♪", bare=True, clear=True),
        _c(595, 366, 44, 31, text="♪", bare=True, clear=True),
        pictures(0, 366, 85, 102, 6, "world select"), pictures(510, 366, 85, 102, 1, "shop"),
        pictures(0, 468, 85, 95, 7, "previous world"), pictures(0, 563, 85, 95, 7, "next world"),
        pictures(639, 366, 85, 248, 1, "tower"),
        # the hint that pulses in when the player stands still: the default keys
        _c(0, 658, 494, 32, text="Arrows: move   Z: enter   Space: menu", bare=True, size=18),
    ]


# The ground of each world's map, under its markers and roads: meadow, sand, rock, snow, castle
# stone, lake shore, dusk and the moon.
WORLD_GROUND = ((96, 150, 80), (190, 165, 105), (130, 115, 100), (170, 190, 205), (120, 110, 130), (80, 140, 150),
                (120, 80, 110), (90, 95, 130))


# The magic kinds by number: the names the HUD, the pause menu's explanation and the shop show.
MAGIC_NAMES = ("none", "Fire", "Wind", "Ice", "Sword", "small form", "Broom", "Sniper", "ball form", "Light",
               "Air Bound", "Bomb", "Spark", "Arrow", "Shoot Rock", "Shock Bomb", "Thunder", "Halt", "Punch",
               "Stop", "Speedy", "Slow", "Heal", "Rain", "Smash", "Invincible", "Purify")
MAGIC_DOES = ("the Magic button swings the staff", "fireball straight ahead", "changes jumping and air control",
              "ice shards spray while held", "three-hit sword combo", "she is small", "dash through the air",
              "a cursor that explodes on release", "she rolls as a ball", "lights the darkness",
              "a jump that works in the air", "a bomb that bursts on the ground", "sparks round her while held",
              "charged arrow", "a rock thrown in an arc", "a spark crawling on floors and walls",
              "lightning from above", "stops sideways movement", "charged punch", "time stops",
              "double speed", "slow motion", "two hearts, used up", "rain of shots, used up",
              "heavy swing with a shock wave", "invincible for a while", "destroys enemy bullets")


def magic_words(count):
    return tuple(MAGIC_NAMES[k] if k < len(MAGIC_NAMES) else "" for k in range(count))


def main_regions():
    """img/system/main.png: the HUD, its digits and hearts, the pause menu, the sign's bubble."""
    return [
        # the HUD panel: the held magic's icons sit at its left, the hearts, lives and coins at its
        # right (the first three heart frames are part of it), each figure with its caption under it
        _c(0, 0, 304, 100, bare=True, alpha=170),
        *[_c(155 + 30 * i, 9, 28, 28, blank=True, bare=True, figure="heart", face=-1) for i in range(3)],
        # what the figures count: her lives (her face) and her coins
        _c(166, 64, 22, 22, figure="1up", blank=True, bare=True), _c(222, 64, 22, 22, figure="coin", blank=True, bare=True),
        _c(304, 0, 12, 20, 10, bare=True, clear=True, words=DIGITS, size=18),
        _c(304, 20, 28, 28, clear=True, bare=True, figure="heart"),
        _c(332, 20, 28, 28, clear=True, bare=True, figure="heart", face=-1),
        _c(496, 0, 300, 14, tag="gauge"), _c(496, 14, 300, 14, tag="gauge"),
        # the pause menu: the panel, the bar, the menu's words where the bar stops; the held
        # magic's explanation and icon fill its bottom
        _c(0, 100, 448, 461, text="PAUSE", top=True, bare=True, size=32),
        _c(448, 100, 229, 160, clear=True, bare=True),
        _word(448, 120, 229, 30, "Resume"), _word(448, 186, 229, 30, "World map"), _word(448, 242, 229, 18, "Title"),
        _c(677, 100, 150, 160, clear=True, bare=True),
        _word(677, 110, 150, 40, "Leave the stage?", size=12), _word(677, 186, 150, 30, "Yes"),
        _word(677, 242, 150, 18, "No"),
        _c(448, 260, 330, 50, see_through=True),
        # the sign's bubble: it grows from the middle of the screen; the sign's words start 30, 70
        # into it
        Cells(448, 310, 450, 300, 1, figure="bubble", clear=True, bare=True),
    ]


def game_over_regions():
    """img/system/gameover.png: the backdrop, the falling title, the heroine's three poses and the
    question with its cursor."""
    return [
        # the backdrop's word at its top, above the falling title, the pose and the question
        _c(0, 0, 800, 489, figure="backdrop", bare=True),
        _c(0, 773, 506, 118, text="GAME OVER"),
        _c(0, 489, 264, 162, 3, figure="heroine", face=1, tag="pose"),
        _c(536, 651, 353, 189, text="Continue?", at=(0, 4, 353, 40), size=24, bare=True),
        # the question's cursor stops on its two answers: 0 back to the title, 1 continue
        _c(251, 651, 285, 23, see_through=True), _c(0, 651, 251, 122, clear=True, bare=True),
        _word(0, 666, 251, 23, "Title", size=18), _word(0, 738, 251, 23, "Continue", size=18),
    ]


def stage_clear_regions():
    """img/system/stageclear.png: the two banner halves, the roulette and its box."""
    return [
        _c(163, 66, 287, 74, text="STAGE"), _c(450, 66, 287, 74, text="CLEAR!"),
        # the roulette's strips (one spell held, two), 15 cells of what each pays, and its frame
        _c(0, 0, 66, 66, 15, figure="roulette 1", bare=True), _c(0, 161, 66, 66, 15, figure="roulette 2", bare=True),
        _c(0, 66, 82, 95, 2, figure="roulette box", bare=True),
        # the word that rises over the checkpoint when she reaches it
        _c(0, 406, 256, 106, text="Checkpoint!", clear=True, bare=True, size=36, ink=(255, 240, 150)),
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
                   Cells(768, 288, 82, 82, 1, figure="enemy", tag="drop"),
                   # the electric rabbit
                   Cells(492, 0, 98, 98, 1, figure="critter", colour=(240, 210, 70), clear=True, bare=True)]


def midboss_regions(width, who, runs):
    """A sheet of numbered 80 px cells `width` wide (none for 0), and over them a mid-boss's
    cells, each run (x, y, cell width, cell height, count, face) drawn as `who`."""
    grid = [Cells(0, 0, 80, 80, cols=width // 80, rows=1024 // 80)] if width else []
    tag = who.split()[0].lower() + ":"
    return grid + [Cells(x, y, w, h, count, face=face, figure="midboss", who=who, tag=tag)
                   for x, y, w, h, count, face in runs]


def shop_regions():
    """img/system/shop.png: the dimming cell, the backdrop, the goods board (the game writes the
    goods, prices and money on it), the clerk's three faces and the secret clerk's, the frame
    (drawn over them all, so clear inside), the sign, the list's bars and the leave label."""
    return [
        _c(1128, 404, 8, 8, colour=(0, 0, 0), plain=True), _c(0, 600, 800, 307, figure="shop interior", bare=True),
        # the board: its heading above the list, captions beside the game's figures
        _c(800, 0, 383, 404, text="Goods", at=(0, 40, 383, 50), bare=True, size=30),
        _word(1045, 88, 80, 18, "price", size=12), _word(1010, 358, 90, 20, "money", size=14),
        Cells(1183, 0, 298, 508, 2, face=-1, figure="portrait", who="Clerk", tag="clerk"),
        Cells(1183, 508, 298, 508, 1, face=-1, figure="portrait", who="Clerk", tag="clerk", first=2),
        Cells(0, 907, 341, 508, 3, face=-1, figure="portrait", who="Secret clerk", tag="secret"),
        _c(0, 0, 800, 600, clear=True, bare=True, figure="frame"),
        _c(800, 404, 328, 125, text="SHOP", figure="plate", clear=True, bare=True, size=48, ink=(255, 235, 160)),
        _c(800, 529, 283, 19, see_through=True),
        _c(800, 548, 183, 19, see_through=True), _word(800, 567, 150, 28, "Leave", size=18, clear=True),
    ]


def _wipe(d):
    """img/system/wipe.png: the transitions stretch its black corner over the screen, slide its
    two black panels, grow its black rectangle, and fade its two pictures through its white
    cell; the white fades of the last fights stretch the white quarter at 400, 300."""
    d.rectangle([0, 0, 1023, 1023], fill=(0, 0, 0, 255))
    pictures.wipe_moon(d, (0, 300, 400, 300), 1, (0, 0, 0))
    pictures.wipe_heroine(d, (0, 600, 400, 300), 1, (0, 0, 0))
    d.rectangle([400, 300, 799, 599], fill=(255, 255, 255, 255))


def _darkness(img, d, sheet, colour):
    """img/reversespr.png: the darkness (0, 0, 400, 300) and the light (400, 0, 400, 300), each
    stretched four times over the view with the heroine at its middle. The darkness dims the
    stage but for a clear circle round her; the light is a faint glow; elsewhere the sheet is
    clear."""
    import numpy as np
    from PIL import Image
    yy, xx = np.mgrid[0:300, 0:400].astype(np.float32)
    r = np.hypot(xx - 200, (yy - 150) * 1.0)
    dark = np.clip((r - 40) / 30, 0, 1) * 120
    glow = np.clip(1 - np.abs(r - 45) / 25, 0, 1) * 50
    a = np.zeros((sheet.height, sheet.width, 4), np.uint8)
    a[0:300, 0:400, 3] = dark.astype(np.uint8)
    a[0:300, 400:800, 0:3] = (255, 240, 180)
    a[0:300, 400:800, 3] = glow.astype(np.uint8)
    img.paste(Image.fromarray(a, "RGBA"))


def sub_screen():
    """img/system/config.png: the options and the key configuration share its panel, and the
    game draws each page's cursor over the other page's part of it. On the panel (the game puts
    it at 70, 11 of the screen): the options bar runs over x 133-317 on its rows (y 124 + 54 r,
    38 high; the last at y 413), the key configuration's cursor over x 108-259 on its three (y 114
    + 72 r, 24 high), its capture cursor and the key names from x 440 on. So the options' words
    stand in the bar's right end, past the key cursor; the key configuration's (in yellow) left
    of its cursor, clear of the bar; the names of the ten bindings between the bar and the keys;
    and the reset question's and notice's words in the left of their box, which the key names,
    drawn over it, never reach."""
    panel = [
        _c(0, 0, 603, 485, bare=True, colour=(40, 70, 90)),
        _word(0, 14, 300, 40, "Options", size=26), _word(300, 14, 303, 40, "Key configuration", size=22, ink=KEYS_INK),
        *[_word(262, 124 + 54 * r, 54, 38, w, size=13)
          for r, w in enumerate(("Music", "Sound\neffects", "Voices", "Keys", "Texture\nfilter"))],
        _word(262, 413, 54, 38, "Back", size=13),
        *[_word(8, 114 + 72 * r, 96, 24, w, size=12, ink=KEYS_INK)
          for r, w in enumerate(("Set keys", "Reset keys", "Back"))],
        *[_word(330, 105 + 37 * i, 90, 24, w, size=14, align="left", ink=KEYS_INK)
          for i, w in enumerate(("Up", "Down", "Left", "Right", "Magic / OK", "Jump / back", "Dash", "Change",
                                 "Remove", "Menu"))],
    ]
    return panel + [
        _c(603, 0, 184, 38, see_through=True), _c(603, 38, 151, 24, see_through=True),
        _c(603, 62, 14, 23, 10, clear=True, bare=True, words=DIGITS, size=20),
        _c(787, 0, 55, 26, text="linear", bare=True), _c(787, 26, 55, 26, text="point", bare=True),
        _c(842, 0, 29, 57, figure="tab", colour=(60, 110, 140)),
        # the reset question: its choice cursor stops on the two answers
        _c(603, 85, 416, 190, text="Reset the keys\nto their defaults?", at=(10, 10, 280, 100), bare=True),
        _word(650, 221, 151, 24, "Yes", size=18), _word(820, 221, 110, 24, "No", size=18),
        # the notice after the reset waits for a key
        _c(603, 275, 416, 190, text="The keys are back\nto their defaults.\n\nPress a key.", at=(10, 10, 280, 170),
           bare=True, size=22),
    ]


def special_regions():
    """img/system/special.png: the room's menu (its highlight stops on its three rows), the music
    room's and the gallery's panels, the two pictures under the music list (they overlap on the
    sheet), and the tab, the gallery's cursor frame and lock, the music list's note."""
    return [
        _c(0, 0, 651, 485, text="Special room", at=(0, 14, 651, 50), bare=True, size=30),
        _word(241, 130, 187, 49, "Music room", size=18), _word(241, 299, 187, 49, "Gallery", size=18),
        _word(241, 409, 187, 49, "Back", size=18),
        _c(0, 485, 187, 49, see_through=True),
        _c(651, 0, 651, 546, text="Music room", at=(0, 14, 651, 50), bare=True, size=30),
        _c(1254, 0, 651, 546, text="Gallery", at=(0, 14, 651, 50), bare=True, size=30),
        _c(651, 546, 242, 115, text="music", bare=True), _c(893, 546, 290, 115, text="more after the end", bare=True),
        _c(1183, 546, 325, 115, text="all the music", bare=True),
        _c(1905, 20, 29, 56, figure="tab", colour=(110, 90, 170)), _c(1905, 94, 134, 109, see_through=True),
        _c(1905, 203, 102, 77, text="locked", bare=True), _c(1905, 280, 100, 20, 5, cols=1, text="♪", bare=True),
    ]


def achievement_regions():
    """img/system/collection.png: the panel (the game writes the chosen achievement's text at
    68, 419 of it and the play time at 468, 499), the three labels and pictures of the states,
    the cursor box, the tab and the page number."""
    return [
        _c(0, 0, 636, 530, text="Achievements", at=(0, 14, 636, 50), bare=True, size=30),
        # the play time's digits come from the title sheet, drawn before this panel: a hole for them
        _c(466, 497, 122, 21, clear=True, bare=True),
        _word(380, 499, 86, 18, "play time", size=12), _word(480, 66, 60, 24, "page", size=12),
        # by state: 0 locked, 1 a hint, 2 achieved
        _c(636, 0, 131, 36, count=3, cols=1, bare=True, size=16, words=("Locked", "Hint", "Achieved!"),
           colour=(90, 90, 110)),
        _c(636, 129, 232, 44, see_through=True),
        _c(636, 173, 82, 82, 3, bare=True, size=30, words=("★", "?", "-"), colour=(120, 110, 60)),
        _c(767, 0, 35, 57, figure="tab", colour=(60, 140, 60)),
        _c(655, 108, 19, 21, 6, clear=True, bare=True, size=18, words=tuple(str(p) for p in range(1, 7))),
    ]


def _backgrounds():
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
            out.append(Sheet(path, w, h, painter=scenery.layer_painter(layer, name)))
    return out


def _chipsets():
    stage_sets = ["01", "02", "03", "04", "05", "06"] + [str(n) for n in range(10, 20)]
    # the boss hall's set carries the plates over its doors
    out = [Sheet(f"img/mapchip/chipset_{n}.png", 512, 512, painter=scenery.chip_painter("stage", plates=n == "04"))
           for n in stage_sets]
    out.append(Sheet("img/mapchip/comon_mapchip.png", 512, 512, painter=scenery.chip_painter("common")))
    return out


def result_regions():
    """img/system/result.png, after the extra staff roll: a backdrop with a heading, and the
    captions of the four figures the game writes at x 660."""
    return [_c(0, 0, 800, 600, figure="backdrop", bare=True),
            _word(0, 120, 800, 60, "Results", size=40),
            *[_word(300, y - 4, 330, 30, w, size=20, align="left")
              for y, w in ((350, "Lives"), (390, "Coins"), (437, "Misses"), (475, "Coins spent"))]]


# The credit plates of the extra staff roll, and the spell a hit on each steals.
CREDIT_PLATES = [
    (0, 0, 250, 130, "Fire"), (870, 0, 344, 264, "Sword"), (0, 130, 290, 210, "Shock Bomb"), (250, 0, 250, 130, "Smash"),
    (1214, 0, 344, 264, "Arrow"), (290, 130, 290, 210, "ball form"), (500, 0, 250, 130, "Air Bound"),
    (580, 130, 290, 210, "Punch"), (1558, 0, 344, 264, "Speedy"), (0, 340, 410, 250, "Spark"),
    (410, 340, 410, 250, "Rain"), (820, 340, 410, 250, "Broom"), (1230, 340, 410, 250, "Ice"),
    (1640, 340, 410, 250, "small form"), (0, 590, 410, 250, "Shoot Rock"), (410, 590, 410, 250, "Sniper"),
    (1268, 591, 410, 250, "Wind"), (820, 590, 448, 316, "Heal"), (0, 840, 410, 250, "Purify"),
]


def credit_plates():
    """img/system/exstaffroll.png: wooden plates with the spell each gives, and the heroine
    walking left under them."""
    return [_c(x, y, w, h, figure="plate", text=word, clear=True, bare=True, size=28) for x, y, w, h, word in CREDIT_PLATES] + [
        _c(870, 264, 44, 66, 6, figure="heroine", face=-1, bare=True)]


def staff_strips():
    """img/system/staffroll.png: the normal ending's six strips of credits (64 px each) that
    slide across the view."""
    lines = ("Dodeza and the Hour of the Roriza Divurar", "Pictures, sounds and music: the sample set's generator",
             "Letters: drawn from a free font (see NOTICE.txt)", "Stages: the sample world",
             "Thank you for playing!", "The End")
    widths = (976, 962, 930, 1008, 942, 932)
    return [_c(0, 64 * k, w, 64, text=line, clear=True, bare=True, size=30, align="left")
            for k, (w, line) in enumerate(zip(widths, lines))]


IMAGES = [
    # start-up (kept for the whole run)
    Sheet("img/system/wipe.png", 1024, 1024, painter=lambda img, d, sheet, colour: _wipe(d)),
    # numbered 64 px cells for the shots and effects; over them the HUD's spinning ring and the
    # last boss's magic circle, each cut as one piece across several of those cells
    # The sheet is drawn additively, and two effects (time stop, slow motion) stretch its corner
    # (0, 0, 590, 392) over the whole view: its cells are dim, so those overlays stay faint.
    # the effects, drawn added to the picture: dark is nothing. Two effects (time stop, slow
    # motion) stretch (590, 392, 400, 300) over the whole view: it is faint.
    Sheet("img/addeffect.png", 1024, 1024, overlays=[(590, 392, 400, 300)], additive=True, clear=True,
          regions=atlases.add_effects()),
    # the shop: the clerk's faces reach x 1779 and the secret clerk's y 1415, so the sheet is 2048
    Sheet("img/system/shop.png", 2048, 2048, regions=shop_regions(), overlays=[(0, 0, 800, 600)]),
    Sheet("img/dodeza.png", 2048, 2048, regions=heroine_regions()),
    # stage sheets
    # the enemies' sheets: the cells each mid-boss is drawn from, showing her, and the cells of the
    # other enemies there (manifest/atlases.py); the boxer's strips reach x 1568
    Sheet("img/commonenemy01.png", 2048, 1024, clear=True, regions=midboss_regions(0, "boxer", [
        (0, 341, 112, 112, 6, -1), (672, 341, 112, 112, 6, 1), (0, 453, 112, 112, 7, -1), (784, 453, 112, 112, 7, 1),
        (0, 645, 112, 112, 6, -1), (672, 645, 112, 112, 6, 1)]) + atlases.field_enemies()),
    Sheet("img/usagi.png", 1024, 1024, clear=True, regions=usagi_regions()),
    Sheet("img/mahoutukai.png", 1024, 1024, clear=True, regions=midboss_regions(0, "Siroma", [
        (0, 640, 51, 80, 6, -1), (357, 640, 51, 80, 6, 1)]) + atlases.mages()),
    Sheet("img/tobiusa.png", 1024, 1024, clear=True, regions=atlases.flying_rabbits()),
    # the cactus's cells are cut from the top down to half her height, which grows and shrinks
    Sheet("img/sabakuenemy.png", 1024, 1024, clear=True, regions=midboss_regions(0, "cactus", [(0, 0, 37, 240, 5, 0)])
          + midboss_regions(0, "monster", [(0, 425, 35, 35, 2, 1), (70, 425, 35, 35, 4, -1),
                                           (210, 425, 35, 35, 2, 1)]) + atlases.desert()),
    Sheet("img/yukienemy.png", 1024, 1024, clear=True, regions=midboss_regions(0, "Snow girl", [
        (144, 41, 30, 41, 2, -1), (204, 41, 30, 41, 2, 1)]) + atlases.snow()),
    Sheet("img/shiroenemy.png", 1024, 1024, clear=True, regions=midboss_regions(0, "Maid", [
        (0, 760, 137, 80, 7, 0), (0, 840, 137, 80, 1, 0), (0, 516, 137, 80, 7, 0), (475, 436, 137, 80, 1, 0)])
          + atlases.castle()),
    Sheet("img/mizuumienemy.png", 1024, 1024, clear=True, regions=midboss_regions(0, "Kimokuro", [
        (0, 83, 78, 83, 5, 0), (390, 83, 78, 83, 5, 0), (0, 898, 78, 83, 5, 0), (390, 898, 78, 83, 5, 0)])
          + atlases.angels()),
    Sheet("img/enemy_panic.png", 1024, 1024, clear=True, regions=atlases.sheep_poses()),
    Sheet("img/particle.png", 512, 512, clear=True, regions=atlases.particles()),
    # loaded with the stage, never drawn
    Sheet("img/Dodezaitem.png", 1024, 1024, clear=True),
    # the held magic's 86 px icons, and the 66 px icons of the second one below them
    Sheet("img/system/magic.png", 1024, 512, clear=True, regions=[
        _c(0, 0, 86, 86, 30, cols=10, figure="magic icon", bare=True),
        _c(0, 258, 66, 66, 30, cols=10, figure="magic icon", bare=True)]),
    Sheet("img/system/main.png", 1024, 1024, regions=main_regions()),
    Sheet("img/system/stageclear.png", 1024, 1024, regions=stage_clear_regions()),
    # the pause menu draws the held magic's icon over the left of its explanation
    Sheet("img/system/magic_explain.png", 2048, 1024, regions=[
        _c(0, 0, 400, 150, 30, cols=5, bare=True, align="left", size=20, at=(96, 0, 304, 150),
           words=tuple(f"{n}:\n{w}" for n, w in zip(magic_words(30), MAGIC_DOES + ("",) * 3)))]),
    Sheet("img/system/gameover.png", 1024, 1024, regions=game_over_regions()),
    Sheet("img/system/itemselect.png", 1024, 1024, clear=True),
    # the stage's objects, and the goal's gates drawn in front of her (manifest/atlases.py)
    Sheet("img/commonobj.png", 1024, 1024, clear=True, regions=atlases.common_objects()),
    Sheet("img/frontobj.png", 1024, 1024, clear=True, regions=atlases.front_objects()),
    Sheet("img/mapname.png", 1024, 1024, clear=True),
    Sheet("img/asuka_ball.png", 512, 512, clear=True, regions=atlases.asuka_balls()),
    Sheet("img/boss/cutin01.png", 1024, 1024, clear=True),
    # the boss gauge: its frame, the bar's picture that scrolls over 521 px (and on while the bar
    # is long), the bar's two caps and middle, the life icons left and spent
    Sheet("img/system/boss_system.png", 1024, 1024, regions=[
        # the frame: its word at the top left, clear of the life icons (from x 87) and the bar
        _c(0, 0, 269, 72, text="BOSS", at=(4, 0, 80, 24), bare=True, size=20),
        _c(269, 0, 755, 16, tag="bar", colour=(220, 60, 60)),
        _c(269, 16, 4, 20), _c(273, 16, 16, 20, tag="mid"), _c(289, 16, 4, 20),
        # a life icon per fight: the empty one under, the filled one over it while the fight is to come
        _c(293, 16, 27, 28, bare=True, clear=True, figure="heart", face=-1),
        _c(320, 16, 27, 28, bare=True, clear=True, figure="heart")]),
    Sheet("img/reversespr.png", 1024, 1024, painter=_darkness, overlays=[(0, 0, 400, 300), (400, 0, 400, 300)]),
    # taken from the picture (subtracted): dark is nothing
    Sheet("img/genzanspr.png", 1024, 1024, clear=True, regions=atlases.subtract_effects()),
    Sheet("img/system/result.png", 1024, 1024, regions=result_regions()),
    # the staff roll's plates and walking figure share this sheet and reach about x 1902, y 1090
    Sheet("img/system/exstaffroll.png", 2048, 2048, clear=True, regions=credit_plates()),
    # bosses and their fights
    Sheet("img/asuka.png", 1024, 1024, regions=asuka_regions()),
    # Tubaki: standing, walking, floating and casting strips, right-facing cells first; the two
    # defeat poses at (320, 0) and (360, 0)
    Sheet("img/tubaki.png", 1024, 1024, regions=poses("Tubaki", [
        (0, 0, 40, 64, 4, 1, "a0:"), (160, 0, 40, 64, 4, -1, "a1:"), (320, 0, 40, 64, 1, 1, "a9"),
        (360, 0, 40, 64, 1, -1, "a8"), (0, 64, 40, 64, 6, 1, "a2:"), (240, 64, 40, 64, 6, -1, "a3:"),
        (0, 128, 40, 66, 4, 1, "a4:"), (160, 128, 40, 66, 4, -1, "a5:"), (0, 194, 40, 64, 4, 1, "a11:"),
        (160, 194, 40, 64, 4, -1, "a10:")])),
    # the Hina sheet and her dark twin's: the cells of the shared frame table (anim -> row), tagged
    # by anim, and the run facing left that her shadow double in the galleries takes (a3)
    *[Sheet(f"img/{name}.png", 1024, 1024, regions=poses("Hina", [
        (0, 0, 28, 66, 4, 1, "a0:"), (112, 0, 28, 66, 4, -1, "a1:"), (224, 0, 32, 66, 1, 1, "a11"),
        (256, 0, 32, 66, 1, -1, "a10"), (0, 66, 44, 66, 6, 1, "a2:"), (0, 132, 44, 66, 6, -1, "a3:"),
        (0, 198, 30, 69, 4, 1, "a6:"),
        (120, 198, 30, 69, 4, -1, "a7:"), (0, 329, 40, 66, 4, 1, "a8:"), (160, 329, 40, 66, 4, -1, "a9:")],
        dark=dark)) for name, dark in (("hina", False), ("hina_d", True))],
    Sheet("img/lusha.png", 1024, 2048, regions=lusha_regions()),
    # Falilina's walk, right-facing row over the left-facing one
    Sheet("img/falilina.png", 1024, 1024, clear=True, regions=[
        *poses("Falilina", [(0, 0, 65, 80, 6, 1, "a0:"), (0, 80, 65, 80, 6, -1, "a1:")])]),
    # talk: the window and the name plates, and the portrait sheets (position 0 faces right,
    # the others face left)
    # the shop's window sits under the talk window, and its two plates are the seventh and ninth
    Sheet("img/talk/talksystem.png", 1024, 512, regions=[
        Cells(0, 0, 745, 217, 1, bare=True, colour=(25, 30, 70), alpha=210, figure="frame"),
        Cells(0, 217, 745, 217, 1, bare=True, colour=(60, 30, 50), alpha=210, figure="frame"),
        *talk_plates()]),
    Sheet("img/talk/st_dodeza.png", 2048, 2048, regions=portrait_rows(
        [(0, 0, 310, 570, 6), (6, 570, 310, 570, 6), (12, 1140, 310, 570, 5)], 1, "Dodeza")),
    Sheet("img/talk/st_dodeza2.png", 2048, 2048, regions=portrait_rows(
        [(20, 0, 405, 562, 4), (30, 1123, 310, 570, 5)], 1, "Dodeza")),
    Sheet("img/talk/st_asuka.png", 2048, 2048, regions=portrait_rows(
        [(0, 0, 240, 520, 8), (8, 520, 240, 520, 3), (20, 1040, 371, 573, 4)], -1, "Asuka")),
    Sheet("img/talk/st_tubaki.png", 2048, 2048, regions=portrait_rows(
        [(0, 0, 460, 450, 4), (4, 450, 460, 450, 4), (8, 900, 460, 450, 2)], -1, "Tubaki")),
    Sheet("img/talk/st_tubaki2.png", 2048, 2048, regions=portrait_rows([(20, 0, 559, 507, 3), (23, 507, 559, 507, 2)], -1, "Tubaki")),
    # the sheep's two faces stand one over the other; the princess's faces 2 and up side by side
    Sheet("img/talk/st_hituji.png", 2048, 1024, regions=[
        Cells(0, 0, 402, 341, 2, cols=1, rows=2, face=-1, figure="portrait", who="Sheep", tag="f0+"),
        Cells(402, 0, 402, 600, 4, face=-1, figure="portrait", who="Princess", tag="f2+")]),
    # the Lusha fight's portraits: only the faces its scenes show are painted
    Sheet("img/talk/st_lusha.png", 2048, 2048, regions=portrait_rows(
        [(0, 0, 289, 480, 4), (10, 960, 443, 600, 4)], -1, "Lusha")),
    Sheet("img/talk/st_lusha2.png", 2048, 2048, regions=portrait_rows([(20, 0, 581, 600, 3)], -1, "Lusha")),
    # the last fight's and the endings' portraits: Hina's two, Falilina's two
    Sheet("img/talk/st_hina.png", 2048, 2048, regions=portrait_rows(
        [(0, 0, 270, 480, 7), (7, 480, 270, 480, 7), (14, 960, 270, 480, 2)], -1, "Hina")),
    Sheet("img/talk/st_hina2.png", 2048, 2048, regions=portrait_rows(
        [(20, 0, 328, 478, 5), (30, 956, 450, 492, 3)], -1, "Hina")),
    Sheet("img/talk/st_hina_l.png", 2048, 2048, regions=portrait_rows(
        [(0, 0, 270, 480, 7), (7, 480, 270, 480, 7), (14, 960, 270, 480, 2)], 1, "Hina")),
    Sheet("img/talk/st_hina2_l.png", 2048, 2048, regions=portrait_rows(
        [(20, 0, 328, 478, 5), (30, 956, 450, 492, 3)], 1, "Hina")),
    Sheet("img/talk/st_falilina_l.png", 2048, 2048, regions=portrait_rows(
        [(0, 0, 477, 516, 4), (4, 516, 477, 516, 4), (8, 1032, 477, 516, 4)], 1, "Falilina")),
    # four rows of 516 px: a little taller than 2048
    Sheet("img/talk/st_falilina.png", 2048, 2176, regions=portrait_rows(
        [(0, 0, 477, 516, 4), (4, 516, 477, 516, 4), (8, 1032, 477, 516, 4), (12, 1548, 477, 516, 4)], -1, "Falilina")),
    Sheet("img/talk/st_falilina02.png", 2048, 1024, regions=portrait_rows([(12, 0, 477, 516, 4)], -1, "Falilina")),
    # the normal ending's staff roll
    Sheet("img/system/staffroll.png", 2048, 2048, clear=True, regions=staff_strips()),
    # the title and its sub-screens
    Sheet("img/system/title.png", 2048, 1024, regions=title_regions()),
    Sheet("img/system/title02.png", 2048, 1024, regions=title_regions()),
    Sheet("img/system/config.png", 1024, 512, regions=sub_screen()),
    Sheet("img/system/collection.png", 1024, 1024, regions=achievement_regions()),
    Sheet("img/system/special.png", 2048, 1024, regions=special_regions()),
    # the world map
    Sheet("img/stageselect/stageselect.png", 1024, 1024, regions=stage_select_regions()),
] + [Sheet(f"img/stageselect/world{w:02d}.png", 2048, 1024, colour=WORLD_GROUND[w - 1], regions=[
        # the map's cells, its labels and its counters leave the bottom left corner free
        _c(0, 0, 800, 600, text=f"World {w}", at=(0, 560, 300, 40), size=26, bare=True),
        _word(520, 566, 50, 20, "lives", size=14), _word(655, 566, 56, 20, "coins", size=14),
        # the same map lit up, faded in over it
        _c(800, 0, 800, 600, text=f"World {w}", at=(0, 560, 300, 40), size=26, bare=True,
           colour=tuple(min(255, int(c * 1.25)) for c in WORLD_GROUND[w - 1])),
        _word(1320, 566, 50, 20, "lives", size=14), _word(1455, 566, 56, 20, "coins", size=14)])
    for w in range(1, 9)
] + [
    # event pictures: one screen each, drawn whole
] + [Sheet(f"img/event/{n}.png", 1024, 1024, regions=[_c(0, 0, 800, 600, figure=f"event {n}", bare=True)]) for n in (
    "asuka01", "tubaki01", "hina01", "asuka02", "tubaki02", "hina02", "verohina", "normalend01", "normalend02",
    "falilu", "tou", "lusha01", "hina03", "lusha03", "falilu02", "exend",
    "omake01", "omake02", "omake03", "omake04")
] + [
    # the scenes fade the screen to white or black through these two
    Sheet("img/event/white.png", 1024, 1024, regions=[_c(0, 0, 800, 600, colour=(255, 255, 255), plain=True)]),
    Sheet("img/event/black.png", 1024, 1024, regions=[_c(0, 0, 800, 600, colour=(0, 0, 0), plain=True)]),
] + _backgrounds() + _chipsets()
