#!/usr/bin/env bash
# What the commands ask of a machine: scripts/install-deps's apt-get lines for each state of a
# machine's sound servers (a desktop's sound must stay as it is) and window managers (so must its
# default session), its waits for another apt-get and its way past a failed update of the package
# lists, its check of each need by what it
# is on a system without apt-get and dpkg, and scripts/test's stop where CC or CXX names a compiler
# the machine lacks. The real scripts run in trees of their own, with stand-ins first on PATH
# (dpkg-query, apt-get, update-alternatives, sleep, sudo and id; pkg-config, python3 and the commands looked for; cmake and
# ctest) that note what they were asked, and PATHs from which apt-get and dpkg, or clang, are
# left out. Nothing is installed or built.
set -euo pipefail
source_dir=$(cd -- "$(dirname -- "$0")/../.." && pwd)
unset CI SUDO_USER BUILD_DIR DODEZA_HELD_LOCK CC CXX WITH_TESTS WITH_FUZZ WITH_SCREENSHOTS WITH_FRAME_STATS \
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
# the rest installed); the tests' tools without recommended packages, and their window managers
# not where the machine has a window manager or session of its own; every apt-get that may take
# dpkg's lock waiting for another's; a failed update tried again, then said, and the install made
# all the same. The install runs as a user who is not root, through sudo.
tree=$work/apt
bin=$work/apt.bin
mkdir -p "$tree/scripts/sampledata" "$bin"
cp -- "$source_dir/scripts/install-deps" "$tree/scripts/"
cp -- "$source_dir/scripts/sampledata/config.py" "$tree/scripts/sampledata/"
# dpkg's view: a sound package or a fuzzer runtime is installed where the row names it (NAME:hold,
# installed and held), any other package unless the row names it missing. The installed clang
# depends on clang-N of STANDIN_CLANG (default 14).
sound_packages="pulseaudio pulseaudio-utils pipewire pipewire-bin pipewire-pulse wireplumber pipewire-media-session"
standin "$bin/dpkg-query" "
for p; do :; done
case \"\$2\" in *Depends*) echo \"clang-\${STANDIN_CLANG:-14} (>= 1:1.0)\"; exit 0 ;; esac
case \" $sound_packages \" in
  *\" \$p \"*) sound=1 ;;
  *) case \"\$p\" in libclang-rt-*) sound=1 ;; *) sound= ;; esac ;;
esac
case \"\$sound\" in
  1) grep -qx \"\$p:hold\" '$work/installed' && { printf 'hold ok installed'; exit 0; }
    grep -qx \"\$p\" '$work/installed' || exit 1 ;;
  *) ! grep -qx \"\$p\" '$work/absent' || exit 1 ;;
esac
printf 'install ok installed'"
# apt-get notes its arguments; a simulation lists what it would install, with the recommended
# pipewire-pulse for WirePlumber, and the removals of Debian's conflicts between the servers. It
# refuses any package STANDIN_REFUSES names (held, or one whose dependency is held), with apt-get's
# status and error line. An update marks the package lists read, or with STANDIN_UPDATE=fails
# fails as one with a source whose server is gone does, with STANDIN_UPDATE=locked the first time
# as one whose lock another holds does; an install of a package STANDIN_UNKNOWN names fails as one
# the lists lack does.
standin "$bin/apt-get" "
echo \"apt-get \$*\" >>'$work/calls'
case \" \$* \" in
  *' update '*) [ \"\${STANDIN_UPDATE:-}\" != fails ] || { echo \"E: The repository 'https://ppa.example/gone bookworm Release' does not have a Release file.\" >&2; exit 100; }
    [ \"\${STANDIN_UPDATE:-}\" != locked ] || [ -e '$work/updated' ] || [ -e '$work/update-tried' ] ||
      { : >'$work/update-tried'; echo \"E: Could not get lock $work/lists/lock. It is held by process 1\" >&2; exit 100; }
    : >'$work/updated' ;;
esac
case \" \$* \" in
  *' -s '*) ;;
  *' install '*) for p; do
      case \" \${STANDIN_UNKNOWN:-} \" in *\" \$p \"*) echo \"E: Unable to locate package \$p\" >&2; exit 100 ;; esac
    done
    exit 0 ;;
  *) exit 0 ;;
esac
for p; do
  case \" \${STANDIN_REFUSES:-} \" in
    *\" \$p \"*) echo \"The following packages have unmet dependencies:\"
      echo \" \$p : Depends: libpulse0 (= 16.1+dfsg1-2+b1) but 16.1+dfsg1-2 is to be installed\"
      echo 'E: Unable to correct problems, you have held broken packages.' >&2; exit 100 ;;
  esac
done
has() { grep -qx \"\$1\\(:hold\\)\\?\" '$work/installed'; }
for p; do
  case \"\$p\" in -* | install) continue ;; esac
  echo \"Inst \$p\"
  case \"\${p%%/*}\" in
    wireplumber) has pipewire-media-session && echo 'Remv pipewire-media-session [0.4.1-2]'
      case \" \$* \" in *' --no-install-recommends '*) ;; *) echo 'Inst pipewire-pulse' ;; esac ;;
    pipewire-media-session) has wireplumber && echo 'Remv wireplumber [0.4.8-4]' ;;
    pipewire-pulse) has pulseaudio && echo 'Remv pulseaudio [15.99.1]' ;;
  esac
