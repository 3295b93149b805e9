#!/usr/bin/env bash
# The Debian 13 build of CI (.ci/debian13-build) as a developer meets it: where it cannot mount (root
# in a container), where apt fetches one list and not another, what it builds, a Ctrl-C or a
# SIGTERM while debootstrap makes its tree or tar packs or unpacks one, and its clean-up of a tree
# in folders whose names /proc/mounts escapes or a pattern would misread. The real script runs in a
# source tree of its own, with stand-ins first on PATH for what would need root, a mirror and
# minutes: id (root), mount, umount, tar, debootstrap and chroot, which plays the tree's install
# and build. Nothing is installed, mounted or built.
set -euo pipefail
source_dir=$(cd -- "$(dirname -- "$0")/../.." && pwd)
unset CI SUDO_USER DEBIAN13_APT_DONE DEBIAN13_BUILD_AFTER BUILD_JOBS
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  rm -rf -- "$work"
}
trap cleanup EXIT
failed=0
fail() {
  echo "FAILED: $*" >&2
  failed=1
}
if ! grep -q '^URIs:' /etc/apt/sources.list.d/debian.sources 2>/dev/null &&
   ! grep -q '^deb ' /etc/apt/sources.list 2>/dev/null; then
  echo "(the Debian 13 build: this machine's apt sources name no Debian mirror, which it starts from; not tested)"
  exit 0
fi

tree=$work/tree bin=$work/bin notes=$work/notes
mkdir -p "$tree/.ci" "$bin" "$notes"
cp -- "$source_dir/.ci/debian13-build" "$tree/.ci/"
cat >"$bin/id" <<'EOF'
#!/bin/sh
echo 0
EOF
# mount refuses as a container's root is refused (MOUNT=refuse), else notes what it was asked.
cat >"$bin/mount" <<EOF
#!/bin/sh
echo "mount \$*" >>"$notes/calls"
if [ "\${MOUNT:-}" = refuse ]; then
  for last; do :; done
  echo "mount: \$last: permission denied." >&2
  exit 32
fi
EOF
printf '#!/bin/sh\nexit 0\n' >"$bin/umount"
# tar unpacks the bare tree's folders, or packs a file (with TAR=hangs, begins to and runs on,
# noting its pid in unpacking or packing: unpacking, it writes on into the tree).
cat >"$bin/tar" <<EOF
#!/bin/sh
dir=\$2
case "\$3" in
  -xf) if [ "\${TAR:-}" = hangs ]; then
         echo \$\$ >"$notes/unpacking"
         while :; do echo part 2>/dev/null >"\$dir/part"; sleep 0.05; done
       fi
       mkdir -p "\$dir/proc" "\$dir/dev" "\$dir/etc/apt/sources.list.d" "\$dir/etc/apt/apt.conf.d" "\$dir/etc/dpkg/dpkg.cfg.d" \\
         "\$dir/var/cache/apt/archives" "\$dir/usr"
       for link in bin lib lib64 sbin; do ln -s "usr/\$link" "\$dir/\$link"; done ;;
  -cf) echo tree >"\$4"
       [ "\${TAR:-}" != hangs ] || { echo \$\$ >"$notes/packing"; exec sleep 600; } ;;
esac
EOF
# debootstrap writes into its tree until it is ended, with a child of its own, and notes both
# (with DEBOOTSTRAP=ends, it makes the tree and ends; with DEBOOTSTRAP_BINDS naming a folder, it
# first binds that into its tree, as the real one mounts /proc and /sys there).
cat >"$bin/debootstrap" <<EOF
#!/bin/sh
target=\$3
[ "\${DEBOOTSTRAP:-}" != ends ] || { mkdir -p "\$target/var/lib/dpkg"; exit 0; }
if [ -n "\${DEBOOTSTRAP_BINDS:-}" ]; then
  mkdir -p "\$target/mnt"
  mount --bind "\$DEBOOTSTRAP_BINDS" "\$target/mnt"
