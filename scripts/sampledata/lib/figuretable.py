"""Every figure a cell can name, by its name: the figures many sheets share, the world map's, the
objects' and enemies', the whole pictures', and the effects' looks (those paint a cell as an
array, see effectart)."""
from . import effectart, figures, mapart, objectart, pictures

# (whose, the table, whether its drawers paint the cell as an array)
TABLES = (
    ("figures", figures.FIGURES, False), ("mapart", mapart.FIGURES, False), ("objectart", objectart.FIGURES, False),
    ("pictures", pictures.FIGURES, False), ("effectart", effectart.LOOKS, True),
)


def drawer(name):
    """The drawer of a figure, and whether it paints its cell as an array."""
    for _, table, painted in TABLES:
        if name in table:
            return table[name], painted
    raise KeyError(f"no figure {name!r}")
