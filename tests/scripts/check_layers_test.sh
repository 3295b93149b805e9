#!/usr/bin/env bash
# The layer check's part on the test programs' sources (scripts/check-layers): every .cpp a test
# program gathers keeps its code in a namespace named after it, inside an unnamed one, with only
# includes, other preprocessor lines and comments before it, and what must stay outside after the
# marker comment that says why. The real script runs in a tree of its own.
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

# Every case's file goes into one tree, beside a well-kept file; the check then runs once over
# all of them and once over the well-kept ones alone. EXPECT is "passes", or the line of PATH the
# check must name ("PATH:LINE:"), or "names" for the file alone ("PATH:").
tree=$work/tree
mkdir -p "$tree/scripts" "$tree/src/platform" "$tree/tests/core" "$tree/tests/sampledata"
cp -- "$source_dir/scripts/check-layers" "$tree/scripts/"
printf '#pragma once\n' >"$tree/src/platform/Thing.h"
{ printf '%s\n' "$includes"; wrapped kept_test 'TEST(Kept, Works) {}'; } >"$tree/tests/core/kept_test.cpp"
cases=()
check() {
  mkdir -p "$(dirname -- "$tree/$3")"
  printf '%s' "$4" >"$tree/$3"
  cases+=("$1 $2 $3")
}
fail() {
  echo "FAILED: $*" >&2
  failed=1
}
# Well kept: includes, conditions spread over lines, comments of both kinds, then the namespace.
check plain passes tests/core/plain_test.cpp "$includes"'#if defined(__linux__) && \
    defined(__x86_64__)
#define LINUX_64 1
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

"$tree/scripts/check-layers" >"$work/all.out" 2>&1 && status=0 || status=$?
[ "$status" -eq 1 ] || fail "the check over every case: status $status, not 1"
for case in "${cases[@]}"; do
  read -r label expect path <<<"$case"
  case "$expect" in
    passes) ! grep -q "^$path" "$work/all.out" || fail "$label: $path was named" ;;
    names) grep -q "^$path: " "$work/all.out" || fail "$label: $path was not named" ;;
    *) grep -q "^$path:$expect: " "$work/all.out" || fail "$label: $path:$expect was not named" ;;
  esac
done
grep -q "^tests/core/kept_test.cpp" "$work/all.out" && fail "the well-kept file was named"
for case in "${cases[@]}"; do
  read -r label expect path <<<"$case"
  [ "$expect" = passes ] || rm -- "$tree/$path"
done
"$tree/scripts/check-layers" >"$work/kept.out" 2>&1 && status=0 || status=$?
[ "$status" -eq 0 ] || fail "the check over the well-kept cases alone: status $status"
if [ "$failed" -ne 0 ]; then
  for out in all kept; do
    echo "--- the check's output over the $out cases:" >&2
    cat -- "$work/$out.out" >&2
  done
  exit 1
fi
echo "check-layers: every case as expected"
