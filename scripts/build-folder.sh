# Sourced (not run) by the scripts that build, from the top folder of the source, before they
# install or build anything:
#   build_folder_path NAME                     the one name of a build folder, however it is given
#   build_check_sudo NAME refuse|warn REASON   a start through sudo by a user
#   build_check_writable NAME PATH...          a build folder this user cannot write into
#   build_take_lock NAME LOCK MESSAGE          commands building in one folder take turns
#   build_set_up_anew NAME FOLDER [KIND]       a build folder configured where the clone was before,
#                                              or as a build of another kind
#   build_use_compilers NAME FOLDER            a build folder configured with other compilers than
#                                              CC and CXX name
#   build_check_own NAME VARIABLE FOLDER OWN   a build folder given that is another command's
# A build run as root (one `sudo scripts/...`) or by another user leaves files this user cannot
# write; the build would then stop with a bare "Permission denied" deep inside it, and from then on
# only sudo would work. The scripts ask for sudo themselves, and only to install packages.

# Prints the name the scripts use for the build folder NAME (a BUILD_DIR as given, taken from the top
# folder of the source) throughout: its physical path, links and .. resolved, relative within the
# clone (build/test) and absolute elsewhere. One folder named two ways (a link to it, a path through
# .., a full path into the clone) then gets one name, for CMake too, which compiles the build
# folder's path into the tests: a change of name would otherwise rebuild every test object.
build_folder_path() {
  realpath -m --relative-base=. -- "$1"
}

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

