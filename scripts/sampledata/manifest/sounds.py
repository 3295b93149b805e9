"""Every sound effect and voice the game loads, as short generated tones.

Add a sound: one line in SOUNDS, the path and its voice: "tone" (a pitched sweep), "noise" (a
burst), "chord" (a bright arpeggio) or "voice" (a vowel-like hum). Pitch and length come from the
name, so every file sounds different; give `pitch` (Hz) and `length` (s) to choose yourself.
"""
from dataclasses import dataclass
from typing import Optional


@dataclass
class Sound:
    path: str
    voice: str = "tone"
    pitch: Optional[float] = None
    length: Optional[float] = None


def _se(names, voice="tone"):
    return [Sound(f"SE/{n}.wav", voice) for n in names.split()]


def _voices(names):
    return [Sound(f"voice/{n}.wav", "voice") for n in names.split()]


SOUNDS = (
    _se("jump bane tueswing stagemove stagestart titlefocus menufocus submenuopen submenudecide menuopen "
        "menucancel titledecide chakuti headhit speedup slow worldstop secretmoon puni usagitalk dooropen")
    + _se("coin lifeup 1UP itembuy magicget save gameover", "chord")
    + _se("playerdamage magic_fire stump tuepoko ice sword02 sword03 stardust blockopen charge01 charge03 thunder "
          "crash ball floorbrake rockbrake bomb floorbrake_first enemydead bossdamage bossbrake freeze shot_s "
          "shot_m acs biribiri yamihina_tukinoyamai darkshot windshot enemyshoukan darklaser darkcharge "
          "darkhasira", "noise")
    + _voices("ac_01 ac_02 ac_03 ac_04 ac_05 ac_06 ac_07 ac_08 kuria_b gameover_no gameover_ok "
              "shop_01 shop_02 shop_03 shop_04 shop2_01 shop2_02 shop2_03 shop2_04 t_ochiru t_ochiru02 "
              "t_magic01 t_magic01_a t_magic01_b t_magic01_c t_checkpoint "
              "t_get01 t_get02 t_get03 t_get04 t_get05 t_get06 t_get07 t_get08 t_get09 t_get10 t_get11 "
              "t_get12 t_get13 t_get14 t_get15 t_get16 t_get18 t_get19 t_get20 t_get21 t_get22 t_get22_d "
              "t_get22_b t_get23 t_get24 t_get25 t_get26")
    # Asuka's voices, both fights
    + _voices("a_jump01 a_jump01a a_jump02 a_jump02a a_eisyou01a a_eisyou02 a_eisyou03a a_eisyou04 "
              "a_magic01 a_magic01a a_magic02 a_magic03 a_magic03a a_magic04 a_magic04a a_damage01a a_damage02")
    # Tubaki's voices (both fights)
    + _voices("tu_eishou01 tu_eishou02 tu_eishou03 tu_eishou04 tu_magic01 tu_magic02 tu_magic03 tu_magic04 "
              "tu_damage01 tu_damage02 tu_damage03")
    + _voices("h_jump01 h_jump02 h_magic01 h_magic02")  # Hina in the race
    # Falilina's voices: the first two of the second Hina fight's group
    + _voices("t_serihu01 f_action01")
    # the second Hina fight's own voices
    + _voices("h2_damage01 h2_damage02 h2_damage03 h2_eishou01 h2_eishou02 h2_eishou03 h2_eishou04 "
              "h2_magic01 h2_magic02 h2_magic03 h2_magic04 h2_serihu01")
    # Lusha's voices, and Hina's and Falilina's in her fight
    + _voices("l_eishou01b l_eishou02 l_eishou03 l_eishou04b l_magic01 l_magic02b l_magic03 l_magic04b "
              "l_magic05 l_stan01 l_damage01 l_damage01b l_damage02 l_damage03 "
              "f_action02 f_ed01")
)
