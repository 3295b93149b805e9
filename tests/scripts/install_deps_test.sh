#!/usr/bin/env bash
# What the commands ask of a machine: scripts/install-deps's apt-get lines for each state of a
# machine's sound servers (a desktop's sound must stay as it is), its check of each need by what it
# is on a system without apt-get and dpkg, and scripts/test's stop where CC or CXX names a compiler
# the machine lacks. The real scripts run in trees of their own, with stand-ins first on PATH
# (dpkg-query, apt-get, sudo and id; pkg-config, python3 and the commands looked for; cmake and
# ctest) that note what they were asked, and PATHs from which apt-get and dpkg, or clang, are
# left out. Nothing is installed or built.
set -euo pipefail
source_dir=$(cd -- "$(dirname -- "$0")/../.." && pwd)
unset SUDO_USER BUILD_DIR DODEZA_HELD_LOCK CC CXX WITH_TESTS WITH_FUZZ WITH_SCREENSHOTS WITH_FRAME_STATS \
  WITH_TEST_SOUND_SERVER WITH_TEST_PIPEWIRE
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
failed=0
fail() {
  echo "FAILED: $*" >&2
  failed=1
}
show() {
  echo "--- $1:" >&2
  tail -n 12 "$2" >&2 || true
}
# Makes FOLDER a folder of links to every command on PATH save those whose names match one of the
# PATTERNs, for a PATH without them.
path_without() {
  local folder=$1 dir file name pattern links=()
  local -A taken=()
  shift
  mkdir -p "$folder"
  local IFS=:
  for dir in $PATH; do
    [ -d "$dir" ] || continue
    for file in "$dir"/*; do
      name=${file##*/}
      if [ -n "${taken[$name]:-}" ] || [ ! -f "$file" ] || [ ! -x "$file" ]; then continue; fi
      for pattern in "$@"; do
        # shellcheck disable=SC2053  # a pattern
        [[ $name != $pattern ]] || continue 2
      done
      taken[$name]=1
      links+=("$file")
    done
  done
  ln -s -t "$folder" -- "${links[@]}"
}
# Writes the stand-in FILE, a shell script of BODY.
standin() {
  printf '#!/bin/sh\n%s\n' "$2" >"$1"
  chmod 755 "$1"
}

# --- The apt-get lines on Debian, by what the machine has: the tests' sound servers never beside
# an installed one (nor two where none is, save where CI asks for PipeWire), only where the test
# needs them, without recommended packages, and never removing a package (refused in a sentence,
# the rest installed). The install runs as a user who is not root, through sudo.
tree=$work/apt
bin=$work/apt.bin
mkdir -p "$tree/scripts/sampledata" "$bin"
cp -- "$source_dir/scripts/install-deps" "$tree/scripts/"
cp -- "$source_dir/scripts/sampledata/config.py" "$tree/scripts/sampledata/"
# dpkg's view: a sound package is installed where the row names it, any other package unless the
# row names it missing.
sound_packages="pulseaudio pulseaudio-utils pipewire pipewire-bin pipewire-pulse wireplumber pipewire-media-session"
standin "$bin/dpkg-query" "
for p; do :; done
case \" $sound_packages \" in
  *\" \$p \"*) grep -qx \"\$p\" '$work/installed' || exit 1 ;;
  *) ! grep -qx \"\$p\" '$work/absent' || exit 1 ;;
esac
printf 'install ok installed'"
# apt-get notes its arguments; a simulation lists what it would install, with the recommended
# pipewire-pulse for WirePlumber, and the removals of Debian's conflicts between the servers.
standin "$bin/apt-get" "
echo \"apt-get \$*\" >>'$work/calls'
case \" \$* \" in *' -s '*) ;; *) exit 0 ;; esac
has() { grep -qx \"\$1\" '$work/installed'; }
for p; do
  case \"\$p\" in -* | install) continue ;; esac
  echo \"Inst \$p\"
  case \"\$p\" in
    wireplumber) has pipewire-media-session && echo 'Remv pipewire-media-session [0.4.1-2]'
      case \" \$* \" in *' --no-install-recommends '*) ;; *) echo 'Inst pipewire-pulse' ;; esac ;;
    pipewire-media-session) has wireplumber && echo 'Remv wireplumber [0.4.8-4]' ;;
    pipewire-pulse) has pulseaudio && echo 'Remv pulseaudio [15.99.1]' ;;
  esac
