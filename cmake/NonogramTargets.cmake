# Helpers shared by every folder's CMakeLists.txt.

# nonogram_expose_headers(TARGET NAME SCOPE): makes the calling folder's headers, and only them,
# includable as "<folder under src>/file.h" by the target and by whatever links it. The include
# root is a build-tree folder holding one link named after the source folder, so a library that
# includes a header of a library it does not link fails to compile. A subfolder with its own
# CMakeLists.txt is another library (model/data, platform/<part>) and stays out: then the link
# folder is a real folder of links to the other subfolders and the headers.
function(nonogram_expose_headers target name scope)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  # Rebuilt on every configure so a removed or renamed entry leaves no stale link (the removal
  # deletes the links themselves, never what they point at).
  file(REMOVE_RECURSE ${root})
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  set(own_entries)
  set(has_sub_library FALSE)
  foreach(entry IN LISTS entries)
    get_filename_component(entry_name ${entry} NAME)
    if(IS_DIRECTORY ${entry} AND EXISTS ${entry}/CMakeLists.txt)
      set(has_sub_library TRUE)
    elseif(IS_DIRECTORY ${entry} OR entry_name MATCHES "\\.(h|hpp)$")
      list(APPEND own_entries ${entry})
    endif()
  endforeach()
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(has_sub_library)
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(entry IN LISTS own_entries)
      get_filename_component(entry_name ${entry} NAME)
      file(CREATE_LINK ${entry} ${root}/${folder}/${entry_name} SYMBOLIC)
    endforeach()
  else()
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# nonogram_library(NAME [SOURCES...] [LINKS targets...] [PRIVATE_LINKS targets...])
# A library: the target is nonogram_<NAME>, its headers are included as "<folder>/file.h" with
# <folder> its place under src/. LINKS are public (a header of this library may include them);
# PRIVATE_LINKS serve its own sources only. Without SOURCES it is a header-only library.
# scripts/check-includes.py reads these calls: keep LINKS lists literal target names.
function(nonogram_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
  if(ARG_SOURCES)
    add_library(nonogram_${name} STATIC ${ARG_SOURCES})
    nonogram_expose_headers(nonogram_${name} ${name} PUBLIC)
    target_link_libraries(nonogram_${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  else()
    add_library(nonogram_${name} INTERFACE)
    nonogram_expose_headers(nonogram_${name} ${name} INTERFACE)
    target_link_libraries(nonogram_${name} INTERFACE ${ARG_LINKS})
  endif()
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