done
exit 0"
# apt-cache: the clang apt-get would install depends on clang-N of STANDIN_CANDIDATE (default 14);
# of the fuzzer runtimes, those STANDIN_KNOWN names (comma-separated; default libclang-rt-14-dev)
# have a candidate. With STANDIN_LISTS=unread it knows nothing until an update has run. The
# release's PipeWire is STANDIN_PIPEWIRE (default 1.4.2-1), installed where dpkg has it; apt's
# sources are the release's main and security on a mirror (with STANDIN_THIRD_PARTY, another
# origin's repository of the same suite before them), and its backports where the backports list
# was written or STANDIN_BACKPORTS=listed says they were there; the backports have PipeWire 1.x
# once the lists are read, but with STANDIN_BACKPORTS=empty. With STANDIN_THIRD_PARTY=only, the
# other origin's repository is all there is.
standin "$bin/apt-cache" "
[ \"\${STANDIN_LISTS:-}\" != unread ] || [ -e '$work/updated' ] || { echo \"N: Unable to locate package \$2\"; exit 0; }
backports=
[ \"\${STANDIN_BACKPORTS:-}\" != listed ] && [ ! -e '$work/sources.list.d/dodeza-ci-backports.list' ] || backports=1
case \"\$1 \${2:-}\" in
  'policy ') echo 'Package files:'; echo ' 100 /var/lib/dpkg/status'; echo '     release a=now'
    [ -z \"\$backports\" ] || { echo ' 100 http://mirror.example/debian bookworm-backports/main amd64 Packages'
      echo '     release o=Debian Backports,a=oldstable-backports,n=bookworm-backports,l=Debian Backports,c=main,b=amd64'; }
    [ -z \"\${STANDIN_THIRD_PARTY:-}\" ] || { echo ' 500 https://packages.example.com/debian bookworm/main amd64 Packages'
      echo '     release o=Example,a=bookworm,n=bookworm,l=Example,c=main,b=amd64'; }
    [ \"\${STANDIN_THIRD_PARTY:-}\" = only ] && exit 0
    echo ' 500 http://mirror.example/debian-security bookworm-security/main amd64 Packages'
    echo '     release v=12,o=Debian,a=oldstable-security,n=bookworm-security,l=Debian-Security,c=main,b=amd64'
    echo ' 500 http://mirror.example/debian bookworm/main amd64 Packages'
    echo '     release v=12.15,o=Debian,a=oldstable,n=bookworm,l=Debian,c=main,b=amd64'
    exit 0 ;;
  'policy pipewire') echo 'pipewire:'
    if grep -qx 'pipewire\\(:hold\\)\\?' '$work/installed'; then echo \"  Installed: \${STANDIN_PIPEWIRE:-1.4.2-1}\"
    else echo '  Installed: (none)'; fi
    echo \"  Candidate: \${STANDIN_PIPEWIRE:-1.4.2-1}\"; exit 0 ;;
  'madison pipewire') echo \" pipewire | \${STANDIN_PIPEWIRE:-1.4.2-1} | http://mirror.example/debian bookworm/main amd64 Packages\"
    [ -z \"\$backports\" ] || [ ! -e '$work/updated' ] || [ \"\${STANDIN_BACKPORTS:-}\" = empty ] ||
      echo ' pipewire | 1.4.2-1~bpo12+1 | http://mirror.example/debian bookworm-backports/main amd64 Packages'
    exit 0 ;;
esac
case \"\$1\" in
  depends) echo clang; echo \"  Depends: clang-\${STANDIN_CANDIDATE:-14}\" ;;
  policy) echo \"\$2:\"; echo '  Installed: (none)'
    case \",\${STANDIN_KNOWN:-libclang-rt-14-dev},\" in
      *\",\$2,\"*) echo '  Candidate: 1:1.0-1' ;;
      *) echo '  Candidate: (none)' ;;
    esac ;;
esac"
# sudo as STANDIN_SUDO has it: yes (runs the command), refuses (a user not in sudoers: asked
# without a password, `sudo -n -v`, it says so; asked to run a command, it asks for the password
# first), password (a password is needed, and was not given). It notes a command it runs as
# "sudo" and the command's name, one it refuses as "sudo refused", and its check as "sudo -n -v".
standin "$bin/sudo" "
if [ \"\$1\" = -n ]; then
  echo \"sudo \$*\" >>'$work/calls'
  case \"\${STANDIN_SUDO:-yes}\" in
    yes) exit 0 ;;
    refuses) echo 'Sorry, user novice may not run sudo on host.' >&2; exit 1 ;;
    password) echo 'sudo: a password is required' >&2; exit 1 ;;
  esac
fi
case \"\${STANDIN_SUDO:-yes}\" in
  yes) echo \"sudo \$1\" >>'$work/calls'; exec \"\$@\" ;;
  refuses) echo '[sudo] password for novice: ' >&2; echo 'novice is not in the sudoers file.' >&2 ;;
  password) echo 'sudo: 3 incorrect password attempts' >&2 ;;
esac
echo 'sudo refused' >>'$work/calls'
exit 1"
standin "$bin/id" 'echo 1000'
# update-alternatives knows the groups STANDIN_ALTERNATIVES names (NAME=PROGRAM, comma-separated);
# sleep is noted, not slept.
standin "$bin/update-alternatives" "
program=\$(echo \"\${STANDIN_ALTERNATIVES:-}\" | tr , '\\n' | sed -n \"s|^\$2=||p\")
[ -n \"\$program\" ] || { echo \"update-alternatives: error: no alternatives for \$2\" >&2; exit 2; }
printf 'Name: %s\\nLink: /usr/bin/%s\\nStatus: auto\\nBest: %s\\nValue: %s\\n\\nAlternative: %s\\nPriority: 60\\n' \"\$2\" \"\$2\" \"\$program\" \"\$program\" \"\$program\""
standin "$bin/sleep" "echo \"sleep \$*\" >>'$work/calls'"
# apt's configuration puts its locks in the test's own folders.
standin "$bin/apt-config" "
shift
while [ \$# -ge 2 ]; do
  case \"\$2\" in
    Dir::State::Lists/d) value='$work/lists/' ;;
    Dir::State::status/f) value='$work/dpkg/status' ;;
    Dir::Etc::sourceparts/d) value='$work/sources.list.d/' ;;
    *) value= ;;
  esac
  echo \"\$1='\$value'\"
  shift 2
