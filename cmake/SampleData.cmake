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
  set_tests_properties(sampledata_manifest PROPERTIES COST ${DODEZA_TEST_COST_sampledata_manifest}
    TIMEOUT ${DODEZA_TEST_TIMEOUT_sampledata_manifest})
endif()

# The end-to-end walks: the real game, headless, on the sample set. Each walk is an entry of its
# own (found in the program when ctest starts), so the walks run side by side.
if(DODEZA_TESTS AND TARGET dodeza_test_support)
  # The game on the sample set (SampleGame), for the walks and the benchmarks. Only its own source
  # reads the folder's name.
  add_library(dodeza_sample_game STATIC ${CMAKE_SOURCE_DIR}/tests/sampledata/SampleGame.cpp
    ${CMAKE_SOURCE_DIR}/tests/sampledata/BlankDraws.cpp)
  target_link_libraries(dodeza_sample_game PUBLIC dodeza_test_support)
  # The blank-draw watch looks at every quad of every frame: unoptimised it would cost a walk more
  # than the game's own frames do.
  set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/sampledata/BlankDraws.cpp PROPERTIES COMPILE_OPTIONS -O2)
  target_compile_definitions(dodeza_sample_game PRIVATE DODEZA_SAMPLE_DIR="${SAMPLE_DIR}")
  add_dependencies(dodeza_sample_game sample_data)
  foreach(src ${BENCH_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    target_link_libraries(bench_${name} PRIVATE dodeza_sample_game)
  endforeach()
  file(GLOB SAMPLE_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/sampledata/*_test.cpp)
  if(SAMPLE_TEST_SOURCES)
    dodeza_test_program(test_sampledata ${SAMPLE_TEST_SOURCES})
    target_link_libraries(test_sampledata PRIVATE dodeza_sample_game)
    add_dependencies(tests sample_data)
    include(GoogleTest)
    gtest_discover_tests(test_sampledata
      TEST_PREFIX sampledata.
      EXTRA_ARGS --gtest_brief=1
      # Pictures only, which the test command's environment never asks for: scripts/screenshots
      # runs them.
      TEST_FILTER -SamplePictures.*
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      TEST_LIST sample_walks)
    # The walks get the environment of every other entry, and a time bound. The discovery's own PROPERTIES would
    # split these lists apart, so a script that ctest reads after it sets them on the walks found.
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/sample_walks_properties.cmake CONTENT
      "set_tests_properties(\${sample_walks} PROPERTIES ENVIRONMENT \"${DODEZA_TEST_ENVIRONMENT}\"
  ENVIRONMENT_MODIFICATION \"${DODEZA_TEST_ENVIRONMENT_CHANGES}\" COST ${DODEZA_TEST_COST_sampledata}
  TIMEOUT ${DODEZA_TEST_TIMEOUT_sampledata})\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/sample_walks_properties.cmake)
  endif()
endif()