fi
sleep 600 &
echo "\$\$ \$!" >"$notes/debootstrap"
while :; do mkdir -p "\$target/var/lib/dpkg"; sleep 0.05; done
EOF
# chroot plays the tree: its install prints what INSTALL_OUTPUT holds and fails where it holds
# anything, or (INSTALL=runs) mounts this machine's /usr into the tree and runs on in it, with a
# child of its own, noting both pids in installing, or (INSTALL=waits) runs on outside it, noting
# its pid in installing; its build notes its targets.
cat >"$bin/chroot" <<EOF
#!/bin/bash
tree=\$1
shift 6  # the tree, env -i and its settings
case "\$*" in
  "env WITH_TESTS=1 /src/scripts/install-deps")
    if [ "\${INSTALL:-}" = runs ]; then
      mount --bind /usr "\$tree/usr"
      /usr/sbin/chroot "\$tree" /usr/bin/sleep 600 &
      echo "\$! \$\$" >"$notes/installing"
      exec /usr/sbin/chroot "\$tree" /usr/bin/sleep 600
    fi
    [ "\${INSTALL:-}" != waits ] || { echo \$\$ >"$notes/installing"; exec sleep 600; }
    [ -z "\${INSTALL_OUTPUT:-}" ] || { printf '%s\n' "\$INSTALL_OUTPUT"; exit 100; } ;;
  "cmake --build "*) echo "\$*" >>"$notes/builds" ;;
  "sh -c "*) echo "g++ (Debian 14.2.0-19) 14.2.0" ;;
esac
exit 0
EOF
chmod 755 "$bin"/* "$tree/.ci/debian13-build"

# Runs the script with SETTINGS (VAR=VALUE ...), into NAME.out and NAME.err, with its cache made
# already (a tree packed) unless fresh=1.
run_build() {
  local name=$1
  shift
  rm -rf "$work/cache" "$work/tmp"
  mkdir -p "$work/cache" "$work/tmp"
  [ "${fresh:-0}" = 1 ] || echo tree >"$work/cache/trixie-minbase.tar"
  : >"$notes/calls"
  rm -f "$notes/builds"
  env PATH="$bin:$PATH" DEBIAN13_CACHE="$work/cache" TMPDIR="$work/tmp" "$@" "$tree/.ci/debian13-build" \
    >"$work/$name.out" 2>"$work/$name.err" && status=0 || status=$?
}
# Whether a stand-in wrote its note (NOTE) while the script (PID) runs, however long a busy machine
# takes to get there (five minutes at most).
started() {
  local began=$SECONDS
  until [ -s "$1" ] || ! kill -0 "$2" 2>/dev/null || [ "$SECONDS" -gt $((began + 300)) ]; do sleep 0.05; done
  [ -s "$1" ]
}
# Whether PID has ended (gone, or a zombie nobody has reaped yet), however long a busy machine
# takes to end a process killed (half a minute at most).
ended() {
  local began=$SECONDS
  while grep -qs '^State:[[:space:]]*[^Z[:space:]]' "/proc/$1/status"; do
    [ "$SECONDS" -le $((began + 30)) ] || return 1
    sleep 0.05
  done
}
said() {
  echo "--- it said:" >&2
  cat "$work/$1.out" "$work/$1.err" >&2
}

# --- Root without the right to mount (a container): one line saying why, which fails CI's run and
# lets a developer's go on; no tree is left. Without a tree made yet, it is said before debootstrap
# would take minutes (its stand-in never ends). CI=false and CI=0, which some set-ups export, are
# no CI. CI (- for unset) | NO TREE MADE YET | CI'S RUN (1: it is)
for row in "- 0 0" "true 0 1" "- 1 0" "false 0 0" "0 0 0"; do
  read -r ci unmade is_ci <<<"$row"
  [ "$ci" != - ] || ci=
  rm -f "$notes/debootstrap"
  fresh=$unmade run_build refused timeout 60 env MOUNT=refuse CI="$ci"
  want="debian 13 build: not done: it cannot mount here (root without the right to mount, as in a container):"
  [ "$is_ci" = 0 ] || want="debian 13 build: cannot run: it cannot mount here (root without the right to mount, as in a container):"
  lines=$(cat "$work/refused.out" "$work/refused.err")
  if [ "$status" -ne "$is_ci" ] || [ "$(wc -l <<<"$lines")" -ne 1 ] ||
     [[ "$lines" != "$want mount "*"permission denied"* ]] || [ -e "$notes/debootstrap" ]; then
    fail "no right to mount (CI='$ci', no tree made yet: $unmade): status $status$([ ! -e "$notes/debootstrap" ] || echo ", after debootstrap ran")"
    said refused
  fi
  [ -z "$(ls -A "$work/tmp")" ] || fail "no right to mount (CI='$ci'): its tree was left: $(ls "$work/tmp")"
done
if [ -n "$(ls "$notes"/debootstrap 2>/dev/null)" ]; then
  read -r boot child <"$notes/debootstrap"
  kill -KILL "$boot" "$child" 2>/dev/null || true
fi

# --- No debootstrap yet and no tree made: it is installed through apt-get, which waits for another
# apt's lock as scripts/install-deps does; where that fails, apt's own words are said with it.
# (This machine's /usr/sbin, which may hold debootstrap, is left off PATH: chroot has its stand-in.)
nodeboot=$work/nodeboot
mkdir -p "$nodeboot"
for file in "$bin"/*; do [ "${file##*/}" = debootstrap ] || ln -s "$file" "$nodeboot/"; done
# (With APT_GET=waits, apt-get waits for that lock and runs on, noting its pid in apt-get.)
cat >"$nodeboot/apt-get" <<EOF
#!/bin/sh
echo "apt-get \$*" >>"$notes/calls"
[ "\${APT_GET:-}" != waits ] || { echo \$\$ >"$notes/apt-get"; exec sleep 600; }
echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)" >&2
exit 100
EOF
chmod 755 "$nodeboot/apt-get"
fresh=1 run_build no-debootstrap env PATH="$nodeboot:/usr/bin:/bin"
waits=$(grep -c '^apt-get .*-o DPkg::Lock::Timeout=[0-9]' "$notes/calls" || true)
if [ "$status" -ne 0 ] || [ "$waits" -ne "$(grep -c '^apt-get ' "$notes/calls")" ] || [ "$waits" -eq 0 ] ||
   ! grep -qF "It is held by process 4242" "$work/no-debootstrap.out" "$work/no-debootstrap.err" ||
   ! grep -qF "not done: there is no debootstrap here, and apt-get could not install it" "$work/no-debootstrap.out"; then
  fail "debootstrap installed where apt's lock is held: status $status, apt-get asked: $(tr '\n' ';' <"$notes/calls")"
  said no-debootstrap
