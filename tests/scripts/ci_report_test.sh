#!/usr/bin/env bash
# What CI's log tells of the test command: its build fails on a compiler warning where CI asks for
# that (WARNINGS_AS_ERRORS=1), and the tests that skipped are listed with their reasons
# (.ci/skipped-tests). The first runs the real scripts/test in a tree of its own whose steps are
# stand-ins (the install step, the layer check, cmake and ctest first on PATH); the second reads
# the log of a real ctest run, one of whose entries is a test program of this build skipping.
set -euo pipefail
source_dir=$(cd -- "$(dirname -- "$0")/../.." && pwd)
build_dir=$PWD  # ctest starts the entries in the build folder
unset SUDO_USER BUILD_DIR PLAIN_PROGRAM WARNINGS_AS_ERRORS DODEZA_HELD_LOCK
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
failed=0
fail() {
  echo "FAILED: $*" >&2
  failed=1
}

# --- The test build gets warnings as errors exactly when WARNINGS_AS_ERRORS=1 asks for them, and
# loses them again in a later run without it (the build folder's cache would keep them).
tree=$work/tree
mkdir -p "$tree/scripts" "$tree/bin"
cp -- "$source_dir/scripts/test" "$source_dir/scripts/build-folder.sh" "$tree/scripts/"
for step in scripts/install-deps scripts/check-layers bin/ctest; do
  printf '#!/bin/sh\nexit 0\n' >"$tree/$step"