done
exit 0"
standin "$bin/sudo" "echo sudo >>'$work/calls'; exec \"\$@\""
standin "$bin/id" 'echo 1000'
# LABEL | SOUND PACKAGES INSTALLED | OTHER PACKAGES MISSING | SETTINGS | THE SOUND LINE'S PACKAGES
# (sorted; - for no such line) | PACKAGES NO INSTALL LINE HOLDS | WORDS THE OUTPUT SAYS
rows=(
  "nothing | - | build-essential bindfs | - | pulseaudio pulseaudio-utils | pipewire pipewire-bin wireplumber pipewire-pulse | -"
  "pulseaudio | pulseaudio | - | - | pulseaudio-utils | pulseaudio pipewire pipewire-bin wireplumber pipewire-pulse | -"
  "media-session | pulseaudio pulseaudio-utils pipewire pipewire-bin pipewire-media-session | bindfs | - | - | wireplumber pipewire-pulse pulseaudio | would remove pipewire-media-session"
  "pipewire-pulse | pipewire pipewire-bin pipewire-pulse wireplumber | xvfb | - | - | pulseaudio pulseaudio-utils pipewire-media-session | -"
  "pipewire-bare | pipewire pipewire-bin | - | - | - | pulseaudio pulseaudio-utils wireplumber pipewire-pulse | -"
  "ci-nothing | - | - | WITH_TEST_PIPEWIRE=1 | pipewire pipewire-bin pulseaudio pulseaudio-utils wireplumber | pipewire-pulse | -"
  "ci-pulseaudio | pulseaudio pulseaudio-utils | - | WITH_TEST_PIPEWIRE=1 | - | pipewire pipewire-bin wireplumber pipewire-pulse | -"
  "ci-pipewire | pipewire pipewire-bin wireplumber | - | WITH_TEST_PIPEWIRE=1 | - | pulseaudio pulseaudio-utils pipewire-pulse | -"
)
for row in "${rows[@]}"; do
  IFS='|' read -r label have absent settings want never said <<<"$row"
  read -r label <<<"$label"
  said=$(sed 's/^ *//; s/ *$//' <<<"$said")
  [ "$said" != - ] || said=
  for list in have absent settings want never; do
    read -ra words <<<"${!list}"
    [ "${words[*]}" != - ] || words=()
    printf -v "$list" '%s' "${words[*]}"
  done
  tr ' ' '\n' <<<"$have" >"$work/installed"
  tr ' ' '\n' <<<"$absent" >"$work/absent"
  : >"$work/calls"
  read -ra settings <<<"$settings"
  (cd "$work" && env PATH="$bin:$PATH" WITH_TESTS=1 WITH_TEST_SOUND_SERVER=1 "${settings[@]}" "$tree/scripts/install-deps") \
    >"$work/apt.out" 2>&1 && status=0 || status=$?
  [ "$status" -eq 0 ] || { fail "$label: scripts/install-deps gave status $status"; show "$label" "$work/apt.out"; }
  installs=$(grep '^apt-get .*install' "$work/calls" | grep -v -- ' -s ' || true)
  # Each real install goes through sudo, with nothing else asked of apt-get than update and install.
  if grep -q '^apt-get ' "$work/calls"; then
    [ "$(grep -c '^sudo' "$work/calls")" -eq "$(grep '^apt-get ' "$work/calls" | grep -vc -- ' -s ')" ] ||
      fail "$label: an apt-get run by the user, not through sudo: $(tr '\n' ';' <"$work/calls")"
  fi
  ! grep '^apt-get ' "$work/calls" | grep -qvE '^apt-get (update|-s install|install) ' ||
    fail "$label: apt-get asked for more than an update and installs: $(tr '\n' ';' <"$work/calls")"
  while read -r line; do
    [ -z "$line" ] || [[ " $line " == *" --no-remove "* ]] || fail "$label: an install that may remove packages: $line"
  done <<<"$installs"
  # The sound servers' line: the one without recommended packages.
  sound=$(grep -- '--no-install-recommends' <<<"$installs" || true)
  [ "$(wc -l <<<"$sound")" -le 1 ] || fail "$label: more than one install of the sound servers: $sound"
  got=$(tr ' ' '\n' <<<"$sound" | grep -v '^-' | grep -vxE 'apt-get|install' | sort | xargs)
  [ "$got" = "$want" ] || fail "$label: the sound servers' install holds '$got', not '$want'"
  others=$(grep -v -- '--no-install-recommends' <<<"$installs" || true)
  for p in $absent; do
    [[ " $others " == *" $p "* ]] || fail "$label: the missing $p is not installed: $installs"
  done
  for p in $never; do
    [[ " $(xargs <<<"$installs") " != *" $p "* ]] || fail "$label: an install holds $p: $installs"
  done
  if [ -n "$said" ]; then
    grep -qF "$said" "$work/apt.out" || { fail "$label: the output does not say '$said'"; show "$label" "$work/apt.out"; }
  fi
