#!/usr/bin/env bash
# The layer check (scripts/check-layers) on includes and on the test programs' sources: every .cpp
# a test program gathers keeps its code in one namespace named after it, inside an unnamed one, with
# only includes, other preprocessor lines and comments before it, and what must stay outside after
# the marker comment that says why. Then that a test program's unit keeps each file's pragmas to
# the file (cmake/TestUnits.cmake), and which files the clang check (.ci/clang-syntax) reads with
# the framework's precompiled header. The real scripts run in trees of their own.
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
cp -- "$source_dir/scripts/check-layers" "$source_dir/scripts/source_lines.py" "$tree/scripts/"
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
'"$(wrapped plain_test 'int Helper() { return 1; }
// A brace in a comment, } or in a literal, counts for nothing: /* } */
const char* kClosing = "}\"}";
char kOpening = '"'"'{'"'"';')"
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
check include-inside 8 tests/core/inside_test.cpp "$includes$(wrapped inside_test '#include <map>')"
check include-after-comment 8 tests/core/inside2_test.cpp "$includes$(wrapped inside2_test '/* A map. */ #include <map>')"
# Code after the namespace has closed.
check after-close names tests/core/after_test.cpp "$includes$(wrapped after_test '')
int Helper() { return 1; }
"
# The namespace closed and opened again, with a helper and a variable between the two.
check reopened 17 tests/core/zz_between_test.cpp "$includes$(wrapped zz_between_test 'TEST(Between, Works) {}')

static int Helper() { return 1; }
int counter = Helper();

$(wrapped zz_between_test 'TEST(Between, Again) {}')
"
# The same closed on one line, with one more brace.
check reopened-one-line 11 tests/core/reopen_test.cpp "$includes"'namespace {
namespace reopen_test {
struct Box { int w; };
} }  // namespace reopen_test, namespace
int counter = 0;
'"$(wrapped reopen_test '')"
# The same where no brace shows it: closed by digraphs, opened again by them.
check reopened-digraphs 11 tests/core/digraph_test.cpp "$includes"'namespace {
namespace digraph_test {
struct Box { int w; };
%> %>
int counter = 0;
namespace <%
namespace digraph_test <%
}  // namespace digraph_test
}  // namespace
'
# The same where braces the preprocessor drops stand for those that close and open it.
check reopened-hidden 14 tests/core/hidden_test.cpp "$includes"'namespace {
namespace hidden_test {
#if 0
{ {
#endif
}  // namespace hidden_test
}  // namespace
int counter = 0;
namespace {
namespace hidden_test {
#if 0
} }
#endif
}  // namespace hidden_test
}  // namespace
'
# Braces in each branch of a condition, as the preprocessor keeps one of them (one opening and one
# closing in each, in two files); a `using` of the file's own namespace.
check branches-opening passes tests/core/opening_test.cpp "$includes$(wrapped opening_test '#if defined(__linux__)
int Twice(int a) {
#else
int Twice(long a) {
#endif
  return static_cast<int>(2 * a);
}
TEST(Opening, Works) {
  using namespace opening_test;
  EXPECT_EQ(Twice(1), 2);
}')"
check branches-closing passes tests/core/closing_test.cpp "$includes$(wrapped closing_test 'int Half(int a) {
#if defined(__linux__)
  return a / 2; }
#else
  return a >> 1; }
#endif
TEST(Closing, Works) { EXPECT_EQ(Half(2), 1); }')"
# A comment that goes on past the line of an include.
check comment-after-include passes tests/core/trailing_test.cpp '#include <gtest/gtest.h>  /* the framework: its
   macros, and the printers of the values they compare */
#include <vector>  /* the tests'"'"' lists
*/

'"$(wrapped trailing_test 'TEST(Trailing, Works) {}')"
# A file name that is no identifier: its namespace is the name with a `_` for each run of what
# cannot be in one (and a `_` before a leading digit).
check dashed-name passes tests/core/dash-name_test.cpp "$includes$(wrapped dash_name_test 'TEST(Dash, Works) {}')"
check digit-name passes tests/core/2d.draw_test.cpp "$includes$(wrapped _2d_draw_test 'TEST(Digit, Works) {}')"
check dashed-unwrapped 5 tests/core/bad-name_test.cpp "$includes"'int Helper() { return 1; }
'
# An include that climbs a layer after a comment on its line, or at the end of one.
check climbs passes src/core/Low.cpp '#include "platform/Thing.h"
'
check climbs-after-comment 1 src/core/After.cpp '/* The game, from below. */ #include "game/Game.h"
'
check climbs-after-long-comment 2 src/core/Long.cpp '/* The game,
   from below. */ #include "game/Game.h"