done
printf '#!/bin/sh\necho "cmake $*" >>"%s/calls"\n' "$work" >"$tree/bin/cmake"
chmod 755 "$tree"/scripts/* "$tree"/bin/*
for want in ON OFF; do
  : >"$work/calls"
  setting=()
  [ "$want" = OFF ] || setting=(WARNINGS_AS_ERRORS=1)
  (cd "$work" && env PATH="$tree/bin:$PATH" "${setting[@]}" "$tree/scripts/test") >"$work/test.out" 2>&1 &&
    status=0 || status=$?
  configure=$(grep '^cmake -S ' "$work/calls" || true)
  [ "$status" -eq 0 ] && [[ " $configure " == *" -DCMAKE_COMPILE_WARNING_AS_ERROR=$want "* ]] ||
    { fail "scripts/test ${setting[*]}: status $status, its build configured as: $configure"; cat "$work/test.out" >&2; }
done

# --- The tests' deadline (TEST_DEADLINE, which .ci/run sets under CI): ctest is given it as its
# stop time, in UTC and run in UTC (it reads another zone's offset wrongly); none without one; a
# deadline already past, or not a number, fails before any test runs.
printf '#!/bin/sh\necho "ctest TZ=${TZ:-} $*" >>"%s/calls"\n' "$work" >"$tree/bin/ctest"
chmod 755 "$tree/bin/ctest"
later=$((EPOCHSECONDS + 3600))
at=$(date -u -d "@$later" +%H:%M:%S)
while read -r deadline want_status want; do
  : >"$work/calls"
  [ "$deadline" != - ] || deadline=
  (cd "$work" && env TZ=Europe/Berlin PATH="$tree/bin:$PATH" TEST_DEADLINE="$deadline" "$tree/scripts/test") \
    >"$work/test.out" 2>&1 && status=0 || status=$?
  run=$(grep '^ctest ' "$work/calls" || true)
  case "$want" in
    none) [ -z "$run" ] ;;
    plain) [[ "$run" == "ctest TZ=Europe/Berlin "* && "$run" != *--stop-time* ]] ;;
    *) [[ "$run" == "ctest TZ=UTC "*" --stop-time $want" ]] ;;
  esac && [ "$status" -eq "$want_status" ] ||
    { fail "scripts/test TEST_DEADLINE=$deadline: status $status (not $want_status), ctest run as: ${run:-not run}"; cat "$work/test.out" >&2; }
done <<EOF_ROWS
- 0 plain
$later 0 $at
$((EPOCHSECONDS - 5)) 1 none
soon 1 none
EOF_ROWS

# --- A deadline that comes while entries run: ctest names those it ended in its summary, and
# scripts/test names after it those it never started, which ctest's summary leaves out.
cat >"$tree/bin/ctest" <<'EOF_CTEST'
#!/bin/sh
# A stand-in: lists three entries; a run starts the first alone and stops at its stop time.
while [ $# -gt 0 ] && [ "$1" != --test-dir ]; do shift; done
case " $* " in
  *" -N "*) printf 'Test project %s\n  Test  #1: core\n  Test  #2: game.0\n  Test  #3: game.1\n\nTotal Tests: 3\n' "$2" ;;
  *) mkdir -p "$2/Testing/Temporary"
     printf '1/3 Testing: core\n1/3 Test: core\n' >"$2/Testing/Temporary/LastTest.log"
     echo "The stop time has been passed. Stopping all tests."; exit 8 ;;
esac
EOF_CTEST
(cd "$work" && env PATH="$tree/bin:$PATH" TEST_DEADLINE=$((EPOCHSECONDS + 3600)) "$tree/scripts/test") \
  >"$work/test.out" 2>&1 && status=0 || status=$?
[ "$status" -eq 8 ] && grep -qx "scripts/test: not started before the tests' deadline: game.0, game.1" "$work/test.out" ||
  { fail "scripts/test, a deadline reached with two entries not started: status $status (not 8)"; cat "$work/test.out" >&2; }
# Without a deadline (a developer's run) a failure is ctest's alone.
(cd "$work" && env PATH="$tree/bin:$PATH" "$tree/scripts/test") >"$work/test.out" 2>&1 && status=0 || status=$?
[ "$status" -eq 8 ] && ! grep -q "not started" "$work/test.out" ||
  { fail "scripts/test without a deadline, ctest failing: status $status (not 8), or entries named"; cat "$work/test.out" >&2; }

# --- The skipped tests of the last run: a test program of this build that skips (the pictures of
# the sample walks, taken only where DODEZA_SCREENSHOT_DIR asks for them), a passing entry, one
# whose framework output holds two skips, one without a reason, and a test script that leaves a
# case out, saying so in a line of its own as those of tests/scripts/ do (and says more in
# parentheses that is no such line).
project=$work/project
mkdir -p "$project"
line=$(grep -n 'GTEST_SKIP() << "takes pictures only' "$source_dir/tests/sampledata/sample_boss_pictures_test.cpp" | cut -d: -f1)
[ -n "$line" ] || fail "the sample walks' picture test no longer skips where this test expects it"
# Configures the project with ENTRIES (add_test lines) and runs its tests.
run_project() {
  rm -rf "$project/build"
  printf 'cmake_minimum_required(VERSION 3.22)\nproject(skips NONE)\nenable_testing()\n%s\n' "$1" >"$project/CMakeLists.txt"
  cmake -S "$project" -B "$project/build" >/dev/null
  ctest --test-dir "$project/build" -j 3 >"$work/ctest.out" 2>&1 || { fail "ctest failed"; cat "$work/ctest.out" >&2; }
}
quiet='add_test(NAME quiet COMMAND echo "a line of the game: Skipped")'
cat >"$work/leaving_test.sh" <<'SCRIPT'
echo "(a mount: no mount namespace here; not tested)"
echo "(a case of its own: tested when run as root)"
echo "a line of its own (no namespace; not tested) in a sentence"
SCRIPT
run_project "$quiet
add_test(NAME leaving COMMAND bash \"$work/leaving_test.sh\")
add_test(NAME pictures COMMAND env -u DODEZA_SCREENSHOT_DIR \"$build_dir/test_sampledata\" --gtest_brief=1
         --gtest_filter=SamplePictures.*)
add_test(NAME two COMMAND printf \"%s\\\\n\" \"$source_dir/tests/core/a_test.cpp:12: Skipped\" \"no device here\"
         \"/elsewhere/b_test.cpp:3: Skipped\" \"\" \"[  SKIPPED ] 2 tests.\")"
"$source_dir/.ci/skipped-tests" "$project/build" >"$work/skipped.out" 2>&1 && status=0 || status=$?
expected="skipped tests: 4
  leaving: $work/leaving_test.sh: a mount: no mount namespace here
  pictures: tests/sampledata/sample_boss_pictures_test.cpp:$line: takes pictures only: set DODEZA_SCREENSHOT_DIR
  two: tests/core/a_test.cpp:12: no device here
  two: /elsewhere/b_test.cpp:3: (no reason given)"
# ctest logs the entries in the order they end.
[ "$status" -eq 0 ] && [ "$(sort "$work/skipped.out")" = "$(sort <<<"$expected")" ] ||
  fail ".ci/skipped-tests: status $status, it said:
$(cat "$work/skipped.out")
instead of:
$expected"

# Without a skip it says so; without a run it says what is missing and fails.
run_project "$quiet"
[ "$("$source_dir/.ci/skipped-tests" "$project/build")" = "skipped tests: none" ] ||
  fail ".ci/skipped-tests without a skip: $("$source_dir/.ci/skipped-tests" "$project/build" 2>&1)"
"$source_dir/.ci/skipped-tests" "$work/nowhere" >"$work/none.out" 2>&1 && status=0 || status=$?
[ "$status" -eq 1 ] && grep -q "no log of a test run in $work/nowhere/" "$work/none.out" ||
  fail ".ci/skipped-tests without a run: status $status, it said: $(cat "$work/none.out")"

# --- CI's own run (.ci/run) around its steps, each a stand-in: it prints the test command's last
# line where it has no newline, and passes where its scratch folder's path holds a space (TMPDIR);
# a background launcher that fails (a setpriv without --pdeathsig) is said in its own words.
ci=$work/ci
mkdir -p "$ci/.ci" "$ci/scripts" "$ci/bin" "$work/tmp dir"
cp -- "$source_dir/.ci/run" "$ci/.ci/"
steps() {  # FILE BODY
  printf '#!/bin/bash\n%s\n' "$2" >"$ci/$1"
  chmod 755 "$ci/$1"
}
steps .ci/debian13-build ': >"$DEBIAN13_APT_DONE"; while [ ! -e "$DEBIAN13_BUILD_AFTER" ]; do sleep 0.1; done; echo "debian 13 build: passed"'
steps scripts/run 'trap '\''mkdir -p "$XDG_DATA_HOME/zerudivu/dodezasave"; echo saved >"$XDG_DATA_HOME/zerudivu/dodezasave/globalsave.dat"; exit 0'\'' TERM
for sheet in title collection special config; do echo "【loadSprite】 filename: img/system/$sheet.png"; done
echo "【loadSprite】 filename: img/hina.png"; echo "title ready"
while :; do sleep 0.1; done'
steps scripts/test 'echo "Test project /ci/build/test"; printf "100%% tests passed, the last line"'
steps .ci/skipped-tests 'echo "skipped tests: none"'
for step in scripts/build scripts/fuzz .ci/clang-syntax; do steps "$step" "echo \"$step \$*: done\""; done
printf '#!/bin/sh\necho "setpriv: unrecognized option '"'"'--pdeathsig'"'"'" >&2\nexit 1\n' >"$ci/bin/setpriv"
chmod 755 "$ci/bin/setpriv"
mkdir -p "$work/tmp"
for row in "plain|tmp|0|the last line" "space|tmp dir|0|the last line" "old-setpriv|tmp|1|unrecognized option '--pdeathsig'"; do
  IFS='|' read -r label tmp want said <<<"$row"
  path=$PATH
  [ "$label" != old-setpriv ] || path=$ci/bin:$PATH
  (cd "$work" && env -u CI PATH="$path" TMPDIR="$work/$tmp" BUILD_JOBS=1 timeout 120 "$ci/.ci/run") >"$work/ci.out" 2>&1 &&
    status=0 || status=$?
  [ "$status" -eq "$want" ] && grep -qF -- "$said" "$work/ci.out" ||
    { fail ".ci/run ($label, TMPDIR=$work/$tmp): status $status, not $want saying \"$said\""; tail -n 15 "$work/ci.out" >&2; }
done

[ "$failed" -eq 0 ] || exit 1
echo "CI's report of the tests: every case as expected"
