# sprig_add_test_suites(TARGET NAME_PREFIX [LABELS ...] [TIMEOUT seconds])
#
# One ctest test per GoogleTest suite of the binary, all of the suite's tests in one process
# (--gtest_filter=Suite.*), so that what a suite sets up once is shared by its tests. The
# suites are listed after every build of the binary (--gtest_list_tests) into a file that
# ctest reads through the directory's TEST_INCLUDE_FILES.
set(SPRIG_LIST_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ListTestSuites.cmake)

function(sprig_add_test_suites target prefix)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "TIMEOUT" "LABELS")
  set(suites_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
      -D "TEST_EXECUTABLE=$<TARGET_FILE:${target}>"
      -D "TEST_FILE=${suites_file}"
      -D "TEST_PREFIX=${prefix}"
      -D "TEST_LABELS=${arg_LABELS}"
      -D "TEST_TIMEOUT=${arg_TIMEOUT}"
      -D "TEST_WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}"
      -P ${SPRIG_LIST_TEST_SUITES_SCRIPT}
    BYPRODUCTS ${suites_file}
    VERBATIM)
  # Before the first build there is nothing to list: a test that fails says so.
  file(WRITE ${include_file}
    "if(EXISTS \"${suites_file}\")\n"
    "  include(\"${suites_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
