# The sample data set: generated beside the program into sample/ whenever the generator, its
# manifests or the game's texts change; scripts/run starts the game on it.
find_program(SAMPLE_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
file(GLOB_RECURSE SAMPLE_INPUTS CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/scripts/sampledata/*.py ${CMAKE_SOURCE_DIR}/texts/*.txt)
set(SAMPLE_DIR ${CMAKE_BINARY_DIR}/sample)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/sample.stamp
  COMMAND ${SAMPLE_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/sampledata/generate.py ${SAMPLE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/sample.stamp
  DEPENDS ${SAMPLE_INPUTS}
  COMMENT "Generating the sample data set"
  VERBATIM)
add_custom_target(sample_data ALL DEPENDS ${CMAKE_BINARY_DIR}/sample.stamp)

if(DODEZA_TESTS)
  # The manifests must cover every file and object kind the source names.
  add_test(NAME sampledata_manifest
    COMMAND ${SAMPLE_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/sampledata/generate.py --check)
endif()

# The end-to-end walks: the real game, headless, on the sample set.
if(DODEZA_TESTS AND TARGET dodeza_test_support)
  file(GLOB SAMPLE_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/sampledata/*.cpp)
  if(SAMPLE_TEST_SOURCES)
    add_executable(test_sampledata ${SAMPLE_TEST_SOURCES})
    target_link_libraries(test_sampledata PRIVATE dodeza_test_support GTest::gtest_main)
    target_compile_definitions(test_sampledata PRIVATE DODEZA_SAMPLE_DIR="${SAMPLE_DIR}")
    add_dependencies(test_sampledata sample_data)
    add_test(NAME sampledata COMMAND test_sampledata --gtest_brief=1)
    set_tests_properties(sampledata PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  endif()
endif()

# The benchmark of the real game's frames drives it on the sample set as the walks do.
if(TARGET bench_scenes_bench)
  target_sources(bench_scenes_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/sampledata/SampleGame.cpp)
  target_compile_definitions(bench_scenes_bench PRIVATE DODEZA_SAMPLE_DIR="${SAMPLE_DIR}")
  add_dependencies(bench_scenes_bench sample_data)
endif()
