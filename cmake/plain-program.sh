#!/bin/sh
# The program without the sanitizers, for the tests that limit its memory (see CMakeLists.txt):
#   plain-program.sh CMAKE SOURCE_DIR BINARY_DIR
# One compile job, beside the jobs of the build that asks for it. Configured where it has no cache
# (yet, or any more: scripts/build-folder.sh removes one made before the clone was moved).
set -e
[ -f "$3/build.ninja" ] && [ -f "$3/CMakeCache.txt" ] || "$1" -S "$2" -B "$3" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDODEZA_TESTS=OFF -DDODEZA_BENCH=OFF >/dev/null
exec "$1" --build "$3" --target dodeza -j 1