done"
mkdir -p "$work/lists" "$work/dpkg" "$work/sources.list.d"
# What the tests' install brings without recommended packages, and the window managers among it.
test_tools=" libgtest-dev libgmock-dev libbenchmark-dev xvfb bindfs libx11-dev openbox twm x11-xserver-utils xserver-xorg-video-dummy libxtst6 weston xwayland "
# LABEL | SOUND PACKAGES INSTALLED | OTHER PACKAGES MISSING | SETTINGS | THE SOUND LINE'S PACKAGES
# (sorted; - for no such line) | PACKAGES NO INSTALL LINE HOLDS | WORDS THE OUTPUT SAYS | STATUS
# (0 unless given)
rows=(
  "nothing | - | build-essential bindfs | - | pulseaudio pulseaudio-utils | pipewire pipewire-bin wireplumber pipewire-pulse | -"
  "pulseaudio | pulseaudio | - | - | pulseaudio-utils | pulseaudio pipewire pipewire-bin wireplumber pipewire-pulse | -"
  "media-session | pipewire pipewire-bin pipewire-media-session | bindfs | - | - | wireplumber pipewire-pulse pulseaudio | would remove pipewire-media-session"
  "pipewire-pulse | pipewire pipewire-bin pipewire-pulse wireplumber | xvfb | - | - | pulseaudio pulseaudio-utils pipewire-media-session | -"
  "pipewire-bare | pipewire pipewire-bin | - | - | - | pulseaudio pulseaudio-utils wireplumber pipewire-pulse | -"
  "ci-nothing | - | - | WITH_TEST_PIPEWIRE=1 | pipewire pipewire-bin pulseaudio pulseaudio-utils wireplumber | pipewire-pulse | -"
  "ci-pulseaudio | pulseaudio pulseaudio-utils | - | WITH_TEST_PIPEWIRE=1 | - | pipewire pipewire-bin wireplumber pipewire-pulse | -"
  "ci-pipewire | pipewire pipewire-bin wireplumber | - | WITH_TEST_PIPEWIRE=1 | - | pulseaudio pulseaudio-utils pipewire-pulse | -"
  # CI's PipeWire where the release's is 0.x (Debian 12's): from the release's backports, added to
  # apt's sources where they are not there, installed or upgraded; the release's own where they
  # have none, or where it is 1.x; never on a developer's machine (CI unset).
  "ci-pipewire-0.3 | - | - | CI=true WITH_TEST_PIPEWIRE=1 STANDIN_PIPEWIRE=0.3.65-3 | pipewire-bin/bookworm-backports pipewire/bookworm-backports pulseaudio pulseaudio-utils wireplumber/bookworm-backports | pipewire pipewire-bin wireplumber | adding bookworm-backports to apt's sources ($work/sources.list.d/dodeza-ci-backports.list) for PipeWire 1.x"
  "ci-pipewire-0.3-installed | pulseaudio pulseaudio-utils pipewire pipewire-bin wireplumber | - | CI=true WITH_TEST_PIPEWIRE=1 STANDIN_PIPEWIRE=0.3.65-3 | pipewire-bin/bookworm-backports pipewire/bookworm-backports wireplumber/bookworm-backports | pulseaudio pulseaudio-utils | adding bookworm-backports"
  "ci-backports-there | - | bindfs | CI=true WITH_TEST_PIPEWIRE=1 STANDIN_PIPEWIRE=0.3.65-3 STANDIN_BACKPORTS=listed | pipewire-bin/bookworm-backports pipewire/bookworm-backports pulseaudio pulseaudio-utils wireplumber/bookworm-backports | pipewire pipewire-bin wireplumber | -"
  "ci-third-party-first | - | - | CI=true WITH_TEST_PIPEWIRE=1 STANDIN_PIPEWIRE=0.3.65-3 STANDIN_THIRD_PARTY=1 | pipewire-bin/bookworm-backports pipewire/bookworm-backports pulseaudio pulseaudio-utils wireplumber/bookworm-backports | pipewire pipewire-bin wireplumber | adding bookworm-backports"
  # Where no 1.x can come (backports without one or unreachable, sources naming no Debian release,
  # apt-get refusing the backports' packages, removing a package for them or failing to install
  # them), CI's install fails, saying why, as the test that needs 1.x would fail under CI; the
  # source added for them goes again wherever their PipeWire was not installed.
  "ci-backports-without-pipewire | - | - | CI=true WITH_TEST_PIPEWIRE=1 STANDIN_PIPEWIRE=0.3.65-3 STANDIN_BACKPORTS=empty | - | - | under CI, the tests' PipeWire must be 1.x (the release's 0.3.65-3 daemon crashes as a sink with a stream is removed, as a test does), and bookworm-backports has no PipeWire 1.x (or could not be reached): failing | 1"
  "ci-no-debian-release | - | - | CI=true WITH_TEST_PIPEWIRE=1 STANDIN_PIPEWIRE=0.3.65-3 STANDIN_THIRD_PARTY=only | - | - | and apt's sources name no Debian release whose backports could have a newer one: failing | 1"
  "ci-backports-refused | - | - | CI=true WITH_TEST_PIPEWIRE=1 STANDIN_PIPEWIRE=0.3.65-3 STANDIN_REFUSES=pipewire-bin/bookworm-backports | - | - | and not installing pipewire/bookworm-backports pipewire-bin/bookworm-backports wireplumber/bookworm-backports: apt-get refuses them (E: | 1"
  "ci-backports-would-remove | pipewire pipewire-bin pipewire-media-session | - | CI=true WITH_TEST_PIPEWIRE=1 STANDIN_PIPEWIRE=0.3.65-3 | - | - | apt-get would remove pipewire-media-session, which this machine's sound may rely on: failing | 1"
  "ci-backports-install-fails | - | - | CI=true WITH_TEST_PIPEWIRE=1 STANDIN_PIPEWIRE=0.3.65-3 STANDIN_UNKNOWN=wireplumber/bookworm-backports | pipewire-bin/bookworm-backports pipewire/bookworm-backports pulseaudio pulseaudio-utils wireplumber/bookworm-backports | - | and apt-get did not install pipewire/bookworm-backports pipewire-bin/bookworm-backports wireplumber/bookworm-backports (status 100, its words above): failing | 1"
  # A PipeWire 0.x beside PulseAudio, without WirePlumber (the tests do not run it): nothing of
  # PipeWire's from the backports either, even under CI; CI=false and CI=0, which some set-ups
  # export, are no CI.
  "ci-pulseaudio-pipewire-0.3 | pulseaudio pulseaudio-utils pipewire pipewire-bin | - | CI=true WITH_TEST_PIPEWIRE=1 STANDIN_PIPEWIRE=0.3.65-3 | - | - | -"
  "ci-false-pulseaudio-pipewire-0.3 | pulseaudio pulseaudio-utils pipewire | - | CI=false WITH_TEST_PIPEWIRE=1 STANDIN_PIPEWIRE=0.3.65-3 | - | - | -"
  "ci-0-pipewire-0.3 | - | - | CI=0 WITH_TEST_PIPEWIRE=1 STANDIN_PIPEWIRE=0.3.65-3 | pipewire pipewire-bin pulseaudio pulseaudio-utils wireplumber | - | -"
  "ci-pipewire-1.x | - | - | CI=true WITH_TEST_PIPEWIRE=1 | pipewire pipewire-bin pulseaudio pulseaudio-utils wireplumber | - | -"
  "ci-pipewire-1.x-installed | pipewire pipewire-bin wireplumber pulseaudio pulseaudio-utils | - | CI=true WITH_TEST_PIPEWIRE=1 | - | - | -"
  "developer-pipewire-0.3 | - | - | WITH_TEST_PIPEWIRE=1 STANDIN_PIPEWIRE=0.3.65-3 | pipewire pipewire-bin pulseaudio pulseaudio-utils wireplumber | - | -"
  # A desktop holding its pipewire is served by it all the same.
  "held-pipewire | pipewire:hold pipewire-bin pipewire-pulse wireplumber | - | - | - | pulseaudio pulseaudio-utils | -"
  # PulseAudio installed: nothing of PipeWire's beside it, whatever of PipeWire's is there.
  "pulseaudio-beside-pipewire-pulse | pulseaudio pulseaudio-utils pipewire pipewire-bin pipewire-pulse | - | - | - | wireplumber pipewire pipewire-bin | -"
  # A simulation apt-get refuses (a dependency held, a package the release lacks): that group is
  # left out, quoting apt-get's error, and the rest installed.
  "refused-simulation | - | bindfs | STANDIN_REFUSES=pulseaudio | - | pulseaudio pulseaudio-utils | apt-get refuses them (E: Unable to correct problems, you have held broken packages.)"
  "ci-refused-pipewire | - | - | WITH_TEST_PIPEWIRE=1 STANDIN_REFUSES=pipewire-bin | pulseaudio pulseaudio-utils | pipewire wireplumber | not installing pipewire pipewire-bin wireplumber for the tests' sound servers: apt-get refuses them (E:"
  # clang's fuzzer runtime, for the clang installed, else the one apt-get would install (Debian
  # 13's clang 19), else the unversioned one; also where the package lists are read only by the
  # update.
  "fuzz-debian13 | pulseaudio pulseaudio-utils | clang libclang-rt-19-dev | WITH_FUZZ=1 STANDIN_CANDIDATE=19 STANDIN_KNOWN=libclang-rt-19-dev,libclang-rt-dev | - | libclang-rt-14-dev libclang-rt-dev | -"
  "fuzz-unversioned | pulseaudio pulseaudio-utils | clang libclang-rt-dev | WITH_FUZZ=1 STANDIN_CANDIDATE=23 STANDIN_KNOWN=libclang-rt-dev | - | libclang-rt-14-dev libclang-rt-23-dev | -"
  "fuzz-installed-clang | pulseaudio pulseaudio-utils | libclang-rt-16-dev | WITH_FUZZ=1 STANDIN_CLANG=16 STANDIN_CANDIDATE=19 STANDIN_KNOWN=libclang-rt-16-dev,libclang-rt-19-dev | - | libclang-rt-19-dev libclang-rt-14-dev clang | -"
  "fuzz-lists-unread | pulseaudio pulseaudio-utils | clang libclang-rt-19-dev | WITH_FUZZ=1 STANDIN_LISTS=unread STANDIN_CANDIDATE=19 STANDIN_KNOWN=libclang-rt-19-dev | - | libclang-rt-14-dev | -"
  # The tests' window managers: where the machine has a window manager or a session of its own
  # (a desktop's), left out and said, the rest installed; on a machine with neither (CI's), both.
  "desktop-window-manager | pulseaudio pulseaudio-utils | openbox twm weston xwayland bindfs | STANDIN_ALTERNATIVES=x-window-manager=/usr/bin/mutter | - | openbox twm weston | not installing openbox twm weston for the tests of full screen and of a window manager or compositor ending under the game: this machine has a window manager of its own (x-window-manager: /usr/bin/mutter)"
  "desktop-session | pulseaudio pulseaudio-utils | twm xvfb | STANDIN_ALTERNATIVES=x-session-manager=/usr/bin/gnome-session | - | twm | this machine has a window manager of its own (x-session-manager: /usr/bin/gnome-session)"
  "no-desktop | pulseaudio pulseaudio-utils | openbox twm weston xserver-xorg-video-dummy | STANDIN_ALTERNATIVES=x-cursor-theme=/usr/share/icons/a | - | - | -"
  # What runs xvfb-run (scripts/screenshots, scripts/frame-stats) gets xauth, which it needs and xvfb
  # only recommends.
  "screenshots | pulseaudio pulseaudio-utils | xvfb xauth xdotool | WITH_SCREENSHOTS=1 | - | - | -"
  "frame-stats | pulseaudio pulseaudio-utils | xauth xdotool | WITH_FRAME_STATS=1 | - | - | -"
  # CI's machine is nobody's desktop: all three, whatever it has registered (an openbox another
  # tool installed with its recommended packages), and nothing said of a window manager of its own.
  "ci-openbox-registered | pulseaudio pulseaudio-utils | twm weston | CI=true STANDIN_ALTERNATIVES=x-window-manager=/usr/bin/openbox,x-session-manager=/usr/bin/openbox-session | - | - | -"
  "ci-desktop | pulseaudio pulseaudio-utils | openbox twm weston xwayland | CI=1 STANDIN_ALTERNATIVES=x-window-manager=/usr/bin/mutter | - | - | -"
  "ci-0-desktop | pulseaudio pulseaudio-utils | openbox twm weston xwayland | CI=0 STANDIN_ALTERNATIVES=x-window-manager=/usr/bin/mutter | - | openbox twm weston | this machine has a window manager of its own (x-window-manager: /usr/bin/mutter)"
  "ci-false-desktop | pulseaudio pulseaudio-utils | openbox twm weston | CI=FALSE STANDIN_ALTERNATIVES=x-window-manager=/usr/bin/mutter | - | openbox twm weston | this machine has a window manager of its own (x-window-manager: /usr/bin/mutter)"
  # An update that keeps failing (a third-party source whose server is gone): tried again, said,
  # and the install made with the lists as they are; the tests' sound servers alone go on too.
  # A package those lists lack stops it there, with apt-get's status.
  "dead-source | pulseaudio pulseaudio-utils | build-essential xvfb | STANDIN_UPDATE=fails | - | - | apt-get update failed 3 times (status 100; its words are above): going on with the package lists as they are"
  "dead-source-sound-only | - | - | STANDIN_UPDATE=fails | pulseaudio pulseaudio-utils | pipewire pipewire-bin wireplumber pipewire-pulse | going on with the package lists as they are"
  "dead-source-package-gone | pulseaudio pulseaudio-utils | xvfb | STANDIN_UPDATE=fails STANDIN_UNKNOWN=xvfb | - | - | apt-get did not install xvfb (status 100; its words are above), after the update of the package lists had failed | 100"
  # Another apt-get holding the package lists' lock (a real record lock, as apt's are) stops an
  # update at once: it is waited for, saying who holds it, and the update made again, not counted
  # as a failure. dpkg's held too is said before the install, which apt-get waits for itself.
  "locked | pulseaudio pulseaudio-utils | build-essential | STANDIN_UPDATE=locked | - | - | (python3) holds the package lists' lock $work/lists/lock: waiting for it"
)
for row in "${rows[@]}"; do
  IFS='|' read -r label have absent settings want never said code <<<"$row"
  read -r label <<<"$label"
  read -r code <<<"${code:-0}"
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
  rm -f -- "$work/updated" "$work/sources.list.d/dodeza-ci-backports.list"
  read -ra settings <<<"$settings"
  # CI as the scripts read it: set, but not to 0, false or no.
  row_ci=
  for setting in "${settings[@]}"; do
    value=${setting#CI=}
    [ "$value" != "$setting" ] || continue
    case "${value,,}" in '' | 0 | false | no) ;; *) row_ci=1 ;; esac
  done
  rm -f -- "$work/update-tried"
  # The holder's ends of its pipes, which the run is not given (none open but in the locked row).
  holder= hold_in=198 hold_out=199
  if [[ " ${settings[*]} " == *" STANDIN_UPDATE=locked "* ]]; then
    if ! command -v python3 >/dev/null; then
      echo "($label: no python3 to hold a record lock with; not tested)"
      continue
    fi
    # Both locks held, as another apt-get holds them, until the row's run has ended, however long
    # a busy machine takes over it: the holder lets go when its standard input ends, which this
    # script closes after the run (or the end of this script, whatever ends it). It says "held"
    # once it has them.
    rm -f -- "$work/hold.in" "$work/hold.out"
    mkfifo -- "$work/hold.in" "$work/hold.out"
    python3 -c 'import fcntl, sys
