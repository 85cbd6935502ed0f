# Helpers that give every target of ours the same warnings, include root and test wiring.

# GCC 12 reports restrict and maybe-uninitialized falsely inside std::string and std::variant once
# inlining is aggressive (-O3, or sanitizers); keep them visible but not fatal.
set(RUNEHOLM_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers
  -Wno-error=restrict -Wno-error=maybe-uninitialized)

# runeholm_library(NAME SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
function(runeholm_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE ${RUNEHOLM_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# runeholm_executable(NAME SOURCES ... [DEPS ...])
function(runeholm_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${RUNEHOLM_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()

# runeholm_test(NAME SOURCES ... [DEPS ...]): one GoogleTest binary, each test a ctest entry.
function(runeholm_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${RUNEHOLM_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "RUNEHOLM_ASSETS_DIR=${RUNEHOLM_ASSETS_DIR}")
endfunction()

# runeholm_bench(NAME SOURCES ... [DEPS ...])
function(runeholm_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${RUNEHOLM_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
endfunction()