fi

# --- A SIGTERM while apt-get installs debootstrap (waiting up to ten minutes for another's lock)
# ends the script at once, apt-get left to end on its own; one while tar packs the made tree ends
# it and tar too, and the unfinished file is not left in the cache beside the tree it would have
# been; one while tar unpacks the tree ends tar before the tree is removed. No tree is left.
# NAME | THE NOTE OF THE STEP UNDER WAY | THE TREE PACKED ALREADY (1) | THE STEP ENDS WITH IT (1) |
# SETTINGS
for row in "apt-get | apt-get | 0 | 0 | APT_GET=waits PATH=$nodeboot:/usr/bin:/bin" \
           "tar packing | packing | 0 | 1 | TAR=hangs DEBOOTSTRAP=ends" \
           "tar unpacking | unpacking | 1 | 1 | TAR=hangs"; do
  IFS='|' read -r name note packed ends settings <<<"$row"
  read -r name <<<"$name"
  read -r note <<<"$note"
  read -r packed <<<"$packed"
  read -r ends <<<"$ends"
  read -ra settings <<<"$settings"
  rm -rf -- "$notes/${note:?}" "$work/cache" "$work/tmp"
  mkdir -p "$work/cache" "$work/tmp"
  [ "$packed" = 0 ] || echo tree >"$work/cache/trixie-minbase.tar"
  env PATH="$bin:$PATH" DEBIAN13_CACHE="$work/cache" TMPDIR="$work/tmp" "${settings[@]}" "$tree/.ci/debian13-build" \
    >"$work/stopped.out" 2>"$work/stopped.err" &
  script=$!
  pids+=("$script")
  if ! started "$notes/$note" "$script"; then
    fail "SIGTERM during $name: its stand-in never started"
    said stopped
    continue
  fi
  read -r step <"$notes/$note"
  pids+=("$step")
  kill -TERM "$script"
  # Its end, however long a busy machine takes over the cleanup (a minute at most).
  stopped=$SECONDS
  while kill -0 "$script" 2>/dev/null && [ "$SECONDS" -lt $((stopped + 60)) ]; do sleep 0.05; done
  if kill -0 "$script" 2>/dev/null; then
    fail "SIGTERM during $name: the script still ran $((SECONDS - stopped)) s later"
    kill -KILL "$script" 2>/dev/null || true
  fi
  wait "$script" && status=0 || status=$?
  left=$(find "$work/cache" -mindepth 1 -maxdepth 1 ! -name trixie-debs ! -name debootstrap.log \
    ! -name "$([ "$packed" = 0 ] || echo trixie-minbase.tar)" -printf '%f ')
  running=0
  [ "$ends" = 0 ] || ended "$step" || running=1
  trees=$(ls -A "$work/tmp")
  if [ "$status" -ne 143 ] || [ -n "$left" ] || [ -n "$trees" ] || [ "$running" = 1 ]; then
    fail "SIGTERM during $name: status $status, left in the cache: '$left', in TMPDIR: '$trees'$([ "$running" = 0 ] || echo ", $name still running")"
    said stopped
  fi
  kill -KILL "$step" 2>/dev/null || true
