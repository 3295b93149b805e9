#!/usr/bin/env bash
# The layer check's part on the test programs' sources (scripts/check-layers): every .cpp a test
# program gathers keeps its code in a namespace named after it, inside an unnamed one, with only
# includes, other preprocessor lines and comments before it, and what must stay outside after the
# marker comment that says why. Each case runs the real script in a tree of its own holding one
# well-kept file and the case's file.
set -euo pipefail
source_dir=$(cd -- "$(dirname -- "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
failed=0

wrapped() {  # STEM BODY: a file's namespace around BODY
  printf 'namespace {\nnamespace %s {\n\n%s\n\n}  // namespace %s\n}  // namespace\n' "$1" "$2" "$1"
}
includes='// What the file tests.
#include <gtest/gtest.h>

#include <vector>
'

# Runs the check on a tree holding PATH with the text TEXT; EXPECT is "passes" or the line of
# PATH the check must name ("PATH:LINE:"), or "names" for the file alone ("PATH:").
check() {
  local label=$1 expect=$2 path=$3 text=$4 tree=$work/$1 status
  mkdir -p "$tree/scripts" "$tree/src/platform" "$tree/tests/core" "$tree/tests/sampledata" "$(dirname -- "$tree/$path")"
  cp -- "$source_dir/scripts/check-layers" "$tree/scripts/"
  printf '#pragma once\n' >"$tree/src/platform/Thing.h"
  { printf '%s\n' "$includes"; wrapped kept_test 'TEST(Kept, Works) {}'; } >"$tree/tests/core/kept_test.cpp"
  printf '%s' "$text" >"$tree/$path"
  "$tree/scripts/check-layers" >"$work/$label.out" 2>&1 && status=0 || status=$?
  case "$expect" in
    passes) [ "$status" -eq 0 ] || fail "$label: the check failed" ;;
    names) [ "$status" -eq 1 ] && grep -q "^$path: " "$work/$label.out" || fail "$label: status $status, $path not named" ;;
    *) [ "$status" -eq 1 ] && grep -q "^$path:$expect: " "$work/$label.out" || fail "$label: status $status, $path:$expect not named" ;;
  esac
  if [ "$expect" != passes ] && grep -q "^tests/core/kept_test.cpp" "$work/$label.out"; then
    fail "$label: the well-kept file was named"
  fi
}
fail() {
  echo "FAILED: $*" >&2
  echo "--- the check's output:" >&2
  cat -- "$work/$label.out" >&2
  failed=1
}

# Well kept: includes, conditions spread over lines, comments of both kinds, then the namespace.
check plain passes tests/core/plain_test.cpp "$includes"'#if defined(__SANITIZE_ADDRESS__) && \
    defined(__linux__)
#define SANITIZED 1
#endif
/* A block comment
   over two lines. */
'"$(wrapped plain_test 'int Helper() { return 1; }')"
# A helper before the namespace, which would meet a neighbour's of the same name in its unit.
check static-helper 5 tests/core/static_test.cpp "$includes"'static int Helper() { return 1; }

'"$(wrapped static_test 'TEST(Static, Works) { EXPECT_EQ(Helper(), 1); }')"
# A loose helpers file: the test program's glob gathers it as it does the tests.
check loose-helpers 5 tests/core/loose_helpers.cpp "$includes"'int Helper() { return 1; }
'
# A loose helpers file in a folder of the program's, kept as a test file is.
check loose-helpers-wrapped passes tests/stage/worlds/loose_helpers.cpp "$includes$(wrapped loose_helpers 'int Helper() { return 1; }')"
# A helper in a folder below the program's own.
check nested-helper 5 tests/stage/worlds/nested_test.cpp "$includes"'int Helper() { return 1; }
'"$(wrapped nested_test '')"
# What must stay outside, after the marker that says why (an operator that argument-dependent
# lookup finds only beside its type, a variable of the C library's).
check marked passes tests/core/marked_test.cpp "$includes"'// Outside the file'"'"'s namespace: the framework finds these operators only beside `Box`.
static bool operator==(const Box& a, const Box& b) { return a.w == b.w; }
extern char** environ;

'"$(wrapped marked_test 'TEST(Marked, Works) {}')"
# A plain comment is no marker.
check unmarked 6 tests/core/unmarked_test.cpp "$includes"'// These operators compare boxes.
static bool operator==(const Box& a, const Box& b) { return a.w == b.w; }

'"$(wrapped unmarked_test 'TEST(Unmarked, Works) {}')"
# The shared definitions of a fixture's header, all marked, need no namespace.
check marked-fixture passes tests/core/BoxFixture.cpp "$includes"'// Outside the file'"'"'s namespace: the definitions of what BoxFixture.h declares.
void BoxTest::SetUp() {}
'
# Included inside the namespace, the header's names would be the file's own.
check include-inside names tests/core/inside_test.cpp "$includes$(wrapped inside_test '#include <map>')"
# Code after the namespace has closed.
check after-close names tests/core/after_test.cpp "$includes$(wrapped after_test '')
int Helper() { return 1; }
"
# A namespace named after another file.
check other-name 5 tests/core/renamed_test.cpp "$includes$(wrapped other_test 'int Helper() { return 1; }')"
# The sample walks' helpers are a library of their own, compiled file by file: not gathered.
check sample-library passes tests/sampledata/WalkHelpers.cpp "$includes"'int Helper() { return 1; }
'
check sample-test 5 tests/sampledata/sample_x_test.cpp "$includes"'int Helper() { return 1; }
'

[ "$failed" -eq 0 ] || exit 1
echo "check-layers: every case as expected"