files = [open(p, "a") for p in sys.argv[1:]]
for f in files: fcntl.lockf(f, fcntl.LOCK_EX)
print("held", flush=True)
sys.stdin.read()' "$work/lists/lock" "$work/dpkg/lock-frontend" <"$work/hold.in" >"$work/hold.out" &
    holder=$!
    exec {hold_in}>"$work/hold.in" {hold_out}<"$work/hold.out"
    read -r -u "$hold_out" held || held=
    [ "$held" = held ] || fail "$label: the stand-in holder did not take the locks"
  fi
  (cd "$work" && env PATH="$bin:$PATH" WITH_TESTS=1 WITH_TEST_SOUND_SERVER=1 "${settings[@]}" "$tree/scripts/install-deps") \
    >"$work/apt.out" 2>&1 {hold_in}>&- {hold_out}<&- && status=0 || status=$?
  if [ -n "$holder" ]; then
    exec {hold_in}>&- {hold_out}<&-
    wait "$holder" 2>/dev/null || true
    updates=$(grep -c 'update ' "$work/calls" || true)
    [ "$updates" -eq 2 ] && ! grep -q 'trying again' "$work/apt.out" ||
      { fail "$label: a held lock taken for a failed update ($updates updates)"; show "$label" "$work/apt.out"; }
    grep -qF "(python3) holds dpkg's lock $work/dpkg/lock-frontend, installing" "$work/apt.out" ||
      { fail "$label: dpkg's lock held is not said"; show "$label" "$work/apt.out"; }
  fi
  [ "$status" -eq "$code" ] || { fail "$label: scripts/install-deps gave status $status, not $code"; show "$label" "$work/apt.out"; }
  # Every apt-get that takes a lock (all but a simulation) waits a minute at least for another's;
  # the rest is read without that option.
  while read -r line; do
    [[ $line =~ ^apt-get\ -o\ DPkg::Lock::Timeout=([0-9]+)\  ]] && [ "${BASH_REMATCH[1]}" -ge 60 ] ||
      fail "$label: an apt-get that does not wait for another's lock: $line"
  done < <(grep '^apt-get ' "$work/calls" | grep -v -- ' -s ' || true)
  sed -i 's/^apt-get -o DPkg::Lock::Timeout=[0-9]* /apt-get /' "$work/calls"
  updates=$(grep -c '^apt-get update ' "$work/calls" || true)
  listed=0
  [ ! -e "$work/sources.list.d/dodeza-ci-backports.list" ] || listed=1
  written=$(grep -cx 'sudo tee' "$work/calls" || true)
  if [[ " ${settings[*]} " == *" STANDIN_UPDATE=fails "* ]]; then
    [ "$updates" -ge 2 ] || fail "$label: a failed update was not tried again ($updates tries)"
  elif [ -n "$holder" ]; then
    :
  else
    # One update, and one more after the backports were added to apt's sources, only then.
    [ "$updates" -le $((1 + written)) ] || fail "$label: $updates updates"
  fi
  # The backports' list, only under CI, naming Debian's mirror and the release's backports, written
  # as root; gone again wherever their PipeWire was not installed from them. Nothing else is run
  # through sudo.
  from_backports=0
  if [ "$status" -eq 0 ] && grep -q '^apt-get install .*/bookworm-backports' "$work/calls"; then from_backports=1; fi
  if [ "$written" -gt 0 ] && [ "$from_backports" -eq 0 ]; then
    [ "$listed" -eq 0 ] && grep -qx 'sudo rm' "$work/calls" ||
      fail "$label: the backports' list stays, their PipeWire not installed"
  else
    [ "$written" -eq "$listed" ] || fail "$label: the backports' list written $written times, there $listed"
  fi
  ! grep '^sudo ' "$work/calls" | grep -qvxE 'sudo (env|tee|rm|-n -v)' ||
    fail "$label: sudo ran more than apt-get and the backports' list: $(tr '\n' ';' <"$work/calls")"
  if [ -e "$work/sources.list.d/dodeza-ci-backports.list" ]; then
    [ -n "$row_ci" ] || fail "$label: the backports added to apt's sources without CI"
    [ "$(cat "$work/sources.list.d/dodeza-ci-backports.list")" = "deb http://mirror.example/debian bookworm-backports main" ] ||
      fail "$label: the backports' list says: $(cat "$work/sources.list.d/dodeza-ci-backports.list")"
  fi
  installs=$(grep '^apt-get .*install' "$work/calls" | grep -v -- ' -s ' || true)
  # Each real install goes through sudo, with nothing else asked of apt-get than update and install.
  if grep -q '^apt-get ' "$work/calls"; then
    [ "$(grep -cx 'sudo env' "$work/calls")" -eq "$(grep '^apt-get ' "$work/calls" | grep -vc -- ' -s ')" ] ||
      fail "$label: an apt-get run by the user, not through sudo: $(tr '\n' ';' <"$work/calls")"
  fi
  ! grep '^apt-get ' "$work/calls" | grep -qvE '^apt-get (update|-s install|install) ' ||
    fail "$label: apt-get asked for more than an update and installs: $(tr '\n' ';' <"$work/calls")"
  while read -r line; do
    [ -z "$line" ] || [[ " $line " == *" --no-remove "* ]] || fail "$label: an install that may remove packages: $line"
  done <<<"$installs"
  # The sound servers' line: the one without recommended packages that holds a sound package; the
  # tests' tools, the others without; the game's, the lines with.
  sound= tools=
  while read -r line; do
    if [[ " $line " != *" --no-install-recommends "* ]]; then continue; fi
    for p in $sound_packages; do
      # A package named with the release it is taken from (pipewire/bookworm-backports) too.
      [[ " $(sed 's|/[^ ]*||g' <<<"$line") " != *" $p "* ]] || { sound+=$line$'\n'; continue 2; }
    done
    tools+="$line "
  done <<<"$installs"
  sound=${sound%$'\n'}
  [ "$(wc -l <<<"$sound")" -le 1 ] || fail "$label: more than one install of the sound servers: $sound"
  got=$(tr ' ' '\n' <<<"$sound" | grep -v '^-' | grep -vxE 'apt-get|install' | sort | xargs)
  [ "$got" = "$want" ] || fail "$label: the sound servers' install holds '$got', not '$want'"
  others=$(grep -v -- '--no-install-recommends' <<<"$installs" | xargs || true)
  for p in $absent; do
    [[ " $never " != *" $p "* ]] || continue
    if [[ $test_tools == *" $p "* ]]; then
      [[ " $tools " == *" $p "* ]] && [[ " $others " != *" $p "* ]] ||
        fail "$label: the tests' $p is not installed without recommended packages: $installs"
    else
      [[ " $others " == *" $p "* ]] || fail "$label: the missing $p is not installed: $installs"
    fi
  done
  for p in $never; do
    [[ " $(xargs <<<"$installs") " != *" $p "* ]] || fail "$label: an install holds $p: $installs"
  done
  if [ -n "$said" ]; then
    grep -qF "$said" "$work/apt.out" || { fail "$label: the output does not say '$said'"; show "$label" "$work/apt.out"; }
  fi
  if [ -n "$row_ci" ] && grep -q 'not installing .* window manager' "$work/apt.out"; then
    fail "$label: CI's machine was taken for a desktop"; show "$label" "$work/apt.out"
  fi