done

# --- The install in the tree: a list apt could not fetch beside a failure of another kind fails
# it, saying both; packages that could not be fetched are the mirror's fault (CI's run fails, a
# developer's goes on); a passing install goes on to build the game, the tests' support library
# and the sample data set.
list_warning="W: Failed to fetch http://mirror.example/debian/dists/trixie-updates/InRelease  404  Not Found"
while IFS='|' read -r what ci output want_status want; do
  run_build install CI="$ci" INSTALL_OUTPUT="$(printf '%b' "$output")"
  if [ "$status" -ne "$want_status" ] || ! grep -qF -- "$want" "$work/install.out" "$work/install.err"; then
    fail "$what (CI='$ci'): status $status, not $want_status with \"$want\""
    said install
  fi
done <<EOF
a list not fetched, then a package missing||$list_warning\nE: Unable to locate package libsdl9-dev|1|debian 13 build: failed: scripts/install-deps failed on Debian 13 (E: Unable to locate package libsdl9-dev), after apt could not fetch a list ($list_warning)
a list not fetched, then a package missing|true|$list_warning\nE: Unable to locate package libsdl9-dev|1|after apt could not fetch a list ($list_warning)
a failure without apt's word||Setting up nothing\nscripts/install-deps: no pkg-config|1|debian 13 build: failed: scripts/install-deps failed on Debian 13
packages not fetched||$list_warning\nE: Failed to fetch http://mirror.example/debian/pool/main/c/cmake_3.31.deb  Connection refused|0|debian 13 build: not done: Debian's packages could not be fetched
packages not fetched|true|E: Failed to fetch http://mirror.example/debian/pool/main/c/cmake_3.31.deb  Connection refused|1|debian 13 build: cannot run: Debian's packages could not be fetched
an install that passes|||0|debian 13 build: passed:
EOF
run_build built
targets=$(sed -n 's/^cmake --build .* --target //p' "$notes/builds" 2>/dev/null)
for target in dodeza dodeza_test_support sample_data; do
  [[ " $targets " == *" $target "* ]] || fail "the build on Debian 13 leaves out $target (it built: $targets)"
done

