# Sourced (not run) by the scripts that build, from the top folder of the source, before they
# install or build anything:
#   build_check_sudo NAME refuse|warn REASON   a start through sudo by a user
#   build_check_writable NAME PATH...          a build folder this user cannot write into
#   build_take_lock NAME LOCK MESSAGE          commands building in one folder take turns
# A build run as root (one `sudo scripts/...`) or by another user leaves files this user cannot
# write; the build would then stop with a bare "Permission denied" deep inside it, and from then on
# only sudo would work. The scripts ask for sudo themselves, and only to install packages.

# A start through sudo by a user (sudo sets SUDO_USER; root's own shell, as in CI, has none, and a
# root that went through sudo is root all the same): NAME says what running as root does (REASON)
# and either stops with status 1 (refuse) or goes on (warn).
build_check_sudo() {
  local name=$1 mode=$2 reason=$3
  [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ] || return 0
  if [ "$mode" = refuse ]; then
    echo "$name: started through sudo by $SUDO_USER: refused, as $reason." >&2
    echo "  Start it as $SUDO_USER, without sudo: $name asks for sudo itself, and only to install missing packages." >&2
    exit 1
  fi
  echo "$name: started through sudo by $SUDO_USER: $reason; $name started as $SUDO_USER will then stop until" \
    "that is removed." >&2
  echo "  The scripts ask for sudo themselves, and only to install missing packages: start them as $SUDO_USER," \
    "without sudo." >&2
}

# Stops with status 1, saying whose it is and how to mend it, where this user cannot write one of
# the PATHs (a folder with everything in it, links left out as nothing is written through them) or,
# for a PATH not there yet, the folder it would be made in. Nothing is changed. In scripts/run's
# folder of starts only the starts' own folders count: a player's data folder may lie beside them.
build_check_writable() {
  local name=$1 path up bad= checked=
  shift
  for path in "$@"; do
    if [ -e "$path" ] || [ -L "$path" ]; then
      bad=$(find -H "$path" \( -path 'build/release/run/*' ! -path 'build/release/run/start.*' \) -prune \
        -o ! -type l ! -writable -print -quit 2>/dev/null) || true
    else
      up=$path
      while [ ! -e "$up" ] && [ "$up" != . ] && [ "$up" != / ]; do up=$(dirname -- "$up"); done
      [ -w "$up" ] && [ -x "$up" ] || bad=$up
    fi
    checked=$path
    [ -z "$bad" ] || break
  done
  [ -n "$bad" ] || return 0

  local uid owner me folder= shown=$bad
  [ ! -d "$bad" ] || shown=${bad%/}/
  uid=$(stat -L -c %u -- "$bad")
  owner=$(getent passwd "$uid" | cut -d: -f1) || true
  [ -n "$owner" ] || owner="user id $uid"
  me=$(id -un 2>/dev/null) || me="user id $(id -u)"
  # What removing mends it: all of build/ for anything in it (a second round for one more file of
  # root's would help nobody), else the PATH itself (a BUILD_DIR elsewhere). A folder above a PATH
  # outside build/ (the source folder, or where BUILD_DIR points) is not the scripts' to remove.
  case "$bad" in
    build | build/*) folder=build ;;
    "$checked" | "$checked"/*) folder=$checked ;;
  esac
  if [ -z "$folder" ]; then
    local own="a folder of your own"
    [ "$bad" != . ] || own="a clone of your own"
    echo "$name: nothing can be made in $(realpath -ms -- "$bad"): it belongs to $owner, and you ($me) cannot" \
      "write into it. Build in $own." >&2
  elif [ "$uid" = "$(id -u)" ]; then
    echo "$name: $shown cannot be written into, though it is yours (its permissions, or a file system mounted" \
      "read-only): nothing can be built there." >&2
  else
    local named=$folder
    [ ! -d "$folder" ] || named=$folder/
    if [ "$bad" = "$folder" ]; then
      echo "$name: $named belongs to $owner, and you ($me) cannot write into it: nothing can be built there." >&2
    else
      echo "$name: $named holds what belongs to $owner, and you ($me) cannot write into it ($shown):" \
        "nothing can be built there." >&2
    fi
    echo "  A build through sudo (or another user's build) leaves that behind. Removing $named mends it (with" \
      "sudo, as not all of it is yours); the next build makes anew what the scripts keep there, nothing else:" >&2
    echo "    sudo rm -rf $(printf '%q' "$(realpath -ms -- "$folder")")" >&2
  fi
  echo "  The scripts ask for sudo themselves, and only to install missing packages: start them as yourself," \
    "without sudo." >&2
  exit 1
}

# Takes the lock on the file LOCK (made where missing; its folder too), after saying MESSAGE and
# waiting while another command holds it, and sets build_lock to its descriptor. Only this shell
# holds it: the steps it starts meanwhile get `{build_lock}>&-`, so that nothing they leave running
# keeps it, and it goes with this shell (or `exec {build_lock}>&-`).
build_take_lock() {
  local name=$1 lock=$2 message=$3
  mkdir -p -- "$(dirname -- "$lock")"
  exec {build_lock}>>"$lock"
  if ! flock -n "$build_lock"; then
    echo "$name: $message; waiting for it" >&2
    flock "$build_lock"
  fi
}
