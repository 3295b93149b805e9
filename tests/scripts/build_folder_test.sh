#!/usr/bin/env bash
# The commands that build (scripts/run, scripts/test) when the build folder is another user's, when
# started through sudo, and two at once. Each case runs the real scripts in a source tree of its
# own whose steps are stand-ins: the install step, the layer check and scripts/build in the tree,
# and cmake, ctest and cp first on PATH. Each stand-in notes its run in the tree's notes (calls) and,
# when another stand-in of the tree is running meanwhile, there in overlaps. The program only notes
# that it ran. Nothing is installed or built.
set -euo pipefail
source_dir=$(cd -- "$(dirname -- "$0")/../.." && pwd)
real_cp=$(command -v cp)
me=$(id -u)
# The runs below say themselves whether they come through sudo (a `sudo scripts/test` sets it).
unset SUDO_USER

work=$(mktemp -d)
chmod 755 "$work"  # the runs as another user go through it
pids=()
cleanup() {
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

# A stand-in: FILE notes NAME and its arguments, holds the tree's busy mark for a moment, and does
# ACTION meanwhile.
standin() {
  local file=$1 name=$2 action=${3:-:} notes=$4
  cat >"$file" <<EOF
#!/bin/sh
echo "$name \$*" >>"$notes/calls"
if mkdir "$notes/busy" 2>/dev/null; then mine=1; else mine=; echo "$name \$*" >>"$notes/overlaps"; fi
sleep 0.3
$action
status=\$?
[ -z "\$mine" ] || rmdir "$notes/busy"
exit \$status
EOF
  chmod 755 "$file"
}
# Makes the source tree $work/NAME (sets `tree` and `notes`): the real scripts, the stand-ins, a
# release build whose program notes "game", and an empty sample set. Anyone can write the notes.
make_tree() {
  tree=$work/$1
  notes=$tree.notes
  mkdir -p "$tree/scripts" "$tree/bin" "$tree/build/release/sample" "$notes"
  chmod 1777 "$notes"
  local script
  for script in run test build-folder.sh; do
    "$real_cp" -- "$source_dir/scripts/$script" "$tree/scripts/$script"
  done
  standin "$tree/scripts/install-deps" install-deps : "$notes"
  standin "$tree/scripts/check-layers" check-layers : "$notes"
  standin "$tree/scripts/build" build : "$notes"
  standin "$tree/bin/cmake" cmake : "$notes"
  standin "$tree/bin/ctest" ctest : "$notes"
  standin "$tree/bin/cp" cp "\"$real_cp\" \"\$@\"" "$notes"
  printf '#!/bin/sh\necho game >>"%s/calls"\n' "$notes" >"$tree/build/release/dodeza"
  chmod 755 "$tree/build/release/dodeza"
}
# Runs the tree's scripts/SCRIPT from $work as user id USER (setpriv for another user; "ns": root
# of a user namespace of its own), with ENV... set, its output in $work/LABEL.out and .err; sets
# `status`.
run_as() {
  local label=$1 user=$2 script=$3
  shift 3
  local as=()
  if [ "$user" = ns ]; then
    as=(unshare --map-root-user)
  elif [ "$user" != "$me" ]; then
    as=(setpriv --reuid="$user" --regid="$user" --clear-groups --)
  fi
  (cd "$work" && exec "${as[@]}" env PATH="$tree/bin:$PATH" HOME="$work" "$@" "$tree/scripts/$script" \
    >"$work/$label.out" 2>"$work/$label.err" </dev/null) && status=0 || status=$?
}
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
# with a message naming build/ and its owner, how to mend it and that sudo is only for installing.
# The folder or something in it another user's (as root: the scripts run as an unused user id), or,
# run as a user, a build folder of the user's own without write permission.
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
  # LABEL SCRIPT SET-UP OWNER SHOWN: SET-UP makes the tree's build/ (the tree's user is `user`).
  cases=(
    "root-build run   root   root build/"
    "other-build test other   user-id build/"
    "lock-file run    lock   root build/run.lock"
    "deep-test test   deep-test root build/test/CMakeFiles/"
    "ended-start run  deep-run root build/release/run/start.root/"
  )
  for row in "${cases[@]}"; do
    read -r label script setup owner shown <<<"$row"
    make_tree "$label"
    case "$setup" in
      root) ;;
      other) chown -R "$other:$other" "$tree/build" ;;
      lock) chown -R "$user:$user" "$tree/build" && : >"$tree/build/run.lock" ;;
      deep-*) mkdir -p "$tree/$shown" && chown -R "$user:$user" "$tree/build" && chown root:root "$tree/$shown" ;;
    esac
    [ "$owner" = user-id ] && owner="user id $other"
    run_as "$label" "$user" "$script"
    if [ "$shown" = build/ ]; then
      first="build/ belongs to $owner, and you (user id $user) cannot write into it"
    else
      first="build/ holds what belongs to $owner, and you (user id $user) cannot write into it ($shown)"
    fi
    expect_refused "$label" "scripts/$script" "scripts/$script: $first" "sudo rm -rf $tree/build" \
      "only to install missing packages"
  done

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
else
  for script in run test; do
    make_tree "read-only-$script"
    chmod 555 "$tree/build"
    run_as "read-only-$script" "$me" "$script"
    expect_refused "read-only-$script" "scripts/$script in a build folder without write permission" \
      "scripts/$script: build/ cannot be written into, though it is yours"
  done
  echo "(a build folder of another user's: tested when run as root)"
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
else
  echo "(a start through sudo: no user namespace to be root in here; not tested)"
fi

# --- Two commands at once in one build folder take turns, and the later one says that it waits:
# two test commands (build, then tests), and two starts (build, then the copy of the program).
for script in test run; do
  make_tree "twin-$script"
  for twin in 1 2; do
    (cd "$work" && exec env PATH="$tree/bin:$PATH" HOME="$work" "$tree/scripts/$script" \
      >"$work/twin-$script$twin.out" 2>"$work/twin-$script$twin.err" </dev/null) &
    pids+=($!)
  done
  wait "${pids[-2]}" && first=0 || first=$?
  wait "${pids[-1]}" && second=0 || second=$?
  [ "$first" -eq 0 ] && [ "$second" -eq 0 ] ||
    { fail "two scripts/$script at once: status $first and $second"; show "twin-${script}1" "twin-${script}2"; }
  [ ! -s "$notes/overlaps" ] ||
    fail "two scripts/$script at once overlapped in: $(tr '\n' ' ' <"$notes/overlaps")(all: $(tr '\n' ' ' <"$notes/calls"))"
  cat "$work/twin-${script}1.err" "$work/twin-${script}2.err" | grep -q "waiting for it" ||
    fail "neither of two scripts/$script at once said that it waits"
  last=ctest
  [ "$script" = test ] || last=game
  [ "$(count $last)" -eq 2 ] || fail "two scripts/$script at once: $last ran $(count $last) times, not twice"
done
[ "$failed" -eq 0 ] || exit 1
echo "build folder: passed"
