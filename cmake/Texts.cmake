# The game's texts: texts/*.txt (UTF-8) become CP932 tables in the library dodeza_texts, one
# header per table under <build>/generated/texts/. scripts/texts.py generates them when a text
# file changes and checks, whenever a source changes, that every key the code names exists and
# that every key is named by some code; either failure stops the build with file and line.
set(TEXTS_PYTHON /usr/bin/python3)
set(TEXTS_SCRIPT ${CMAKE_SOURCE_DIR}/scripts/texts.py)
set(TEXTS_OUT ${CMAKE_BINARY_DIR}/generated)
file(GLOB TEXT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/texts/*.txt)
file(GLOB_RECURSE TEXT_USERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cpp)

set(TEXT_HEADERS ${TEXTS_OUT}/texts/Text.h)
set(TEXT_SOURCES ${TEXTS_OUT}/texts/TextTables.cpp)
foreach(file ${TEXT_FILES})
  get_filename_component(table ${file} NAME_WE)
  list(APPEND TEXT_HEADERS ${TEXTS_OUT}/texts/${table}.h)
  list(APPEND TEXT_SOURCES ${TEXTS_OUT}/texts/${table}.cpp)
endforeach()

add_custom_command(
  OUTPUT ${TEXT_HEADERS} ${TEXT_SOURCES}
  COMMAND ${TEXTS_PYTHON} ${TEXTS_SCRIPT} generate --texts ${CMAKE_SOURCE_DIR}/texts --out ${TEXTS_OUT}
  DEPENDS ${TEXT_FILES} ${TEXTS_SCRIPT}
  COMMENT "Generating the text tables from texts/"
  VERBATIM)
add_custom_command(
  OUTPUT ${TEXTS_OUT}/texts.checked
  COMMAND ${TEXTS_PYTHON} ${TEXTS_SCRIPT} check --texts ${CMAKE_SOURCE_DIR}/texts --src ${CMAKE_SOURCE_DIR}/src
          --stamp ${TEXTS_OUT}/texts.checked
  DEPENDS ${TEXT_FILES} ${TEXTS_SCRIPT} ${TEXT_USERS}
  COMMENT "Checking the text keys against src/"
  VERBATIM)
add_custom_target(dodeza_texts_checked DEPENDS ${TEXTS_OUT}/texts.checked)
# The tables' headers alone, for what reads the sources without building them (CI's clang reading).
add_custom_target(dodeza_text_headers DEPENDS ${TEXT_HEADERS})

add_library(dodeza_texts STATIC ${TEXT_SOURCES} ${TEXT_HEADERS})
target_include_directories(dodeza_texts PUBLIC ${TEXTS_OUT})
add_dependencies(dodeza_texts dodeza_texts_checked)
