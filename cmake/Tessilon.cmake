# Helpers shared by every CMakeLists of the project.

# Our own code builds warnings-clean; the dev preset and CI turn warnings into errors
# (TESSILON_WERROR), a packager's or player's build only reports them.
function(tessilon_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(TESSILON_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12 reports false -Wrestrict errors inside std::string at -O2 and above (GCC bug 105329).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# tessilon_library(<name> SOURCES ... [DEPS ...] [PUBLIC_DEPS ...])
# A static library of one layer; headers are included as "platform/<layer>/X.h"
# or "tessilon/.../X.h" from src/.
function(tessilon_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
  tessilon_warnings(${name})
endfunction()

# tessilon_test(<name> [WHOLE] SOURCES ... [DEPS ...])
# A GoogleTest executable; every TEST becomes one CTest test, or with WHOLE the
# binary is one CTest test (for binaries that start a costly server once). Its
# main sets the headless defaults (offscreen video, dummy audio, the build's
# application folder).
function(tessilon_test name)
  cmake_parse_arguments(ARG "WHOLE" "" "SOURCES;DEPS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE TESSILON_TEST_APP_DIR="${TESSILON_APP_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  tessilon_warnings(${name})
  if(ARG_WHOLE)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  else()
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 300)
  endif()
endfunction()

# Adds every sub-folder of the current source folder that has a CMakeLists.txt,
# so layers can be added without touching a shared list.
function(tessilon_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# tessilon_bench(<name> SOURCES ... [DEPS ...])
function(tessilon_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/bench)
  # As for the tests: the build's application folder unless TESSILON_APP_DIR is set.
  target_compile_definitions(${name} PRIVATE TESSILON_BUILD_APP_DIR="${TESSILON_APP_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  tessilon_warnings(${name})
endfunction()

# The platform libraries that exist, for targets that use the whole platform.
function(tessilon_platform_libraries out)
  set(libs)
  foreach(layer mvc runtime amf3 crypto net tween display render particles ui assets backend push)
    if(TARGET platform_${layer})
      list(APPEND libs platform_${layer})
    endif()
  endforeach()
  set(${out} ${libs} PARENT_SCOPE)
endfunction()