done

# --- Only a holder apt-get waits for is named: a record lock on dpkg's lock file itself. A flock on
# that file (apt takes record locks, which a flock does not stop) is not, nor a record lock on
# another file system's file of the same inode (/proc/locks as awk reads it is the row's own there,
# its line's device beside the real one's). The file's device is the file system's own, which
# /proc/locks gives, where stat gives another, as on btrfs for a subvolume (stat's stand-in there
# gives a device one above the real one's). RECORD (real, flock, foreign or subvolume) | NAMED (1:
# said).
if command -v python3 >/dev/null; then
  real_awk=$(command -v awk) real_stat=$(command -v stat)
  standin "$bin/awk" "
[ -n \"\${STANDIN_LOCKS:-}\" ] || exec '$real_awk' \"\$@\"
for a; do shift; [ \"\$a\" != /proc/locks ] || a=\$STANDIN_LOCKS; set -- \"\$@\" \"\$a\"; done
exec '$real_awk' \"\$@\""
  for row in "real 1" "flock 0" "foreign 0" "subvolume 1"; do
    read -r kind named <<<"$row"
    printf 'pulseaudio\npulseaudio-utils\n' >"$work/installed"
    echo build-essential >"$work/absent"
    : >"$work/calls"
    : >"$work/held"
    : >>"$work/dpkg/lock-frontend"
    call=lockf locks=
    [ "$kind" != flock ] || call=flock
    python3 -c 'import fcntl, sys, time
f = open(sys.argv[2], "a")
getattr(fcntl, sys.argv[1])(f, fcntl.LOCK_EX)
print("held", flush=True)
time.sleep(3600)' "$call" "$work/dpkg/lock-frontend" >"$work/held" &
    holder=$!
    # Held until it is killed below, once the row's install-deps has ended.
    while kill -0 "$holder" 2>/dev/null && ! grep -q held "$work/held"; do /bin/sleep 0.1; done
    if [ "$kind" = foreign ]; then
      # The same lock, its file on a device of a number no file system here has.
      locks=$work/locks
      sed "s/ [0-9a-f]*:[0-9a-f]*:\([0-9]*\) / 1ff:ff:\1 /" /proc/locks >"$locks"
    fi
    rm -f -- "$bin/stat"
    if [ "$kind" = subvolume ]; then
      standin "$bin/stat" "
out=\$('$real_stat' \"\$@\") || exit
case \" \$* \" in
  *' -c %d'*) echo \"\$out\" | '$real_awk' '{ \$1 = \$1 + 1; print }' ;;
  *) echo \"\$out\" ;;
esac"
      # The file system's own device, as findmnt gives it: the real one's (in a chroot whose root is
      # no mount point, the real findmnt finds no mount to tell).
      standin "$bin/findmnt" "
for f; do :; done
d=\$('$real_stat' -L -c %d \"\$f\") || exit
echo \"\$(( (d >> 8) & 0xfff )):\$(( (d & 0xff) | ((d >> 12) & 0xfff00) ))\""
    fi
    (cd "$work" && env PATH="$bin:$PATH" STANDIN_LOCKS="$locks" WITH_TESTS=1 "$tree/scripts/install-deps") \
      >"$work/apt.out" 2>&1 && status=0 || status=$?
    rm -f -- "$bin/stat" "$bin/findmnt"
    kill "$holder" 2>/dev/null || true
    wait "$holder" 2>/dev/null || true
    said=0
    ! grep -qF "(python3) holds dpkg's lock $work/dpkg/lock-frontend" "$work/apt.out" || said=1
    [ "$status" -eq 0 ] && [ "$said" = "$named" ] ||
      { fail "lock-$kind: status $status, the holder named: $said, not $named"; show "lock-$kind" "$work/apt.out"; }
  done
  rm -f -- "$bin/awk"
else
  echo "(the holder of dpkg's lock: no python3 to hold a lock with; not tested)"
fi

# --- A user sudo does not serve: the list is said before sudo is first asked; where sudo refuses
# the user (asked without a password first, `sudo -n -v`, so none is asked for), cannot have the
# password, or is not there at all, the game's packages stop it with the line an administrator
# would run (status 1), while the tests' sound servers alone are said to be left out, and it goes
# on (status 0). Nothing is installed.
mkdir -p "$work/nosudo.bin"
cp -- "$bin/dpkg-query" "$bin/apt-get" "$bin/apt-cache" "$bin/id" "$bin/update-alternatives" "$work/nosudo.bin/"
path_without "$work/nosudo.path" sudo
# LABEL | SUDO (yes, refuses, password, none) | PACKAGES MISSING (pulseaudio and pulseaudio-utils
# are, unless the tests' sound servers are named) | STATUS | WORDS THE OUTPUT SAYS (;-separated)
rows=(
  "not-in-sudoers | refuses | build-essential bindfs | 1 | ask an administrator to run: sudo apt-get install build-essential && sudo apt-get install --no-install-recommends bindfs"
  "not-in-sudoers-sound-only | refuses | - | 0 | so the tests' sound servers are not installed;sudo apt-get install --no-install-recommends pulseaudio pulseaudio-utils"
  "no-password | password | xvfb | 1 | sudo did not run apt-get, so nothing was installed;ask an administrator to run: sudo apt-get install --no-install-recommends xvfb"
  "no-sudo | none | build-essential | 1 | there is no sudo here, so nothing was installed;ask an administrator to run: sudo apt-get install build-essential"
  "no-sudo-sound-only | none | - | 0 | there is no sudo here, so the tests' sound servers are not installed"
  "not-in-sudoers-sound-installed | refuses | - | 0 | -"
)
for row in "${rows[@]}"; do
  IFS='|' read -r label sudo absent want said <<<"$row"
  read -r label <<<"$label"
  read -r sudo <<<"$sudo"
  read -r want <<<"$want"
  read -ra absent <<<"$absent"
  [ "${absent[*]}" != - ] || absent=()
  said=$(sed 's/^ *//; s/ *$//' <<<"$said")
  if [ "$label" = not-in-sudoers-sound-installed ]; then echo pulseaudio; echo pulseaudio-utils; fi >"$work/installed"
  printf '%s\n' "${absent[@]}" >"$work/absent"
  : >"$work/calls"
  path="$bin:$PATH"
  [ "$sudo" != none ] || path="$work/nosudo.bin:$work/nosudo.path"
  (cd "$work" && env PATH="$path" STANDIN_SUDO="$sudo" WITH_TESTS=1 WITH_TEST_SOUND_SERVER=1 "$tree/scripts/install-deps") \
    >"$work/apt.out" 2>&1 && status=0 || status=$?
  [ "$status" -eq "$want" ] || { fail "$label: scripts/install-deps gave status $status, not $want"; show "$label" "$work/apt.out"; }
  if [ "$said" = - ]; then
    [ ! -s "$work/apt.out" ] && [ ! -s "$work/calls" ] ||
      { fail "$label: with nothing missing, sudo or apt-get was asked"; show "$label" "$work/apt.out"; }
    continue
  fi
  IFS=';' read -ra words <<<"$said"
  for text in "${words[@]}"; do
    grep -qF -- "$text" "$work/apt.out" || { fail "$label: the output does not say '$text'"; show "$label" "$work/apt.out"; }
  done
  head -n1 "$work/apt.out" | grep -q '^installing with sudo apt-get' ||
    { fail "$label: the list is not said before sudo"; show "$label" "$work/apt.out"; }
  ! grep -q '^\[sudo\] password' "$work/apt.out" || fail "$label: a password was asked of a user sudo refuses"
  ! grep -qxE 'sudo (env|tee|rm)|apt-get (-o [^ ]+ )?(update|install).*' "$work/calls" || fail "$label: installed: $(tr '\n' ';' <"$work/calls")"
done

# --- Without apt-get and dpkg: each need looked for as what it is (Python's modules in the Python
# the sample data generator runs, /usr/bin/python3, which is not the python3 on PATH here: the
# tree's script is pointed at a stand-in for it), nothing installed; status 0 where all are there,
# else status 1 and the list of exactly what is missing, the font's lines saying what to copy where.
tree=$work/other
bin=$work/other.bin
mkdir -p "$tree/scripts/sampledata" "$bin" "$work/font" "$work/usr.bin"
sed "s|^python=/usr/bin/python3\$|python=$work/usr.bin/python3|" "$source_dir/scripts/install-deps" >"$tree/scripts/install-deps"
chmod 755 "$tree/scripts/install-deps"
grep -qx "python=$work/usr.bin/python3" "$tree/scripts/install-deps" ||
  fail "scripts/install-deps names no python=/usr/bin/python3 for the generator's modules"
sed -e "s|^FONT_FILE = .*|FONT_FILE = \"$work/font/ipag.ttf\"|" \
  -e "s|^FONT_COPYRIGHT_FILE = .*|FONT_COPYRIGHT_FILE = \"$work/font/copyright\"|" \
  "$source_dir/scripts/sampledata/config.py" >"$tree/scripts/sampledata/config.py"
commands=(cc c++ cmake ninja pkg-config python3 oggenc Xvfb bindfs)
path_without "$work/other.path" apt apt-get 'dpkg*' "${commands[@]}"
for command in "${commands[@]}"; do standin "$bin/$command" ':'; done
standin "$bin/pkg-config" "for p; do :; done; ! grep -qx \"\$p\" '$work/gone'"
# The python3 on PATH has every module; the generator's lacks those gone.
standin "$work/usr.bin/python3" "! grep -qx \"\${2#import }\" '$work/gone'"
# LABEL | WHAT IS GONE (a library, a module, a command, the generator's python3, the font's
# files) | THE LINE LISTING IT | WHAT THE LINE AFTER IT SAYS (-: nothing asked)
rows=(
  "everything | - | - | -"
  "library | vorbisfile | the library vorbisfile (as pkg-config names it) | -"
  "module | numpy | Python's module numpy for $work/usr.bin/python3 (the one the sample data generator runs) | -"
  "python | python3 | the command $work/usr.bin/python3 (the sample data generator runs that one, not the python3 on PATH) | -"
  "command | oggenc | the command oggenc | -"
  "font | ipag.ttf | the file $work/font/ipag.ttf, the font IPA Gothic | sudo install -D -m 644 "
  "licence | copyright | the file $work/font/copyright, the font's licence as Debian's fonts-ipafont-gothic gives it | ar x fonts-ipafont-gothic_*.deb"
  "test-library | gtest | the library gtest (as pkg-config names it) | -"
  "xlib | x11 | the library x11 (as pkg-config names it) | -"
)
for row in "${rows[@]}"; do
  IFS='|' read -r label gone listed after <<<"$row"
  read -r label <<<"$label"
  read -r gone <<<"$gone"
  listed=$(sed 's/^ *//; s/ *$//' <<<"$listed")
  after=$(sed 's/^ *//; s/ *$//' <<<"$after")
  echo "$gone" >"$work/gone"
  : >"$work/font/ipag.ttf"
  : >"$work/font/copyright"
  [ "$gone" != ipag.ttf ] && [ "$gone" != copyright ] || rm -f -- "$work/font/$gone"
  [ "$gone" != oggenc ] || mv -- "$bin/oggenc" "$work/oggenc"
  [ "$gone" != python3 ] || mv -- "$work/usr.bin/python3" "$work/python3"
  (cd "$work" && env PATH="$bin:$work/other.path" WITH_TESTS=1 WITH_TEST_SOUND_SERVER=1 "$tree/scripts/install-deps") \
    >"$work/other.out" 2>&1 && status=0 || status=$?
  [ ! -e "$work/oggenc" ] || mv -- "$work/oggenc" "$bin/oggenc"
  [ ! -e "$work/python3" ] || mv -- "$work/python3" "$work/usr.bin/python3"
  if [ "$listed" = - ]; then
    [ "$status" -eq 0 ] && [ ! -s "$work/other.out" ] ||
      { fail "$label: with everything there, status $status"; show "$label" "$work/other.out"; }
    continue
  fi
  [ "$status" -eq 1 ] && [ "$(grep -c '^  [a-zP]' "$work/other.out")" -eq 1 ] && grep -qxF "  $listed" "$work/other.out" &&
    grep -q "no apt-get and dpkg" "$work/other.out" ||
    { fail "$label: with $gone gone, status $status, or not '$listed' alone listed"; show "$label" "$work/other.out"; }
  if [ "$after" != - ]; then
    grep -A1 -xF "  $listed" "$work/other.out" | tail -n +2 | grep -qF -- "$after" ||
      { fail "$label: the line after '$listed' does not say '$after'"; show "$label" "$work/other.out"; }
  fi
done

# --- CC or CXX naming a clang the machine lacks (a PATH without it), on a test build GCC set up:
# status 1 at once, naming what installs clang, with nothing installed, set up anew or built. A
# compiler that is there goes on, its debug information line tables alone under CI (-g1), in full
# elsewhere (CI=false, which some set-ups export, is no CI).
tree=$work/test
bin=$work/test.bin
mkdir -p "$tree/scripts" "$bin" "$tree/build/test/CMakeFiles"
cp -- "$source_dir/scripts/test" "$source_dir/scripts/build-folder.sh" "$tree/scripts/"
for step in scripts/install-deps scripts/check-layers; do standin "$tree/$step" "echo ${step#*/} >>'$work/calls'"; done
standin "$bin/ctest" "echo ctest >>'$work/calls'"
standin "$bin/cmake" "echo \"cmake \$*\" >>'$work/calls'"
path_without "$work/test.path" 'clang' 'clang++' 'clang-[0-9]*' 'clang++-[0-9]*'
cat >"$tree/build/test/CMakeCache.txt" <<EOF
CMAKE_PROJECT_NAME:STATIC=dodeza
CMAKE_CACHEFILE_DIR:INTERNAL=$tree/build/test
CMAKE_HOME_DIRECTORY:INTERNAL=$tree
CMAKE_C_COMPILER:FILEPATH=/usr/bin/gcc
CMAKE_CXX_COMPILER:FILEPATH=/usr/bin/g++
EOF
cp -- "$tree/build/test/CMakeCache.txt" "$work/cache"
# SETTINGS (;-separated) | STATUS | THE DEBUG INFORMATION'S FLAG (-: not built)
rows=("CC=clang;CXX=clang++ | 1 | -" "CXX=clang++ | 1 | -" "CC=clang-14 | 1 | -" "CC=gcc;CXX=g++ | 0 | -g"
      "CC=gcc;CXX=g++;CI=true | 0 | -g1" "CC=gcc;CXX=g++;CI=false | 0 | -g" "CC=gcc;CXX=g++;CI=0 | 0 | -g")
for row in "${rows[@]}"; do
  IFS='|' read -r settings want flag <<<"$row"
  IFS=';' read -ra settings <<<"${settings% }"
  read -r want <<<"$want"
  read -r flag <<<"$flag"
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
    grep -q -- "^cmake -S .* -DCMAKE_CXX_FLAGS_DEBUG=$flag -DCMAKE_C_FLAGS_DEBUG=$flag\( \|\$\)" "$work/calls" ||
      fail "scripts/test ${settings[*]}: not built with $flag: $(grep '^cmake -S' "$work/calls")"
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
