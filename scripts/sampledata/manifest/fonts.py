"""The game's three LFD fonts. `size` is the cell size in pixels and the line height; talk texts
join their lines with a blank line, so three lines take five line heights.

The characters: ASCII, half-width katakana, every non-kanji character of JIS X 0208 and its first
level of kanji, plus every character in texts/ and in the game's source (whatever is drawn from
code)."""
FONTS = [
    # (name, cell size, empty rows above the letters)
    ("font", 18, 0),        # FontSprites[0]: menus, talk, HUD texts
    ("font_stage", 20, 0),  # FontSprites[1]: the world map's labels and the key configuration
    # FontSprites[2]: the shop's list, whose cursor bar stands 8 pixels below the y the names are
    # written at: the letters sit low in a taller cell, inside the bar
    ("font_shop", 26, 8),
]
