#!/usr/bin/env bash
# The commands that build (scripts/run, scripts/test, scripts/build and the others) when the build
# folder is another user's or read-only, when started through sudo or without HOME, two at once, and
# in a clone moved after its first build; and CI's run check through sudo. Each case runs the real scripts in
# a source tree of its own whose steps are stand-ins: the install step, the layer check and
# scripts/build in the tree, and cmake, ctest and cp first on PATH. Each stand-in notes its run in
# the tree's notes (calls) and, when another stand-in of the tree is running meanwhile, there in
# overlaps. The program only notes that it ran. Nothing is installed or built.
set -euo pipefail
source_dir=$(cd -- "$(dirname -- "$0")/../.." && pwd)
real_cp=$(command -v cp)
real_cmake=$(command -v cmake)
me=$(id -u)
# The runs below say themselves whether they come through sudo (a `sudo scripts/test` sets it),
# where they build, and whether a lock is held for them.
# Nor what the environment asks of install-deps (CI's scripts/test is started with WITH_TEST_PIPEWIRE).
unset CI SUDO_USER BUILD_DIR DODEZA_HELD_LOCK WITH_TESTS WITH_FUZZ WITH_SCREENSHOTS WITH_FRAME_STATS \
  WITH_TEST_SOUND_SERVER WITH_TEST_PIPEWIRE

work=$(mktemp -d)
chmod 755 "$work"  # the runs as another user go through it
pids=()
immutable=  # a file made immutable for a moment, which nothing could remove
cleanup() {
  [ -z "$immutable" ] || chattr -i "$immutable" 2>/dev/null || true
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  chmod -R u+rwx "$work" 2>/dev/null || true
  rm -rf -- "$work"
}
trap cleanup EXIT
failed=0
fail() {
  echo "FAILED: $*" >&2
  failed=1
}
# Prints the last output of the runs named, for a failure.
show() {
  local f
  for f in "$@"; do
    [ -s "$work/$f.err" ] && { echo "--- $f's error output:" >&2; tail -n 8 "$work/$f.err" >&2; }
  done
  return 0
}

# A stand-in: FILE notes NAME and its arguments, holds the tree's busy mark (for a moment where two
# commands run at once in the tree, so that an overlap shows), and does ACTION meanwhile.
standin() {
  local file=$1 name=$2 action=${3:-:} notes=$4
  cat >"$file" <<EOF
#!/bin/sh
echo "$name \$*" >>"$notes/calls"
if mkdir "$notes/busy" 2>/dev/null; then mine=1; else mine=; echo "$name \$*" >>"$notes/overlaps"; fi
[ ! -e "$notes/at-once" ] || sleep 0.3
$action
status=\$?
[ -z "\$mine" ] || rmdir "$notes/busy"
exit \$status
EOF
  chmod 755 "$file"
}
# Makes the source tree $work/NAME (sets `tree` and `notes`): the real scripts, the stand-ins, a
# release build whose program notes "game", and an empty sample set. Anyone can write the notes.
# With "real-build", scripts/build is the real one too (whose steps are cmake's stand-in).
make_tree() {
  tree=$work/$1
  notes=$tree.notes
  mkdir -p "$tree/scripts" "$tree/bin" "$tree/build/release/sample" "$notes"
  chmod 1777 "$notes"
  local script
  for script in run test fuzz build-folder.sh; do
    "$real_cp" -- "$source_dir/scripts/$script" "$tree/scripts/$script"
  done
  standin "$tree/scripts/install-deps" install-deps : "$notes"
  standin "$tree/scripts/check-layers" check-layers : "$notes"
  if [ "${2:-}" = real-build ]; then
    "$real_cp" -- "$source_dir/scripts/build" "$tree/scripts/build"
  else
    standin "$tree/scripts/build" build : "$notes"
  fi
  standin "$tree/bin/cmake" cmake : "$notes"
  standin "$tree/bin/ctest" ctest : "$notes"
  standin "$tree/bin/cp" cp "\"$real_cp\" \"\$@\"" "$notes"
  printf '#!/bin/sh\necho game >>"%s/calls"\n' "$notes" >"$tree/build/release/dodeza"
  chmod 755 "$tree/build/release/dodeza"
  # The project's name, which its build caches record (older than any program).
  printf 'project(dodeza NONE)\n' >"$tree/CMakeLists.txt"
  touch -d 2000-01-01 "$tree/CMakeLists.txt"
}
# Makes the tree's CMake project (of no language) and a cmake that notes its calls and the path
# it was started in (PWD, which CMake takes for the source folder) and configures with the real one.
real_configure() {
  printf 'cmake_minimum_required(VERSION 3.16)\nproject(%s NONE)\n' "$1" >"$tree/CMakeLists.txt"
  printf '#!/bin/sh\necho "cmake $*" >>"%s/calls"\necho "$PWD" >>"%s/cmake-pwd"\n[ "$1" != -S ] || exec "%s" "$@"\n' \
    "$notes" "$notes" "$real_cmake" >"$tree/bin/cmake"
}
# Runs the tree's scripts/SCRIPT ("SCRIPT ARGS...") from $work as user id USER (setpriv for
# another user; "ns": root of a user namespace of its own; "noproc": this user, with no /proc and
# no /dev/fd, for a minute at most; "mnt": this user, or root of a user namespace where this user is
# not root, in a mount namespace of its own after the commands of sh in `mounts`), with ENV... set
# (as env takes them: "-u HOME" unsets HOME), its output in $work/LABEL.out and .err; sets `status`.
# For another USER, where `mounts` holds commands of sh (`mounts=... run_as ...`), root makes those
# mounts first, in a mount namespace of the run's own, before the user is switched.
run_as() {
  local label=$1 user=$2 command
  read -ra command <<<"$3"
  shift 3
  local as=()
  if [ "$user" = ns ]; then
    as=(unshare --map-root-user)
  elif [ "$user" = noproc ]; then
    as=("${noproc[@]}" sh -c 'mount -t tmpfs none /proc && exec timeout 60 "$@"' sh)
  elif [ "$user" = mnt ]; then
    as=("${mountns[@]}" sh -c "$mounts"' && exec "$@"' sh)
  elif [ "$user" != "$me" ]; then
    as=(setpriv --reuid="$user" --regid="$user" --clear-groups --)
  fi
  [ -z "${mounts:-}" ] || [ "$user" = mnt ] || as=(unshare --mount -- sh -c "$mounts"' && exec "$@"' sh "${as[@]}")
  (cd "$work" && exec "${as[@]}" env PATH="$tree/bin:$PATH" HOME="$work" env "$@" "$tree/scripts/${command[0]}" \
    "${command[@]:1}" >"$work/$label.out" 2>"$work/$label.err" </dev/null) && status=0 || status=$?
}
# A mount namespace of a run's own: as root, or as root of a user namespace (empty where neither can be).
if [ "$me" -eq 0 ]; then mountns=(unshare --mount --); else mountns=(unshare --map-root-user --mount --); fi
"${mountns[@]}" true 2>/dev/null || mountns=()
# How often the tree's stand-ins ran (NAME), from its notes.
count() { grep -c "^$1\b" "$notes/calls" 2>/dev/null || true; }
# A user id that no account, group or running process has, and not $1.
unused_user() {
  local uid running
  running=$(awk '/^Uid:/ { print $2 }' /proc/[0-9]*/status 2>/dev/null | sort -u) || true
  for ((uid = 60000 + $$ % 4000; ; uid++)); do
    [ "$uid" != "${1:-}" ] || continue
    getent passwd "$uid" >/dev/null || getent group "$uid" >/dev/null && continue
    grep -qx "$uid" <<<"$running" || { echo "$uid"; return 0; }
  done
}