'
# A namespace named after another file.
check other-name 5 tests/core/renamed_test.cpp "$includes$(wrapped other_test 'int Helper() { return 1; }')"
# The sample walks' helpers are a library of their own, compiled file by file: not gathered.
check sample-library passes tests/sampledata/WalkHelpers.cpp "$includes"'int Helper() { return 1; }
'
check sample-test 5 tests/sampledata/sample_x_test.cpp "$includes"'int Helper() { return 1; }
'
# Pragmas that push and pop the warnings or the packing of structures, by `#pragma` or `_Pragma`,
# each popped in the file, clang's under its own condition; one in a literal or a comment is none.
check pragmas-balanced passes tests/core/balanced_test.cpp "$includes"'#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-variable"
#  pragma  pack ( push, 1 )
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-variable"
#pragma clang diagnostic pop
#endif
// #pragma GCC diagnostic push
'"$(wrapped balanced_test '_Pragma("GCC diagnostic push") _Pragma("pack(push, 4)")
const char* kText = "_Pragma(\"pack(push)\") #pragma GCC diagnostic push";
_Pragma("pack(pop)") _Pragma(L"GCC diagnostic pop")
#pragma pack(pop)
#pragma GCC diagnostic pop')"
# Pushed and never popped, after what the push keeps: the unit's pop would pop the file's push and
# bring back what it set, in the next file.
check ignored-then-pushed 6 tests/core/ignored_pushed_test.cpp "$includes"'#pragma GCC diagnostic ignored "-Wunused-variable"
#pragma GCC diagnostic push
'"$(wrapped ignored_pushed_test '')"
check packed-then-pushed 6 tests/core/packed_pushed_test.cpp "$includes"'#pragma pack(1)
#pragma pack(push, 4)
'"$(wrapped packed_pushed_test 'struct Mixed { char c; int i; };')"
check operator-pushed 9 tests/core/operator_pushed_test.cpp "$includes$(wrapped operator_pushed_test '_Pragma("GCC diagnostic ignored \"-Wunused-variable\"")
_Pragma("GCC diagnostic push")')"
check clang-pushed 7 tests/core/clang_pushed_test.cpp "$includes"'#ifdef __clang__
#pragma clang diagnostic ignored "-Wunused-variable"
#pragma clang diagnostic push
#endif
'"$(wrapped clang_pushed_test '')"
# Popped before it is pushed: the file's pop pops the unit's push, as many pushes as pops or not.
check popped-then-pushed 5 tests/core/popped_pushed_test.cpp "$includes"'#pragma GCC diagnostic pop
#pragma GCC diagnostic ignored "-Wunused-variable"
#pragma GCC diagnostic push
#pragma GCC diagnostic pop
'"$(wrapped popped_pushed_test '')"
check pack-popped 5 tests/core/pack_popped_test.cpp "$includes"'#pragma pack(pop)
#pragma pack(1)
'"$(wrapped pack_popped_test '')"
# GCC's push popped by clang's pop, which GCC does not read.
check popped-for-clang-alone 5 tests/core/clang_pop_test.cpp "$includes"'#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-variable"
#pragma clang diagnostic pop
'"$(wrapped clang_pop_test '')"
# Each compiler reads only the branches of a condition it keeps: GCC defines __GNUC__ and not
# __clang__, clang both; `#if 0` is read by neither. clang's push under its condition, GCC's in the
# other branch, and one pop of GCC's pops either, as the developer's guide advises.
check compiler-branches passes tests/core/compiler_branches_test.cpp "$includes"'#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-variable"
#else
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-variable"
#endif
#if 0
#pragma pack(push, 1)
#elif defined(__GNUC__) && !defined(__clang__)
#pragma pack(push, 2)
#elif 1
#pragma pack(push, 4)
#else
#pragma pack(pop)
#endif
'"$(wrapped compiler_branches_test '#pragma pack(pop)
#pragma GCC diagnostic pop')"
# A pop neither compiler reads, under `#if 0`, leaves the push unpopped.
check dead-pop 6 tests/core/dead_pop_test.cpp "$includes"'#pragma pack(1)
#pragma pack(push, 4)
#if 0
#pragma pack(pop)
#endif
'"$(wrapped dead_pop_test '')"
# GCC's push under GCC's own condition: clang pops what it never pushed.
check gcc-alone-pushed 9 tests/core/gcc_alone_test.cpp "$includes"'#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#endif
#pragma GCC diagnostic ignored "-Wunused-variable"
#pragma GCC diagnostic pop
'"$(wrapped gcc_alone_test '')"
grep_as_clang=tests/core/gcc_alone_test.cpp:9
# A condition neither compiler decides (the build's own macro) may go either way: a push under it
# is popped under the same condition, or the file fails where it does not hold.
check undecided-paired passes tests/core/undecided_paired_test.cpp "$includes"'#if defined(DODEZA_PACKED) || DODEZA_LEVEL
#pragma pack(push, 1)
#endif
'"$(wrapped undecided_paired_test 'struct Mixed { char c; int i; };
#if defined(DODEZA_PACKED) || DODEZA_LEVEL
#pragma pack(pop)
#endif')"
check undecided-popped 8 tests/core/undecided_popped_test.cpp "$includes"'#ifdef DODEZA_PACKED
#pragma pack(push, 1)
#endif
#pragma pack(pop)
'"$(wrapped undecided_popped_test '')"
# A push or pop in a macro acts where the macro is used, once or many times or never: the check
# cannot count it, and refuses it where it is defined (here one used and never popped, beside the
# pop's macro never used, which would balance it by the count of where each is written).
check macro-pushed 6 tests/core/macro_pushed_test.cpp "$includes"'#pragma pack(1)
#define PACK_FOUR _Pragma("pack(push, 4)")
#define UNPACK _Pragma("pack(pop)")
'"$(wrapped macro_pushed_test 'PACK_FOUR
struct Mixed { char c; int i; };')"
check macro-popped 6 tests/core/macro_popped_test.cpp "$includes"'#pragma GCC diagnostic push
#define QUIET(x) _Pragma("GCC diagnostic pop") x
#pragma GCC diagnostic pop
'"$(wrapped macro_popped_test '')"
# One under `#if 0` is read by neither compiler.
check macro-dead passes tests/core/macro_dead_test.cpp "$includes"'#if 0
#define PACK_FOUR _Pragma("pack(push, 4)")
#endif
'"$(wrapped macro_dead_test '')"
# Conditions neither compiler decides that enclose no push or pop leave the count alike whichever
# way they go: eleven of them (an optional include each) beside one balanced push and pop pass.
check undecided-many passes tests/core/undecided_many_test.cpp "$includes$(for n in $(seq 11); do
  printf '#ifdef FEATURE_%s\n#include "feature_%s.h"\n#endif\n' "$n" "$n"; done)"'
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-variable"
#pragma GCC diagnostic pop
'"$(wrapped undecided_many_test '')"
# A source a test file includes by a path from its own folder is read in its unit too (the fuzz
# targets' sources): it pops what it pushes, as a file does.
check included-source 2 fuzz/packed_reader.cpp '// A reader the fuzz target and its replay test share.
#pragma pack(push, 1)
struct Packed { char c; int i; };
'
check includes-source passes tests/fuzz/packed_replay_test.cpp "$includes"'#include "../../fuzz/packed_reader.cpp"
'"$(wrapped packed_replay_test '')"
# The test files' headers are read in their units too: each pops what it pushes, as a file does.
check header-pushed 2 tests/support/Packed.h '#pragma once
#pragma pack(push, 1)
struct Packed { char c; int i; };
'
check header-balanced passes tests/core/Balanced.h '#pragma once
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-variable"
#pragma GCC diagnostic pop
'
check header-macro 2 tests/support/Quiet.hpp '#pragma once
#define QUIET_PUSH _Pragma("GCC diagnostic push")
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
# Which compiler reads it so, where only one does.
grep -q "^$grep_as_clang: .*(as clang reads it)$" "$work/all.out" || fail "gcc-alone-pushed: not said to be clang's reading"
# The namespace a file of a name that is no identifier is told to open is one.
grep -q "^  namespace bad_name_test {" "$work/all.out" || fail "bad-name_test.cpp was not told to open namespace bad_name_test"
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
fi

