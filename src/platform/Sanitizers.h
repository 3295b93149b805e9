#pragma once
// What a build with the sanitizers needs to know of them, in one place for either compiler.

// 1 where this unit is compiled with AddressSanitizer, and with it the leak check at the exit: GCC
// says so with __SANITIZE_ADDRESS__, clang only through __has_feature; or where it is compiled
// without its checks into a program linked with it (the build says so).
#if defined(__SANITIZE_ADDRESS__) || defined(DODEZA_LINKED_WITH_ADDRESS_SANITIZER)
#define DODEZA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DODEZA_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef DODEZA_ADDRESS_SANITIZER
#define DODEZA_ADDRESS_SANITIZER 0
#endif

namespace Sanitizers {
// What the leak check leaves out in the programs that reach the desktop bus or play through a
// sound server (the game, the platform's tests): the bus library keeps a buffer for the life of
// the process, and the sound server's client library loses a little of its own where its server
// went away under it; neither is ours to free, nor what SDL 3 (under sdl2-compat) loses of its own
// where a sound server went away under its output (SDL 2's own build still checks what the game
// leaves of SDL's). Each such program returns it from its own __lsan_default_suppressions, the
// function the sanitizer runtime asks for it.
inline constexpr const char* kLeakSuppressions = "leak:libdbus-1.so\nleak:libpulse.so\nleak:libSDL3.so\n";
}  // namespace Sanitizers
