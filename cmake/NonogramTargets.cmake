# Helpers shared by every folder's CMakeLists.txt.

# nonogram_library(NAME SOURCES... [LINKS targets...] [PRIVATE_LINKS targets...])
# A layer library: the target is nonogram_<NAME>, its headers are included as "NAME/file.h".
function(nonogram_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
  add_library(nonogram_${name} STATIC ${ARG_SOURCES})
  target_include_directories(nonogram_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(nonogram_${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
endfunction()

# nonogram_test(NAME SOURCES... LINKS targets...): a GoogleTest executable, one ctest test per case.
# Its main (tests/support) fails a test that let the engine catch an exception it did not expect.
function(nonogram_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock nonogram_test_main)
  target_compile_definitions(${name} PRIVATE NONOGRAM_TEST_ASSETS="${NONOGRAM_SOURCE_ASSETS}"
                                             NONOGRAM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       # One variable only: gtest_discover_tests splits a list here. ./test exports the audio one.
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen")
endfunction()
