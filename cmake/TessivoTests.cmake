# How every CTest test is registered. Each runs under the supervisor
# (platform/base/testing/test_supervisor.cpp), which ends the test when it
# runs past its timeout and, whatever way it ends, every process it started:
# X servers, window managers, compositors, buses. The timeout is 60 s unless
# the registration says more (TIMEOUT); CTest's own, a little later, only
# catches a supervisor that hangs itself.
set(TESSIVO_TEST_TIMEOUT 60)
set(TESSIVO_TEST_SUPERVISOR ${PROJECT_BINARY_DIR}/testing/tessivo_test_supervisor)

# The command prefix and the CTest properties of a test with `seconds` to run.
function(tessivo_supervision prefix_var properties_var seconds)
  math(EXPR backstop "${seconds} + 15")
  set(${prefix_var} ${TESSIVO_TEST_SUPERVISOR} ${seconds} PARENT_SCOPE)
  set(${properties_var} TIMEOUT ${backstop} PARENT_SCOPE)
endfunction()

# tessivo_add_test(NAME <name> [TIMEOUT <seconds>] COMMAND <command...> [PROPERTIES <properties...>])
function(tessivo_add_test)
  cmake_parse_arguments(ARG "" "NAME;TIMEOUT" "COMMAND;PROPERTIES" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${TESSIVO_TEST_TIMEOUT})
  endif()
  tessivo_supervision(prefix properties ${ARG_TIMEOUT})
  add_test(NAME ${ARG_NAME} COMMAND ${prefix} ${ARG_COMMAND})
  set_tests_properties(${ARG_NAME} PROPERTIES ${properties} ${ARG_PROPERTIES})
  set_property(GLOBAL APPEND PROPERTY TESSIVO_SUPERVISED_TESTS ${ARG_NAME})
endfunction()

# The GoogleTest cases of `target`, each a test of its own.
# tessivo_discover_tests(<target> [TIMEOUT <seconds>] [PROPERTIES <properties...>])
function(tessivo_discover_tests target)
  cmake_parse_arguments(ARG "" "TIMEOUT" "PROPERTIES" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${TESSIVO_TEST_TIMEOUT})
  endif()
  tessivo_supervision(prefix properties ${ARG_TIMEOUT})
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${prefix}")
  add_dependencies(${target} tessivo_test_supervisor)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties} ${ARG_PROPERTIES})
endfunction()

# A test added with add_test alone would run without the supervisor and its timeout.
function(tessivo_check_tests_supervised dir)
  get_property(tests DIRECTORY ${dir} PROPERTY TESTS)
  get_property(supervised GLOBAL PROPERTY TESSIVO_SUPERVISED_TESTS)
  foreach(test IN LISTS tests)
    if(NOT test IN_LIST supervised)
      message(FATAL_ERROR "test ${test} (${dir}) is not registered with tessivo_add_test: it would have no timeout")
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    tessivo_check_tests_supervised(${subdir})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL tessivo_check_tests_supervised ${PROJECT_SOURCE_DIR})
