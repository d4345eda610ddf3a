# qx_add_module(<Name> SOURCES ... [LIBS ...] [OUTPUT_DIR dir])
# Builds the plug-in module <Name>.aip into QX_PLUGIN_DIR: a shared library with hidden
# visibility whose only own export is PluginMain (marked in code with QX_EXPORT).
# OUTPUT_DIR puts the module elsewhere (test-only modules stay out of the plugins folder).
function(qx_add_module name)
  cmake_parse_arguments(ARG "" "OUTPUT_DIR" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_OUTPUT_DIR)
    set(ARG_OUTPUT_DIR ${QX_PLUGIN_DIR})
  endif()
  add_library(${name} MODULE ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    SUFFIX ".aip"
    OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  # Refuse undefined symbols at link time instead of at load time (not in the fuzz build,
  # where the sanitizer runtime comes with the program).
  if(NOT QX_BUILD_FUZZ)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# qx_add_test(<name> SOURCES ... [LIBS ...]): one GoogleTest binary registered with CTest.
function(qx_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # The C++ library goes before the test framework's archives: what they take from it is
  # found there, never in an object of ours that happens to hold the same template's copy
  # (a product shell's, which would bring in the whole plug-in start-up with it).
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} stdc++ GTest::gtest GTest::gtest_main
                                        GTest::gmock)
  # The fixtures several suites share (tests/support), a temporary folder of its own among them.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  # Every run goes through FailOnSkip.sh, which makes a test that skipped itself fail.
  set_target_properties(${name} PROPERTIES
    CROSSCOMPILING_EMULATOR "bash;${PROJECT_SOURCE_DIR}/cmake/FailOnSkip.sh")
  # Settings and favourites files go below the user's application-data folder: tests get
  # one of their own inside the build, never the real user's.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QX_PLUGIN_DIR=${QX_PLUGIN_DIR}"
               ENVIRONMENT_MODIFICATION "APPDATA=set:${CMAKE_BINARY_DIR}/test-appdata")
endfunction()