# Stops with status 1, saying whose it is and how to mend it (for a root no owner stops: that the
# file system is read-only or the file immutable), where this user cannot write one of the PATHs (a
# folder with everything in it, links left out as nothing is written through them) or, for a PATH
# not there yet, the folder it would be made in; and build/ itself, where a PATH lies in it. Every
# PATH is looked at, so that what mends them all is said at once (build/'s chown first, as nothing
# could be made in it before). Nothing is changed. In scripts/run's folder of starts only the
# starts' own folders count: a player's data folder may lie beside them.
build_check_writable() {
  local name=$1 path up bad checked bads=() checks=()
  shift
  for path in "$@"; do
    # A BUILD_DIR such as -x is a folder like any other, never an option of find's.
    case "$path" in -*) path=./$path ;; esac
    bad=
    if [ -e "$path" ] || [ -L "$path" ]; then
      # Another build at work in the folder (its lock being made, ninja's and cmake's files that come
      # and go) removes files between find's listing and its look at each: one gone is not in the way,
      # nor one made anew that can be written. Each found is looked at again; the first still there
      # and not writable counts.
      bad=$(find -H "$path" \( -path 'build/release/run/*' ! -path 'build/release/run/start.*' \) -prune \
        -o ! -type l ! -writable -print0 2>/dev/null | while IFS= read -r -d '' up; do
          if [ -e "$up" ] && [ ! -w "$up" ]; then printf '%s' "$up"; break; fi
        done) || true
    else
      # The folder it would be made in; looked for again where it went away meanwhile.
      while :; do
        up=$path
        while [ ! -e "$up" ] && [ "$up" != . ] && [ "$up" != / ]; do up=$(dirname -- "$up"); done
        if [ -w "$up" ] && [ -x "$up" ]; then break; fi
        if [ -e "$up" ] || [ "$up" = . ] || [ "$up" = / ]; then bad=$up; break; fi
      done
    fi
    [ -z "$bad" ] || [[ " ${bads[*]} " == *" $bad "* ]] || { bads+=("$bad"); checks+=("$path"); }
  done
  [ ${#bads[@]} -gt 0 ] || return 0
  # What is removed in build/ is made again there, so build/ must be writable too.
  if [[ " ${bads[*]} " == *" build/"* ]] && [[ " ${bads[*]} " != *" build "* ]] && { [ ! -w build ] || [ ! -x build ]; }; then
    bads+=(build) checks+=(build)
  fi

  # What mends each: MENDS[i] (remove, chown, chown-all, or nothing where none is named) of
  # FOLDERS[i]. The build folder the command uses in the clone's build/ holds nothing but what
  # builds put there: removing it mends it. build/ itself holds more (the fuzz corpus and its crash
  # files, which no build makes again): it is only made the user's again, the folder alone. Nothing
  # else is named: a folder outside the clone, or one holding the build folder, may hold anything.
  # Nor is another user's folder named: it is that user's work, not the user's to remove. Only a
  # folder of root's (what a build through sudo leaves) or of the user's own is; for root of a user
  # namespace, also one of a user outside it (which root outside, a build through sudo there, is
  # seen as) to remove.
  local i ids uid gid mend folder mends=() folders=() kept=()
  for i in "${!bads[@]}"; do
    bad=${bads[i]} checked=${checks[i]} mend= folder=
    case "$checked" in build/?*) case "$bad" in "$checked" | "$checked"/*) mend=remove folder=$checked ;; esac ;; esac
    [ "$bad" != build ] || mend=chown folder=build
    # A fuzz build folder keeps its corpus and crash files beside the build, and the folder of
    # starts may hold a player's data folder beside the starts' own: all of it is made the user's
    # again, so that none of them is lost.
    kept+=("")
    if [ "$mend" = remove ]; then
      if [ -d "$folder/corpus" ] || [ -d "$folder/artifacts" ]; then
        mend=chown-all kept[i]="its fuzz corpus and crash files are kept"
      elif [ -n "$(find "$folder/run" -mindepth 1 -maxdepth 1 ! -name 'start.*' -print -quit 2>/dev/null)" ]; then
        mend=chown-all kept[i]="what its run/ holds besides the starts' folders, a data folder of yours, is kept"
      fi
    fi
    if [ -n "$folder" ]; then
      case "$(stat -L -c %u -- "$folder")" in
        0 | "$(id -u)") ;;
        65534) build_namespace_root && [ "$mend" = remove ] || folder= ;;
        *) folder= ;;
      esac
    fi
    mends+=("$mend") folders+=("$folder")
  done

  local owner me shown
  me=$(id -un 2>/dev/null) || me="user id $(id -u)"
  # Anything no advice mends is said alone, the first such: root's read-only file system or
  # immutable file, a folder of the user's own, one that is not the user's to mend.
  for i in "${!bads[@]}"; do
    bad=${bads[i]} folder=${folders[i]} shown=${bads[i]}
    [ ! -d "$bad" ] || shown=${bad%/}/
    ids=$(stat -L -c '%u %g' -- "$bad" 2>/dev/null) || { unset 'bads[i]'; continue; }  # gone since: not in the way
    uid=${ids% *} gid=${ids#* }
    if build_root_overrides "$uid" "$gid"; then
      # Root may write whatever a file system lets anyone write: what stops it is the mount, a file
      # made immutable, or the file system itself (a network one mapping root to nobody). Only what
      # was seen is named. Nothing the scripts made is in the way, so nothing is named for removal.
      [ "$bad" != . ] || shown=$(pwd -P)/
      local why mend
      if [[ ,$(findmnt -n -o OPTIONS -T "$bad" 2>/dev/null), == *,ro,* ]]; then
        why="its file system is mounted read-only" mend="Remount it read-write"
      elif [[ $(lsattr -d -- "$bad" 2>/dev/null) =~ ^[^[:space:]]*i[^[:space:]]*[[:space:]] ]]; then
        why="it is immutable (chattr +i; lsattr shows it)" mend="Clear the flag (chattr -i)"
      else
        why="its file system refuses root's writes (it is neither mounted read-only nor immutable)"
        mend="Use a file system that lets root write"
      fi
      echo "$name: $shown cannot be written into, though you are root: $why: nothing can be built there." >&2
      echo "  $mend, or build on a file system that can be written." >&2
      exit 1
    fi
    if [ "$uid" = "$(id -u)" ]; then
      echo "$name: $shown cannot be written into, though it is yours (its permissions, or a file system mounted" \
        "read-only): nothing can be built there." >&2
      build_sudo_only
    fi
    if [ -z "$folder" ]; then
      owner=$(build_owner "$uid")
      local own="a folder of your own"
      case "$bad" in . | build | build/*) own="a clone of your own" ;; esac
      [ ! "$bad" -ef . ] || own="a clone of your own"
      echo "$name: nothing can be made in $(realpath -ms -- "$bad"): it belongs to $owner, and you ($me) cannot" \
        "write into it. Build in $own." >&2
      build_sudo_only
    fi
  done

  [ ${#bads[@]} -gt 0 ] || return 0

  # The rest: each said, then what mends them all, in one go.
  local named commands=() how=() order=()
  for i in "${!bads[@]}"; do
    if [ "${bads[i]}" = build ]; then order=("$i" "${order[@]}"); else order+=("$i"); fi
  done
  for i in "${order[@]}"; do
    bad=${bads[i]} folder=${folders[i]} shown=${bads[i]} named=${folders[i]}
    [ ! -d "$bad" ] || shown=${bad%/}/
    [ ! -d "$folder" ] || named=$folder/
    owner=$(build_owner "$(stat -L -c %u -- "$bad")")
    if [ "$bad" = "$folder" ]; then
      echo "$name: $named belongs to $owner, and you ($me) cannot write into it: nothing can be built there." >&2
    else
      echo "$name: $named holds what belongs to $owner, and you ($me) cannot write into it ($shown):" \
        "nothing can be built there." >&2
    fi
    case "${mends[i]}" in
      remove)
        how+=("removing $named (with sudo, as not all of it is yours; the next build makes it anew)")
        commands+=("sudo rm -rf $(printf '%q' "$(realpath -ms -- "$folder")")") ;;
      chown-all)
        how+=("making $named and all in it yours again (${kept[i]})")
        commands+=("sudo chown -R $(id -u):$(id -g) $(printf '%q' "$(realpath -ms -- "$folder")")") ;;
      *)
        how+=("making $named yours again (the folder alone: what is in it stays as it is)")
        commands+=("sudo chown $(id -u):$(id -g) $(printf '%q' "$(realpath -ms -- "$folder")")") ;;
    esac
  done
  local said=${how[0]}
  for ((i = 1; i < ${#how[@]}; i++)); do
    if [ "$i" -eq $((${#how[@]} - 1)) ]; then said+=", and then ${how[i]}"; else said+=", then ${how[i]}"; fi
  done
  echo "  A build through sudo (or another user's build) leaves that behind. ${said^} mends it:" >&2
  printf '    %s\n' "${commands[@]}" >&2
  build_sudo_only
}

# The owner of user id UID, as the advice names it.
build_owner() {
  local owner
  owner=$(getent passwd "$1" | cut -d: -f1) || true
  [ -n "$owner" ] || owner="user id $1"
  [ "$1" != 65534 ] || ! build_namespace_root || owner="a user outside this user namespace"
  echo "$owner"
}

# The last line of each refusal of a build folder, and the refusal's status.
build_sudo_only() {
  echo "  The scripts ask for sudo themselves, and only to install missing packages: start them as yourself," \
    "without sudo." >&2
  exit 1
}

# Whether this user is root, and one that may write a file of owner UID and group GID wherever its
# file system lets anyone write: root of the first user namespace writes anything; root of another
# may not write the files of users or groups outside its namespace, the rest it may.
build_root_overrides() {
  local uid=$1 gid=$2
  [ "$(id -u)" -eq 0 ] || return 1
  build_namespace_root || return 0
  [ "$uid" != 65534 ] && [ "$gid" != 65534 ]
}

# Whether this user is root of a user namespace other than the first (unshare --map-root-user, a
# rootless container), which sees the users and groups outside it as the kernel's overflow ids
# (65534). Its map of user ids is not the whole one (0 0 4294967295); without /proc it is taken for
# the first (a chroot's root, most likely).
build_namespace_root() {
  local map
  [ "$(id -u)" -eq 0 ] && map=$(cat /proc/self/uid_map 2>/dev/null) || return 1
  [[ ! $map =~ ^[[:space:]]*0[[:space:]]+0[[:space:]]+4294967295[[:space:]]*$ ]]
}

# This project's name as CMake records it in a build folder's cache (CMAKE_PROJECT_NAME), read from
# CMakeLists.txt; nothing where there is none.
build_project_name() {
  sed -n 's/^[[:space:]]*project([[:space:]]*\([^[:space:])]*\).*/\1/p' CMakeLists.txt 2>/dev/null | head -n1 || true
}

