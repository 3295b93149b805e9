#!/usr/bin/env bash
# The run command (scripts/run) while a game it started is running: a second start, a data folder
# inside the run folder, a folder whose name starts with a dash, the folders of ended starts, one
# of them running a game again, and two starts at the same instant. It runs the real script in a
# source tree of its own whose install step does nothing, whose build step only notes a build that
# runs while another does, and whose "release build" is the program under test (DODEZA_PROGRAM),
# so nothing is built here.
set -euo pipefail
program=${DODEZA_PROGRAM:?DODEZA_PROGRAM names the program (ctest sets it)}
source_dir=$(cd -- "$(dirname -- "$0")/../.." && pwd)
# A `sudo scripts/test` sets it; scripts/run would refuse the starts below.
unset SUDO_USER

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -KILL -- "-$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf -- "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*" >&2
  for f in "$work"/*.out "$work"/*.err; do
    [ -s "$f" ] && { echo "--- $f (last lines)" >&2; tail -n 5 "$f" >&2; }
  done
  exit 1
}

tree=$work/tree
mkdir -p "$tree/scripts" "$tree/build/release/sample/data" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
cp -- "$source_dir/scripts/run" "$source_dir/scripts/build-folder.sh" "$tree/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$tree/scripts/install-deps"
# Two builds at once in one build folder must never be: the build step notes one in build.overlap.
printf '#!/bin/sh\nmkdir "%s" 2>/dev/null || { echo overlap >>"%s"; exit 0; }\nsleep 0.3\nrmdir "%s"\n' \
  "$work/building" "$work/build.overlap" "$work/building" >"$tree/scripts/build"
chmod +x "$tree/scripts/install-deps" "$tree/scripts/build"
ln -- "$program" "$tree/build/release/dodeza" 2>/dev/null || cp -- "$program" "$tree/build/release/dodeza"
runs=$tree/build/release/run
saves=$work/home/share/zerudivu/dodezasave

# Starts scripts/run ARGS... from $work (a session of its own, so that the cleanup ends all of
# it); sets `pid`. Its output goes to $work/NAME.out and .err.
start() {
  local name=$1
  shift
  (cd "$work" && exec env HOME="$work/home" XDG_DATA_HOME="$work/home/share" XDG_RUNTIME_DIR="$work/runtime" \
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy setsid "$tree/scripts/run" "$@" \
    >"$work/$name.out" 2>"$work/$name.err" </dev/null) &
  pid=$!
  pids+=("$pid")
}
# Waits until the process `pid` is the game (scripts/run hands its process over to it) and the
# game catches SIGTERM and has made its save folder, then gives it a second of running.
wait_for_game() {
  local i mask
  for i in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || fail "$1 ended before its game ran"
    mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    if [ -n "$mask" ] && (( 0x$mask & (1 << 14) )) && [ -d "$saves" ]; then
      sleep 1
      kill -0 "$pid" 2>/dev/null || fail "$1 ended by itself"
      return 0
    fi
    sleep 0.1
  done
  fail "$1: the game did not start"
}
# Waits for `pid` to end (30 s at most) and sets `status`.
wait_for_end() {
  local i
  for i in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "$1 did not end"
  wait "$pid" && status=0 || status=$?
}
# The folder the game of `pid` runs from.
game_folder() { dirname -- "$(readlink "/proc/$pid/exe")"; }

# A data folder of the player's, placed inside the run folder.
mydata=$runs/mydata
mkdir -p "$mydata/data"
echo keep >"$mydata/data/keep.txt"

start first "$mydata"
first=$pid
wait_for_game first
first_folder=$(game_folder)
[ "$(readlink "$first_folder/data")" = "$(realpath -- "$mydata")/data" ] || fail "the first start's data link is not to the folder given"

# A second start while the first runs: its own folder, its game refused as a second copy, and
# nothing of the first touched.
start second
second=$pid
wait_for_end second
[ "$status" -eq 1 ] || fail "the second start ended with status $status, not 1 (a second copy)"
grep -q "Application already running." "$work/second.err" || fail "the second copy was not refused"
pid=$first
kill -0 "$first" 2>/dev/null || fail "the first game ended when the second start came"
[ -f "$first_folder/dodeza" ] || fail "the first start's program is gone"
[ -L "$first_folder/data" ] && [ -f "$first_folder/data/keep.txt" ] || fail "the first start's data link is gone"
[ "$(cat "$mydata/data/keep.txt" 2>/dev/null)" = keep ] || fail "the data folder given was touched"

kill -TERM "$first"
wait_for_end first
[ "$status" -eq 0 ] || fail "the first game ended with status $status after SIGTERM, not 0"
[ -s "$saves/globalsave.dat" ] || fail "the first game wrote no global save"

# A name starting with a dash: no folder of that name is no option either; a folder of that name
# is a data folder like any other.
pid=
(cd "$work" && "$tree/scripts/run" -nothing >"$work/dash.out" 2>"$work/dash.err") && status=0 || status=$?
[ "$status" -eq 2 ] || fail "'-nothing' gave status $status, not 2"
grep -q -- "a data folder whose name starts with a dash is given as ./-nothing" "$work/dash.err" ||
  fail "'-nothing' got no message of its own"
mkdir -p "$work/-data/data"
# Something an ended start did not make stays in its folder (and so does the folder).
echo mine >"$first_folder/notes.txt"
start dashed -data
third=$pid
wait_for_game dashed
third_folder=$(game_folder)
[ "$(readlink "$third_folder/data")" = "$work/-data/data" ] || fail "the folder -data was not the data folder"
# The ended starts' folders are cleared, and only what they made.
[ "$(cat "$first_folder/notes.txt" 2>/dev/null)" = mine ] || fail "a file an ended start did not make was removed"
[ ! -e "$first_folder/dodeza" ] && [ ! -L "$first_folder/data" ] || fail "the first start's folder was not cleared"
left=$(cd "$runs" && ls -A | sort | tr '\n' ' ')
expected=$(printf '%s\n' mydata "$(basename -- "$first_folder")" "$(basename -- "$third_folder")" | sort | tr '\n' ' ')
[ "$left" = "$expected" ] || fail "the run folder holds '$left', expected '$expected'"
[ "$(cat "$mydata/data/keep.txt" 2>/dev/null)" = keep ] || fail "the data folder given was touched"
kill -TERM "$third"
wait_for_end dashed
[ "$status" -eq 0 ] || fail "the third game ended with status $status after SIGTERM, not 0"

# The game started again straight from an ended start's folder (as a process list, a shell's
# history or a launcher shows it) holds no lock on the folder: a start meanwhile leaves that folder
# as it is, program, links and all, and its own game is refused as a second copy.
(cd "$work" && exec env HOME="$work/home" XDG_DATA_HOME="$work/home/share" XDG_RUNTIME_DIR="$work/runtime" \
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy setsid "$third_folder/dodeza" >"$work/direct.out" 2>"$work/direct.err" </dev/null) &
pid=$!
pids+=("$pid")
direct=$pid
wait_for_game "the game started from $third_folder"
start again
wait_for_end again
[ "$status" -eq 1 ] && grep -q "Application already running." "$work/again.err" ||
  fail "the start beside a game started from an ended start's folder ended with status $status, its game not refused"
[ -f "$third_folder/dodeza" ] && [ -L "$third_folder/data" ] || fail "the folder of a game running from it was cleared"
pid=$direct
kill -0 "$direct" 2>/dev/null || fail "the game started from $third_folder ended when a start came"
kill -TERM "$direct"
wait_for_end "the game started from $third_folder"
[ "$status" -eq 0 ] || fail "the game started from $third_folder ended with status $status after SIGTERM, not 0"

# Two starts at the same instant over the folders many ended starts left: neither dies of the
# other clearing a folder it is clearing too, nor leaves a file where a folder has gone, and they
# build one at a time. Both get as far as their games, the later one then refused as a second copy.
for i in $(seq 100); do
  mkdir -- "$runs/start.ended$i"
  ln -s -- "$mydata/data" "$runs/start.ended$i/data"
  : >"$runs/start.ended$i/dodeza"
done
start twin1
twin1=$pid
start twin2
twin2=$pid
for i in $(seq 600); do
  kill -0 "$twin1" 2>/dev/null && kill -0 "$twin2" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$twin1" 2>/dev/null; then
  game=$twin1 refused=$twin2 refused_name=twin2
else
  game=$twin2 refused=$twin1 refused_name=twin1
fi
pid=$refused
wait_for_end "$refused_name"
[ "$status" -eq 1 ] && grep -q "Application already running." "$work/$refused_name.err" ||
  fail "$refused_name ended with status $status, its game not refused as a second copy"
pid=$game
wait_for_game "the start beside $refused_name"
[ ! -e "$work/build.overlap" ] || fail "two starts built at once"
left=$(cd "$runs" && find . -mindepth 1 -maxdepth 1 -name 'start.ended*' -printf '%f ')
[ -z "$left" ] || fail "ended starts' folders are left: $left"
stray=$(find "$runs" -mindepth 1 -maxdepth 1 ! -type d -printf '%f ')
[ -z "$stray" ] || fail "the run folder holds what is no folder: $stray"
kill -TERM "$game"
wait_for_end "the start beside $refused_name"
[ "$status" -eq 0 ] || fail "the game beside $refused_name ended with status $status after SIGTERM, not 0"

# A folder of starts whose file system holds no symbolic links (exFAT, FAT, many SMB shares; here
# an ln first on PATH that refuses them, as exFAT through FUSE does): the start copies the data
# folder beside the program and its game runs on that; a later start removes the copies once that
# game has ended, and the data folder given stays as it is.
nolinks=$work/nolinks
mkdir -p "$nolinks"
printf '#!/bin/sh\nfor a; do [ "$a" != -s ] || { echo "ln: failed to create symbolic link: Function not implemented" >&2; exit 1; }; done\nexec %s "$@"\n' \
  "$(command -v ln)" >"$nolinks/ln"
chmod 755 "$nolinks/ln"
PATH=$nolinks:$PATH start copied "$mydata"
wait_for_game copied
copied_folder=$(game_folder)
[ ! -L "$copied_folder/data" ] && [ "$(cat "$copied_folder/data/keep.txt" 2>/dev/null)" = keep ] ||
  fail "the start where no symbolic link can be made did not copy the data folder given"
grep -q "holds no symbolic links" "$work/copied.err" || fail "the start where no symbolic link can be made said nothing of it"
kill -TERM "$pid"
wait_for_end copied
[ "$status" -eq 0 ] || fail "the game on copies ended with status $status after SIGTERM, not 0"
start after-copies "$mydata"
wait_for_game after-copies
[ ! -e "$copied_folder/data" ] && [ ! -e "$copied_folder/dodeza.copies" ] || fail "a later start left the copies of an ended start"
[ "$(cat "$mydata/data/keep.txt" 2>/dev/null)" = keep ] || fail "the data folder given was touched"
kill -TERM "$pid"
wait_for_end after-copies
[ "$status" -eq 0 ] || fail "the game after copies ended with status $status after SIGTERM, not 0"
echo "run command: passed"