done

# --- Without apt-get and dpkg: each need looked for as what it is, nothing installed; status 0
# where all are there, else status 1 and the list of exactly what is missing.
tree=$work/other
bin=$work/other.bin
mkdir -p "$tree/scripts/sampledata" "$bin" "$work/font"
cp -- "$source_dir/scripts/install-deps" "$tree/scripts/"
sed -e "s|^FONT_FILE = .*|FONT_FILE = \"$work/font/ipag.ttf\"|" \
  -e "s|^FONT_COPYRIGHT_FILE = .*|FONT_COPYRIGHT_FILE = \"$work/font/copyright\"|" \
  "$source_dir/scripts/sampledata/config.py" >"$tree/scripts/sampledata/config.py"
commands=(cc c++ cmake ninja pkg-config python3 oggenc Xvfb bindfs)
path_without "$work/other.path" apt apt-get 'dpkg*' "${commands[@]}"
for command in "${commands[@]}"; do standin "$bin/$command" ':'; done
standin "$bin/pkg-config" "for p; do :; done; ! grep -qx \"\$p\" '$work/gone'"
standin "$bin/python3" "! grep -qx \"\${2#import }\" '$work/gone'"
# LABEL | WHAT IS GONE (a library, a module, a command, the font's files) | THE LINE LISTING IT
rows=(
  "everything | - | -"
  "library | vorbisfile | the library vorbisfile (as pkg-config names it)"
  "module | numpy | Python's module numpy"
  "command | oggenc | the command oggenc"
  "font | ipag.ttf | the file $work/font/ipag.ttf"
  "test-library | gtest | the library gtest (as pkg-config names it)"
)
for row in "${rows[@]}"; do
  IFS='|' read -r label gone listed <<<"$row"
  read -r label <<<"$label"
  read -r gone <<<"$gone"
  listed=$(sed 's/^ *//; s/ *$//' <<<"$listed")
  echo "$gone" >"$work/gone"
  : >"$work/font/ipag.ttf"
  : >"$work/font/copyright"
  [ "$gone" != ipag.ttf ] || rm -f -- "$work/font/ipag.ttf"
  [ "$gone" != oggenc ] || mv -- "$bin/oggenc" "$work/oggenc"
  (cd "$work" && env PATH="$bin:$work/other.path" WITH_TESTS=1 WITH_TEST_SOUND_SERVER=1 "$tree/scripts/install-deps") \
    >"$work/other.out" 2>&1 && status=0 || status=$?
  [ ! -e "$work/oggenc" ] || mv -- "$work/oggenc" "$bin/oggenc"
  if [ "$listed" = - ]; then
    [ "$status" -eq 0 ] && [ ! -s "$work/other.out" ] ||
      { fail "$label: with everything there, status $status"; show "$label" "$work/other.out"; }
    continue
  fi
  [ "$status" -eq 1 ] && [ "$(grep -c '^  [a-zP]' "$work/other.out")" -eq 1 ] && grep -qxF "  $listed" "$work/other.out" &&
    grep -q "no apt-get and dpkg" "$work/other.out" ||
    { fail "$label: with $gone gone, status $status, or not '$listed' alone listed"; show "$label" "$work/other.out"; }