# --- A test program's unit keeps each file's warnings and packing to the file: whatever pragma a
# file leaves set (by `#pragma` or `_Pragma`, for GCC or for clang, pushed and not popped, popped
# and not pushed), the file after it in its unit is still warned of its unused variable, and its
# structure packed as ever, unless the compiler warns of that pragma itself (which warnings as
# errors, in CI, refuse) or check-layers refuses the file (what it pushed after setting it, the
# unit's pop brings back, and no compiler says so). Each row's file is compiled in a unit of its own
# before that file, by the units' own settings (cmake/TestUnits.cmake), the framework's header that
# comes first in each a blank stand-in; with GCC, and with clang where it is installed. What the
# compiler says of a unit is kept beside its object (OBJECT.said).
units=$work/units
mkdir -p "$units/stand-in/gtest"
: >"$units/stand-in/gtest/gtest.h"
cat >"$units/keep" <<'STANDIN'
#!/bin/sh
previous= object=
for arg in "$@"; do
  [ "$previous" != -o ] || object=$arg
  previous=$arg
done
"$@" 2>"$object.said"
STANDIN
chmod 755 "$units/keep"
rows=()
leaves() {  # ROW LINES...
  printf '%s\n' "${@:2}" >"$units/$1.cpp"
  rows+=("$1")
}
leaves nothing '// Sets nothing.'
leaves ignored '#pragma GCC diagnostic ignored "-Wunused-variable"'
leaves ignored-for-clang '#pragma clang diagnostic ignored "-Wunused-variable"'
leaves pushed '#pragma GCC diagnostic push' '#pragma GCC diagnostic ignored "-Wunused-variable"'
leaves popped '#pragma GCC diagnostic pop' '#pragma GCC diagnostic ignored "-Wunused-variable"'
leaves operator '_Pragma("GCC diagnostic ignored \"-Wunused-variable\"")'
leaves clang-around-gcc '#pragma clang diagnostic push' '#pragma GCC diagnostic ignored "-Wunused-variable"' \
  '#pragma clang diagnostic pop'
