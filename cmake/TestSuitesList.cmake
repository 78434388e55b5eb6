# Writes OX_SUITES_FILE: one add_test per suite that OX_SUITES_EXECUTABLE lists (per test with
# OX_SUITES_EACH_TEST). Included by the file ox_add_test_suites generates (see TestSuites.cmake),
# when CTest starts.
#
# `--gtest_list_tests` prints each suite as a line of its own ending in "." (a typed suite adds
# "  # TypeParam = ..."), followed by its tests indented by two spaces (a parameterised test
# adds "  # GetParam() = ...").
execute_process(
  COMMAND "${OX_SUITES_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${OX_SUITES_WORKING_DIR}"
  TIMEOUT 60
  RESULT_VARIABLE list_result
  OUTPUT_VARIABLE list_output
  ERROR_VARIABLE list_error)
if(NOT list_result EQUAL 0)
  message(FATAL_ERROR "Listing the test suites of ${OX_SUITES_EXECUTABLE} failed (${list_result}):\n${list_output}${list_error}")
endif()

set(script "")
# The long tests of an EACH_TEST executable start first, while CTest has no times of its own yet
# (a fresh build folder): the short suites then fill the cores around them instead of leaving
# one long test to run on at the end.
if(OX_SUITES_EACH_TEST)
  set(cost 100)
else()
  set(cost 0)
endif()
# A suite whose name ends in "Long" (say "Story/StoryAtHumanPaceLong") also gets the label
# long_play, which `make test` leaves out: runs too long for every submission, run on their own
# with `ctest -L long_play` (docs/testing.md). Found without a regular expression: a match would
# overwrite CMAKE_MATCH_1, which the caller reads after this macro for the next suite's name.
macro(ox_suites_add name filter timeout)
  set(labels "${OX_SUITES_LABELS}")
  string(FIND "${name}." "Long." long_at)
  if(NOT long_at EQUAL -1)
    list(APPEND labels long_play)
  endif()
  string(APPEND script
    "add_test([==[${name}]==] [==[${OX_SUITES_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${OX_SUITES_WORKING_DIR}]==]"
    " TIMEOUT ${timeout} COST ${cost} LABELS [==[${labels}]==] ENVIRONMENT [==[${OX_SUITES_ENVIRONMENT}]==])\n")
endmacro()
# A suite's timeout: the longest a test may take, and half a minute more for each further test.
macro(ox_suites_add_suite)
  if(NOT suite STREQUAL "" AND NOT OX_SUITES_EACH_TEST)
    math(EXPR timeout "${OX_SUITES_SECONDS_PER_TEST} + 30 * (${tests} - 1)")
    ox_suites_add("${suite}" "${suite}.*" ${timeout})
  endif()
endmacro()

set(suite "")
set(tests 0)
string(REPLACE ";" "\\;" list_output "${list_output}")
string(REPLACE "\n" ";" lines "${list_output}")
foreach(line IN LISTS lines)
  if(line MATCHES "^  ([^ ]+)")
    if(NOT suite STREQUAL "")
      if(OX_SUITES_EACH_TEST)
        ox_suites_add("${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}" ${OX_SUITES_SECONDS_PER_TEST})
      else()
        math(EXPR tests "${tests} + 1")
      endif()
    endif()
  elseif(line MATCHES "^([^ #]+)\\.( +#.*)?$")
    ox_suites_add_suite()
    set(suite "${CMAKE_MATCH_1}")
    set(tests 0)
  endif()
endforeach()
ox_suites_add_suite()
file(WRITE "${OX_SUITES_FILE}" "${script}")
