"""The words the manifests describe a picture in: a `Sheet` (a file the game loads, its size, and
what is drawn on it) and its `Cells` runs (where the game's code cuts cells from it, and what each
shows)."""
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
    blank: bool = False           # no fill at all: a word written over the cell under it
    top: bool = False             # the word at the top: panels that other pictures are drawn into
    plain: bool = False           # one flat colour, no outline nor number: cells stretched over the screen
    words: Optional[tuple] = None  # a word of its own in each cell (labels, digits), in place of `text`
    bare: bool = False            # no cell number: digits and labels the game shows as they are
    at: Optional[tuple] = None    # (x, y, w, h) inside the cell where the word goes: clear of what the
    #                               game draws over the picture there
    size: Optional[int] = None    # the word's largest letter size
    ink: tuple = (255, 255, 255)  # the word's colour
    align: str = "center"         # or "left"
    alpha: int = 255              # the cell's fill: less lets what lies under it show
    who: str = ""                 # figure "portrait" or "heroine": whose (the heroine's own by default)
    dark: bool = False            # figure "heroine": her shadow double, dimmed
    over: bool = False            # an effect's look: replaces what overlaps its cells (else the stronger shows)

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
    # rectangles (x, y, w, h) the game stretches over the whole view: they must be mostly clear
    # (an additive sheet: mostly dark), or the stage vanishes under them
    overlays: list = field(default_factory=list)
    additive: bool = False  # drawn with additive blending: its dark pixels add nothing
    clear: bool = False  # clear but for its regions (the cells the game cuts), not a coloured grid