# --- A build folder this user cannot write into: status 1 before anything is installed or built,
# with a message naming the folder and its owner, how to mend it and that sudo is only for
# installing. The folder or something in it another user's (as root: the scripts run as an unused
# user id), or, run as a user, a build folder of the user's own without write permission. For
# root's leavings the removal of the build folder the command uses is advised (build/test,
# build/release, the lock file), never of build/ as a whole, which holds more (the fuzz corpus and
# its crash files): a build/ of root's is to be made the user's again, the folder alone. Nothing is
# advised for another user's build/: that is not the user's to remove, and a clone of the user's
# own is advised instead.
expect_refused() {  # LABEL WHAT EXPECTED-TEXT...
  local label=$1 what=$2
  shift 2
  [ "$status" -eq 1 ] || { fail "$label: $what gave status $status, not 1"; show "$label"; }
  [ ! -s "$notes/calls" ] || fail "$label: $what went on to run: $(tr '\n' ' ' <"$notes/calls")"
  local text
  for text in "$@"; do
    grep -qF -- "$text" "$work/$label.err" || { fail "$label: no '$text' in the message"; show "$label"; }
  done
}
if [ "$me" -eq 0 ]; then
  user=$(unused_user)
  other=$(unused_user "$user")
  # LABEL SCRIPT SET-UP OWNER SHOWN MENDED: SET-UP makes the tree's build/ (the tree's user is
  # `user`, a fuzz corpus in build/fuzz/ the user's); MENDED is the folder the advice names.
  cases=(
    "root-build run   root   root build/ build"
    "other-build test other   user-id build/ -"
    "lock-file run    lock   root build/run.lock build/run.lock"
    "deep-test test   deep-test root build/test/CMakeFiles/ build/test"
    "ended-start run  deep-run root build/release/run/start.root/ build/release"
    "deep-fuzz fuzz_5 deep-fuzz root build/fuzz/CMakeFiles/ build/fuzz"
  )
  for row in "${cases[@]}"; do
    read -r label script setup owner shown mended <<<"$row"
    command=${script/_/ } script=${script%%_*}  # a command and its argument (fuzz_5: scripts/fuzz 5)
    make_tree "$label"
    mkdir -p "$tree/build/fuzz/corpus/probe"
    : >"$tree/build/fuzz/corpus/probe/found"
    case "$setup" in
      root) ;;
      other) chown -R "$other:$other" "$tree/build" ;;
      lock) chown -R "$user:$user" "$tree/build" && : >"$tree/build/run.lock" ;;
      deep-*) mkdir -p "$tree/$shown" && chown -R "$user:$user" "$tree/build" && chown root:root "$tree/$shown" ;;
    esac
    [ "$owner" = user-id ] && owner="user id $other"
    run_as "$label" "$user" "$command"
    if [ "$setup" = other ]; then
      expect_refused "$label" "scripts/$script" \
        "scripts/$script: nothing can be made in $tree/build: it belongs to $owner, and you (user id $user) cannot write into it. Build in a clone of your own."
      ! grep -q "rm -rf" "$work/$label.err" || { fail "$label: removal advised for another user's build/"; show "$label"; }
      continue
    elif [ "$shown" = "$mended" ] || [ "$shown" = "$mended/" ]; then
      first="$shown belongs to $owner, and you (user id $user) cannot write into it"
    else
      first="$mended/ holds what belongs to $owner, and you (user id $user) cannot write into it ($shown)"
    fi
    advice="sudo rm -rf $tree/$mended"
    [ "$mended" != build ] || advice="sudo chown $user:$user $tree/build"
    # The fuzz folder's corpus is no build's to make again: the folder is given back whole.
    [ "$mended" != build/fuzz ] || advice="sudo chown -R $user:$user $tree/build/fuzz"
    expect_refused "$label" "scripts/$script" "scripts/$script: $first" "$advice" "only to install missing packages"
    ! grep -q "rm -rf $tree/build\$" "$work/$label.err" || { fail "$label: removal of all of build/ advised"; show "$label"; }
    ! grep -q "rm -rf $tree/build/fuzz" "$work/$label.err" || { fail "$label: removal of the fuzz corpus advised"; show "$label"; }
  done

  # One build through sudo leaves build/, its lock file and build/release/ root's: what mends all
  # three is said at once, build/'s chown first, and doing it (as root here: the lines without
  # sudo) lets the next build through.
  make_tree at-once real-build
  : >"$tree/build/run.lock"
  mkdir -p "$tree/build/release/CMakeFiles"
  run_as at-once "$user" build
  expect_refused at-once "scripts/build after a build through sudo" "sudo chown $user:$user $tree/build" \
    "sudo rm -rf $tree/build/run.lock" "sudo rm -rf $tree/build/release"
  advice=$(sed -n 's/^    sudo //p' "$work/at-once.err")
  [ "$(head -n1 <<<"$advice")" = "chown $user:$user $tree/build" ] || fail "at-once: build/'s chown is not first: $advice"
  while read -r line; do eval "$line"; done <<<"$advice"
  run_as at-once "$user" build
  [ "$status" -eq 0 ] && [ "$(count cmake)" -eq 2 ] || { fail "at-once: after the advice, status $status"; show at-once; }

  # A player's data folder kept in the folder of starts (the user's), in a build/release/ of root's:
  # it is given back whole, never removed with the build.
  make_tree player-data
  mkdir -p "$tree/build/release/run/mydata/stage" "$tree/build/release/run/start.old"
  chown "$user:$user" "$tree/build"
  chown -R "$user:$user" "$tree/build/release/run/mydata"
  run_as player-data "$user" run
  expect_refused player-data "scripts/run, a data folder in build/release/run/" \
    "sudo chown -R $user:$user $tree/build/release" "a data folder of yours, is kept"
  ! grep -q "rm -rf" "$work/player-data.err" || { fail "player-data: a removal advised"; show player-data; }

  # A clone of another user's with no build yet: nothing can be made in it.
  make_tree clone
  rm -rf -- "$tree/build"
  run_as clone "$user" test
  expect_refused clone "scripts/test in a clone of root's" "nothing can be made in $tree: it belongs to root"

  # What is the user's own passes, with a data folder beside the starts' folders that the user
  # cannot write into (a player's, not the scripts'), and a link to it in an ended start's folder.
  make_tree own
  mydata=$tree/build/release/run/mydata
  mkdir -p "$mydata/data" "$tree/build/release/run/start.ended"
  ln -s "$mydata/data" "$tree/build/release/run/start.ended/data"
  chown -R "$user:$user" "$tree/build"
  chown -R root:root "$mydata"
  chmod 555 "$mydata/data" "$mydata"
  run_as own-run "$user" run
  [ "$status" -eq 0 ] && [ "$(count game)" -eq 1 ] || { fail "scripts/run in a build of the user's own: status $status"; show own-run; }
  run_as own-test "$user" test
  [ "$status" -eq 0 ] && [ "$(count ctest)" -eq 1 ] || { fail "scripts/test in a build of the user's own: status $status"; show own-test; }

  # A BUILD_DIR with something of root's (or another user's) in it: a removal is advised only for
  # one in the clone's build/, and nothing else: not a folder holding builds, the clone itself nor
  # the home (as HOME names it, or without HOME, as the user database does: "account", whose home
  # is given by an /etc/passwd of the run's own), not another project's build nor another user's
  # build of this project in a shared folder (sticky, as /tmp is), not a shared folder of root's
  # (sticky, /tmp) configured once through sudo, nor a build of this project's outside the clone:
  # anything may lie beside it there, so a folder of the user's own is advised. One whose name
  # starts with a dash is checked as any other. In a folder of the user's (`base`).
  for label in builds dot home account cache own-cache dash other-project other-user sticky in-build; do
    make_tree "dir-$label"
    base=$work/dir-$label.base
    mkdir -p "$base"
    # dir: the BUILD_DIR (from the tree); root: what in it is root's (or, for other-user, the other
    # user's); project: the project its CMake cache was made for.
    project=dodeza
    case "$label" in
      builds) dir=$base/builds; root=$dir/other ;;
      dot) dir=.; root=$tree/notes ;;
      home | account) dir=$base/home; root=$dir/.cache ;;
      cache | other-project) dir=$base/build; root=$dir ;;
      own-cache) dir=$base/build; root=$dir/CMakeFiles ;;
      other-user) dir=$base/shared/build; root=$dir ;;
      dash) dir=-build; root=$tree/-build ;;
      sticky) dir=$base/tmp; root=$dir/CMakeFiles ;;
      in-build) dir=build/mine; root=$tree/$dir ;;
    esac
    [ "$label" != other-project ] || project=other
    mkdir -p "$root"
    case "$label" in
      cache | dash | other-project | other-user | in-build) echo "CMAKE_PROJECT_NAME:STATIC=$project" >"$root/CMakeCache.txt" ;;
      own-cache | home | account | sticky) echo "CMAKE_PROJECT_NAME:STATIC=$project" >"$dir/CMakeCache.txt" ;;  # cmake run in the home once
    esac
    chown -R "$user:$user" "$tree" "$base"
    owner=root
    if [ "$label" = other-user ]; then
      owner="user id $other"
      chown root:root "$base/shared" && chmod 1777 "$base/shared"
      chown -R "$other:$other" "$root"
    elif [ "$label" = sticky ]; then
      chown -R root:root "$dir" && chown "$user:$user" "$dir/CMakeCache.txt" && chmod 1777 "$dir"
    else
      chown -R root:root "$root"
    fi
    if [ "$label" = account ]; then
      { cat /etc/passwd; echo "builder:x:$user:$user::$base/home:/bin/sh"; } >"$base.passwd"
      mounts=$(printf 'mount --bind %q /etc/passwd' "$base.passwd") run_as "dir-$label" "$user" test -u HOME BUILD_DIR="$dir"
    else
      run_as "dir-$label" "$user" test BUILD_DIR="$dir" HOME="$base/home"
    fi
    case "$label" in
      dot)
        # The clone itself holds the other commands' build folders: refused before it is looked into.
        expect_refused "dir-$label" "scripts/test in BUILD_DIR=$dir" \
          "scripts/test: BUILD_DIR=. holds build/release/, the build folder of scripts/run" ;;
      in-build)
        expect_refused "dir-$label" "scripts/test in BUILD_DIR=$dir" "$dir/ belongs to root, and you (user id $user) cannot write" \
          "sudo rm -rf $tree/$dir" ;;
      *)
        expect_refused "dir-$label" "scripts/test in BUILD_DIR=$dir" "nothing can be made in $root: it belongs to $owner" \
          "Build in a folder of your own"
        ! grep -q "rm -rf" "$work/dir-$label.err" || { fail "dir-$label: a removal named for BUILD_DIR=$dir"; show "dir-$label"; } ;;
    esac
  done

  # As root, only a file system mounted read-only or an immutable file stops a build (root may
  # write anything else): said as it is, naming nothing to remove, whoever build/ belongs to. Root
  # of a user namespace may write nothing of a user outside it, and is told so and what to remove,
  # as a user is. LABEL AS OWNER SET-UP: AS root itself or "ns"; OWNER of build/, root or the user (who
  # is outside the namespace); SET-UP: build/ on a read-only mount, a file in it made immutable.
  cases=(
    "root-read-only  $me root ro"
    "root-user-ro    $me user ro"
    "root-immutable  $me user immutable"
    "ns-read-only    ns  root ro"
    "ns-outside      ns  user -"
  )
  for row in "${cases[@]}"; do
    read -r label as owner setup <<<"$row"
    make_tree "$label"
    mkdir -p "$tree/build/test"
    : >"$tree/build/test/kept.o"
    [ "$owner" = root ] || chown -R "$user:$user" "$tree/build"
    # In the user namespace build/ itself is its root's, who could make build/test/ there again.
    [ "$label" != ns-outside ] || chown root:root "$tree/build"
    shown=build/test/
    ro=
    case "$setup" in
      ro) ro=$(printf 'mount --bind %q %q && mount -o remount,bind,ro %q %q' "$tree/build" "$tree/build" \
            "$tree/build" "$tree/build") ;;
      immutable)
        immutable=$tree/build/test/kept.o
        chattr +i "$immutable" 2>/dev/null || { immutable=; echo "(an immutable file: not on this file system; not tested)"; continue; }
        shown=build/test/kept.o ;;
    esac
    mounts=$ro run_as "$label" "$as" test
    [ "$setup" != immutable ] || { chattr -i "$immutable"; immutable=; }
    if [ "$setup" = - ]; then
      expect_refused "$label" "scripts/test in a user namespace, build/ of a user outside it" \
        "scripts/test: build/test/ belongs to a user outside this user namespace, and you (root) cannot write into it" \
        "sudo rm -rf $tree/build/test"
    else
      # What was seen, and only that, is named.
      why="its file system is mounted read-only: nothing can be built there" unseen="immutable"
      [ "$setup" != immutable ] || why="it is immutable (chattr +i; lsattr shows it): nothing" unseen="read-only"
      expect_refused "$label" "scripts/test as root, build/ of $owner's, $setup" \
        "scripts/test: $shown cannot be written into, though you are root: $why"
      ! grep -q "$unseen" "$work/$label.err" || { fail "$label: $unseen named, though not seen"; show "$label"; }
      ! grep -qE "rm -rf|belongs to|yours" "$work/$label.err" || { fail "$label: ownership or a removal named as root"; show "$label"; }
    fi
  done
