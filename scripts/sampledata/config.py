"""Where the generator's own inputs live."""
import os

# The Japanese font the game's LFD fonts are rendered from (Debian fonts-ipafont-gothic).
FONT_FILE = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
FONT_PACKAGE = "fonts-ipafont-gothic"

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
