"""The game's three LFD fonts. `size` is the cell size in pixels and the line height; talk texts
join their lines with a blank line, so three lines take five line heights.

The characters: ASCII, half-width katakana, every non-kanji character of JIS X 0208 and its first
level of kanji, plus every character in texts/ and in the game's source (whatever is drawn from
code)."""
FONTS = [
    ("font", 18),        # FontSprites[0]: menus, talk, HUD texts
    ("font_stage", 20),  # FontSprites[1]: the world map's labels and the key configuration
    ("font_shop", 18),   # FontSprites[2]: the shop
]
