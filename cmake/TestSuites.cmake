# Registers a GoogleTest executable with CTest as one test per test suite, each run in a process
# of its own. A test process pays for its start (loading the sanitized executable and the GL
# driver) and a suite's fixtures share what a process keeps warm: the whole suite took a third
# less CPU as a process per suite than as a process per test (half as much for the restaurant's
# suites), while suites still cannot disturb one another.
#
# The suites are listed when CTest starts, from the executable itself, and listed again only
# after it was rebuilt. Each CTest test is named after its suite, so `ctest -R '^Render'` picks
# suites by name; one test of a suite runs with `<executable> --gtest_filter=Suite.Test`.
#
# EACH_TEST registers every test as a CTest test of its own ("Suite.Test") instead, for
# executables whose tests take tens of seconds each: they then spread over the cores, and a
# process start is nothing beside them.
#
#   ox_add_test_suites(test_media
#     SECONDS_PER_TEST 300     # a suite's timeout grows with its tests (see TestSuitesList.cmake)
#     LABELS test_media
#     ENVIRONMENT LP_NUM_THREADS=0)
set(OX_TEST_SUITES_LISTER ${CMAKE_CURRENT_LIST_DIR}/TestSuitesList.cmake)

function(ox_add_test_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "EACH_TEST" "SECONDS_PER_TEST;LABELS" "ENVIRONMENT")
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  # Read by CTest at start: list the suites again when the executable, this file or the lister
  # is newer than the list.
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(OX_SUITES_EXECUTABLE [==[$<TARGET_FILE:${target}>]==])
set(OX_SUITES_FILE [==[${list_file}]==])
if(NOT EXISTS \"\${OX_SUITES_FILE}\"
   OR \"\${OX_SUITES_EXECUTABLE}\" IS_NEWER_THAN \"\${OX_SUITES_FILE}\"
   OR [==[${include_file}]==] IS_NEWER_THAN \"\${OX_SUITES_FILE}\"
   OR [==[${OX_TEST_SUITES_LISTER}]==] IS_NEWER_THAN \"\${OX_SUITES_FILE}\")
  set(OX_SUITES_WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
  set(OX_SUITES_SECONDS_PER_TEST [==[${arg_SECONDS_PER_TEST}]==])
  set(OX_SUITES_LABELS [==[${arg_LABELS}]==])
  set(OX_SUITES_ENVIRONMENT [==[${arg_ENVIRONMENT}]==])
  set(OX_SUITES_EACH_TEST ${arg_EACH_TEST})
  include([==[${OX_TEST_SUITES_LISTER}]==])
endif()
include(\"\${OX_SUITES_FILE}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
