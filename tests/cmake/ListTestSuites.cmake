# Run by sprig_add_test_suites after a build (cmake -P): lists the suites of TEST_EXECUTABLE
# and writes TEST_FILE, one add_test per suite named TEST_PREFIX<suite>, with TEST_LABELS
# and TEST_TIMEOUT (may be empty) as its properties.
execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${TEST_WORKING_DIR}"
  TIMEOUT 60
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${errors}")
endif()

# Suite lines start in the first column ("Suite." or "Prefix/Suite.  # TypeParam = ..."); test
# lines are indented. Anything else on stdout (gtest_main's greeting) has no such form.
string(REGEX MATCHALL "(^|\n)[A-Za-z_][A-Za-z0-9_/]*\\." suite_lines "${listing}")
set(content "")
set(count 0)
foreach(line IN LISTS suite_lines)
  string(STRIP "${line}" suite)
  string(REGEX REPLACE "\\.$" "" suite "${suite}")
  if(suite MATCHES "^DISABLED_")
    continue()
  endif()
  set(name "${TEST_PREFIX}${suite}")
  string(APPEND content
    "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES\n"
    "  WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==]\n"
    "  LABELS [==[${TEST_LABELS}]==]")
  if(NOT "${TEST_TIMEOUT}" STREQUAL "")
    string(APPEND content " TIMEOUT ${TEST_TIMEOUT}")
  endif()
  # Suites that start real servers take longest: a fresh build dir has no timings yet, so
  # ctest is told to start them first and the run does not wait on one of them at the end.
  if("${TEST_LABELS}" MATCHES "integration")
    string(APPEND content " COST 100")
  endif()
  string(APPEND content ")\n")
  math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} lists no test suite:\n${listing}")
endif()
file(WRITE "${TEST_FILE}" "${content}")