# Takes the lock on LOCK, a build folder itself or a file (made where missing; its folder too), after
# saying MESSAGE and waiting while another command holds it, and sets build_lock to its descriptor.
# A folder's lock is on the folder, whatever its name: a link to it or a bind mount of it reaches
# the same lock. Only this shell holds it: the steps it starts meanwhile get `{build_lock}>&-`, so
# that nothing they leave running keeps it, and it goes with this shell (or `exec {build_lock}>&-`).
# A command that holds the lock and starts another that takes it (scripts/run starting
# scripts/build) leaves it the descriptor open and says so in DODEZA_HELD_LOCK=PID:DESCRIPTOR, its
# own process id and the descriptor. That is taken as the lock only where PID is the parent of this
# shell and the descriptor is open on LOCK; locking it again then goes through at once, as the lock
# is the parent's, and build_lock_handed is set (that command has installed what is needed).
# Anything else (a value left in the environment, an old parent's) counts for nothing: this shell
# takes its turn as ever, so a stray value can neither let two builds in nor make one wait for
# itself. The value is not passed on.
build_take_lock() {
  local name=$1 lock=$2 message=$3 held=${DODEZA_HELD_LOCK:-}
  unset DODEZA_HELD_LOCK
  build_lock_handed=
  [ -d "$lock" ] || mkdir -p -- "$(dirname -- "$lock")"
  if [[ $held =~ ^([0-9]+):([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" = "$PPID" ] &&
    build_open_on "${BASH_REMATCH[2]}" "$lock"; then
    build_lock=${BASH_REMATCH[2]}
    build_lock_handed=1
  elif [ -d "$lock" ]; then
    exec {build_lock}<"$lock"
  else
    exec {build_lock}>>"$lock"
  fi
  if ! flock -n "$build_lock"; then
    echo "$name: $message; waiting for it" >&2
    flock "$build_lock"
  fi
}

# Whether the descriptor FD of this shell is open on PATH (the same device and inode). Asked of the
# descriptor itself, not through /dev/fd, which a chroot or a minimal container may lack.
build_open_on() {
  local fd=$1 path=$2 open
  open=$(stat -L -c %d:%i - 2>/dev/null <&"$fd") && [ "$open" = "$(stat -L -c %d:%i -- "$path" 2>/dev/null)" ]
}

# A build folder is tied to where it was configured: once the clone has been moved or renamed (or
# the folder copied, or its BUILD_DIR used by another clone), CMake stops at its cache ("The current
# CMakeCache.txt directory ... is different than the directory ... where CMakeCache.txt was
# created"). Where FOLDER's cache, or that of the build folder inside it (the test build's plain/),
# is this project's and was made for another source or build folder, its CMakeCache.txt and
# CMakeFiles/ are removed, saying so in one line (naming the folder whose cache it was, the first
# where both were), and the next configure sets the folder up anew where it is now. KIND, where
# given, is the kind of build FOLDER is for: "fuzz" (clang's, scripts/fuzz) or "other". A cache of
# FOLDER's made for the other kind is set up anew the same way: the compiler a fuzz build was
# configured with stays in its cache whatever a later configure asks, and a build with GCC cannot
# make a fuzz target. Nothing else is touched: not what it built, nor a cache of another project's
# (CMake's own error then says what is wrong), nor anything further down. A FOLDER reached through
# a link is read where the link leads. Call it while holding the folder's lock, before configuring.
build_set_up_anew() {
  local name=$1 folder=${2%/} kind=${3:-} dir cache recorded source project fuzz reason shown= why= stale=()
  case "$folder" in -*) folder=./$folder ;; esac
  [ -d "$folder" ] || return 0
  project=$(build_project_name)
  [ -n "$project" ] || return 0
  for dir in "$folder" "$folder/plain"; do
    cache=$dir/CMakeCache.txt
    [ -f "$cache" ] && grep -qx "CMAKE_PROJECT_NAME:STATIC=$project" "$cache" || continue
    recorded=$(sed -n 's/^CMAKE_CACHEFILE_DIR:INTERNAL=//p' "$cache" | head -n1)
    source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache" | head -n1)
    fuzz=other
    ! grep -qiE '^DODEZA_FUZZ:[a-z]*=(on|1|yes|true|y)$' "$cache" || fuzz=fuzz
    # As CMake compares them: the same folder, whatever the path to it.
    if [ -n "$source" ] && [ ! "$source" -ef . ]; then
      reason="was configured for the source in $source, not for this one ($(pwd -P)): setting it up anew for this one"
    elif [ -n "$recorded" ] && [ ! "$recorded" -ef "$dir" ]; then
      reason="was configured in $recorded (copied or moved from there since): setting it up anew here"
    elif [ "$dir" = "$folder" ] && [ -n "$kind" ] && [ "$fuzz" != "$kind" ]; then
      if [ "$fuzz" = fuzz ]; then
        reason="was configured as a fuzz build (with clang, by scripts/fuzz): setting it up anew for $name"
      else
        reason="was configured as a build other than a fuzz build: setting it up anew as one (with clang)"
      fi
    else
      continue
    fi
    stale+=("$dir")
    [ -n "$why" ] || { shown=$dir why=$reason; }
  done
  [ ${#stale[@]} -gt 0 ] || return 0
  echo "$name: $shown/ $why (its CMakeCache.txt and CMakeFiles/ removed, then built again)" >&2
  for dir in "${stale[@]}"; do rm -rf -- "$dir/CMakeCache.txt" "$dir/CMakeFiles"; done
}

# Sets FOLDER (and its plain/) up anew, saying so in one line, where CC or CXX names another
# compiler than the one its cache of this project's was configured with (`CC=clang CXX=clang++
# scripts/test` after a build with GCC): CMake reads them only where it first configures a folder,
# and would go on building with the old ones without a word. A name that is no command is left to
# CMake to say so, as is a cache of another project's, which is left as it is.
build_use_compilers() {
  local name=$1 folder=${2%/} dir cache lang want wanted found differs project changed= stale=()
  case "$folder" in -*) folder=./$folder ;; esac
  project=$(build_project_name)
  [ -n "$project" ] || return 0
  for dir in "$folder" "$folder/plain"; do
    cache=$dir/CMakeCache.txt
    [ -f "$cache" ] && grep -qx "CMAKE_PROJECT_NAME:STATIC=$project" "$cache" || continue
    differs=
    for lang in C CXX; do
      if [ $lang = C ]; then want=${CC:-}; else want=${CXX:-}; fi
      [ -n "$want" ] && wanted=$(command -v -- "${want%% *}" 2>/dev/null) || continue
      found=$(sed -n "s/^CMAKE_${lang}_COMPILER:[A-Z]*=//p" "$cache" | head -n1)
      [ -n "$found" ] && [ ! "$(build_compiler "$found")" -ef "$(build_compiler "$wanted")" ] || continue
      differs=1
      [ -n "$changed" ] || changed="$found, not with $([ $lang = C ] && echo CC || echo CXX)=$want"
    done
    [ -z "$differs" ] || stale+=("$dir")
  done
  [ ${#stale[@]} -gt 0 ] || return 0
  echo "$name: $folder/ was configured with $changed: setting it up anew (its CMakeCache.txt and CMakeFiles/" \
    "removed, then built again)" >&2
  for dir in "${stale[@]}"; do rm -rf -- "$dir/CMakeCache.txt" "$dir/CMakeFiles"; done
}

# Prints the compiler the command FILE runs, links resolved. For one of ccache's links (a link to
# ccache named as the compiler, /usr/lib/ccache/gcc) that is the compiler of that name further on
# PATH, as ccache finds it: all those links lead to ccache itself, which would make every compiler
# one, and a compiler reached with and without them two.
build_compiler() {
  local file=$1 real dir
  real=$(realpath -- "$file" 2>/dev/null) || { echo "$file"; return 0; }
  if [ "${real##*/}" = ccache ] && [ "${file##*/}" != ccache ]; then
    local IFS=:
    for dir in $PATH; do
      [ -x "$dir/${file##*/}" ] && [ "$(realpath -- "$dir/${file##*/}")" != "$real" ] || continue
      realpath -- "$dir/${file##*/}"
      return 0
    done
  fi
  echo "$real"
}

# The build folder each command builds in by default, and the commands that build there. A folder
# given to one command (BUILD_DIR, FUZZ_BUILD_DIR, SOAK_BUILD_DIR) that is another's, or lies in it,
# would have two commands build in it at once, or take turns switching its options back and forth.
build_folders=(
  "build/release:scripts/run, scripts/build and scripts/screenshots"
  "build/test:scripts/test and scripts/screenshots"
  "build/fuzz:scripts/fuzz"
  "build/soak:scripts/soak"
  "build/clang-syntax:.ci/clang-syntax"
)

# Stops with status 1 where FOLDER (a build folder's one name, build_folder_path), given to NAME as
# VARIABLE, is another command's build folder than OWN, lies in it, or holds it (BUILD_DIR=build,
# the clone itself, a folder holding the clone), saying whose it is. They are compared by their
# full paths (build/test may be a link to a folder elsewhere).
build_check_own() {
  local name=$1 variable=$2 folder=$3 own=$4 entry other full where
  full=$(realpath -m -- "$folder")
  for entry in "${build_folders[@]}"; do
    [ "${entry%%:*}" != "$own" ] || continue
    other=$(realpath -m -- "$(build_folder_path "${entry%%:*}")")
    if [ "$full" = "$other" ]; then
      where="is the build folder of"
    elif [[ $full/ == "$other"/* ]]; then
      where="lies in ${entry%%:*}/, the build folder of"
    elif [[ $other/ == "${full%/}"/* ]]; then
      where="holds ${entry%%:*}/, the build folder of"
    else
      continue
    fi
    echo "$name: $variable=$folder $where ${entry#*:}: $name would build there beside them with" \
      "options of its own, and each would undo the other's." >&2
    echo "  Give $name a folder of its own ($variable=build/mine, for one), or leave $variable unset" \
      "($own/)." >&2
    exit 1
  done
}