leaves packed '#pragma pack(1)'
leaves packed-pushed '#pragma pack(push, 1)'
leaves ignored-then-pushed '#pragma GCC diagnostic ignored "-Wunused-variable"' '#pragma GCC diagnostic push'
leaves packed-then-pushed '#pragma pack(1)' '#pragma pack(push, 4)'
leaves macro-pushed '#define PACK_FOUR _Pragma("pack(push, 4)")' '#define UNPACK _Pragma("pack(pop)")' \
  '#pragma pack(1)' 'PACK_FOUR'
leaves dead-pop '#pragma pack(1)' '#pragma pack(push, 4)' '#if 0' '#pragma pack(pop)' '#endif'
printf '%s\n' 'int Unused() {' '  int unused = 0;' '  return 1;' '}' 'struct Mixed { char c; int i; };' \
  'static_assert(sizeof(Mixed) == 2 * sizeof(int), "packed by the file before it");' >"$units/after.cpp"
{
  printf 'cmake_minimum_required(VERSION 3.22)\nproject(units CXX)\ninclude("%s/cmake/TestUnits.cmake")\n' "$source_dir"
  for row in "${rows[@]}"; do
    printf 'add_library(%s OBJECT %s.cpp after.cpp)\ndodeza_test_units(%s)\n' "$row" "$row" "$row"
    printf 'target_compile_options(%s PRIVATE -Wall -Wextra)\n' "$row"
    printf 'target_include_directories(%s BEFORE PRIVATE stand-in)\n' "$row"
  done
} >"$units/CMakeLists.txt"
# What check-layers says of each row's file, as a test source of its own.
mkdir -p "$units/check/scripts" "$units/check/src" "$units/check/tests/core"
cp -- "$source_dir/scripts/check-layers" "$source_dir/scripts/source_lines.py" "$units/check/scripts/"
for row in "${rows[@]}"; do cp -- "$units/$row.cpp" "$units/check/tests/core/"; done
"$units/check/scripts/check-layers" >"$work/units-check.out" 2>&1 || true
compilers=(g++)
if command -v clang++ >/dev/null; then compilers+=(clang++); else echo "(the units read by clang: clang++ is not installed here; not tested)"; fi
for compiler in "${compilers[@]}"; do
  build=$units/build-$compiler
  CXX=$compiler cmake -S "$units" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER="$units/keep" \
    >"$work/units.out" 2>&1 || { fail "the units' project with $compiler did not configure"; cat "$work/units.out" >&2; continue; }
  cmake --build "$build" -j 3 -- -k 0 >"$work/units.out" 2>&1 || true
  for row in "${rows[@]}"; do
    said=$build/CMakeFiles/$row.dir/Unity/unity_0_cxx.cxx.o.said
    [ -f "$said" ] || { fail "$compiler did not compile the unit of $row"; cat "$work/units.out" >&2; continue; }
    if ! grep -q "after.cpp:2:[0-9]*: warning: unused variable" "$said" || grep -q "after.cpp:[0-9]*:[0-9]*: error" "$said"; then
      grep -q "warning: .*pragma" "$said" || grep -q "^tests/core/$row.cpp:[0-9]*: \(#pragma\|_Pragma\)" "$work/units-check.out" ||
        { fail "$compiler, a file that leaves $row: the file after it in its unit lost its warning or its packing," \
            "and neither the compiler nor check-layers says so"; cat "$said" >&2; }
    fi
  done
