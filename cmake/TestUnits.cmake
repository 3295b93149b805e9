# The test programs compile their files sixteen to a unit: the framework's templates and the game's
# inline code are then made once a unit rather than once a file, which more than halves what
# building the tests costs (two units of eight cost half as much again as one of sixteen). The
# framework's header and the heaviest standard ones are then read once a unit, from a precompiled
# header in the sanitizer build (CMakeLists.txt says why only there). So that files
# sharing a unit cannot meet, each keeps its names in a namespace named after it, inside an unnamed
# one (scripts/check-layers sees to it).
# The framework's header comes first in each unit, as it would in a file of its own, so that no
# macro a file before it brought in (X11's None, say) reaches it. Each file is read between a push
# and a pop of the warnings and of the packing of structures, so that a warning it turns off, or a
# packing it sets, by `#pragma` or `_Pragma`, ends with it, in GCC and clang alike. That holds only
# where the file pops each push of its own and nothing else: a file that turns a warning off and
# then pushes has the unit's pop bring the warning's loss back, in the next file, and neither
# compiler says a word of it (nor GCC of a `pack(push)` left so), so scripts/check-layers counts
# each file's pushes against its pops.
function(dodeza_test_units target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16
    UNITY_BUILD_CODE_BEFORE_INCLUDE "#include <gtest/gtest.h>\n#pragma GCC diagnostic push\n#pragma pack(push)"
    UNITY_BUILD_CODE_AFTER_INCLUDE "#pragma pack(pop)\n#pragma GCC diagnostic pop")
endfunction()