# --- A Ctrl-C (SIGINT, to the script alone, as a terminal's reaches it once debootstrap is in a
# group of its own) or a SIGTERM while debootstrap makes the tree: debootstrap and its child end
# with the script, and no half-made tree is left in the cache.
for signal in INT TERM; do
  rm -rf "$notes/debootstrap" "$work/cache" "$work/tmp"
  mkdir -p "$work/cache" "$work/tmp"
  # The script as a terminal starts it: SIGINT not ignored (a shell's background jobs have it so).
  env PATH="$bin:$PATH" DEBIAN13_CACHE="$work/cache" TMPDIR="$work/tmp" \
    perl -e '$SIG{INT} = "DEFAULT"; exec @ARGV' "$tree/.ci/debian13-build" >"$work/interrupted.out" 2>"$work/interrupted.err" &
  script=$!
  pids+=("$script")
  if ! started "$notes/debootstrap" "$script"; then
    fail "SIG$signal: debootstrap's stand-in never started"
    said interrupted
    continue
  fi
  read -r boot child <"$notes/debootstrap"
  pids+=("$boot" "$child")
  kill "-$signal" "$script"
  wait "$script" || true
  sleep 0.5  # what would write on into its tree writes meanwhile
  left=$(cd "$work/cache" && ls -d made.* 2>/dev/null || true)
  running=()
  for pid in "$boot" "$child"; do
    # Running, not a zombie that nobody has reaped yet.
    grep -qs '^State:[[:space:]]*[^Z[:space:]]' "/proc/$pid/status" && running+=("$pid")
  done
  if [ -n "$left" ] || [ ${#running[@]} -gt 0 ]; then
    fail "SIG$signal during debootstrap: left in the cache: '$left', still running: ${running[*]:-none}"
    said interrupted
  fi
done

# --- SIGTERM while the tree runs its install, as root, with real mounts (in a mount namespace of
# the test's own): what runs in the tree ends, every mount under it goes (the ones it made and one
# made in it), and the tree is removed; also where TMPDIR ends in / or leads through a link, and the
# cache through a link (the kernel shows the mounts and the processes' roots by their real paths),
# and where TMPDIR holds a backslash or brackets, which a pattern would read as other characters.
if [ "$(id -u)" -eq 0 ] && unshare --mount --propagation private true 2>/dev/null; then
  ln -sfn tmp "$work/tmp-link"
  ln -sfn cache "$work/cache-link"
  # TMPDIR | DEBIAN13_CACHE | THE FOLDER TMPDIR IS
  for row in "$work/tmp|$work/cache|$work/tmp" "$work/tmp/|$work/cache|$work/tmp" \
             "$work/tmp-link|$work/cache-link|$work/tmp" "$work/tmp\\2|$work/cache|$work/tmp\\2" \
             "$work/tmp[12]|$work/cache|$work/tmp[12]"; do
  IFS='|' read -r tmpdir cache folder <<<"$row"
  rm -rf "$work/cache" "$folder" "$notes/installing"
  mkdir -p "$work/cache" "$folder"
  echo tree >"$work/cache/trixie-minbase.tar"
  unshare --mount --propagation private bash -s -- "$tree/.ci/debian13-build" "$work" "$bin" "$notes" "$tmpdir" "$cache" \
    "$folder" >"$work/mounted.out" 2>&1 <<'EOF' || true
script=$1 work=$2 bin=$3 notes=$4 tmpdir=$5 cache=$6 folder=$7
# The mounts under FOLDER, by the names findmnt gives them (its own escapes, \xHH, read back).
mounted_in() {
  findmnt -rn -o TARGET | while IFS= read -r line; do
    printf -v line '%b' "$line"
    case "$line" in "$1"/*) printf '%s\n' "$line" ;; esac
  done
}
# Only the stand-ins that need no root: mount, umount and id are this machine's own.
stand_ins=$work/stand-ins
mkdir -p "$stand_ins"
ln -sf "$bin/tar" "$bin/chroot" "$stand_ins/"
env PATH="$stand_ins:$PATH" DEBIAN13_CACHE="$cache" TMPDIR="$tmpdir" INSTALL=runs "$script" \
  >"$work/build.out" 2>&1 &
build=$!
until [ -s "$notes/installing" ] || ! kill -0 "$build" 2>/dev/null || [ "$SECONDS" -gt 300 ]; do sleep 0.05; done
[ -s "$notes/installing" ] || { echo "the install's stand-in never started"; cat "$work/build.out"; }
echo "mounted under the tree while it ran: $(mounted_in "$folder" | wc -l)"
kill -TERM "$build"
wait "$build" || true
mounted_in "$folder" | sed 's/^/still mounted: /'
# What ran in the tree, by the pids it noted (once the tree is unmounted, their roots no longer
# show its path): ended, or a zombie nobody has reaped yet, within half a minute of the stop.
read -ra in_tree <"$notes/installing"
began=$SECONDS
for pid in "${in_tree[@]}"; do
  while grep -qs '^State:[[:space:]]*[^Z[:space:]]' "/proc/$pid/status" && [ "$SECONDS" -le $((began + 30)) ]; do
    sleep 0.05
  done
  if grep -qs '^State:[[:space:]]*[^Z[:space:]]' "/proc/$pid/status"; then
    echo "still running in the tree: $pid"
    kill -KILL "$pid"
  fi
done
ls -d "$folder/"* 2>/dev/null | sed 's/^/left: /'
EOF
  if ! grep -q '^mounted under the tree while it ran: [1-9]' "$work/mounted.out" ||
     grep -q -E '^(still|left|the install)' "$work/mounted.out"; then
    fail "SIGTERM during the install in a mounted tree (TMPDIR=$tmpdir, DEBIAN13_CACHE=$cache):"
    cat "$work/mounted.out" "$work/build.out" >&2
  fi
  done

  # A tree whose mounts stay (their lazy unmount refused, as a busy one's may be), on the file
  # system of the packages' cache bound into it (the tree not in memory): it is left in place,
  # saying so, and never emptied through that bind mount, whose packages stay; so is debootstrap's
  # tree in the cache where debootstrap leaves a mount of that file system in it. Also where TMPDIR
  # or the cache has a space or a tab (which /proc/mounts writes as \040 and \011) before a digit,
  # or a backslash (\134) before "040".
  # (Only where this machine's /dev, bound into the tree too, is a file system of its own, as it is
  # wherever it is a devtmpfs.)
  if [ "$(stat -c %d /dev)" != "$(stat -c %d "$work")" ]; then
    tab=$'\t'
    # TMPDIR | DEBIAN13_CACHE | THE STEP STOPPED (the install in the tree, or debootstrap)
    for row in "$work/tmp dir|$work/cache|install" "$work/tmp 2|$work/cache|install" \
               "$work/tmp${tab}2|$work/cache|install" "$work/tmp\\0402|$work/cache|install" \
               "$work/tmp|$work/cache 2|debootstrap" \
               "$work/tmp|$work/cache${tab}2|debootstrap"; do
    IFS='|' read -r tmpdir cache step <<<"$row"
    rm -rf "$cache" "$tmpdir" "$notes/installing" "$notes/debootstrap"
    mkdir -p "$cache/trixie-debs" "$tmpdir"
    [ "$step" = debootstrap ] || echo tree >"$cache/trixie-minbase.tar"
    echo deb >"$cache/trixie-debs/kept.deb"
    unshare --mount --propagation private bash -s -- "$tree/.ci/debian13-build" "$work" "$bin" "$notes" "$tmpdir" \
      "$cache" "$step" >"$work/kept.out" 2>&1 <<'EOF' || true
script=$1 work=$2 bin=$3 notes=$4 tmpdir=$5 cache=$6 step=$7
stand_ins=$work/stand-ins-kept
mkdir -p "$stand_ins"
ln -sf "$bin/tar" "$bin/chroot" "$bin/debootstrap" "$stand_ins/"
# mount refuses a tmpfs, and umount a lazy unmount; the rest is this machine's own.
printf '#!/bin/sh\ncase " $* " in *" -t tmpfs "*) echo "mount: permission denied." >&2; exit 32 ;; esac\nexec %s "$@"\n' \
  "$(command -v mount)" >"$stand_ins/mount"
printf '#!/bin/sh\n[ "$1" != -l ] || { echo "umount: $2: target is busy." >&2; exit 32; }\nexec %s "$@"\n' \
  "$(command -v umount)" >"$stand_ins/umount"
chmod 755 "$stand_ins/mount" "$stand_ins/umount"
case "$step" in
  install) settings=(INSTALL=waits) note=installing ;;
  *) settings=(DEBOOTSTRAP_BINDS="$cache/trixie-debs") note=debootstrap ;;
esac
env PATH="$stand_ins:$PATH" DEBIAN13_CACHE="$cache" TMPDIR="$tmpdir" "${settings[@]}" "$script" \
  >"$work/build.out" 2>&1 &
build=$!
until [ -s "$notes/$note" ] || ! kill -0 "$build" 2>/dev/null || [ "$SECONDS" -gt 300 ]; do sleep 0.05; done
[ -s "$notes/$note" ] || { echo "the $step's stand-in never started"; cat "$work/build.out"; }
kill -TERM "$build"
wait "$build" || true
read -ra pids <"$notes/$note" && kill -KILL "${pids[@]}" 2>/dev/null
EOF
    case "$step" in
      install) under=$(realpath -e -- "$tmpdir")/dodeza-debian13. ;;
      *) under=$(realpath -e -- "$cache")/made. ;;
    esac
    # (Said where the script's output then went: after a stop during the install, the install's
    # log, in the tree.)
    if [ ! -e "$cache/trixie-debs/kept.deb" ] || grep -q "never started" "$work/kept.out" ||
       ! grep -qsF -- "debian 13 build: something is still mounted under $under" "$work/build.out" \
         "$tmpdir"/dodeza-debian13.*/install.log; then
      fail "SIGTERM during the $step with its tree's mounts left (TMPDIR=${tmpdir@Q}, DEBIAN13_CACHE=${cache@Q}): the cache's packages $([ -e "$cache/trixie-debs/kept.deb" ] && echo kept || echo "removed through the tree")"
      cat "$work/kept.out" "$work/build.out" >&2
    fi
    done
  else
    echo "(a tree whose mounts stay: this machine's /dev is on the test's file system; not tested)"
  fi
else
  echo "(SIGTERM during the install in a mounted tree: only root, in a mount namespace of its own, mounts; not tested)"
fi

[ "$failed" -eq 0 ] || exit 1
echo "debian13-build: every case as expected"