else
  for script in run test; do
    make_tree "read-only-$script"
    chmod 555 "$tree/build"
    run_as "read-only-$script" "$me" "$script"
    expect_refused "read-only-$script" "scripts/$script in a build folder without write permission" \
      "scripts/$script: build/ cannot be written into, though it is yours"
  done
  echo "(a build folder of another user's: only root can make one; not tested)"
fi

# --- Started through sudo by a user (SUDO_USER set, running as root): scripts/run refuses, saying
# the game would run as root; scripts/test says what it leaves and goes on. Root's own shell (CI)
# and a root that went through sudo run as ever. Run as a user, root is a user namespace's.
root=$me
[ "$me" -eq 0 ] || root=ns
if [ "$me" -eq 0 ] || unshare --map-root-user true 2>/dev/null; then
  make_tree sudo-run
  run_as sudo-run "$root" run SUDO_USER=alice
  expect_refused sudo-run "scripts/run through sudo" "scripts/run: started through sudo by alice: refused, as the game would run as root" \
    "Start it as alice, without sudo"
  make_tree sudo-test
  run_as sudo-test "$root" test SUDO_USER=alice
  [ "$status" -eq 0 ] && [ "$(count ctest)" -eq 1 ] || { fail "scripts/test through sudo: status $status, tests not run"; show sudo-test; }
  grep -qF "scripts/test: started through sudo by alice: the tests run as root, and what they build in build/test/ will belong to root" \
    "$work/sudo-test.err" || { fail "scripts/test through sudo said nothing of it"; show sudo-test; }
  for sudo_user in "" root; do
    make_tree "root-$sudo_user"
    run_as "root-$sudo_user" "$root" run SUDO_USER="$sudo_user"
    [ "$status" -eq 0 ] && [ "$(count game)" -eq 1 ] && [ ! -s "$work/root-$sudo_user.err" ] ||
      { fail "scripts/run as root (SUDO_USER='$sudo_user'): status $status"; show "root-$sudo_user"; }
  done
  # Without HOME the refusal is said all the same.
  make_tree sudo-no-home
  run_as sudo-no-home "$root" run -u HOME SUDO_USER=alice
  expect_refused sudo-no-home "scripts/run through sudo without HOME" \
    "scripts/run: started through sudo by alice: refused, as the game would run as root"

  # CI started through sudo by a maintainer: its run check passes, its game saving into the home
  # the check made for it. The game's stand-in logs the title's loads and saves at SIGTERM. Its
  # BUILD_DIR names the test build, which the tests and the list of skipped tests get (the
  # stand-ins note the BUILD_DIR they get; scripts/fuzz and scripts/soak read none).
  make_tree ci-sudo
  mkdir -p "$tree/.ci"
  "$real_cp" -- "$source_dir/.ci/run" "$tree/.ci/run"
  for script in test fuzz soak; do
    standin "$tree/scripts/$script" "$script" "echo \"$script BUILD_DIR=\${BUILD_DIR:-}\" >>\"$notes/build-dirs\"" "$notes"
  done
  # The tests' PipeWire beside PulseAudio is CI's own machine's alone (CI set), never a developer's.
  standin "$tree/scripts/test" test "echo \"\${WITH_TEST_PIPEWIRE:-0}\" >>\"$notes/pipewire\"; echo \"test BUILD_DIR=\${BUILD_DIR:-}\" >>\"$notes/build-dirs\"" "$notes"
  for script in clang-syntax skipped-tests debian13-build; do standin "$tree/.ci/$script" "$script" : "$notes"; done
  cat >"$tree/build/release/dodeza" <<EOF
#!/bin/bash
echo game >>"$notes/calls"
trap 'mkdir -p "\$XDG_DATA_HOME/zerudivu/dodezasave" && echo saved >"\$XDG_DATA_HOME/zerudivu/dodezasave/globalsave.dat"; exit 0' TERM
for sheet in img/system/title.png img/system/collection.png img/system/special.png img/system/config.png img/hina.png; do
  echo "【loadSprite】 filename: \$sheet"
done
echo "title loaded"
while :; do sleep 0.1; done
EOF
  run_as ci-sudo "$root" ../.ci/run SUDO_USER=alice RUN_CHECK_SECONDS=300 BUILD_DIR=build/mine
  [ "$status" -eq 0 ] && grep -q "run check: passed" "$work/ci-sudo.out" ||
    { fail ".ci/run through sudo: status $status"; tail -n 12 "$work/ci-sudo.out" "$work/ci-sudo.err" >&2; }
  [ "$(head -n1 "$notes/build-dirs" 2>/dev/null)" = 'test BUILD_DIR=build/mine' ] &&
    grep -qx "skipped-tests build/mine" "$notes/calls" ||
    fail ".ci/run with BUILD_DIR=build/mine: $(tr '\n' ' ' <"$notes/build-dirs"), $(grep skipped-tests "$notes/calls")"
  # sudo drops CI: a maintainer's run through sudo without it is said to be a developer's run.
  grep -qF "ci: started through sudo by alice, without CI (sudo leaves it out): a developer's run" "$work/ci-sudo.out" ||
    { fail ".ci/run through sudo without CI said nothing of it"; tail -n 12 "$work/ci-sudo.out" >&2; }
  run_as ci-sudo "$root" ../.ci/run SUDO_USER=alice RUN_CHECK_SECONDS=300 CI=true
  [ "$status" -eq 0 ] && [ "$(tr '\n' ' ' <"$notes/pipewire")" = "0 1 " ] ||
    fail ".ci/run asked for PipeWire as: $(tr '\n' ' ' <"$notes/pipewire")(not 0 without CI, 1 with CI set)"
  ! grep -q "started through sudo" "$work/ci-sudo.out" || fail ".ci/run through sudo with CI set: $(grep "started through sudo" "$work/ci-sudo.out")"
  # CI=false, which some set-ups export, is no CI: a developer's run.
  : >"$notes/pipewire"
  run_as ci-sudo "$root" ../.ci/run SUDO_USER=alice RUN_CHECK_SECONDS=300 CI=false
  [ "$status" -eq 0 ] && [ "$(tr '\n' ' ' <"$notes/pipewire")" = "0 " ] &&
    grep -qF "ci: started through sudo by alice, without CI" "$work/ci-sudo.out" ||
    fail ".ci/run through sudo with CI=false: status $status, PipeWire asked for as $(tr '\n' ' ' <"$notes/pipewire")(not 0)"