done

# --- The clang check reads a test file with the framework's header precompiled only where the
# file reads that header first, as the preprocessor sees it: a file whose first directive follows
# a comment on its line would otherwise pass with the framework read before it, and fail alone.
# Its steps are stand-ins (the install step, cmake, and a compiler that notes what it reads and
# whether with the precompiled header); the unit and its command are as CMake writes them.
clang=$work/clang
mkdir -p "$clang/.ci" "$clang/scripts" "$clang/bin" "$clang/tests/core"
cp -- "$source_dir/.ci/clang-syntax" "$clang/.ci/"
cp -- "$source_dir/scripts/build-folder.sh" "$source_dir/scripts/source_lines.py" "$clang/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$clang/scripts/install-deps"
cat >"$clang/bin/compiler" <<'STANDIN'
#!/bin/sh
# Notes the source it reads, and "framework" where the precompiled header stands in for the
# framework's, "alone" where not.
header=alone source= previous=
for arg in "$@"; do
  [ "$arg" != -include-pch ] || header=framework
  [ "$previous" != -c ] || source=$arg
  previous=$arg
done
case " $* " in *" -fsyntax-only "*) echo "$source $header" >>"$READS" ;; esac
STANDIN
cat >"$clang/bin/cmake" <<'STANDIN'
#!/bin/sh
# Configures: writes the unit of every file in tests/core/ and the command that compiles it.
[ "$1" != --build ] || exit 0
while [ "$1" != -B ]; do shift; done
build=$PWD/$2
unit=$build/CMakeFiles/test_core.dir/Unity/unity_0_cxx.cxx
mkdir -p "$(dirname "$unit")"
printf '/* generated by CMake */\n\n' >"$unit"
for source in "$PWD"/tests/core/*.cpp; do
  printf '#include <gtest/gtest.h>\n/* NOLINTNEXTLINE(bugprone-suspicious-include) */\n#include "%s"\n\n' "$source" >>"$unit"
done
printf '[{"directory": "%s", "command": "%s -Wall -o unity.o -c %s", "file": "%s"}]\n' \
  "$build" "$(dirname "$0")/compiler" "$unit" "$unit" >"$build/compile_commands.json"
STANDIN
chmod 755 "$clang"/.ci/* "$clang"/scripts/* "$clang"/bin/*
# FILE, and how it must be read: "framework" (with the precompiled header) or "alone".
reads=(
  "tests/core/framework_test.cpp framework"
  "tests/core/syswm_test.cpp alone"
  "tests/core/long_comment_test.cpp alone"
  "tests/core/first_test.cpp alone"
)
# The framework's header first, after comments.
printf '// What it tests.\n/* Over\n   two lines. */\n#include <gtest/gtest.h>\n' >"$clang/tests/core/framework_test.cpp"
# A header of the system's first, after a comment on its line.
printf '/* What a window tells of itself. */ #include <SDL_syswm.h>\n#include <gtest/gtest.h>\n' \
  >"$clang/tests/core/syswm_test.cpp"
# The same after a comment that ends on its line.
printf '/* What a window\n   tells of itself. */ #include <SDL_syswm.h>\n#include <gtest/gtest.h>\n' \
  >"$clang/tests/core/long_comment_test.cpp"
# Another header first.
printf '#include <vector>\n#include <gtest/gtest.h>\n' >"$clang/tests/core/first_test.cpp"
: >"$work/reads"
(cd "$work" && env PATH="$clang/bin:$PATH" READS="$work/reads" BUILD_JOBS=2 "$clang/.ci/clang-syntax") \
  >"$work/clang.out" 2>&1 && status=0 || status=$?
[ "$status" -eq 0 ] || fail ".ci/clang-syntax: status $status"
! grep -q "/Unity/" "$work/reads" || fail "the unit was read, which GCC's builds read (each of its files is read alone)"
for read in "${reads[@]}"; do
  grep -qx "$clang/$read" "$work/reads" || fail ".ci/clang-syntax did not read $read"
done
if [ "$failed" -ne 0 ]; then
  echo "--- .ci/clang-syntax said:" >&2
  cat -- "$work/clang.out" >&2
  echo "--- and read:" >&2
  cat -- "$work/reads" >&2
  exit 1
fi
echo "check-layers, .ci/clang-syntax: every case as expected"
