# tessivo_module(<target> [SHARED] [SOURCE_DIRS <dirs...>] DEPS <targets...>
#                [LIBS <libs...>] [TEST_DEPS <targets...>] [TEST_LOCK <name>])
#
# Builds the .cpp files of the calling folder and of the given subfolders
# (never their tests/) into <target>, compiled with CP932 as the execution
# character set so that text literals are the system's own. Their tests/*.cpp
# become <target>_tests, run by CTest. The target is a shared library with
# SHARED, or where the folder sets TESSIVO_SHARED_MODULES. Tests that hold the
# same TEST_LOCK never run at the same time.
function(tessivo_module target)
  cmake_parse_arguments(ARG "SHARED" "TEST_LOCK" "SOURCE_DIRS;DEPS;LIBS;TEST_DEPS" ${ARGN})
  set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(dir IN LISTS ARG_SOURCE_DIRS)
    list(APPEND dirs ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  endforeach()
  set(sources)
  set(test_dirs)
  foreach(dir IN LISTS dirs)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
    list(APPEND test_dirs ${dir}/tests)
  endforeach()
  if(ARG_SHARED OR (sources AND TESSIVO_SHARED_MODULES))
    add_library(${target} SHARED ${sources})
  elseif(sources)
    add_library(${target} STATIC ${sources})
  else()
    add_library(${target} INTERFACE)
  endif()
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${ARG_LIBS})
  else()
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_LIBS})
    tessivo_system_text(${target})
    tessivo_host_sources(${target})
  endif()
  tessivo_tests(${target} "${test_dirs}" "${ARG_TEST_LOCK}" ${ARG_TEST_DEPS})
endfunction()

# Text literals of the system are CP932 at run time.
function(tessivo_system_text target)
  target_compile_options(${target} PRIVATE -finput-charset=UTF-8 -fexec-charset=CP932)
endfunction()

# <dir>/*.cpp of each test folder -> <target>_tests, discovered by CTest.
function(tessivo_tests target test_dirs lock)
  set(test_sources)
  foreach(dir IN LISTS test_dirs)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND test_sources ${found})
  endforeach()
  if(NOT test_sources)
    return()
  endif()
  add_executable(${target}_tests ${test_sources})
  target_link_libraries(${target}_tests PRIVATE ${target} ${ARGN} GTest::gtest GTest::gtest_main)
  tessivo_system_text(${target}_tests)
  set(properties ENVIRONMENT "TESSIVO_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(lock)
    list(APPEND properties RESOURCE_LOCK ${lock})
  endif()
  tessivo_discover_tests(${target}_tests PROPERTIES ${properties})
endfunction()

# Sources named *_host.cpp speak to the host (SDL, the C++ library's <chrono>,
# <thread>) and hold no system text: they keep UTF-8 as execution charset.
function(tessivo_host_sources target)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(source MATCHES "_host\\.cpp$")
      set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS "-fexec-charset=UTF-8")
    endif()
  endforeach()
endfunction()
