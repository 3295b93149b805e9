# Sourced (not run) by the scripts that build, from the top folder of the source, before they
# install or build anything:
#   build_check_sudo NAME refuse|warn REASON   a start through sudo by a user
#   build_check_writable NAME PATH...          a build folder this user cannot write into
#   build_take_lock NAME LOCK MESSAGE          commands building in one folder take turns
#   build_set_up_anew NAME FOLDER              a build folder configured where the clone was before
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
    # A BUILD_DIR such as -x is a folder like any other, never an option of find's.
    case "$path" in -*) path=./$path ;; esac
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
  # root's would help nobody), else the PATH itself where it is a build folder (a BUILD_DIR
  # elsewhere, once configured) or the lock file beside one. Nothing else is the scripts' to remove:
  # not a folder above a PATH outside build/, nor a BUILD_DIR that is no build folder (one holding
  # builds, a home, the source folder itself), nor one holding the source or the home.
  case "$bad" in
    build | build/*) folder=build ;;
    "$checked" | "$checked"/*) build_removable "$checked" && folder=$checked ;;
  esac
  if [ "$uid" = "$(id -u)" ]; then
    echo "$name: $shown cannot be written into, though it is yours (its permissions, or a file system mounted" \
      "read-only): nothing can be built there." >&2
  elif [ -z "$folder" ]; then
    local own="a folder of your own"
    [ ! "$bad" -ef . ] || own="a clone of your own"
    echo "$name: nothing can be made in $(realpath -ms -- "$bad"): it belongs to $owner, and you ($me) cannot" \
      "write into it. Build in $own." >&2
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

# Whether PATH is what build_check_writable may tell to remove: a build folder (it holds CMake's
# cache) or a lock file the scripts made beside one (empty), neither the source folder nor the home
# nor a folder holding either (compared with links resolved, whichever way they were reached).
build_removable() {
  local path=$1 abs
  abs=$(realpath -m -- "$path")
  case "$(pwd -P)/" in "${abs%/}"/*) return 1 ;; esac
  [ -z "${HOME:-}" ] || case "$(realpath -m -- "$HOME")/" in "${abs%/}"/*) return 1 ;; esac
  [ -f "$path/CMakeCache.txt" ] || { [[ $path == *.lock ]] && [ -f "$path" ] && [ ! -s "$path" ]; }
}

# Takes the lock on the file LOCK (made where missing; its folder too), after saying MESSAGE and
# waiting while another command holds it, and sets build_lock to its descriptor. Only this shell
# holds it: the steps it starts meanwhile get `{build_lock}>&-`, so that nothing they leave running
# keeps it, and it goes with this shell (or `exec {build_lock}>&-`).
# A command that holds the lock and starts another that takes it (scripts/run starting
# scripts/build) leaves it the descriptor open and says so in DODEZA_HELD_LOCK=PID:DESCRIPTOR, its
# own process id and the descriptor. That is taken as the lock only where PID is the parent of this
# shell and the descriptor is open on LOCK; locking it again then goes through at once, as the lock
# is the parent's. Anything else (a value left in the environment, an old parent's) counts for
# nothing: this shell takes its turn as ever, so a stray value can neither let two builds in nor
# make one wait for itself. The value is not passed on.
build_take_lock() {
  local name=$1 lock=$2 message=$3 held=${DODEZA_HELD_LOCK:-}
  unset DODEZA_HELD_LOCK
  mkdir -p -- "$(dirname -- "$lock")"
  if [[ $held =~ ^([0-9]+):([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" = "$PPID" ] &&
    [ "/dev/fd/${BASH_REMATCH[2]}" -ef "$lock" ]; then
    build_lock=${BASH_REMATCH[2]}
  else
    exec {build_lock}>>"$lock"
  fi
  if ! flock -n "$build_lock"; then
    echo "$name: $message; waiting for it" >&2
    flock "$build_lock"
  fi
}

# A build folder is tied to where it was configured: once the clone has been moved or renamed (or
# the folder copied), CMake stops at its cache ("The current CMakeCache.txt directory ... is
# different than the directory ... where CMakeCache.txt was created"). Where FOLDER's cache, or that
# of a build folder inside it (the test build's plain/), was made for another source or build
# folder, its CMakeCache.txt and CMakeFiles/ are removed, saying so in one line, and the next
# configure sets the folder up anew where it is now. Nothing else in it is touched. Call it while
# holding the folder's lock, before configuring.
build_set_up_anew() {
  local name=$1 folder=${2%/} cache dir recorded source was= stale=()
  case "$folder" in -*) folder=./$folder ;; esac
  [ -d "$folder" ] || return 0
  while IFS= read -r -d '' cache; do
    dir=$(dirname -- "$cache")
    recorded=$(sed -n 's/^CMAKE_CACHEFILE_DIR:INTERNAL=//p' "$cache" | head -n1)
    source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache" | head -n1)
    # As CMake compares them: the same folder, whatever the path to it.
    if { [ -n "$recorded" ] && [ ! "$recorded" -ef "$dir" ]; } || { [ -n "$source" ] && [ ! "$source" -ef . ]; }; then
      stale+=("$dir")
      [ -n "$was" ] || was=${recorded:-$source}
    fi
  done < <(find "$folder" -maxdepth 3 -name CMakeCache.txt -type f ! -path '*/CMakeFiles/*' -print0 2>/dev/null)
  [ ${#stale[@]} -gt 0 ] || return 0
  echo "$name: $folder/ was configured as $was, before the clone was moved or renamed: setting it up" \
    "anew here (its CMakeCache.txt and CMakeFiles/ removed, then built again)" >&2
  for dir in "${stale[@]}"; do rm -rf -- "$dir/CMakeCache.txt" "$dir/CMakeFiles"; done
}
