"""Every music track, as a generated Ogg Vorbis loop.

Add a track: one line in MUSIC with the file and the loop start the game's music table gives it
(in samples at 44100 Hz; None when the table sets no loop). A track with a loop start plays an
intro up to that sample and then a short loop body that begins with a bell, so the jump back is
easy to hear; a track without a loop plays a short phrase once.
"""
from dataclasses import dataclass
from typing import Optional


@dataclass
class Track:
    path: str
    loop_start: Optional[int]  # samples; None: the game plays it once


MUSIC = [
    Track("BGM/w1.ogg", 2366464), Track("BGM/w2.ogg", None), Track("BGM/w3.ogg", 0), Track("BGM/w4.ogg", 320),
    Track("BGM/w5.ogg", None), Track("BGM/w6.ogg", 4452976), Track("BGM/w7.ogg", None),
    Track("BGM/wselect.ogg", None), Track("BGM/title.ogg", 192), Track("BGM/boss_asuka.ogg", 3653712),
    Track("BGM/boss_tubaki.ogg", 168), Track("BGM/boss_yamihina.ogg", 3439640), Track("BGM/boss05.ogg", None),
    Track("BGM/boss_lusha02.ogg", None), Track("BGM/stageselect.ogg", 0), Track("BGM/stageclear.ogg", 233896),
    Track("BGM/shop.ogg", 160), Track("BGM/normalend.ogg", None), Track("BGM/ex_ending.ogg", None),
    Track("BGM/iseki.ogg", None), Track("BGM/climaxstage.ogg", 2533540), Track("BGM/moontower.ogg", 406528),
    Track("BGM/tukiyoinomizuumi.ogg", None), Track("BGM/stage_underground.ogg", None),
    Track("BGM/stage_athretic.ogg", None), Track("BGM/moontower_another.ogg", None), Track("BGM/w8.ogg", None),
    # the two tracks whose loop the table gives in seconds: 24.661 s and 7.279 s
    Track("BGM/hs_st1.ogg", round(24.661 * 44100)), Track("BGM/hs_chat.ogg", round(7.279 * 44100)),
    Track("BGM/muteki.ogg", None), Track("BGM/staffroll.ogg", None),
]