else
  echo "(a start through sudo: no user namespace to be root in here; not tested)"
fi

# --- Without HOME, scripts/run starts the game all the same (which takes the home from the user
# database).
make_tree no-home
run_as no-home "$me" run -u HOME
[ "$status" -eq 0 ] && [ "$(count game)" -eq 1 ] || { fail "scripts/run without HOME: status $status"; show no-home; }

# --- scripts/run clears the folder of a start ended before it had copied the program (empty, or
# holding links only) where its lock is free, keeping what it did not make and a folder whose lock
# another holds (a start laying it out).
make_tree starts
runs=$tree/build/release/run
mkdir -p "$runs/start.killed" "$runs/start.laid" "$runs/start.noted" "$runs/start.held"
ln -s "$tree/build/release/sample" "$runs/start.laid/sample"
ln -s "$tree/build/release/sample" "$runs/start.noted/sample"
echo mine >"$runs/start.noted/notes.txt"
exec {held}<"$runs/start.held"
flock -n "$held"
run_as starts "$me" run
exec {held}<&-
[ "$status" -eq 0 ] && [ "$(count game)" -eq 1 ] || { fail "scripts/run beside starts killed early: status $status"; show starts; }
[ ! -e "$runs/start.killed" ] && [ ! -e "$runs/start.laid" ] ||
  fail "scripts/run left the folder of a start killed before its program was copied: $(ls "$runs" | tr '\n' ' ')"
[ -d "$runs/start.held" ] || fail "scripts/run cleared a start folder whose lock another holds"
[ "$(ls -A "$runs/start.noted" 2>/dev/null)" = notes.txt ] || fail "scripts/run cleared what a start did not make, or not its link"

# --- A folder of starts on a file system that holds no symbolic links (exFAT, FAT, many SMB
# shares; here ln's stand-in refuses them as exFAT through FUSE does): said before anything is
# built, and each start copies the data folder beside the program instead (a link in it as what it
# leads to, hidden entries too, never an entry named dodeza or dodeza.copies); its game finds it
# there. A later start removes those copies, and only them: what the ended start did not make
# stays, and the data folder given is never touched.
make_tree no-links
real_ln=$(command -v ln)
printf '#!/bin/sh
for a; do [ "$a" != -s ] || { echo "ln: failed to create symbolic link: Function not implemented" >&2; exit 1; }; done
exec %s "$@"
' \
  "$real_ln" >"$tree/bin/ln"
chmod 755 "$tree/bin/ln"
sample=$tree/build/release/sample
mkdir -p "$sample/data/stage" "$work/no-links.elsewhere"
echo map >"$sample/data/stage/1_1_1Map.dat"
echo hidden >"$sample/.hidden"
echo linked >"$work/no-links.elsewhere/font.txt"
"$real_ln" -s "$work/no-links.elsewhere/font.txt" "$sample/font.txt"
echo not-the-game >"$sample/dodeza"
echo not-the-list >"$sample/dodeza.copies"
# The game's stand-in notes what it finds beside it.
printf '#!/bin/sh
cd "$(dirname "$0")" && echo "game $(cat data/stage/1_1_1Map.dat .hidden font.txt | tr "\n" " ")" >>"%s/calls"
' \
  "$notes" >"$tree/build/release/dodeza"
runs=$tree/build/release/run
run_as no-links "$me" run
[ "$status" -eq 0 ] && [ "$(grep '^game' "$notes/calls")" = "game map hidden linked " ] ||
  { fail "scripts/run where no symbolic link can be made: status $status, the game found: $(grep '^game' "$notes/calls")"; show no-links; }
grep -qF "scripts/run: $tree/build/release/run/ holds no symbolic links" "$work/no-links.err" ||
  { fail "scripts/run said nothing of copying where no symbolic link can be made"; show no-links; }
first=$(find "$runs" -mindepth 1 -maxdepth 1 -name 'start.*' | head -n1)
[ -z "$(find "$first" -type l)" ] && [ "$(cat "$first/dodeza.copies" 2>/dev/null | tr '\0' ' ')" != "" ] &&
  ! grep -q not-the "$first/dodeza" "$first/dodeza.copies" ||
  fail "the start's folder holds links, no list of its copies, or the data's dodeza or dodeza.copies: $(ls -lA "$first")"
echo mine >"$first/notes.txt"
mkdir -p "$work/no-links.data/data"
echo given >"$work/no-links.data/data/keep.txt"
run_as no-links-again "$me" "run $work/no-links.data"
[ "$status" -eq 0 ] || { fail "scripts/run again where no symbolic link can be made: status $status"; show no-links-again; }
[ "$(ls -A "$first")" = notes.txt ] || fail "a later start left the copies of an ended start, or removed what it did not make: $(ls -A "$first")"
[ "$(cat "$runs"/start.*/data/keep.txt 2>/dev/null)" = given ] && [ "$(cat "$work/no-links.data/data/keep.txt")" = given ] ||
  fail "a start with a data folder given did not copy it, or changed it"