done

# --- CC or CXX naming a clang the machine lacks (a PATH without it), on a test build GCC set up:
# status 1 at once, naming what installs clang, with nothing installed, set up anew or built. A
# compiler that is there goes on.
tree=$work/test
bin=$work/test.bin
mkdir -p "$tree/scripts" "$bin" "$tree/build/test/CMakeFiles"
cp -- "$source_dir/scripts/test" "$source_dir/scripts/build-folder.sh" "$tree/scripts/"
for step in scripts/install-deps scripts/check-layers; do standin "$tree/$step" "echo ${step#*/} >>'$work/calls'"; done
for step in cmake ctest; do standin "$bin/$step" "echo $step >>'$work/calls'"; done
path_without "$work/test.path" 'clang' 'clang++' 'clang-[0-9]*' 'clang++-[0-9]*'
cat >"$tree/build/test/CMakeCache.txt" <<EOF
CMAKE_PROJECT_NAME:STATIC=dodeza
CMAKE_CACHEFILE_DIR:INTERNAL=$tree/build/test
CMAKE_HOME_DIRECTORY:INTERNAL=$tree
CMAKE_C_COMPILER:FILEPATH=/usr/bin/gcc
CMAKE_CXX_COMPILER:FILEPATH=/usr/bin/g++
EOF
cp -- "$tree/build/test/CMakeCache.txt" "$work/cache"
# SETTINGS (;-separated) | STATUS
rows=("CC=clang;CXX=clang++ | 1" "CXX=clang++ | 1" "CC=clang-14 | 1" "CC=gcc;CXX=g++ | 0")
for row in "${rows[@]}"; do
  IFS='|' read -r settings want <<<"$row"
  IFS=';' read -ra settings <<<"${settings% }"
  read -r want <<<"$want"
  if [ "$want" = 0 ] && ! { command -v gcc && command -v g++; } >/dev/null; then
    echo "(scripts/test with CC=gcc: no gcc here; not tested)"
    continue
  fi
  : >"$work/calls"
  (cd "$work" && env PATH="$bin:$work/test.path" "${settings[@]}" "$tree/scripts/test") >"$work/test.out" 2>&1 &&
    status=0 || status=$?
  if [ "$want" = 0 ]; then
    [ "$status" -eq 0 ] && grep -qx ctest "$work/calls" ||
      { fail "scripts/test ${settings[*]}: status $status, the tests not run"; show "${settings[*]}" "$work/test.out"; }
    continue
  fi
  [ "$status" -eq 1 ] && grep -qF "WITH_FUZZ=1 scripts/install-deps" "$work/test.out" ||
    { fail "scripts/test ${settings[*]} without clang: status $status, not naming what installs it"; show "${settings[*]}" "$work/test.out"; }
  [ ! -s "$work/calls" ] || fail "scripts/test ${settings[*]} without clang went on: $(tr '\n' ' ' <"$work/calls")"
  cmp -s "$work/cache" "$tree/build/test/CMakeCache.txt" && [ -d "$tree/build/test/CMakeFiles" ] ||
    fail "scripts/test ${settings[*]} without clang set the test build up anew"
done

[ "$failed" -eq 0 ] || exit 1
echo "install deps: passed"
