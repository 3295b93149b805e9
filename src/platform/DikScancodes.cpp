/*
 * Translates between DirectInput key codes and SDL scancodes through one fixed table of rows. On
 * first use, the table is turned into two direct-index arrays, one for each direction. Both
 * lookups check the range before indexing, and every code the table leaves out reads as 0.
 * KeyLabel chains the DirectInput-to-scancode lookup into SDL's name for that scancode. No call
 * order is needed, since the arrays build themselves on the first lookup.
 */
#include "platform/DikScancodes.h"

#include <SDL.h>

#include <array>

namespace DikScancodes {
namespace {
// One row per DirectInput key code. Keys of the PC-98, AX and J-3100 keyboards (and the wake
// key) have no USB usage of their own; they take SDL's reserved language and international codes
// so that every code keeps a scancode of its own and the table stays one-to-one.
constexpr Row kRows[kCodeCount] = {
    {1, SDL_SCANCODE_ESCAPE},
    {2, SDL_SCANCODE_1},
    {3, SDL_SCANCODE_2},
    {4, SDL_SCANCODE_3},
    {5, SDL_SCANCODE_4},
    {6, SDL_SCANCODE_5},
    {7, SDL_SCANCODE_6},
    {8, SDL_SCANCODE_7},
    {9, SDL_SCANCODE_8},
    {10, SDL_SCANCODE_9},
    {11, SDL_SCANCODE_0},
    {12, SDL_SCANCODE_MINUS},
    {13, SDL_SCANCODE_EQUALS},
    {14, SDL_SCANCODE_BACKSPACE},
    {15, SDL_SCANCODE_TAB},
    {16, SDL_SCANCODE_Q},
    {17, SDL_SCANCODE_W},
    {18, SDL_SCANCODE_E},
    {19, SDL_SCANCODE_R},
    {20, SDL_SCANCODE_T},
    {21, SDL_SCANCODE_Y},
    {22, SDL_SCANCODE_U},
    {23, SDL_SCANCODE_I},
    {24, SDL_SCANCODE_O},
    {25, SDL_SCANCODE_P},
    {26, SDL_SCANCODE_LEFTBRACKET},
    {27, SDL_SCANCODE_RIGHTBRACKET},
    {28, SDL_SCANCODE_RETURN},
    {29, SDL_SCANCODE_LCTRL},
    {30, SDL_SCANCODE_A},
    {31, SDL_SCANCODE_S},
    {32, SDL_SCANCODE_D},
    {33, SDL_SCANCODE_F},
    {34, SDL_SCANCODE_G},
    {35, SDL_SCANCODE_H},
    {36, SDL_SCANCODE_J},
    {37, SDL_SCANCODE_K},
    {38, SDL_SCANCODE_L},
    {39, SDL_SCANCODE_SEMICOLON},
    {40, SDL_SCANCODE_APOSTROPHE},
    {41, SDL_SCANCODE_GRAVE},
    {42, SDL_SCANCODE_LSHIFT},
    {43, SDL_SCANCODE_BACKSLASH},
    {44, SDL_SCANCODE_Z},
    {45, SDL_SCANCODE_X},
    {46, SDL_SCANCODE_C},
    {47, SDL_SCANCODE_V},
    {48, SDL_SCANCODE_B},
    {49, SDL_SCANCODE_N},
    {50, SDL_SCANCODE_M},
    {51, SDL_SCANCODE_COMMA},
    {52, SDL_SCANCODE_PERIOD},
    {53, SDL_SCANCODE_SLASH},
    {54, SDL_SCANCODE_RSHIFT},
    {55, SDL_SCANCODE_KP_MULTIPLY},
    {56, SDL_SCANCODE_LALT},
    {57, SDL_SCANCODE_SPACE},
    {58, SDL_SCANCODE_CAPSLOCK},
    {59, SDL_SCANCODE_F1},
    {60, SDL_SCANCODE_F2},
    {61, SDL_SCANCODE_F3},
    {62, SDL_SCANCODE_F4},
    {63, SDL_SCANCODE_F5},
    {64, SDL_SCANCODE_F6},
    {65, SDL_SCANCODE_F7},
    {66, SDL_SCANCODE_F8},
    {67, SDL_SCANCODE_F9},
    {68, SDL_SCANCODE_F10},
    {69, SDL_SCANCODE_NUMLOCKCLEAR},
    {70, SDL_SCANCODE_SCROLLLOCK},
    {71, SDL_SCANCODE_KP_7},
    {72, SDL_SCANCODE_KP_8},
    {73, SDL_SCANCODE_KP_9},
    {74, SDL_SCANCODE_KP_MINUS},
    {75, SDL_SCANCODE_KP_4},
    {76, SDL_SCANCODE_KP_5},
    {77, SDL_SCANCODE_KP_6},
    {78, SDL_SCANCODE_KP_PLUS},
    {79, SDL_SCANCODE_KP_1},
    {80, SDL_SCANCODE_KP_2},
    {81, SDL_SCANCODE_KP_3},
    {82, SDL_SCANCODE_KP_0},
    {83, SDL_SCANCODE_KP_PERIOD},
    {86, SDL_SCANCODE_NONUSBACKSLASH},  // OEM_102: the extra key beside left shift
    {87, SDL_SCANCODE_F11},
    {88, SDL_SCANCODE_F12},
    {100, SDL_SCANCODE_F13},
    {101, SDL_SCANCODE_F14},
    {102, SDL_SCANCODE_F15},
    {112, SDL_SCANCODE_INTERNATIONAL2},  // KANA: katakana / hiragana
    {115, SDL_SCANCODE_INTERNATIONAL1},  // ABNT_C1: Brazilian "/?", Japanese "ro"
    {121, SDL_SCANCODE_INTERNATIONAL4},  // CONVERT (henkan)
    {123, SDL_SCANCODE_INTERNATIONAL5},  // NOCONVERT (muhenkan)
    {125, SDL_SCANCODE_INTERNATIONAL3},  // YEN
    {126, SDL_SCANCODE_KP_COMMA},        // ABNT_C2: the Brazilian keypad "."
    {141, SDL_SCANCODE_KP_EQUALS},
    {144, SDL_SCANCODE_AUDIOPREV},
    {145, SDL_SCANCODE_LANG6},  // AT (PC-98)
    {146, SDL_SCANCODE_LANG7},  // COLON (PC-98)
    {147, SDL_SCANCODE_LANG8},  // UNDERLINE (PC-98)
    {148, SDL_SCANCODE_LANG2},  // KANJI (the same key as hanja)
    {149, SDL_SCANCODE_STOP},   // STOP (PC-98)
    {150, SDL_SCANCODE_LANG9},  // AX
    {151, SDL_SCANCODE_INTERNATIONAL8},  // UNLABELED (J-3100)
    {153, SDL_SCANCODE_AUDIONEXT},
    {156, SDL_SCANCODE_KP_ENTER},
    {157, SDL_SCANCODE_RCTRL},
    {160, SDL_SCANCODE_MUTE},
    {161, SDL_SCANCODE_CALCULATOR},
    {162, SDL_SCANCODE_AUDIOPLAY},
    {164, SDL_SCANCODE_AUDIOSTOP},
    {174, SDL_SCANCODE_VOLUMEDOWN},
    {176, SDL_SCANCODE_VOLUMEUP},
    {178, SDL_SCANCODE_AC_HOME},
    {179, SDL_SCANCODE_INTERNATIONAL6},  // NUMPADCOMMA: the PC-98 keypad ","
    {181, SDL_SCANCODE_KP_DIVIDE},
    {183, SDL_SCANCODE_PRINTSCREEN},  // SYSRQ
    {184, SDL_SCANCODE_RALT},
    {197, SDL_SCANCODE_PAUSE},
    {199, SDL_SCANCODE_HOME},
    {200, SDL_SCANCODE_UP},
    {201, SDL_SCANCODE_PAGEUP},
    {203, SDL_SCANCODE_LEFT},
    {205, SDL_SCANCODE_RIGHT},
    {207, SDL_SCANCODE_END},
    {208, SDL_SCANCODE_DOWN},
    {209, SDL_SCANCODE_PAGEDOWN},
    {210, SDL_SCANCODE_INSERT},
    {211, SDL_SCANCODE_DELETE},
    {219, SDL_SCANCODE_LGUI},
    {220, SDL_SCANCODE_RGUI},
    {221, SDL_SCANCODE_APPLICATION},
    {222, SDL_SCANCODE_POWER},
    {223, SDL_SCANCODE_SLEEP},
    {227, SDL_SCANCODE_INTERNATIONAL9},  // WAKE
    {229, SDL_SCANCODE_AC_SEARCH},
    {230, SDL_SCANCODE_AC_BOOKMARKS},
    {231, SDL_SCANCODE_AC_REFRESH},
    {232, SDL_SCANCODE_AC_STOP},
    {233, SDL_SCANCODE_AC_FORWARD},
    {234, SDL_SCANCODE_AC_BACK},
    {235, SDL_SCANCODE_COMPUTER},
    {236, SDL_SCANCODE_MAIL},
    {237, SDL_SCANCODE_MEDIASELECT},
};

// Inverse indexes over kRows, zero-filled first, so any slot no row writes answers 0. Each
// direction holds one answer per key only because the table is one-to-one; if a scancode appeared
// twice, the later row would overwrite the earlier one here.
struct Lookup {
  // Indexed by scancode. Every DirectInput code in the table is below 256, so an unsigned char
  // holds it without loss.
  std::array<unsigned char, SDL_NUM_SCANCODES> dikOf{};
  // Indexed by DirectInput code. The 256 slots cover the full 0..255 range that ScancodeFromDik
  // admits.
  std::array<int, 256> scancodeOf{};
  Lookup() {
    // Fills both directions from the same row in one pass. For example, the row {200,
    // SDL_SCANCODE_UP} sets dikOf[SDL_SCANCODE_UP] = 200 and scancodeOf[200] = SDL_SCANCODE_UP.
    for (const Row& r : kRows) {
      dikOf[static_cast<size_t>(r.scancode)] = static_cast<unsigned char>(r.dik);
      scancodeOf[static_cast<size_t>(r.dik)] = r.scancode;
    }
  }
};
// A function-local static, so the arrays are built once, on the first lookup, and that first
// initialization is thread-safe under C++11. Later calls return the same object.
const Lookup& Tables() {
  static const Lookup lookup;
  return lookup;
}
}  // namespace

// Points at the first of kCodeCount rows. Callers must not read past that count.
const Row* Rows() { return kRows; }

int DikFromScancode(int scancode) {
  // Rejects 0 (SDL_SCANCODE_UNKNOWN), negatives and anything at or above SDL_NUM_SCANCODES before
  // indexing. The result for those is 0, the same as for a scancode with no row.
  if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  // For example, SDL_SCANCODE_UP gives 200, while SDL_SCANCODE_F16 has no row and gives the
  // array's 0.
  return Tables().dikOf[static_cast<size_t>(scancode)];
}

int ScancodeFromDik(int dik) {
  // The bounds match scancodeOf's 256 slots, so indexing cannot overrun.
  if (dik <= 0 || dik >= 256) return SDL_SCANCODE_UNKNOWN;
  // A code inside the range but with no row, such as 84, reads the zero fill, which is
  // SDL_SCANCODE_UNKNOWN.
  return Tables().scancodeOf[static_cast<size_t>(dik)];
}

// An absent code reaches SDL as SDL_SCANCODE_UNKNOWN, so the label is SDL's name for that
// scancode. The returned string belongs to SDL and must not be freed.
const char* KeyLabel(int dik) { return SDL_GetScancodeName(static_cast<SDL_Scancode>(ScancodeFromDik(dik))); }
}  // namespace DikScancodes