# --- A folder of starts on a file system mounted noexec, where the copy of the game could not be
# started: said before anything is installed or built, status 1.
if [ ${#mountns[@]} -gt 0 ]; then
  make_tree noexec
  mkdir -p "$tree/build/release/run"
  mounts=$(printf 'mount -t tmpfs -o noexec none %q' "$tree/build/release/run") run_as noexec mnt run
  expect_refused noexec "scripts/run with its starts on a noexec mount" \
    "scripts/run: no program can be started from $tree/build/release/run/, where each start copies the game to start it: its file system is mounted noexec"
else
  echo "(a folder of starts mounted noexec: no mount namespace here; not tested)"
fi

# --- The install step asks nothing, as root or through sudo: each apt-get it starts gets
# DEBIAN_FRONTEND=noninteractive, though sudo keeps nothing of the environment (env_reset: the
# stand-in sudo keeps PATH only), and none is set for it. dpkg-query's stand-in finds nothing
# installed.
make_tree install
"$real_cp" -- "$source_dir/scripts/install-deps" "$tree/scripts/install-deps"
printf '#!/bin/sh\nexec env -i PATH="$PATH" "$@"\n' >"$tree/bin/sudo"
printf '#!/bin/sh\necho "apt-get $* DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-}" >>"%s/calls"\n' "$notes" >"$tree/bin/apt-get"
printf '#!/bin/sh\nexit 1\n' >"$tree/bin/dpkg-query"
chmod 755 "$tree/bin/sudo" "$tree/bin/apt-get" "$tree/bin/dpkg-query"
# Root installs itself, a user through sudo (the user is `user` where these tests run as root).
for as in "$me" ${user:-}; do
  how="sudo apt-get"
  [ "$as" -ne 0 ] || how="apt-get (as root)"
  rm -f "$notes/calls"
  run_as "install-$as" "$as" install-deps -u DEBIAN_FRONTEND
  [ "$status" -eq 0 ] && grep -q "^installing with $how: build-essential " "$work/install-$as.out" &&
    [ "$(count apt-get)" -eq 2 ] && [ "$(grep -c ' DEBIAN_FRONTEND=noninteractive$' "$notes/calls")" -eq 2 ] ||
    { fail "the install step as user id $as: status $status, $(tr '\n' ' ' <"$notes/calls")"; show "install-$as"; }
done

# --- What each use installs: a player's start only what the game and its sample world need (no
# test framework, X server or FUSE tool); the tests' sound servers never beside a desktop's own.
# Each row: the settings, the packages dpkg-query's stand-in says are installed, the packages that
# must be in the install line, and those that must not.
printf '#!/bin/sh\nfor p; do :; done\ngrep -qx "$p" "%s/installed" && printf "install ok installed"\n' "$notes" \
  >"$tree/bin/dpkg-query"
while IFS='|' read -r settings have want avoid; do
  printf '%s\n' $have >"$notes/installed"
  rm -f "$notes/calls"
  run_as "packages" "$me" install-deps -u DEBIAN_FRONTEND $settings
  line=$(sed -n 's/^installing with [^:]*: //p' "$work/packages.out" | xargs)
  for p in $want; do
    [[ " ${line#*: } " == *" $p "* ]] || fail "install-deps $settings with '$have' installed does not install $p: $line"
  done
  for p in $avoid; do
    [[ " ${line#*: } " != *" $p "* ]] || fail "install-deps $settings with '$have' installed installs $p: $line"
  done
done <<'ROWS'
WITH_TESTS=0|python3-numpy|libsdl2-dev vorbis-tools|libgtest-dev libbenchmark-dev xvfb bindfs libstb-dev pulseaudio pipewire
WITH_TESTS=1|python3-numpy|libgtest-dev libgmock-dev libbenchmark-dev xvfb bindfs|pulseaudio pipewire
WITH_FRAME_STATS=1|python3-numpy|xvfb openbox xdotool|libgtest-dev pulseaudio pipewire
WITH_TEST_SOUND_SERVER=1|python3-numpy|pulseaudio pulseaudio-utils|pipewire pipewire-bin wireplumber pipewire-pulse
WITH_TEST_SOUND_SERVER=1|pulseaudio|pulseaudio-utils|pipewire pipewire-bin wireplumber pipewire-pulse
WITH_TEST_SOUND_SERVER=1|pipewire pipewire-pulse|pipewire-bin wireplumber|pulseaudio pulseaudio-utils
ROWS

# --- scripts/screenshots DIR takes DIR from where it was started (one whose name starts with a
# dash too): the pictures land there, not in the clone. xvfb-run's stand-in takes none; the screen
# tour's leaves one.
make_tree shots
"$real_cp" -- "$source_dir/scripts/screenshots" "$tree/scripts/screenshots"
standin "$tree/bin/xvfb-run" xvfb-run : "$notes"
mkdir -p "$tree/build/test"
standin "$tree/build/test/test_sampledata" test_sampledata ': >"$DODEZA_SCREENSHOT_DIR/shot.png"' "$notes"
for dir in shots -shots; do
  run_as "shots$dir" "$me" "screenshots $dir"
  [ "$status" -eq 0 ] && [ -f "$work/$dir/tour/shot.png" ] && [ ! -e "$tree/$dir" ] ||
    { fail "scripts/screenshots $dir from $work: status $status, the pictures not in $work/$dir"; show "shots$dir"; }
done

# --- scripts/soak reads its seeds before it installs or builds anything: a list naming no seed, or
# something that is none, stops it at once with status 2 and a line saying so; a list of seeds and
# ranges plays each seed once. LIST EXPECTED (the seeds played, or "-" for none).
make_tree soak
"$real_cp" -- "$source_dir/scripts/soak" "$tree/scripts/soak"
mkdir -p "$tree/build/soak"
standin "$tree/build/soak/soak" soak : "$notes"
for row in "9-1 -" ", -" "2-3,5 2,3,5"; do
  read -r list expected <<<"$row"
  rm -f "$notes/calls"
  run_as soak "$me" "soak 10 $list"
  if [ "$expected" = - ]; then
    [ "$status" -eq 2 ] && [ ! -s "$notes/calls" ] && [ "$(wc -l <"$work/soak.err")" -eq 1 ] ||
      { fail "scripts/soak 10 '$list': status $status, ran: $(tr '\n' ' ' <"$notes/calls" 2>/dev/null)"; show soak; }
  else
    played=$(sed -n 's/^soak 10 \([0-9]*\) .*/\1/p' "$notes/calls" | sort -n | paste -sd,)
    [ "$status" -eq 0 ] && [ "$played" = "$expected" ] ||
      { fail "scripts/soak 10 '$list': status $status, seeds played: $played"; show soak; }
  fi
done

# --- PLAIN_PROGRAM, named from where the test command starts, reaches the test build as a full
# path; a name that is no program stops the command before anything runs.
make_tree plain
run_as plain "$me" test PLAIN_PROGRAM=plain/build/release/dodeza
[ "$status" -eq 0 ] && grep -qE "^cmake .* -DDODEZA_PLAIN_PROGRAM=$tree/build/release/dodeza( |$)" "$notes/calls" ||
  { fail "scripts/test with PLAIN_PROGRAM: status $status, cmake got: $(grep "^cmake -S" "$notes/calls")"; show plain; }
grep -qxF "scripts/test: the tests that limit the program's memory run $tree/build/release/dodeza (PLAIN_PROGRAM)" \
  "$work/plain.out" || { fail "scripts/test did not name the PLAIN_PROGRAM it uses"; show plain; }
! grep -q "is newer than" "$work/plain.err" || { fail "scripts/test took a PLAIN_PROGRAM newer than the sources for an old one"; show plain; }
# A source edited after the program was built (also the script that makes its text tables): said
# in one line, and the tests go on.
for edited in src/core/edited.cpp scripts/texts.py; do
  make_tree plain-old
  mkdir -p "$tree/$(dirname "$edited")"
  touch -d '2001-01-01' "$tree/build/release/dodeza"
  : >"$tree/$edited"
  run_as plain-old "$me" test PLAIN_PROGRAM=plain-old/build/release/dodeza
  [ "$status" -eq 0 ] && grep -qF "scripts/test: $edited is newer than $tree/build/release/dodeza" "$work/plain-old.err" ||
    { fail "scripts/test with a PLAIN_PROGRAM older than $edited: status $status, said nothing of it"; show plain-old; }
  rm -rf "$tree" "$notes"
done
for named in nowhere/dodeza plain-dir/build/release; do
  make_tree plain-dir
  run_as plain-dir "$me" test PLAIN_PROGRAM="$named"
  expect_refused plain-dir "scripts/test with PLAIN_PROGRAM=$named" "scripts/test: PLAIN_PROGRAM=$named is not a program"
  rm -rf "$tree" "$notes"
done

# --- Two commands at once in one build folder take turns, and the later one says that it waits.
# Starts the tree's "SCRIPT ARGS..." A and B at once from $work with ENV... set (and, for the one
# alone, the VAR=VALUE words that begin A or B), their output in $work/LABEL1 and LABEL2 (.out,
# .err). Both must end with status 0 (within minutes: neither waits for itself), no stand-in run
# beside another, and one of them say that it waits. Where `mounts_b` holds commands of sh, B runs
# in a mount namespace of its own after them (as root of a user namespace where this user is not
# root).
at_once() {
  local label=$1 a=$2 b=$3 command own i as started=() statuses=()
  shift 3
  : >"$notes/at-once"
  for i in 1 2; do
    if [ "$i" = 1 ]; then read -ra command <<<"$a"; else read -ra command <<<"$b"; fi
    own=()
    while [[ ${command[0]} == *=* ]]; do own+=("${command[0]}"); command=("${command[@]:1}"); done
    as=()
    [ "$i" = 1 ] || [ -z "${mounts_b:-}" ] || as=("${mountns[@]}" sh -c "$mounts_b"' && exec "$@"' sh)
    (cd "$work" && exec "${as[@]}" timeout 300 env PATH="$tree/bin:$PATH" HOME="$work" "$@" "${own[@]}" "$tree/scripts/${command[0]}" \
      "${command[@]:1}" >"$work/$label$i.out" 2>"$work/$label$i.err" </dev/null) &
    pids+=($!)
    started+=($!)
  done
  for i in 0 1; do wait "${started[$i]}" && statuses+=(0) || statuses+=($?); done
  [ "${statuses[*]}" = "0 0" ] ||
    { fail "$label: scripts/$a and scripts/$b at once: status ${statuses[*]}"; show "${label}1" "${label}2"; }
  [ ! -s "$notes/overlaps" ] ||
    fail "$label: overlapped in: $(tr '\n' ' ' <"$notes/overlaps")(all: $(tr '\n' ' ' <"$notes/calls"))"
  cat "$work/${label}1.err" "$work/${label}2.err" | grep -q "waiting for it" ||
    fail "$label: neither of scripts/$a and scripts/$b at once said that it waits"
}
# Two test commands (build, then tests), and two starts (build, then the copy of the program).
for script in test run; do
  make_tree "twin-$script"
  at_once "twin-$script" "$script" "$script"
  last=ctest
  [ "$script" = test ] || last=game
  [ "$(count $last)" -eq 2 ] || fail "two scripts/$script at once: $last ran $(count $last) times, not twice"
done
# One build folder named two ways takes one lock: build/test is a link to a folder elsewhere
# (.disk/test), which scripts/screenshots names build/test and a test run BUILD_DIR=tl, a link to
# build/test. The steps of scripts/screenshots on build/run.lock (the install, the release build,
# the pictures) note apart, in aside/: they may run beside the test build's.
make_tree twin-link
disk=$work/twin-link.disk
mkdir -p "$disk/test" "$notes/aside"
ln -s "$disk/test" "$tree/build/test"
ln -s build/test "$tree/tl"
"$real_cp" -- "$source_dir/scripts/screenshots" "$tree/scripts/screenshots"
for step in install-deps build; do standin "$tree/scripts/$step" "$step" : "$notes/aside"; done
standin "$tree/bin/xvfb-run" xvfb-run : "$notes/aside"
standin "$disk/test/test_sampledata" test_sampledata ': >"$DODEZA_SCREENSHOT_DIR/shot.png"' "$notes"
at_once twin-link screenshots "BUILD_DIR=tl test"
[ "$(count ctest)" -eq 1 ] && [ "$(count test_sampledata)" -eq 1 ] ||
  fail "scripts/screenshots beside scripts/test: the tests ran $(count ctest) times, the tour $(count test_sampledata) (not once each)"
rm -f "$notes/at-once"
# CMake gets one name for the folder, however it was named (the name is compiled into the tests):
# where the link leads, and a full path into the clone names the folder as its relative path does.
run_as twin-link-full "$me" test BUILD_DIR="$tree/build/test"
run_as twin-link-dots "$me" test BUILD_DIR="build/../tl"
named=$(sed -n 's/^cmake -S \. -B \(.*\) -G .*/\1/p' "$notes/calls" | sort | uniq -c | sed 's/^ *//')
[ "$named" = "4 $disk/test" ] || fail "the test build named four ways reached CMake as: $(tr '\n' ' ' <<<"$named")"
make_tree full-name
mkdir -p "$tree/build/mine"
for dir in build/mine "$tree/build/../build/mine/"; do run_as full-name "$me" test BUILD_DIR="$dir"; done
named=$(sed -n 's/^cmake -S \. -B \(.*\) -G .*/\1/p' "$notes/calls" | sort | uniq -c | sed 's/^ *//')
[ "$named" = "2 build/mine" ] || fail "a BUILD_DIR in the clone named two ways reached CMake as: $(tr '\n' ' ' <<<"$named")"
# Through a bind mount the folder has a name no link resolves; its lock is the folder's own all
# the same, so the test build and one through the mount take turns.
if [ ${#mountns[@]} -gt 0 ]; then
  make_tree bind
  mkdir -p "$tree/build/test" "$work/bind.mnt"
  mounts_b=$(printf 'mount --bind %q %q' "$tree/build/test" "$work/bind.mnt") at_once bind test "BUILD_DIR=$work/bind.mnt test"
  [ "$(count ctest)" -eq 2 ] || fail "scripts/test beside one through a bind mount: the tests ran $(count ctest) times, not twice"
else
  echo "(a test build through a bind mount: no mount namespace here; not tested)"
fi

# --- BUILD_DIR names the test build alone: exported, it moves neither the fuzz build nor the soak,
# which have their own (FUZZ_BUILD_DIR, SOAK_BUILD_DIR). Each command sets every option that another
# command's configure of its folder could have switched: a player's game (scripts/build) is never
# a sanitizer or fuzz build.
make_tree own-dirs real-build
for script in fuzz soak; do "$real_cp" -- "$source_dir/scripts/$script" "$tree/scripts/$script"; done
mkdir -p "$tree/fuzz" "$tree/build/fuzz" "$tree/build/soak" "$tree/build/test" "$tree/build/shared"
: >"$tree/fuzz/probe.cpp"
for dir in fuzz soak test shared; do
  standin "$tree/build/$dir/fuzz_probe" fuzz_probe : "$notes"
  standin "$tree/build/$dir/soak" soak : "$notes"
done
# COMMAND:FOLDER:OPTIONS its configure must set.
for row in "fuzz 1:build/fuzz:-DDODEZA_FUZZ=ON -DDODEZA_TESTS=OFF -DDODEZA_SANITIZE=OFF" \
  "soak 1 1:build/soak:-DDODEZA_TESTS=ON -DDODEZA_FUZZ=OFF -DDODEZA_SANITIZE=OFF" \
  "build:build/release:-DDODEZA_SANITIZE=OFF -DDODEZA_FUZZ=OFF" \
  "test:build/mine:-DDODEZA_TESTS=ON -DDODEZA_FUZZ=OFF -DDODEZA_SANITIZE=ON"; do
  IFS=: read -r command dir options <<<"$row"
  rm -f "$notes/calls"
  run_as own-dirs "$me" "$command" BUILD_DIR=build/mine
  configure=$(grep "^cmake -S" "$notes/calls" || true)
  [ "$status" -eq 0 ] && [[ $configure == "cmake -S . -B $dir "* ]] ||
    { fail "scripts/$command with BUILD_DIR=build/mine exported: status $status, configured: $configure"; show own-dirs; }
  for option in $options; do
    [[ " $configure " == *" $option "* ]] || fail "scripts/$command does not set $option: $configure"
  done
  [ "$dir" = build/mine ] || [ ! -e "$tree/build/mine" ] || fail "scripts/$command made the exported BUILD_DIR"
done
# Each takes its folder's turn: the two given one folder (no command's own) at once.
rm -f "$notes/calls"
at_once fuzz-beside-soak "FUZZ_BUILD_DIR=build/shared fuzz 1" "SOAK_BUILD_DIR=build/shared soak 1 1"
[ "$(count fuzz_probe)" -eq 2 ] && [ "$(grep -c '^soak 1 1 ' "$notes/calls")" -eq 1 ] ||
  fail "scripts/fuzz beside scripts/soak in build/shared: the fuzzer ran $(count fuzz_probe) times, the soak $(grep -c '^soak 1 1 ' "$notes/calls") times (not 2 and 1)"
rm -f "$notes/at-once"
# A build folder given that is another command's, or lies in it (also through a link to it), is
# refused before anything is installed or built, saying whose it is: two commands would build there
# at once (scripts/run and scripts/test take different locks) or switch its options back and forth.
# COMMAND:VARIABLE:VALUE:THE START OF WHAT IS SAID.
ln -s build/release "$tree/rl"
for row in "test:BUILD_DIR:build/release:build/release is" "test:BUILD_DIR:rl:build/release is" \
  "test:BUILD_DIR:build/fuzz/x:build/fuzz/x lies in build/fuzz/," "fuzz 1:FUZZ_BUILD_DIR:build/test:build/test is" \
  "fuzz 1:FUZZ_BUILD_DIR:build/soak:build/soak is" "soak 1 1:SOAK_BUILD_DIR:build/release:build/release is" \
  "soak 1 1:SOAK_BUILD_DIR:build/test/plain:build/test/plain lies in build/test/," \
  "soak 1 1:SOAK_BUILD_DIR:build/clang-syntax:build/clang-syntax is" "test:BUILD_DIR:build:build holds build/release/," \
  "fuzz 1:FUZZ_BUILD_DIR:.:. holds build/release/," "soak 1 1:SOAK_BUILD_DIR:$tree/..:$(dirname "$tree") holds build/release/,"; do
  IFS=: read -r command variable value named <<<"$row"
  rm -f "$notes/calls"
  run_as theirs "$me" "$command" "$variable=$value"
  expect_refused theirs "scripts/$command with $variable=$value" "scripts/${command%% *}: $variable=$named the build folder of"
done
rm -f "$tree/rl"
# A folder a fuzz build was configured in (clang's, which stays in its cache) is set up anew for
# the tests, and the tests' folder given to scripts/fuzz is set up anew for it, each saying so.
real_configure dodeza
"$real_cmake" -S "$tree" -B "$tree/build/mine" -G Ninja -DDODEZA_FUZZ=ON >/dev/null 2>&1
standin "$tree/build/mine/fuzz_probe" fuzz_probe : "$notes"
for row in "test:BUILD_DIR:as a fuzz build (with clang, by scripts/fuzz): setting it up anew for scripts/test" \
  "fuzz 1:FUZZ_BUILD_DIR:as a build other than a fuzz build: setting it up anew as one (with clang)"; do
  IFS=: read -r command variable said <<<"$row"
  run_as kind "$me" "$command" "$variable=build/mine"
  [ "$status" -eq 0 ] && grep -qxF "scripts/${command% *}: build/mine/ was configured $said (its CMakeCache.txt and CMakeFiles/ removed, then built again)" \
    "$work/kind.err" || { fail "scripts/$command in a build folder of the other kind: status $status, not set up anew"; show kind; }
done
# The benchmarks' build (configure, then build): two at once, and one beside a start, whose build
# is this scripts/build (the start holds the lock when it starts it and says so; it must not wait
# for itself). A DODEZA_HELD_LOCK left in the environment, naming a descriptor both have open on
# the lock, lets neither in beside the other.
make_tree twin-build real-build
at_once twin-build "build bench" "build bench"
[ "$(count cmake)" -eq 4 ] || fail "two scripts/build at once: cmake ran $(count cmake) times, not 4"
[ "$(count install-deps)" -eq 2 ] || fail "two scripts/build bench: the install step ran $(count install-deps) times, not twice"
make_tree build-beside-run real-build
at_once build-beside-run "build bench" run
[ "$(count game)" -eq 1 ] && [ "$(count cmake)" -eq 4 ] ||
  fail "scripts/build beside scripts/run: the game ran $(count game) times, cmake $(count cmake) times (not 1 and 4)"
# scripts/build bench installs for itself; the build scripts/run starts after its own install does not.
[ "$(count install-deps)" -eq 2 ] ||
  fail "scripts/build bench beside scripts/run: the install step ran $(count install-deps) times, not twice"
make_tree build-all real-build
run_as build-all "$me" "build all"
[ "$status" -eq 0 ] && [ "$(head -n1 "$notes/calls")" = "install-deps " ] && [ "$(count install-deps)" -eq 1 ] ||
  { fail "scripts/build all: status $status, not installing first: $(tr '\n' ' ' <"$notes/calls")"; show build-all; }
make_tree stale-lock real-build
exec {stale}>>"$tree/build/run.lock"
at_once stale-lock "build bench" "build bench" DODEZA_HELD_LOCK="1:$stale"
exec {stale}>&-
# A file another build removes between find's listing and the look at it (its lock being made,
# ninja's and cmake's files that come and go) is not in the way: a find that lists such a file
# first (gone, as it would be when looked at) stands in for the race, for root and for a user.
ghost_users=("$me")
[ "$me" -ne 0 ] || ghost_users+=("$user")
for who in "${ghost_users[@]}"; do
  make_tree "ghost-$who" real-build
  chown -R "$who:$who" "$tree/build"
  printf '#!/bin/sh\ncase " $* " in *" -print0 "*) printf "%%s\\0" build/release/.ninja_log.gone ;; *) echo build/release/.ninja_log.gone ;; esac\nexec %s "$@"\n' \
    "$(command -v find)" >"$tree/bin/find"
  chmod 755 "$tree/bin/find"
  run_as "ghost-$who" "$who" "build bench"
  [ "$status" -eq 0 ] && [ "$(count cmake)" -eq 2 ] && ! grep -q "cannot be written\|cannot write" "$work/ghost-$who.err" ||
    { fail "scripts/build as user $who, a file gone since find listed it: status $status, cmake ran $(count cmake) times"; show "ghost-$who"; }
done

# --- A clone moved or renamed after its first build: each command that builds, started in the new
# place, sets its build folder up anew there (its CMake cache only), says so in one line and goes
# on; no CMake error reaches the user. Here cmake's stand-in configures with the real cmake (a
# project of no language), so that the caches are CMake's own; the other steps are stand-ins.
make_tree moved real-build
for script in screenshots fuzz soak; do "$real_cp" -- "$source_dir/scripts/$script" "$tree/scripts/$script"; done
mkdir -p "$tree/.ci"
"$real_cp" -- "$source_dir/.ci/clang-syntax" "$tree/.ci/clang-syntax"
real_configure moved
standin "$tree/bin/xvfb-run" xvfb-run : "$notes"
standin "$tree/bin/python3" python3 : "$notes"
mkdir -p "$tree/fuzz" "$tree/build/test" "$tree/build/fuzz" "$tree/build/soak"
: >"$tree/fuzz/probe.cpp"
standin "$tree/build/fuzz/fuzz_probe" fuzz_probe : "$notes"
standin "$tree/build/soak/soak" soak : "$notes"
standin "$tree/build/test/test_sampledata" test_sampledata ': >"$DODEZA_SCREENSHOT_DIR/shot.png"' "$notes"
# Each command: its build folders.
commands=("run:build/release" "test:build/test" "build:build/release" "screenshots:build/release build/test"
          "fuzz 1:build/fuzz" "soak 1 1:build/soak" "../.ci/clang-syntax:build/clang-syntax")
for entry in "${commands[@]}"; do
  command=${entry%%:*}
  label=${command%% *}
  label=moved-first-${label##*/}
  run_as "$label" "$me" "$command"
  [ "$status" -eq 0 ] || { fail "scripts/$command before the clone moved: status $status"; show "$label"; }
done
# The test build's own build folder inside it (plain/), and something built.
"$real_cmake" -S "$tree" -B "$tree/build/test/plain" -G Ninja >/dev/null
echo built >"$tree/build/test/kept.o"
for entry in "${commands[@]}"; do
  command=${entry%%:*}
  label=${command%% *}
  label=moved-${label##*/}
  was=$tree
  tree=$work/$label
  mv -- "$was" "$tree"
  run_as "$label" "$me" "$command"
  [ "$status" -eq 0 ] && ! grep -q "CMake Error" "$work/$label.err" ||
    { fail "scripts/$command in a clone moved after its build: status $status"; show "$label"; }
  grep -q "^[a-z./-]*: build/[a-z-]*/ was configured for the source in $work/moved[a-z-]*, not for this one ($tree): setting it up anew" \
    "$work/$label.err" || { fail "scripts/$command in a moved clone said nothing of setting the build up anew"; show "$label"; }
  for dir in ${entry#*:}; do
    grep -qx "CMAKE_CACHEFILE_DIR:INTERNAL=$tree/$dir" "$tree/$dir/CMakeCache.txt" 2>/dev/null ||
      fail "scripts/$command in a moved clone: $dir/ is not configured where it is now"
  done
done
[ ! -e "$tree/build/test/plain/CMakeCache.txt" ] || fail "the moved test build's plain/ kept its old cache"
[ "$(cat "$tree/build/test/kept.o" 2>/dev/null)" = built ] || fail "setting the moved test build up anew removed what it built"

# --- Only this project's build caches are set up anew, and only the build folder's own and its
# plain/: a folder of builds given as BUILD_DIR keeps the builds of other projects and of other
# clones in it, and a BUILD_DIR that is another project's build keeps its cache (CMake says what
# is wrong there).
make_tree others real-build
real_configure ours
base=$work/others.base
mkdir -p "$base/other-src" "$base/clone"
printf 'cmake_minimum_required(VERSION 3.16)\nproject(other NONE)\n' >"$base/other-src/CMakeLists.txt"
"$real_cp" -- "$tree/CMakeLists.txt" "$base/clone/CMakeLists.txt"
"$real_cmake" -S "$base/other-src" -B "$base/builds/other-release" >/dev/null
"$real_cmake" -S "$base/clone" -B "$base/builds/clone/test" >/dev/null
for dir in "$base/builds" "$base/builds/other-release"; do
  run_as others "$me" test BUILD_DIR="$dir"
  ! grep -q "setting it up anew" "$work/others.err" || { fail "scripts/test in BUILD_DIR=$dir set up anew what is not its own"; show others; }
  for kept in other-release clone/test; do
    [ -f "$base/builds/$kept/CMakeCache.txt" ] && [ -d "$base/builds/$kept/CMakeFiles" ] &&
      ! grep -q "CMAKE_HOME_DIRECTORY:INTERNAL=$tree$" "$base/builds/$kept/CMakeCache.txt" ||
      fail "scripts/test in BUILD_DIR=$dir: the cache of $kept/ was removed or replaced"
  done
done

# --- A build folder reached through a link (the test build linked to another disk, a BUILD_DIR
# that is a link) is set up anew where the link leads once the clone has moved.
make_tree linked real-build
real_configure linked
mkdir -p "$work/linked.disk/test" "$work/linked.disk/b"
ln -s "$work/linked.disk/test" "$tree/build/test"
ln -s "$work/linked.disk/b" "$work/linked.b"
for dir in build/test "$work/linked.b"; do
  [ -d "$work/linked" ] || mv -- "$work/linked-moved" "$work/linked"
  tree=$work/linked
  real_configure linked
  run_as linked-first "$me" test BUILD_DIR="$dir"
  mv -- "$tree" "$work/linked-moved"
  tree=$work/linked-moved
  real_configure linked
  run_as linked "$me" test BUILD_DIR="$dir"
  [ "$status" -eq 0 ] && ! grep -q "CMake Error" "$work/linked.err" &&
    grep -qF "scripts/test: $(cd "$tree" && realpath -- "$dir")/ was configured for the source in $work/linked, not for this one ($tree)" "$work/linked.err" ||
    { fail "scripts/test in a moved clone whose build folder $dir is a link: status $status"; show linked linked-first; }
done

# --- A build folder copied, and one BUILD_DIR used by two clones: said as it is.
make_tree copied real-build
real_configure copied
run_as copied-first "$me" test
"$real_cp" -a -- "$tree/build/test" "$tree/build/copy"
run_as copied "$me" test BUILD_DIR=build/copy
[ "$status" -eq 0 ] && grep -qxF "scripts/test: build/copy/ was configured in $tree/build/test (copied or moved from there since): setting it up anew here (its CMakeCache.txt and CMakeFiles/ removed, then built again)" \
  "$work/copied.err" || { fail "scripts/test in a copied build folder: status $status"; show copied; }
# Only the cache of its plain/ made elsewhere: plain/ is named.
"$real_cmake" -S "$tree" -B "$work/copied.elsewhere" -G Ninja >/dev/null
"$real_cp" -a -- "$work/copied.elsewhere" "$tree/build/test/plain"
run_as copied-plain "$me" test
[ "$status" -eq 0 ] && grep -qxF "scripts/test: build/test/plain/ was configured in $work/copied.elsewhere (copied or moved from there since): setting it up anew here (its CMakeCache.txt and CMakeFiles/ removed, then built again)" \
  "$work/copied-plain.err" || { fail "scripts/test with a copied plain/: status $status"; show copied-plain; }
first=$tree
make_tree shared real-build
real_configure copied
run_as shared "$me" test BUILD_DIR="$work/copied/build/test"
[ "$status" -eq 0 ] && grep -qxF "scripts/test: $first/build/test/ was configured for the source in $first, not for this one ($tree): setting it up anew for this one (its CMakeCache.txt and CMakeFiles/ removed, then built again)" \
  "$work/shared.err" || { fail "scripts/test in another clone's build folder: status $status"; show shared; }

# --- What scripts/build starts never keeps the build lock: a helper that outlives the build (a
# compiler cache's server) leaves build/run.lock free once the build has ended.
make_tree helper real-build
printf '#!/bin/sh\necho "cmake $*" >>"%s/calls"\nsleep 300 </dev/null >/dev/null 2>&1 &\necho $! >>"%s/helpers"\n' \
  "$notes" "$notes" >"$tree/bin/cmake"
run_as helper "$me" build
[ ! -f "$notes/helpers" ] || while read -r helper; do pids+=("$helper"); done <"$notes/helpers"
[ "$status" -eq 0 ] || { fail "scripts/build with a helper left running: status $status"; show helper; }
flock -n "$tree/build/run.lock" true || fail "a helper that scripts/build's cmake left running keeps build/run.lock"

# --- A checkout reached through a link: the commands work on its physical path, which CMake then
# records, so that a build through the link and one by the real path are one build.
make_tree physical real-build
real_configure physical
ln -s "$tree" "$work/physical.link"
tree=$work/physical.link
for command in build test run; do
  run_as "physical-$command" "$me" "$command"
  [ "$status" -eq 0 ] || { fail "scripts/$command through a link to the checkout: status $status"; show "physical-$command"; }
done
tree=$work/physical
[ "$(sort -u "$notes/cmake-pwd")" = "$tree" ] || fail "cmake started in $(sort -u "$notes/cmake-pwd" | tr '\n' ' '), not $tree"
for dir in build/release build/test; do
  grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$tree" "$tree/$dir/CMakeCache.txt" 2>/dev/null ||
    fail "$dir/ reached through a link to the checkout is configured for $(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$tree/$dir/CMakeCache.txt" 2>/dev/null)"
done

# --- A test build configured with GCC, then CC and CXX naming clang: set up anew for them, said in
# one line (CMake itself would go on with GCC); named again, or not named, they change nothing.
missing=
for tool in gcc g++ clang clang++ ninja; do command -v "$tool" >/dev/null || missing+=" $tool"; done
if [ -z "$missing" ]; then
  make_tree compilers real-build
  real_configure compilers
  printf 'cmake_minimum_required(VERSION 3.16)\nproject(compilers C CXX)\n' >"$tree/CMakeLists.txt"
  run_as compilers-first "$me" test CC=gcc CXX=g++
  run_as compilers "$me" test CC=clang CXX=clang++
  [ "$status" -eq 0 ] && grep -qx "scripts/test: build/test/ was configured with .*, not with CC=clang: setting it up anew (its CMakeCache.txt and CMakeFiles/ removed, then built again)" \
    "$work/compilers.err" || { fail "scripts/test with CC=clang CXX=clang++ after GCC: status $status"; show compilers; }
  found=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$tree/build/test/CMakeCache.txt")
  [ -n "$found" ] && [ "$found" -ef "$(command -v clang++)" ] ||
    fail "scripts/test with CXX=clang++ after GCC: the build folder is configured with ${found:-nothing}"
  for again in "CC=clang CXX=clang++" "CC=/usr/bin/clang" ""; do
    # shellcheck disable=SC2086
    run_as compilers-again "$me" test $again
    [ "$status" -eq 0 ] && ! grep -q "setting it up anew" "$work/compilers-again.err" ||
      { fail "scripts/test with '$again' after clang: status $status, or set up anew"; show compilers-again; }
  done
else
  echo "(a change of compiler: no$missing here; not tested)"
fi

# --- CC against the compiler a test build's cache names, with stand-ins for the compilers and for
# ccache: a compiler reached through ccache's links (links to ccache named as the compiler, which
# it looks for further on PATH) is the compiler of that name, so two through them are two, and
# one with and without them is one; a cache of another project's is never removed, whatever CC
# names. CACHE-PROJECT CONFIGURED-WITH CC PATH-FIRST SET-UP-ANEW.
make_tree ccache
compilers=$work/ccache.compilers links=$work/ccache.links
mkdir -p "$compilers" "$links" "$work/ccache.bin"
printf '#!/bin/sh\n' >"$work/ccache.bin/ccache"
for c in cc-a cc-b; do
  printf '#!/bin/sh\n' >"$compilers/$c"
  ln -s ../ccache.bin/ccache "$links/$c"
done
chmod 755 "$work/ccache.bin/ccache" "$compilers"/*
while read -r project configured cc first anew; do
  mkdir -p "$tree/build/test/CMakeFiles"
  printf 'CMAKE_PROJECT_NAME:STATIC=%s\nCMAKE_C_COMPILER:FILEPATH=%s\n' "$project" "${configured/\$/$work/ccache.}" \
    >"$tree/build/test/CMakeCache.txt"
  path=$compilers:$tree/bin:$PATH
  [ "$first" != links ] || path=$links:$path
  run_as ccache "$me" test CC="$cc" PATH="$path"
  said=no
  grep -q "setting it up anew" "$work/ccache.err" && said=yes
  [ "$status" -eq 0 ] && [ "$said" = "$anew" ] && { [ "$anew" = yes ] || [ -f "$tree/build/test/CMakeCache.txt" ]; } ||
    { fail "scripts/test with CC=$cc (PATH: $first first) in a cache of $project's made with $configured: status $status, set up anew: $said"; show ccache; }
done <<'ROWS'
dodeza $links/cc-a       cc-b links yes
dodeza $links/cc-a       cc-a other no
dodeza $compilers/cc-a   cc-a links no
dodeza $compilers/cc-a   cc-b other yes
other  $compilers/cc-a   cc-b other no
other  $links/cc-a       cc-a other no
ROWS

# --- Without /proc (a plain chroot or a minimal container: no /dev/fd either): the commands read
# their build caches and take their locks all the same, scripts/build started by scripts/run does
# not wait for its own parent, an ended start's folder is cleared and one whose program is running
# is not. Run in a mount namespace of their own with an empty /proc; each within a minute.
if [ "$me" -eq 0 ]; then noproc=(unshare --mount --); else noproc=(unshare --map-root-user --mount --); fi
if "${noproc[@]}" sh -c 'mount -t tmpfs none /proc && [ ! -e /dev/fd/0 ] && [ ! -e /proc/self ]' 2>/dev/null; then
  make_tree noproc-test real-build
  real_configure noproc
  run_as noproc-first "$me" test
  run_as noproc-test noproc test
  [ "$status" -eq 0 ] && [ "$(count ctest)" -eq 2 ] || { fail "scripts/test without /proc: status $status"; show noproc-test; }
  make_tree noproc-run real-build
  runs=$tree/build/release/run
  mkdir -p "$runs/start.ended" "$runs/start.running"
  ln -s "$tree/build/release/sample" "$runs/start.ended/sample"
  : >"$runs/start.ended/dodeza"
  "$real_cp" -- "$(command -v sleep)" "$runs/start.running/dodeza"
  "$runs/start.running/dodeza" 300 &
  pids+=($!)
  run_as noproc-run noproc run
  [ "$status" -eq 0 ] && [ "$(count game)" -eq 1 ] && ! grep -q "waiting for it" "$work/noproc-run.err" ||
    { fail "scripts/run without /proc: status $status"; show noproc-run; }
  [ ! -e "$runs/start.ended" ] || fail "scripts/run without /proc left an ended start's folder"
  [ -f "$runs/start.running/dodeza" ] || fail "scripts/run without /proc cleared the folder of a program running"
else
  echo "(without /proc: no mount namespace to hide it in here; not tested)"
fi

[ "$failed" -eq 0 ] || exit 1
echo "build folder: passed"
