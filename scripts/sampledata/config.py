"""Where the generator's own inputs live."""
import os

# The Japanese font the game's LFD fonts are rendered from (Debian fonts-ipafont-gothic).
FONT_FILE = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
FONT_PACKAGE = "fonts-ipafont-gothic"
# The package's copyright file: its "License: IPA-1" paragraph is the font's licence, which the
# fonts rendered from it carry; it is copied into the set beside them.
FONT_COPYRIGHT_FILE = "/usr/share/doc/fonts-ipafont-gothic/copyright"
FONT_LICENSE_NAME = "IPA_Font_License_Agreement_v1.0.txt"

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# Developers' switch: DODEZA_SAMPLE_LABELS=1 writes each cell's number and name, each chip's id
# and each background's name and x on the pictures, to show which cell a quad took. Off, the set
# shows only what a player should see.
LABELS = os.environ.get("DODEZA_SAMPLE_LABELS", "") not in ("", "0")
